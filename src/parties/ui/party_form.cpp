/*
 * Implements the customer and supplier screen. The constructor wires the handlers, lays out the
 * four frames and numbers the tab order. The mode buttons move `modo` between new, consult, modify
 * and delete, with `search` holding the party shown. `Row` turns the data controls into a `Party`
 * for insert and update, and update and delete act on the party `search` found. Each pick list
 * reads its table, and leaving it writes the chosen row's code into the box and its name into the
 * label.
 */
#include "parties/ui/party_form.h"

#include "common/clock.h"
#include "common/msgbox.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "parties/party_lookups.h"
#include "parties/ui/party_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// `search` is declared before the four list pointers, so it is built before they copy its lists.
// Each `picks_` row is label, list, code box and next focus. The rows must follow the `PickId`
// order, because `OpenPick` and `LeavePick` index `picks_` by that enum.
PartyForm::PartyForm(const PartyVariant& variant, QWidget* parent)
    : EditModeForm(parent),
      search(*variant.party, this, Textnif, Textcodigo, Textnombrefiscal, Textnombrecomercial),
      Combonif(search.Combonif), Combocodigo(search.Combocodigo),
      Combonombrefiscal(search.Combonombrefiscal),
      Combonombrecomercial(search.Combonombrecomercial), variant_(variant),
      picks_{{{Labelbanco, Combobanco, Textbanco, Textsucursal},
              {Labelsucursal, Combosucursal, Textsucursal, Textdigitocontrol},
              {Labelformapago, Comboformapago, Textformapago, Textdescuentoarticulo},
              {Labeliva, Comboiva, Textcodigoiva, Combotarifa},
              {Labeltienda, ComboTienda, Textcodigotienda, Textcodigocomercial}}} {
    SetCaption(Str(variant.caption));
    // From here on, whenever the search shows a party, this form's `muestradatos` fills the
    // fields.
    search.muestradatos = [this] { muestradatos(); };

    WireFields();
    BuildLayout();

    // The data fields are handed over in `data_` order, one widget per data control.
    std::vector<QWidget*> fields;
    for (const DataControl& d : data_)
        fields.push_back(d.control->Widget());
    SetDataFields(std::move(fields));
    SetKeyBoxes(Textcodigo, Textnombre);

    // Tab order: the buttons, the data fields (the code after the postal code, beside which it
    // stands), the pick lists, the search lists; the IBAN box after the account number or,
    // where the screen was built so, after everything else.
    std::vector<Control*> order = {Commandnuevo,     Commandborrar,  Commandconsultar,
                                   Commandmodificar, Commandaceptar, Commandcancelar};
    // `Textcodigo` is taken out of the `data_` order and placed right after `Textcodigopostal`.
    // `TextIban` keeps its `data_` place only when `ibanAfterAccount` is true; otherwise it is
    // appended at the very end by the check below.
    for (const DataControl& d : data_) {
        if (d.control == Textcodigo || (d.control == TextIban && !variant.ibanAfterAccount))
            continue;
        order.push_back(d.control);
        if (d.control == Textcodigopostal)
            order.push_back(Textcodigo);
    }
    for (Control* c : std::initializer_list<Control*>{
             Combobanco, Combosucursal, Comboformapago, Comboiva, ComboTienda, Combocomercial,
             Combonif, Combocodigo, Combonombrefiscal, Combonombrecomercial})
        order.push_back(c);
    if (!variant.ibanAfterAccount)
        order.push_back(TextIban);
    // `TabIndex` is the position in `order`: the six buttons get 0 to 5, so the first data field
    // gets 6.
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->TabIndex = static_cast<int>(i);
}

void PartyForm::WireFields() {
    WireBoxes(variant_.nifLength);
    Textcodigoiva->GotFocus = [this] { Textcodigoiva_GotFocus(); };
    Textobservaciones->GotFocus = [this] { Textobservaciones_GotFocus(); };
    Textbanco->LostFocus = [this] { Textbanco_LostFocus(); };
    Textsucursal->LostFocus = [this] { Textsucursal_LostFocus(); };
    Textformapago->LostFocus = [this] { Textformapago_LostFocus(); };
    Textcodigoiva->LostFocus = [this] { Textcodigoiva_LostFocus(); };
    Textcodigotienda->LostFocus = [this] { Textcodigotienda_LostFocus(); };
    Textalta->LostFocus = [this] { Textalta_LostFocus(); };
    // The two check boxes and the tariff list hand each key to `AvanzaConIntro`, as the pick lists
    // do below.
    for (Control* c : std::initializer_list<Control*>{Checkmailing, Checkfacturable, Combotarifa})
        c->KeyPress = [](int& k) { AvanzaConIntro(k); };

    // These handlers act only in "M" mode, where they copy a typed name into its box.
    Combonombrefiscal->LostFocus = [this] { Combonombrefiscal_LostFocus(); };
    Combonombrecomercial->LostFocus = [this] { Combonombrecomercial_LostFocus(); };

    // A double click on a look-up label opens its pick list, and leaving that list closes it
    // again.
    Labelbanco->DblClick = [this] { Labelbanco_DblClick(); };
    Labelsucursal->DblClick = [this] { Labelsucursal_DblClick(); };
    Labelformapago->DblClick = [this] { Labelformapago_DblClick(); };
    Labeliva->DblClick = [this] { Labeliva_DblClick(); };
    Labeltienda->DblClick = [this] { Labeltienda_DblClick(); };
    Combobanco->LostFocus = [this] { Combobanco_LostFocus(); };
    Combosucursal->LostFocus = [this] { Combosucursal_LostFocus(); };
    Comboformapago->LostFocus = [this] { Comboformapago_LostFocus(); };
    Comboiva->LostFocus = [this] { Comboiva_LostFocus(); };
    ComboTienda->LostFocus = [this] { ComboTienda_LostFocus(); };
    for (ComboBox* pick :
         {Combobanco, Combosucursal, Comboformapago, Comboiva, ComboTienda, Combocomercial})
        pick->KeyPress = [](int& k) { AvanzaConIntro(k); };
}

void PartyForm::BuildLayout() {
    // The look-up labels show a name or the invitation; a sunken panel tells them from the
    // captions, and the hint label hides the VAT rates under it.
    const int hintWidth = fontMetrics().horizontalAdvance(Str(kDobleClick)) + 12;
    for (Label* label :
         {Labelbanco, Labelsucursal, Labelformapago, Labeltienda, Labelcomercial, Labeliva}) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(hintWidth);
    }
    // An auto-filled background makes the hint label opaque, so it hides the rate labels laid
    // beneath it.
    Labeliva->setAutoFillBackground(true);
    for (Label* rate : {Labelivaiva, Labelivare, Labelivaret}) {
        rate->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The rate labels are sized to hold a rate written as five characters, plus the same
        // 12-pixel margin.
        rate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
    }
    // The remarks are written in red, and their scroll bar stays visible even when the text is
    // short.
    QPalette red = Textobservaciones->palette();
    red.setColor(QPalette::Text, Qt::red);
    Textobservaciones->setPalette(red);
    Textobservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* personal = new Frame(QStringLiteral("Datos Personales"));
    personal->setObjectName(QStringLiteral("Frame2"));
    auto* contacts = new Frame(QStringLiteral("Contactos"));
    contacts->setObjectName(QStringLiteral("Frame3"));
    auto* billing = new Frame(QStringLiteral("Datos Facturación"));
    billing->setObjectName(QStringLiteral("Frame4"));
    auto* others = new Frame(QStringLiteral("Otros"));
    others->setObjectName(QStringLiteral("Frame5"));

    // "Datos Personales": the search lists lie over their boxes.
    LayPersonalFields(new QGridLayout(personal), Combonif, Combocodigo, Combonombrefiscal,
                      Combonombrecomercial);

    // "Contactos": two rows of numbers, a line, the three contacts.
    LayContactFields(new QGridLayout(contacts), "Contacto3");

    // "Datos Facturación": the pick lists lie over their labels; the hint label and the VAT
    // pick list over the rates.
    {
        // Three rows of caption and box pairs, with 12 pixels between groups. Each row ends in a
        // stretch, so spare width gathers on the right.
        auto* v = new QVBoxLayout(billing);
        auto* row1 = new QHBoxLayout;
        row1->addWidget(CaptionOf("Banco", Textbanco));
        row1->addWidget(Textbanco);
        row1->addWidget(new Overlay({Labelbanco, Combobanco}));
        row1->addSpacing(12);
        row1->addWidget(CaptionOf("Días de Cobro", Textdiacobro1));
        row1->addWidget(Textdiacobro1);
        row1->addWidget(new Label(QStringLiteral("/")));
        row1->addWidget(Textdiacobro2);
        row1->addSpacing(12);
        row1->addWidget(CaptionOf("Forma de Pago", Textformapago));
        row1->addWidget(Textformapago);
        row1->addWidget(new Overlay({Labelformapago, Comboformapago}));
        row1->addStretch();

        auto* row2 = new QHBoxLayout;
        row2->addWidget(CaptionOf("Sucursal", Textsucursal));
        row2->addWidget(Textsucursal);
        row2->addWidget(new Overlay({Labelsucursal, Combosucursal}));
        row2->addSpacing(12);
        row2->addWidget(CaptionOf("Dto. Artículos", Textdescuentoarticulo));
        row2->addWidget(Textdescuentoarticulo);
        row2->addWidget(new Label(QStringLiteral("%")));
        row2->addSpacing(12);
        row2->addWidget(CaptionOf("Dto. Facturas", Textdescuentofactura));
        row2->addWidget(Textdescuentofactura);
        row2->addSpacing(12);
        row2->addWidget(CaptionOf("IVA", Textcodigoiva));
        row2->addWidget(Textcodigoiva);
        row2->addWidget(RatesOverlay());
        row2->addStretch();

        auto* row3 = new QHBoxLayout;
        row3->addWidget(CaptionOf("DC", Textdigitocontrol));
        row3->addWidget(Textdigitocontrol);
        row3->addWidget(CaptionOf("Nº Cuenta", Textnumerocuenta));
        row3->addWidget(Textnumerocuenta);
        row3->addWidget(CaptionOf("IBAN", TextIban));
        row3->addWidget(TextIban);
        row3->addSpacing(12);
        row3->addWidget(CaptionOf("Tarifa", Combotarifa));
        row3->addWidget(Combotarifa);
        row3->addSpacing(12);
        row3->addWidget(Checkfacturable);
        row3->addSpacing(12);
        row3->addWidget(CaptionOf("Límite facturación", Textlimitefacturacion));
        row3->addWidget(Textlimitefacturacion);
        row3->addStretch();
        v->addLayout(row1);
        v->addLayout(row2);
        v->addLayout(row3);
    }

    // "Otros".
    {
        // Columns 0 to 2 hold caption, code and label-or-list. Column 3 is a 24-pixel gap. The
        // remarks box spans four rows in column 5, which takes all spare width, and row 3
        // stretches so the upper rows stay packed.
        auto* g = new QGridLayout(others);
        g->addWidget(CaptionOf("Tienda", Textcodigotienda), 0, 0);
        g->addWidget(Textcodigotienda, 0, 1);
        g->addWidget(new Overlay({Labeltienda, ComboTienda}), 0, 2);
        g->addWidget(CaptionOf("Comercial", Textcodigocomercial), 1, 0);
        g->addWidget(Textcodigocomercial, 1, 1);
        g->addWidget(new Overlay({Labelcomercial, Combocomercial}), 1, 2);
        g->addWidget(CaptionOf("Fecha de Alta", Textalta), 2, 0);
        g->addWidget(Textalta, 2, 1);
        g->addWidget(CaptionOf("Observaciones", Textobservaciones), 0, 4, Qt::AlignTop);
        g->addWidget(Textobservaciones, 0, 5, 4, 1);
        g->setColumnMinimumWidth(3, 24);
        g->setColumnStretch(5, 1);
        g->setRowStretch(3, 1);
    }

    auto* buttons = new QHBoxLayout;
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Commandaceptar);
    buttons->addWidget(Commandcancelar);

    // A 4-pixel-high frame separates the frames from the button row.
    auto* separator = new Frame;
    separator->setObjectName(QStringLiteral("Frame1"));
    separator->setFixedHeight(4);

    auto* main = new QVBoxLayout(this);
    main->addWidget(personal);
    main->addWidget(contacts);
    main->addWidget(billing);
    // Only "Otros" has a stretch factor, so extra height goes to it and therefore to the remarks
    // box.
    main->addWidget(others, 1);
    main->addWidget(separator);
    main->addLayout(buttons);
}

// On load the fields are emptied, and the search lists, every pick list, `Combocomercial` and the
// VAT hint label are hidden. Only the boxes show until a mode or a double click brings a list up.
void PartyForm::Form_Load() {
    Borrar();
    Texto();
    search.SetVisible(false);
    for (const Pick& p : picks_)
        p.list->SetVisible(false);
    Combocomercial->SetVisible(false);
    Labeliva->SetVisible(false);
}

void PartyForm::Borrar() {
    EmptyFields();
    // The fields no longer show a party: nothing is there to change or delete.
    search.Forget();
}

// ---- The party search

void PartyForm::muestradatos() {
    // An empty result means the found party's row no longer exists, and the fields keep what they
    // showed.
    const std::optional<Party> row = search.ReadFound();
    if (!row) // deleted meanwhile through another screen
        return;
    ShowParty(*row, *variant_.party);
}

// ---- Mode buttons

void PartyForm::Commandnuevo_Click() {
    // New mode puts the invitation back in every look-up label, resets the tariff to its first
    // entry and starts at the NIF box.
    modo = Modo::Nuevo;
    Borrar();
    Texto();
    Botones();
    for (const Pick& p : picks_)
        p.label->SetCaption(Str(kDobleClick));
    Combotarifa->SetListIndex(0);
    Textnif->SetFocus();
}

void PartyForm::EnterSearchMode(Modo mode) {
    // The lists are read first, so a query the engine refuses leaves the screen as it was.
    PartySearch::Entries entries = search.ReadLists();
    modo = mode;
    // While searching, the four mode buttons are off, and only Aceptar (and Cancelar, left as it
    // was) can end the mode.
    for (CommandButton* button : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        button->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    search.SetVisible(true);
    if (mode == Modo::Modificar) {
        Borrar();
        Texto();
    } else {
        // Only shown, but long remarks can be scrolled.
        Textobservaciones->SetEnabled(true);
    }
    search.FillLists(std::move(entries));
    // If the lists give no first party, the screen reports that there is no data and cancels the
    // mode it just entered.
    if (!search.MostrarPrimero(true)) {
        MsgBox(QStringLiteral("No hay datos disponibles"));
        Commandcancelar_Click();
    }
}

bool PartyForm::CheckRequired() {
    // Both boxes must be non-empty. A box holding only spaces passes, because only emptiness is
    // tested.
    if (!Textcodigo->Text().isEmpty() && !Textnif->Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Se necesita un Código y un Nif"), vbOKOnly, QStringLiteral("Atención"));
    return false;
}

// After a save the screen stays in new mode, with emptied fields and the tariff reset, ready for
// the next party. A failed date check keeps the typed data.
void PartyForm::AcceptNew() {
    if (!CheckRequired()) {
        Textcodigo->SetFocus();
        return;
    }
    if (!CompruebaFecha(Textalta, QStringLiteral("FECHA DE ALTA")))
        return;
    InsertRow();
    Borrar();
    Combotarifa->SetListIndex(0);
    Textnif->SetFocus();
}

void PartyForm::AcceptChange() {
    // A missing code or NIF puts the focus on the name box and still falls through to the tariff
    // reset below. A failed date check returns before that reset.
    if (!CheckRequired()) {
        Textnombre->SetFocus();
    } else if (!CompruebaFecha(Textalta, QStringLiteral("FECHA DE ALTA"))) {
        return;
    } else {
        UpdateRow();
        // The lists are not refilled. The NIF list's first entry shows its party only while
        // the NIF list is the one searched through; otherwise the party just saved stays.
        if (Combonif->ListCount() > 0) {
            Combonif->SetListIndex(0);
            Combonif->SetFocus();
        } else {
            MsgBox(QStringLiteral("No hay datos disponibles"));
            Combonif->SetVisible(false);
            Commandcancelar_Click();
        }
    }
    // The supplier table has no commercial terms, so the tariff goes back to its first entry after
    // every path except a failed date check.
    if (!variant_.party->commercialTerms)
        Combotarifa->SetListIndex(0);
}

void PartyForm::AcceptDelete() {
    if (!ConfirmDelete())
        return;
    // `Commandborrar_Click` re-enters delete mode, so the lists are refilled without the deleted
    // party.
    DeleteRow();
    // The lists are filled again and the first remaining party shown, or none is left.
    Commandborrar_Click();
}

// The order matters: the search lists are hidden and the frame's buttons and text are restored
// before the fields are emptied. Then `modo` becomes `Ninguno` and the remarks box is disabled
// again.
void PartyForm::LeaveMode() {
    search.SetVisible(false);
    Botones();
    Texto();
    Borrar();
    if (modo == Modo::Borrar || modo == Modo::Consultar)
        Texto();
    modo = Modo::Ninguno;
    Textobservaciones->SetEnabled(false);
    // The hint belongs to the VAT box, which is off now.
    Labeliva->SetVisible(false);
}

// ---- Saving

Party PartyForm::Row() {
    // Each entry of `data_` writes its column through a member pointer. The text comes from a text
    // box, a memo box or a list. Any other control, such as a check box, leaves the text empty and
    // is read through its kind instead.
    Party row;
    for (const DataControl& d : data_) {
        QString text;
        if (auto* box = dynamic_cast<TextBox*>(d.control))
            text = box->Text();
        else if (auto* memo = dynamic_cast<MemoBox*>(d.control))
            text = memo->Text();
        else if (auto* list = dynamic_cast<ComboBox*>(d.control))
            text = list->ListIndex() < 0 ? QString() : list->Text();
        QVariant& value = row.*d.column;
        switch (d.kind) {
        case Upper:
            value = UCase(text);
            break;
        case AsTyped:
        case BankCode:
        case Amount:
            value = text;
            break;
        case Number:
        case PostalCode:
        case Tariff:
            // Numeric kinds pass the text through `Val` and are stored as `NumberValue`.
            value = NumberValue(Val(text));
            break;
        case Pad2:
            // The padded kinds format the value to two or ten digits before `Val` turns it back
            // into a number.
            value = NumberValue(Val(Format(Val(text), QStringLiteral("00"))));
            break;
        case Pad10:
            value = NumberValue(Val(Format(Val(text), QStringLiteral("0000000000"))));
            break;
        case Flag:
            // A `Flag` entry must be a check box, and a `Date` entry a text box, because the casts
            // are used unchecked.
            value = dynamic_cast<CheckBox*>(d.control)->Value();
            break;
        case Date: {
            auto* box = dynamic_cast<TextBox*>(d.control);
            // The screen shows the date that is stored.
            if (box->Text().isEmpty())
                box->SetText(FormatFecha(Clock::Today()));
            value = box->Text();
            break;
        }
        }
    }
    return row;
}

void PartyForm::InsertRow() {
    InsertarParte(*variant_.party, Row());
}

void PartyForm::UpdateRow() {
    // The row replaced is the one the search found, not one matched by the NIF in the box.
    ModificarParte(*variant_.party, search.Found(), Row());
}

void PartyForm::DeleteRow() {
    BorrarParte(*variant_.party, search.Found());
}

// ---- Field handlers

void PartyForm::Textcodigoiva_GotFocus() {
    // The hint label is shown over the rates only while the VAT box has the focus, and the whole
    // code is selected for overtyping.
    Labeliva->SetVisible(true);
    SeleccionaTodo(Textcodigoiva);
}

void PartyForm::Textobservaciones_GotFocus() {
    // Shown, not edited, while consulting or deleting: the focus passes on.
    if (modo == Modo::Borrar || modo == Modo::Consultar)
        SaltaCampo(Textobservaciones);
}

void PartyForm::CodeNotFound(Label* label) {
    // After a failed look-up the label shows the invitation, so it never keeps an older name.
    MsgBox(Str(kNoExisteCodigo));
    label->SetCaption(Str(kDobleClick));
}

void PartyForm::Textbanco_LostFocus() {
    // An empty box looks nothing up, keeps the label and leaves the focus where it went.
    // `OpenPick` relies on this when it empties the box before its list takes the focus.
    if (Textbanco->Text().isEmpty())
        return;
    const Recordset rs = BuscarBanco(Textbanco->Text());
    // An `AbsolutePosition` of -1 marks a look-up that found no row.
    if (rs.AbsolutePosition() == -1)
        CodeNotFound(Labelbanco);
    else
        Labelbanco->SetCaption(rs.Text(QStringLiteral("nombre_banco")));
    // The focus moves to the branch box whether or not the bank was found.
    Textsucursal->SetFocus();
}

void PartyForm::Textsucursal_LostFocus() {
    if (Textsucursal->Text().isEmpty())
        return;
    // A branch is looked up within the bank whose code is in the bank box.
    const Recordset rs = BuscarSucursal(Textsucursal->Text(), Textbanco->Text());
    if (rs.AbsolutePosition() == -1)
        CodeNotFound(Labelsucursal);
    else
        Labelsucursal->SetCaption(rs.Text(QStringLiteral("nombre_sucursal")));
    Textdigitocontrol->SetFocus();
}

void PartyForm::Textformapago_LostFocus() {
    if (Textformapago->Text().isEmpty())
        return;
    const Recordset rs = BuscarFormaPago(Textformapago->Text());
    if (rs.AbsolutePosition() == -1)
        CodeNotFound(Labelformapago);
    else
        Labelformapago->SetCaption(rs.Text(QStringLiteral("nombre_formapago")));
    Textdescuentoarticulo->SetFocus();
}

void PartyForm::Textcodigoiva_LostFocus() {
    // An empty VAT box counts as found, so the focus is not sent back to it.
    bool found = true;
    if (!Textcodigoiva->Text().isEmpty()) {
        const Recordset rs = BuscarIva(Textcodigoiva->Text());
        found = rs.AbsolutePosition() != -1;
        if (found)
            ShowRates(rs);
        else
            CodeNotFound(Labeliva);
    }
    // Hidden before the focus comes back for a correction, whose arrival shows it again.
    Labeliva->SetVisible(false);
    if (!found)
        Textcodigoiva->SetFocus();
}

void PartyForm::Textcodigotienda_LostFocus() {
    if (Textcodigotienda->Text().isEmpty())
        return;
    const Recordset rs = BuscarTienda(Textcodigotienda->Text());
    // Only a missing shop moves the focus on, to the sales agent code. A found shop leaves the tab
    // order to decide.
    if (rs.AbsolutePosition() == -1) {
        CodeNotFound(Labeltienda);
        Textcodigocomercial->SetFocus();
    } else {
        Labeltienda->SetCaption(rs.Text(QStringLiteral("nombre_tienda")));
    }
}

void PartyForm::Textalta_LostFocus() {
    FormateaFecha(Textalta);
}

void PartyForm::Combonombrefiscal_LostFocus() {
    // Outside "M" mode these lists only search. In "M" a name typed into the list replaces the box
    // text and becomes a list entry.
    if (modo != Modo::Modificar)
        return;
    const QString name = Combonombrefiscal->Text();
    Textnombrefiscal->SetText(name);
    search.AddEntry(Combonombrefiscal, name);
}

void PartyForm::Combonombrecomercial_LostFocus() {
    if (modo != Modo::Modificar)
        return;
    const QString name = Combonombrecomercial->Text();
    Textnombrecomercial->SetText(name);
    search.AddEntry(Combonombrecomercial, name);
}

// ---- Pick lists

QStringList PartyForm::PickEntries(PickId id) {
    struct Source {
        const char* sql;
        const char* column;
    };
    const bool byCode = variant_.vatPickByCode;
    // The sources follow the `PickId` order. The VAT query reads both columns and orders by rate,
    // but the list shows codes or rates as the variant chooses.
    const Source sources[kPicks] = {
        {"SELECT nombre_banco FROM bancos ORDER BY nombre_banco", "nombre_banco"},
        {"SELECT nombre_sucursal FROM bancos_sucursales WHERE codigo_banco = ? "
         "ORDER BY nombre_sucursal",
         "nombre_sucursal"},
        {"SELECT nombre_formapago FROM formapago ORDER BY nombre_formapago", "nombre_formapago"},
        {"SELECT codigo_iva, iva FROM iva ORDER BY iva", byCode ? "codigo_iva" : "iva"},
        {"SELECT nombre_tienda FROM tienda ORDER BY nombre_tienda", "nombre_tienda"}};
    QVariantList params;
    // Only the branch query takes a parameter, the bank code currently in the bank box.
    if (id == kSucursal)
        params << Textbanco->Text();
    QStringList entries;
    for (Recordset rs = Db().OpenRecordset(Str(sources[id].sql), params); !rs.Eof(); rs.MoveNext())
        entries << rs.Text(Str(sources[id].column));
    return entries;
}

Recordset PartyForm::PickedRow(PickId id, const QString& entry) {
    // Each entry is matched back by the text it shows. A VAT rate is sent as a number, while a VAT
    // code goes through `BuscarIva`. `kTienda` and `kPicks` fall through to the shop query after
    // the switch.
    switch (id) {
    case kBanco:
        return Db().OpenRecordset(QStringLiteral("SELECT * FROM bancos WHERE nombre_banco = ?"),
                                  {entry});
    case kSucursal:
        return Db().OpenRecordset(QStringLiteral("SELECT * FROM bancos_sucursales WHERE "
                                                 "nombre_sucursal = ? AND codigo_banco = ?"),
                                  {entry, Textbanco->Text()});
    case kFormaPago:
        return Db().OpenRecordset(
            QStringLiteral("SELECT * FROM formapago WHERE nombre_formapago = ?"), {entry});
    case kIva:
        return variant_.vatPickByCode
                   ? BuscarIva(entry)
                   : Db().OpenRecordset(QStringLiteral("SELECT * FROM iva WHERE iva = ?"),
                                        {NumberParam(entry)});
    case kTienda:
    case kPicks:
        break;
    }
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM tienda WHERE nombre_tienda = ?"),
                              {entry});
}

void PartyForm::OpenPick(PickId id) {
    const Pick& p = picks_[id];
    // A disabled code box means the fields are not being edited, so no list opens.
    if (!p.code->Enabled())
        return;
    // The entries are read before anything changes on screen.
    const QStringList entries = PickEntries(id);
    // Emptied before the list takes the focus, so that leaving the box looks nothing up.
    p.code->SetText(QString());
    p.list->SetVisible(true);
    p.list->Clear();
    p.list->AddItems(entries);
    // With no entries the list is hidden again, and the code box stays emptied.
    if (p.list->ListCount() == 0) {
        MsgBox(QStringLiteral("No hay datos disponibles"));
        p.list->SetVisible(false);
        return;
    }
    p.list->SetListIndex(0);
    p.list->SetFocus();
}

void PartyForm::LeavePick(PickId id) {
    const Pick& p = picks_[id];
    const QString entry = p.list->Text();
    const Recordset rs = PickedRow(id, entry);
    // A row deleted since the list was filled gives no code, and the label keeps its text.
    if (!rs.Eof()) {
        // The code columns follow the `PickId` order. Choosing a bank, for example, puts its
        // `codigo_banco` into `Textbanco`, its name into `Labelbanco` and moves the focus to
        // `Textsucursal`.
        static const char* const kCodes[kPicks] = {
            "codigo_banco", "codigo_sucursal", "codigo_formapago", "codigo_iva", "codigo_tienda"};
        p.code->SetText(rs.Text(Str(kCodes[id])));
        // A VAT pick also fills the three rate labels from the chosen row.
        if (id == kIva) {
            Labelivaiva->SetCaption(rs.Text(QStringLiteral("iva")));
            Labelivare->SetCaption(rs.Text(QStringLiteral("RecargoEquivalencia")));
            Labelivaret->SetCaption(rs.Text(QStringLiteral("retencion")));
        }
        p.label->SetCaption(entry);
    }
    // The list closes and the focus moves on even when no row matched.
    p.list->SetVisible(false);
    p.next->SetFocus();
}
