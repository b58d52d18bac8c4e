/*
 * Implements the account-card screen of one party, for customers or suppliers according to the
 * FichaVariante given: its tables, captions and error logging. The search area picks the party.
 * EntrarModo then locks the party area, opens the year area and fills the entry panel's lists.
 * Choosing a year reads its header and entries into the grid, with a running balance. Aceptar
 * turns the panel into one of the fichas_table writers inside a single GuardadoFicha save. After a
 * successful save, RepetirModo or the mode's button handler runs again, so the card is shown as
 * stored. The state shared between handlers is modo, plus the date and number of the last grid
 * date cell clicked, which the calendar re-dating in AcceptPrelude uses.
 */
#include "account_cards/ui/ficha_form.h"

#include "account_cards/guardado_ficha.h"
#include "account_cards/vencimientos_ficha.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "documents/due_dates.h"
#include "documents/ui/registro_cliente.h"
#include "parties/party_lookups.h"
#include "parties/ui/party_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Gives a label the sunken panel look of a value field and returns it, so it can be used inside
// the constructor's initializer list; the party labels built elsewhere go through it too.
Label* ValueLabel(Label* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(60);
    return label;
}

// A new value label, named so that it can be found by its object name.
Label* ValueLabel(const char* name) {
    auto* label = new Label;
    label->setObjectName(Str(name));
    return ValueLabel(label);
}

Label* CaptionLabel(const char* name, const char* caption) {
    auto* label = new Label(Str(caption));
    label->setObjectName(Str(name));
    return label;
}

// A drop-down list: its entries can be chosen but not typed over.
ComboBox* List(const char* name) {
    auto* list = new ComboBox(ComboBox::DropdownList);
    list->setObjectName(Str(name));
    return list;
}

// The length caps what can be typed, for example 10 characters for a date written as dd/mm/yyyy.
TextBox* PanelBox(const char* name, int length) {
    auto* box = new TextBox;
    box->setObjectName(Str(name));
    box->SetMaxLength(length);
    return box;
}

// Frames named for lookup; the caption is empty unless one is given.
Frame* NamedFrame(const char* name, const char* caption = "") {
    auto* frame = new Frame(Str(caption));
    frame->setObjectName(Str(name));
    return frame;
}

// The grid's columns: width in twips, caption of the header row.
struct ColumnaGrid {
    int ancho;
    const char* titulo;
};
// The description width (index 3) is replaced by CabeceraGrid's argument: 4860 when the year area
// is emptied, 4900 when a year is shown. The "Cob" title is replaced the same way.
constexpr ColumnaGrid kColumnas[7] = {{600, "Número"},       {400, "Cob"},   {1215, "Fecha"},
                                      {4860, "Descripción"}, {1300, "Debe"}, {1300, "Haber"},
                                      {1300, "Saldo"}};
// Column indexes read back by the grid handlers; the description's index 3 is written directly in
// CabeceraGrid.
constexpr int kColNumero = 0;
constexpr int kColMarca = 1;
constexpr int kColFecha = 2;

// True when the current mode is one of those listed.
bool EsModo(Modo modo, std::initializer_list<Modo> modos) {
    return std::ranges::find(modos, modo) != modos.end();
}

// Selects the entry with that text, or the last one when none has it.
void SeleccionaIgual(ComboBox* list, const QString& text) {
    // With no entries there is nothing to select, and the list keeps no index.
    if (list->ListCount() == 0)
        return;
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) == text) {
            list->SetListIndex(i);
            return;
        }
    }
    // If a stored shop or payment code is no longer listed, the panel shows the last entry
    // instead, and that entry is what a later Aceptar in Modificar would store.
    list->SetListIndex(list->ListCount() - 1);
}

// Every amount in the grid and in the totals is shown with the 0.00 mask.
QString Importe(Money m) {
    return m.Format(QStringLiteral("0.00"));
}

} // namespace

// The search object is given the party's text boxes and owns the four lookup lists that the
// members here alias. The year captions start from the variant's texts; MostrarEjercicio adds the
// previous year to them.
FichaForm::FichaForm(const FichaVariante& variante, QWidget* parent)
    : EditModeForm(parent), variante_(variante), SSTabclientes(new TabStrip),
      search(*variante.party, this, Textnif, Textcodigo, Textnombrefiscal, Textnombrecomercial),
      Combonif(search.Combonif), Combocodigo(search.Combocodigo),
      Combonombrefiscal(search.Combonombrefiscal),
      Combonombrecomercial(search.Combonombrecomercial), Calendario(new Calendar(this)),
      Frame1(NamedFrame("Frame1", "Apuntes")), Comboejercicioapunte(List("Comboejercicioapunte")),
      Labelinicioejercicio(ValueLabel("Labelinicioejercicio")),
      Labelfinejercicio(ValueLabel("Labelfinejercicio")),
      Labeldebeaño(CaptionLabel("Labeldebeaño", variante.totalDebe)),
      Labeldebepasadoapunte(ValueLabel("Labeldebepasadoapunte")),
      Labelhaberaño(CaptionLabel("Labelhaberaño", variante.totalHaber)),
      Labelhaberpasadoapunte(ValueLabel("Labelhaberpasadoapunte")), Frame7(NamedFrame("Frame7")),
      Gridapuntes(new Grid), Labeltotalapuntes(ValueLabel("Labeltotalapuntes")),
      Labeltotalcobrados(ValueLabel("Labeltotalcobrados")),
      Labelultimamodificacion(ValueLabel("Labelultimamodificacion")),
      Labeltotaldebe(ValueLabel("Labeltotaldebe")), Labeltotalhaber(ValueLabel("Labeltotalhaber")),
      Labeltotalsaldo(ValueLabel("Labeltotalsaldo")),
      Labelsaldoaño(CaptionLabel("Labelsaldoaño", "Total SALDO (")),
      Labeltotalsaldopasado(ValueLabel("Labeltotalsaldopasado")), Frame8(NamedFrame("Frame8")),
      Combotiendaapunte(List("Combotiendaapunte")),
      Labeltiendaapunte(ValueLabel("Labeltiendaapunte")),
      Comboserieapunte(List("Comboserieapunte")),
      Labelapunteapunte(ValueLabel("Labelapunteapunte")),
      Textfechaapunte(PanelBox("Textfechaapunte", 10)),
      Comboformapagoapunte(List("Comboformapagoapunte")),
      Labelformapagoapuntedescripcion(ValueLabel("Labelformapagoapuntedescripcion")),
      Labelformapagoapuntevencimientos(ValueLabel("Labelformapagoapuntevencimientos")),
      Checkgenerarapunte(new CheckBox(QStringLiteral("Generar Vencimientos"))),
      Textdescripcionapunte(PanelBox("Textdescripcionapunte", 40)),
      Textdebeapunte(PanelBox("Textdebeapunte", 10)),
      Texthaberapunte(PanelBox("Texthaberapunte", 10)),
      Labelsaldoapunte(ValueLabel("Labelsaldoapunte")), Frame2(NamedFrame("Frame2")) {
    SetCaption(Str(variante.caption));
    SSTabclientes->setObjectName(QStringLiteral("SSTabclientes"));
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Gridapuntes->setObjectName(QStringLiteral("Gridapuntes"));
    Checkgenerarapunte->setObjectName(QStringLiteral("Checkgenerarapunte"));
    // The party area's value labels not built here get the same sunken look as those built above.
    for (Label* label : {Labelbanco, Labelsucursal, Labelformapago, Labelivaiva, Labelivare,
                         Labelivaret, Labeltienda, Labelcomercial})
        ValueLabel(label);
    // The lists are chosen from, never typed into, here.
    Combonombrefiscal->setEditable(false);
    Combonombrecomercial->setEditable(false);
    // When the search finds a party, the form shows it through muestradatos.
    search.muestradatos = [this] { muestradatos(); };

    // Texto inverts every party box and check box the card shows; the tariff list stays off
    // and the remarks, which pass the focus on, stay enabled.
    for (const DataControl& d : DataControls()) {
        // Each text box gets its field's length; the NIF box, marked by kNifLength, takes the
        // variant's length instead.
        if (auto* box = dynamic_cast<TextBox*>(d.control))
            box->SetMaxLength(d.length == kNifLength ? variante.nifLength : d.length);
        // campos_ holds the controls shown on the card. It becomes the data fields here and,
        // later, the tail of the tab order and the boxes that BuildLayout sizes.
        if (Mostrado(d) && d.control != Combotarifa && d.control != Textobservaciones)
            campos_.push_back(d.control);
    }
    std::vector<QWidget*> fields;
    for (Control* c : campos_)
        fields.push_back(c->Widget());
    SetDataFields(std::move(fields));

    // Wiring.
    Textobservaciones->GotFocus = [this] { Textobservaciones_GotFocus(); };
    // The year list redraws the card on a click and, when typed into, takes only digits; Enter
    // moves on.
    Comboejercicioapunte->Click = [this] { Comboejercicioapunte_Click(); };
    Comboejercicioapunte->KeyPress = [](int& k) {
        AvanzaConIntro(k);
        FiltraDigitos(k);
    };
    // Choosing a payment method shows its description and due days; choosing a shop shows its
    // name.
    Comboformapagoapunte->Click = [this] { Comboformapagoapunte_Click(); };
    Combotiendaapunte->Click = [this] { Combotiendaapunte_Click(); };
    // In the entry panel, Enter moves the focus to the next control.
    for (Control* c : std::initializer_list<Control*>{Combotiendaapunte, Comboserieapunte,
                                                      Comboformapagoapunte, Checkgenerarapunte,
                                                      Textfechaapunte, Textdescripcionapunte})
        c->KeyPress = [](int& k) { AvanzaConIntro(k); };
    // The amount boxes filter keystrokes through FiltraImporte.
    for (TextBox* amount : {Textdebeapunte, Texthaberapunte})
        amount->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraImporte(k);
        };
    // Selecting all on focus makes typing replace the whole value.
    for (TextBox* box : {Textfechaapunte, Textdescripcionapunte, Textdebeapunte, Texthaberapunte})
        box->GotFocus = [box] { SeleccionaTodo(box); };
    for (TextBox* box : {Textfechaapunte, Textdebeapunte, Texthaberapunte})
        box->SetAlignment(Qt::AlignHCenter);
    // Leaving the date box rewrites it through FormateaFecha; leaving an empty description fills
    // it from the panel.
    Textfechaapunte->LostFocus = [this] { Textfechaapunte_LostFocus(); };
    Textdescripcionapunte->LostFocus = [this] { Textdescripcionapunte_LostFocus(); };
    Textdebeapunte->LostFocus = [this] { Textdebeapunte_LostFocus(); };
    Texthaberapunte->LostFocus = [this] { Texthaberapunte_LostFocus(); };
    Gridapuntes->Click = [this] { Gridapuntes_Click(); };
    Gridapuntes->DblClick = [this] { Gridapuntes_DblClick(); };
    // Row 0 is the fixed header row, so entries start at row 1; the click handlers test Row() >= 1
    // for this reason.
    Gridapuntes->SetFixedRows(1);

    // Runs after campos_ is filled, because the layout fits the width of each of its text boxes.
    BuildLayout();

    // Names for screen readers where no caption stands before the control.
    for (const auto& [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {Gridapuntes, "Apuntes"}, {Calendario, "Calendario"}})
        control->setAccessibleName(Str(name));

    // Tab order: the party lists, the mode buttons, the year, the grid, the entry panel,
    // Aceptar and Cancelar, then the party fields.
    std::vector<Control*> order = {Combonif,
                                   Combocodigo,
                                   Combonombrefiscal,
                                   Combonombrecomercial,
                                   Commandnuevo,
                                   Commandborrar,
                                   Commandconsultar,
                                   Commandmodificar,
                                   Comboejercicioapunte,
                                   Gridapuntes,
                                   Combotiendaapunte,
                                   Comboserieapunte,
                                   Textfechaapunte,
                                   Comboformapagoapunte,
                                   Checkgenerarapunte,
                                   Textdescripcionapunte,
                                   Textdebeapunte,
                                   Texthaberapunte,
                                   Commandaceptar,
                                   Commandcancelar};
    // The party fields follow the entry panel. The tariff list is included only where the variant
    // has commercial conditions (otherwise it is hidden), and the remarks come last.
    for (Control* c : campos_)
        order.push_back(c);
    if (variante_.condiciones)
        order.push_back(Combotarifa);
    order.push_back(Textobservaciones);
    // Tab indexes follow the vector order, starting at 0.
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->TabIndex = static_cast<int>(i);
}

bool FichaForm::Mostrado(const DataControl& d) const {
    // No IBAN box on the cards; the commercial conditions only where the table has them.
    return d.control != TextIban && variante_.party->Has(d.column);
}

// A bank code is shown as typed, and Pad2 and Pad10 fields are shown as Number; every other kind
// is shown as itself.
PartyValue FichaForm::ShownAs(const DataControl& d) const {
    switch (d.kind) {
    case BankCode:
        return AsTyped;
    case Pad2:
    case Pad10:
        return Number;
    default:
        return d.kind;
    }
}

// Builds the party tabs, the year area with its grid, totals and entry panel, and the button row,
// then hides every party control the card does not place.
void FichaForm::BuildLayout() {
    // ---- Party area.
    const auto addTab = [this](const char* caption, Frame* frame) {
        QWidget* page = SSTabclientes->AddTab(Str(caption));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(4, 4, 4, 4);
        v->addWidget(frame);
    };
    {
        auto* g = new QGridLayout(Frame2);
        LayPersonal(g, {Textnif, Combonif, Textcodigo, Combocodigo, Textnombrefiscal,
                        Combonombrefiscal, Textnombrecomercial, Combonombrecomercial, Textapellidos,
                        Textnombre, Textdomicilio, Textpoblacion, Textprovincia, Textnacionalidad,
                        Textcodigopostal});
        // The remarks take column 7 from row 1 over four rows; column 7 is the one that stretches.
        g->addWidget(CaptionOf("Observaciones", Textobservaciones), 0, 7, Qt::AlignTop);
        g->addWidget(Textobservaciones, 1, 7, 4, 1);
        Textobservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        g->setColumnStretch(7, 1);
        addTab(variante_.pestanaDatos, Frame2);
    }
    {
        Frame* contactos = NamedFrame("Frame3");
        LayContacts(new QGridLayout(contactos),
                    {Texttelefono1,
                     Texttelefono2,
                     Textmovil1,
                     Textmovil2,
                     Textfax,
                     Textweb,
                     Textemail,
                     Checkmailing,
                     {Textcontacto1, Textcontacto2, Textcontacto3},
                     {Textcontacto1telefono, Textcontacto2telefono, Textcontacto3telefono},
                     {Textcontacto1email, Textcontacto2email, Textcontacto3email},
                     {"Contacto 1", "Contacto 2", "Contacto 3"}});
        addTab("Contactos", contactos);
    }
    {
        Frame* facturacion = NamedFrame("Frame4");
        auto* g = new QGridLayout(facturacion);
        g->addWidget(CaptionOf("Banco", Textbanco), 0, 0);
        g->addWidget(Textbanco, 0, 1);
        g->addWidget(Labelbanco, 0, 2, 1, 3);
        g->addWidget(CaptionOf("Sucursal", Textsucursal), 1, 0);
        g->addWidget(Textsucursal, 1, 1);
        g->addWidget(Labelsucursal, 1, 2, 1, 3);
        g->addWidget(CaptionOf("DC", Textdigitocontrol), 2, 0);
        g->addWidget(Textdigitocontrol, 2, 1);
        g->addWidget(CaptionOf("Nº Cuenta", Textnumerocuenta), 2, 2, Qt::AlignRight);
        g->addWidget(Textnumerocuenta, 2, 3);
        auto* dias = new QHBoxLayout;
        dias->addWidget(Textdiacobro1);
        dias->addWidget(new Label(QStringLiteral("/")));
        dias->addWidget(Textdiacobro2);
        dias->addStretch();
        g->addWidget(CaptionOf("Días de Cobro", Textdiacobro1), 0, 6);
        g->addLayout(dias, 0, 7);
        g->addWidget(CaptionOf("Forma de Pago", Textformapago), 1, 6);
        auto* forma = new QHBoxLayout;
        forma->addWidget(Textformapago);
        forma->addWidget(Labelformapago, 1);
        g->addLayout(forma, 1, 7);
        // Discounts, VAT and tariff exist only for variants with commercial conditions.
        if (variante_.condiciones) {
            auto* descuentos = new QHBoxLayout;
            descuentos->addWidget(Textdescuentoarticulo);
            descuentos->addWidget(new Label(QStringLiteral("%")));
            descuentos->addSpacing(12);
            descuentos->addWidget(CaptionOf("Dto. Facturas", Textdescuentofactura));
            descuentos->addWidget(Textdescuentofactura);
            descuentos->addStretch();
            g->addWidget(CaptionOf("Dto. Artículos", Textdescuentoarticulo), 2, 6);
            g->addLayout(descuentos, 2, 7);
            auto* iva = new QHBoxLayout;
            iva->addWidget(Textcodigoiva);
            iva->addWidget(Labelivaiva);
            iva->addWidget(new Label(QStringLiteral("R.E.")));
            iva->addWidget(Labelivare);
            iva->addWidget(new Label(QStringLiteral("Ret.")));
            iva->addWidget(Labelivaret);
            iva->addStretch();
            g->addWidget(CaptionOf("IVA", Textcodigoiva), 3, 6);
            g->addLayout(iva, 3, 7);
            auto* tarifa = new QHBoxLayout;
            tarifa->addWidget(Combotarifa);
            tarifa->addSpacing(12);
            tarifa->addWidget(Checkfacturable);
            tarifa->addSpacing(12);
            tarifa->addWidget(CaptionOf("Límite facturación", Textlimitefacturacion));
            tarifa->addWidget(Textlimitefacturacion);
            tarifa->addStretch();
            g->addWidget(CaptionOf("Tarifa", Combotarifa), 4, 6);
            g->addLayout(tarifa, 4, 7);
        } else {
            // No VAT type on a supplier: the rate labels stay hidden.
            for (Label* unused : {Labelivaiva, Labelivare, Labelivaret}) {
                // Giving the hidden labels a parent keeps them owned and deleted with the page,
                // even though no layout holds them.
                unused->setParent(facturacion);
                unused->hide();
            }
        }
        g->setColumnMinimumWidth(5, 24);
        g->setColumnStretch(4, 1);
        g->setColumnStretch(7, 1);
        addTab("Datos Facturación", facturacion);
    }
    {
        Frame* comerciales = NamedFrame("Frame5");
        auto* g = new QGridLayout(comerciales);
        if (variante_.condiciones) {
            g->addWidget(CaptionOf("Tienda", Textcodigotienda), 0, 0);
            g->addWidget(Textcodigotienda, 0, 1);
            g->addWidget(Labeltienda, 0, 2);
            g->addWidget(CaptionOf("Comercial", Textcodigocomercial), 1, 0);
            g->addWidget(Textcodigocomercial, 1, 1);
            g->addWidget(Labelcomercial, 1, 2);
            g->addWidget(CaptionOf("Fecha Alta", Textalta), 2, 0);
            g->addWidget(Textalta, 2, 1);
            g->setColumnStretch(3, 1);
            g->setRowStretch(3, 1);
        } else {
            for (Label* unused : {Labeltienda, Labelcomercial}) {
                unused->setParent(comerciales);
                unused->hide();
            }
        }
        addTab("Datos Comerciales", comerciales);
    }
    // Only the shown party boxes are fitted, since campos_ holds only those.
    for (Control* c : campos_)
        if (auto* box = dynamic_cast<TextBox*>(c))
            FitWidth(box);
    // The party's controls the card does not place (a supplier's card has no commercial data,
    // nor its date of registration) are kept, hidden, by the screen, named for screen readers by
    // what they hold as the party screens name them.
    const std::initializer_list<std::pair<QWidget*, const char*>> nombres = {
        {TextIban, "IBAN"},
        {Textdescuentoarticulo, "Dto. Artículos"},
        {Textdescuentofactura, "Dto. Facturas"},
        {Textcodigoiva, "IVA"},
        {Combotarifa, "Tarifa"},
        {Textlimitefacturacion, "Límite facturación"},
        {Textcodigotienda, "Tienda"},
        {Textcodigocomercial, "Comercial"},
        {Textalta, "Fecha Alta"}};
    // This relies on addWidget having given a parent to every control it placed, so it must run
    // after all the tabs are laid out; any control still without a parent is one the card does not
    // show.
    for (const DataControl& d : DataControls()) {
        QWidget* unused = d.control->Widget();
        if (unused->parentWidget()) // placed by the layout
            continue;
        for (const auto& [control, name] : nombres)
            if (control == unused)
                unused->setAccessibleName(Str(name));
        unused->setParent(this);
        unused->hide();
    }
    // Lookup lists and the VAT label that the party screens use but the card does not; the form
    // owns them, hidden.
    for (QWidget* unused :
         std::initializer_list<QWidget*>{Labeliva, Combobanco, Combosucursal, Comboformapago,
                                         Comboiva, ComboTienda, Combocomercial}) {
        unused->setParent(this);
        unused->hide();
    }

    // ---- Year area.
    auto* anio = new QHBoxLayout;
    anio->addWidget(CaptionOf("Ejercicio", Comboejercicioapunte));
    anio->addWidget(Comboejercicioapunte);
    anio->addSpacing(12);
    anio->addWidget(CaptionOf("Inicio", Labelinicioejercicio));
    anio->addWidget(Labelinicioejercicio);
    anio->addWidget(CaptionOf("Fin", Labelfinejercicio));
    anio->addWidget(Labelfinejercicio);
    anio->addStretch();
    anio->addWidget(Labeldebeaño);
    anio->addWidget(Labeldebepasadoapunte);
    anio->addSpacing(12);
    anio->addWidget(Labelhaberaño);
    anio->addWidget(Labelhaberpasadoapunte);
    // The year list is at least wide enough for five characters.
    Comboejercicioapunte->setMinimumContentsLength(5);

    auto* apuntes = new QVBoxLayout(Frame7);
    apuntes->setContentsMargins(4, 4, 4, 4);
    apuntes->addWidget(Gridapuntes, 1);
    auto* totales = new QGridLayout;
    // Each pair becomes one column of a two-row grid, caption above value. Labelsaldoaño is
    // rewritten by MostrarEjercicio with the previous year.
    const std::pair<Label*, Label*> columnas[] = {
        {new Label(QStringLiteral("NºApuntes")), Labeltotalapuntes},
        {new Label(QStringLiteral("Cobrados")), Labeltotalcobrados},
        {new Label(QStringLiteral("Última modificación")), Labelultimamodificacion},
        {new Label(QStringLiteral("Total DEBE")), Labeltotaldebe},
        {new Label(QStringLiteral("Total HABER")), Labeltotalhaber},
        {new Label(QStringLiteral("Total SALDO")), Labeltotalsaldo},
        {Labelsaldoaño, Labeltotalsaldopasado}};
    int col = 0;
    for (const auto& [caption, value] : columnas) {
        totales->addWidget(caption, 0, col, Qt::AlignHCenter);
        value->setAlignment(Qt::AlignCenter);
        totales->addWidget(value, 1, col);
        ++col;
    }
    apuntes->addLayout(totales);

    auto* fila1 = new QGridLayout;
    fila1->addWidget(CaptionOf("Tienda", Combotiendaapunte), 0, 0);
    fila1->addWidget(Combotiendaapunte, 0, 1);
    fila1->addWidget(Labeltiendaapunte, 1, 1, 1, 2);
    fila1->addWidget(CaptionOf("Serie", Comboserieapunte), 0, 2, Qt::AlignRight);
    fila1->addWidget(Comboserieapunte, 0, 3);
    fila1->addWidget(new Label(QStringLiteral("Apunte")), 0, 4, Qt::AlignRight);
    fila1->addWidget(Labelapunteapunte, 0, 5);
    fila1->addWidget(CaptionOf("Fecha", Textfechaapunte), 0, 6, Qt::AlignRight);
    fila1->addWidget(Textfechaapunte, 0, 7);
    fila1->addWidget(CaptionOf("Forma de Pago", Comboformapagoapunte), 0, 8, Qt::AlignRight);
    fila1->addWidget(Comboformapagoapunte, 0, 9);
    fila1->addWidget(Labelformapagoapuntedescripcion, 0, 10);
    // Under the number and the date, so that the row fits the screen's design width.
    fila1->addWidget(Checkgenerarapunte, 1, 4, 1, 4);
    fila1->addWidget(Labelformapagoapuntevencimientos, 1, 8, 1, 3);
    fila1->setColumnStretch(10, 1);
    Labelapunteapunte->setMinimumWidth(40);
    Combotiendaapunte->setMinimumContentsLength(3);
    Comboserieapunte->setMinimumContentsLength(3);
    Comboformapagoapunte->setMinimumContentsLength(4);
    // Fixed to the width of a sample date text plus 12 pixels, so a full dd/mm/yyyy date fits.
    Textfechaapunte->setFixedWidth(
        Textfechaapunte->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(CaptionOf("Descripción", Textdescripcionapunte));
    fila2->addWidget(Textdescripcionapunte, 1);
    fila2->addSpacing(12);
    fila2->addWidget(CaptionOf("DEBE", Textdebeapunte));
    fila2->addWidget(Textdebeapunte);
    fila2->addWidget(CaptionOf("HABER", Texthaberapunte));
    fila2->addWidget(Texthaberapunte);
    fila2->addWidget(CaptionOf("SALDO", Labelsaldoapunte));
    fila2->addWidget(Labelsaldoapunte);
    // The two amount boxes and the balance label share one fixed width.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Textdebeapunte, Texthaberapunte, Labelsaldoapunte})
        w->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000.000")) + 12);
    auto* panel = new QVBoxLayout(Frame8);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addLayout(fila1);
    panel->addLayout(fila2);

    auto* year = new QVBoxLayout(Frame1);
    year->addLayout(anio);
    year->addWidget(Frame7, 1);
    year->addWidget(Frame8);

    auto* buttons = new QHBoxLayout;
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Commandaceptar);
    buttons->addWidget(Commandcancelar);

    // The year frame takes the extra height, between the party tabs and the buttons.
    auto* main = new QVBoxLayout(this);
    main->addWidget(SSTabclientes);
    main->addWidget(Frame1, 1);
    main->addLayout(buttons);
    SetDesignSize(11880, 7680);

    // The calendar is a child of the form outside every layout. PlaceCalendar puts it over the
    // party area when a grid date is clicked.
    Calendario->setVisible(false);
}

// The calendar is positioned by hand, so every resize must place it again.
void FichaForm::resizeEvent(QResizeEvent* event) {
    EditModeForm::resizeEvent(event);
    PlaceCalendar();
}

void FichaForm::PlaceCalendar() {
    // Over the right part of the party area.
    const QRect area = SSTabclientes->geometry();
    const QSize size = Calendario->sizeHint();
    // The height is the calendar's own height, capped by the party area, with a cap never below
    // 120. For example, a hint of 200 and an area of 90 give min(200, 120) = 120.
    const int height = std::min(size.height(), std::max(area.height(), 120));
    // The calendar's right edge sits 4 pixels inside the party area, and its top 2 pixels below
    // the area's top.
    Calendario->setGeometry(area.right() - size.width() - 4, area.top() + 2, size.width(), height);
}

// ---- Opening the screen

void FichaForm::Form_Load() {
    // The screen works on a connection of its own opening, which takes the place of the
    // shared one: every later query of any screen runs on it.
    SetDb(Database::Open(ProgramFile(QStringLiteral("datos.mdb"))));
    // Both the party fields and the year area are emptied before the lists are filled.
    Borrar();
    borrarapuntes();
    Texto();
    search.FillLists({});
    search.SetVisible(true);
    Calendario->SetVisible(false);
    if (variante_.condiciones)
        Combotarifa->SetEnabled(false);
    Frame1->setEnabled(false);
    Calendario->SetValue(Clock::Today());
    search.cargalistas();
    // A false result from MostrarPrimero leads to the no-data message below.
    if (search.MostrarPrimero(false))
        return;
    MsgBox(QStringLiteral("No hay datos disponibles"));
    // Cancelar unloads the form here, because no mode is under way.
    if (variante_.cierraSinPartes) {
        Commandcancelar_Click();
        return;
    }
    // No party to keep a card for: the modes stay off, Cancelar closes.
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
}

// ---- Modes

void FichaForm::EntrarModo(Modo mode) {
    // The party is fixed for the whole mode. In Consultar and Borrar the panel is locked, because
    // an entry is only taken from the grid by double-click.
    modo = mode;
    Frame2->setEnabled(false);
    Frame1->setEnabled(true);
    Frame8->setEnabled(!EsModo(modo, {Modo::Consultar, Modo::Borrar}));
    borrarapuntes();
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    // The year area is emptied above before CargarDatos fills its lists again, so no entry from an
    // earlier mode is left behind.
    CargarDatos();
    Comboejercicioapunte->SetFocus();
}

// Runs the current mode's button handler again, which reloads the card from the tables after a
// save. With no mode it does nothing.
void FichaForm::RepetirModo() {
    if (modo == Modo::Nuevo)
        Commandnuevo_Click();
    else if (modo == Modo::Modificar)
        Commandmodificar_Click();
    else if (modo == Modo::Borrar)
        Commandborrar_Click();
    else if (modo == Modo::Consultar)
        Commandconsultar_Click();
}

// Fills the year list and the panel's lists for the party in the NIF list, and resets the panel's
// date and generation choice.
void FichaForm::CargarDatos() {
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    Calendario->SetValue(Clock::Today());

    // The party's years; the calendar's year chosen, added after them when it is missing.
    Comboejercicioapunte->Clear();
    // The calendar was set to today just above, so this is the current year.
    const int hoy = Calendario->Year();
    const QList<int> ejercicios = EjerciciosFicha(*variante_.tablas, Combonif->Text());
    QStringList entradas;
    for (int e : ejercicios)
        entradas << QString::number(e);
    // With no cards stored, the current year is the only entry, and the loop below finds it.
    if (entradas.isEmpty())
        entradas << QString::number(hoy);
    Comboejercicioapunte->AddItems(entradas);
    int actual = -1;
    for (int i = 0; i < Comboejercicioapunte->ListCount(); ++i) {
        if (Val(Comboejercicioapunte->List(i)) == hoy) {
            actual = i;
            break;
        }
    }
    // For example, a party with cards for two earlier years only gets the current year added as a
    // third entry, which is then selected.
    if (actual < 0) {
        Comboejercicioapunte->AddItem(QString::number(hoy));
        actual = Comboejercicioapunte->ListCount() - 1;
    }
    Comboejercicioapunte->SetListIndex(actual);

    // Shops by name, listed by code.
    Combotiendaapunte->Clear();
    QStringList tiendas;
    // Shop codes are listed in the order of the shops' names.
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT codigo_tienda FROM tienda ORDER BY nombre_tienda"));
         !rs.Eof(); rs.MoveNext())
        tiendas << rs.Text(QStringLiteral("codigo_tienda"));
    Combotiendaapunte->AddItems(tiendas);
    if (Combotiendaapunte->ListCount() > 0)
        Combotiendaapunte->SetListIndex(0);
    else
        MsgBox(QStringLiteral("No hay datos de tiendas disponibles"));

    Comboserieapunte->Clear();
    // FC is the only series offered.
    Comboserieapunte->AddItem(QStringLiteral("FC"));
    Comboserieapunte->SetListIndex(0);

    Textfechaapunte->SetText(FormatFecha(Clock::Today()));

    Comboformapagoapunte->Clear();
    Comboformapagoapunte->AddItems(CodigosFormaPago());
    if (Comboformapagoapunte->ListCount() > 0)
        Comboformapagoapunte->SetListIndex(0);
    else
        MsgBox(QStringLiteral("No hay datos de fromas de pago disponibles"));

    // Due-date generation starts on in every mode.
    Checkgenerarapunte->SetValue(1);
}

void FichaForm::Commandcancelar_Click() {
    Calendario->SetVisible(false);
    // A mode is under way while there is a mode letter (with no party the mode buttons are
    // off without any mode).
    if (modo == Modo::Ninguno) {
        // With no mode under way, Cancelar closes the screen.
        Unload();
        return;
    }
    Frame2->setEnabled(true);
    Frame1->setEnabled(false);
    borrarapuntes();
    Borrar();
    Botones();
    // Re-enables the panel that EntrarModo locked in these two modes.
    if (EsModo(modo, {Modo::Consultar, Modo::Borrar}))
        Frame8->setEnabled(true);
    modo = Modo::Ninguno;
}

// ---- Emptying

void FichaForm::CabeceraGrid(const char* cobrado, int anchoDescripcion) {
    // Leaves only the header row. Column 1 is titled by the argument ("Cobr" when emptied, "Cob"
    // for a shown year), and column 3 takes the given width.
    Gridapuntes->Clear();
    Gridapuntes->SetCols(7);
    Gridapuntes->SetRows(1);
    Gridapuntes->SetRow(0);
    for (int c = 0; c < 7; ++c) {
        Gridapuntes->SetCol(c);
        Gridapuntes->SetColWidth(c, c == 3 ? anchoDescripcion : kColumnas[c].ancho);
        Gridapuntes->SetText(Str(c == kColMarca ? cobrado : kColumnas[c].titulo));
    }
}

// Empties the whole year area: the year list, the captions, the panel and the grid.
void FichaForm::borrarapuntes() {
    Comboejercicioapunte->Clear();
    for (Label* label :
         {Labelinicioejercicio, Labelfinejercicio, Labeldebepasadoapunte, Labelhaberpasadoapunte,
          Labeltotalapuntes, Labeltotalcobrados, Labelultimamodificacion, Labeltotaldebe,
          Labeltotalhaber, Labeltotalsaldo, Labeltotalsaldopasado})
        label->SetCaption(QString());
    Combotiendaapunte->Clear();
    Labeltiendaapunte->SetCaption(QString());
    Comboserieapunte->Clear();
    Labelapunteapunte->SetCaption(QString());
    Textfechaapunte->SetText(QString());
    Comboformapagoapunte->Clear();
    Labelformapagoapuntedescripcion->SetCaption(QString());
    Labelformapagoapuntevencimientos->SetCaption(QString());
    Checkgenerarapunte->SetValue(0);
    for (TextBox* box : {Textdescripcionapunte, Textdebeapunte, Texthaberapunte})
        box->SetText(QString());
    Labelsaldoapunte->SetCaption(QString());
    CabeceraGrid("Cobr", 4860);
}

// EmptyFields would otherwise blank the VAT rate label, so its caption is saved and put back.
void FichaForm::Borrar() {
    // The VAT rate label keeps what it shows, the tariff list its entry.
    const QString iva = Labelivaiva->Caption();
    EmptyFields();
    Labelivaiva->SetCaption(iva);
}

// ---- The party

void FichaForm::muestradatos() {
    const std::optional<Party> row = search.ReadFound();
    if (!row) // deleted meanwhile through another screen
        return;
    ShowParty(*row, *variante_.party);
}

void FichaForm::Textobservaciones_GotFocus() {
    SaltaCampo(Textobservaciones);
}

// ---- The year view

int FichaForm::Ejercicio() const {
    // Every key built by Clave uses the year shown in the list now.
    return static_cast<int>(Val(Comboejercicioapunte->Text()));
}

ClaveApunte FichaForm::Clave(qint64 numero) const {
    return {Ejercicio(), Combonif->Text(), numero};
}

// A calendar left open belongs to the grid being replaced, so it is hidden first.
void FichaForm::Comboejercicioapunte_Click() {
    Calendario->SetVisible(false);
    if (!Comboejercicioapunte->Text().isEmpty())
        MostrarEjercicio(Comboejercicioapunte->Text());
    // In these modes an entry must be picked from the new grid again. In Nuevo the panel keeps the
    // next number that MostrarEjercicio wrote.
    if (EsModo(modo, {Modo::Consultar, Modo::Borrar, Modo::Modificar}))
        Labelapunteapunte->SetCaption(QString());
    // Scrolls so that the newest entries are in view.
    Gridapuntes->ScrollToLastRow();
}

// Shows one year of the party in the NIF list: the previous year's totals, this year's header
// totals, and each entry with a running balance.
void FichaForm::MostrarEjercicio(const QString& texto) {
    const TablasFicha& t = *variante_.tablas;
    const QString nif = Combonif->Text();
    const int ejercicio = static_cast<int>(Val(texto));
    const QString anterior = QString::number(ejercicio - 1);

    CabeceraGrid("Cob", 4900);
    Labelinicioejercicio->SetCaption(QStringLiteral("01/01/") + texto);
    Labelfinejercicio->SetCaption(QStringLiteral("31/12/") + texto);
    Labeldebeaño->SetCaption(Str(variante_.totalDebe) + anterior + u')');
    Labelhaberaño->SetCaption(Str(variante_.totalHaber) + anterior + u')');
    Labelsaldoaño->SetCaption(QStringLiteral("Total SALDO (") + anterior + u')');

    // The previous year's totals; its balance as the party's (main less collected).
    const std::optional<CabeceraFicha> previa = LeerCabeceraFicha(t, nif, ejercicio - 1);
    // A missing previous header counts as zero totals, so its captions show zero amounts.
    const CabeceraFicha p = previa.value_or(CabeceraFicha{});
    Labeldebepasadoapunte->SetCaption(Importe(p.debe));
    Labelhaberpasadoapunte->SetCaption(Importe(p.haber));
    Labeltotalsaldopasado->SetCaption(Importe(Saldo(t, p).Rounded(2)));

    const std::optional<CabeceraFicha> cabecera = LeerCabeceraFicha(t, nif, ejercicio);
    // With no header, the year's entries are not read: the totals stay blank and the grid holds
    // only its header row.
    if (!cabecera) {
        for (Label* label : {Labeltotalapuntes, Labeltotalcobrados, Labelultimamodificacion,
                             Labeltotaldebe, Labeltotalhaber, Labeltotalsaldo})
            label->SetCaption(QString());
        // 0001 is the first number given in a year, per the numbering rule in fichas_table.
        Labelapunteapunte->SetCaption(QStringLiteral("0001"));
        return;
    }
    Labeltotalapuntes->SetCaption(QString::number(cabecera->apuntes));
    const std::optional<QDate> ultimo = ParseFecha(cabecera->ultimo);
    // A stored date that does not parse is shown as stored.
    Labelultimamodificacion->SetCaption(ultimo ? FormatFecha(*ultimo) : cabecera->ultimo);
    Labeltotaldebe->SetCaption(Importe(cabecera->debe));
    Labeltotalhaber->SetCaption(Importe(cabecera->haber));
    Labeltotalsaldo->SetCaption(Importe(Saldo(t, *cabecera).Rounded(2)));

    const std::vector<ApunteFicha> apuntes = ApuntesFicha(t, nif, ejercicio);
    // The balance runs down the grid by main amount less the other one. For a customer, debe 100
    // then haber 30 shows 100.00, then 70.00.
    Money saldo;
    int cobrados = 0;
    // Starts from the header's count and rises to the highest entry number, as GuardarApuntes
    // numbers. For example, a count of 5 with entries up to 7 shows 0008 next.
    qint64 ultimoNumero = cabecera->apuntes;
    for (const ApunteFicha& a : apuntes) {
        Gridapuntes->SetRows(Gridapuntes->Rows() + 1);
        Gridapuntes->SetRow(Gridapuntes->Rows() - 1);
        saldo += Principal(t, a) - Otro(t, a);
        if (a.Marcado())
            ++cobrados;
        ultimoNumero = std::max(ultimoNumero, a.numero);
        // Cells follow kColumnas. The "*" in column 1 is what the double-click handler tests for a
        // collected entry.
        const QString cells[7] = {Format(static_cast<double>(a.numero), QStringLiteral("0000")),
                                  a.Marcado() ? QStringLiteral("*") : QString(),
                                  a.fecha,
                                  a.descripcion,
                                  Importe(a.debe),
                                  Importe(a.haber),
                                  Importe(saldo)};
        for (int c = 0; c < 7; ++c) {
            Gridapuntes->SetCol(c);
            Gridapuntes->SetText(cells[c]);
        }
    }
    // Left blank when no entry is marked.
    Labeltotalcobrados->SetCaption(cobrados > 0 ? QString::number(cobrados) : QString());
    // The number the next entry will get, as the save gives it.
    Labelapunteapunte->SetCaption(
        Format(static_cast<double>(ultimoNumero + 1), QStringLiteral("0000")));
}

// Both captions are empty when the code is not a stored payment method.
void FichaForm::Comboformapagoapunte_Click() {
    const std::optional<FormaPago> forma = LeerFormaPago(Comboformapagoapunte->Text());
    Labelformapagoapuntedescripcion->SetCaption(forma ? forma->nombre : QString());
    Labelformapagoapuntevencimientos->SetCaption(forma ? TextoDiasVencimiento(*forma) : QString());
}

void FichaForm::Combotiendaapunte_Click() {
    const Recordset rs = BuscarTienda(Combotiendaapunte->Text());
    Labeltiendaapunte->SetCaption(rs.Eof() ? QString() : rs.Text(QStringLiteral("nombre_tienda")));
}

// ---- The entry fields

void FichaForm::Textfechaapunte_LostFocus() {
    FormateaFecha(Textfechaapunte);
}

// Only an empty description is filled in: the shop, series, date and payment codes joined by
// backslashes. For example, shop 01, series FC and payment 30 give 01\FC\<date>\30.
void FichaForm::Textdescripcionapunte_LostFocus() {
    if (!Textdescripcionapunte->Text().isEmpty())
        return;
    Textdescripcionapunte->SetText(Combotiendaapunte->Text() + u'\\' + Comboserieapunte->Text() +
                                   u'\\' + Textfechaapunte->Text() + u'\\' +
                                   Comboformapagoapunte->Text());
}

// The box of the main amount: debe for customers, haber for suppliers. CajaOtra is the other box.
TextBox* FichaForm::CajaPrincipal() const {
    return variante_.tablas->principalDebe ? Textdebeapunte : Texthaberapunte;
}

TextBox* FichaForm::CajaOtra() const {
    return variante_.tablas->principalDebe ? Texthaberapunte : Textdebeapunte;
}

// For example, a main amount of 100.50 less 20 gives 80.50 before NumStr formats it. The figures
// come from the boxes' texts as typed.
void FichaForm::SaldoApunte() {
    // The party's balance of the entry: main amount less the other one, as a plain number.
    const Exact saldo =
        Exact::FromText(CajaPrincipal()->Text()) - Exact::FromText(CajaOtra()->Text());
    Labelsaldoapunte->SetCaption(NumStr(saldo.ToDouble()));
}

// ---- The grid

void FichaForm::ReiniciarPanel() {
    // Puts the panel back to the first shop, series and payment method, today's date, and empty
    // texts and number, so no loaded entry is left.
    if (Combotiendaapunte->ListCount() > 0)
        Combotiendaapunte->SetListIndex(0);
    if (Comboserieapunte->ListCount() > 0)
        Comboserieapunte->SetListIndex(0);
    Labelapunteapunte->SetCaption(QString());
    Textfechaapunte->SetText(FormatFecha(Clock::Today()));
    if (Comboformapagoapunte->ListCount() > 0)
        Comboformapagoapunte->SetListIndex(0);
    for (TextBox* box : {Textdescripcionapunte, Textdebeapunte, Texthaberapunte})
        box->SetText(QString());
    SaldoApunte();
}

void FichaForm::Gridapuntes_Click() {
    bool mostrar = false;
    // Only a date cell of an entry row counts. Its date and number are kept for AcceptPrelude's
    // re-dating.
    if (Gridapuntes->Col() == kColFecha && Gridapuntes->Row() >= 1) {
        fechaPulsada_ = Gridapuntes->Text();
        numeroPulsado_ =
            static_cast<qint64>(Val(Gridapuntes->TextMatrix(Gridapuntes->Row(), kColNumero)));
        // A cell that holds no date opens no calendar.
        if (const std::optional<QDate> fecha = ParseFecha(fechaPulsada_)) {
            Calendario->SetValue(*fecha);
            // A second click on a date cell while the calendar is shown hides it; a click on any
            // other cell hides it too.
            mostrar = !Calendario->Visible();
        }
    }
    Calendario->SetVisible(mostrar);
    if (mostrar) {
        PlaceCalendar();
        Calendario->BringToFront();
    }
    // In these modes a single click drops the loaded entry; a double-click loads one.
    if (EsModo(modo, {Modo::Borrar, Modo::Consultar, Modo::Modificar}))
        ReiniciarPanel();
}

void FichaForm::Gridapuntes_DblClick() {
    // A year without entries: only the header row, nothing to act on.
    if (Gridapuntes->Row() < 1)
        return;
    // Double-clicking the Cob column in Nuevo or Modificar offers to switch the mark. The number
    // is read from column 0 of the same row.
    if (Gridapuntes->Col() == kColMarca && EsModo(modo, {Modo::Nuevo, Modo::Modificar})) {
        Gridapuntes->SetCol(kColNumero);
        const qint64 numero = static_cast<qint64>(Val(Gridapuntes->Text()));
        // If the answer is no, Nuevo returns below, and Modificar goes on to its marked-entry
        // check and load.
        if (MsgBox(QStringLiteral("¿Desea marcar/desmarcar como cobrado el apunte?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Pregunta")) == vbYes) {
            // The card is shown again as stored; the entry double-clicked is not loaded.
            if (Guardar([&](const Fila&) { MarcarApunte(*variante_.tablas, Clave(numero)); }))
                RepetirModo();
            return;
        }
    }
    if (!EsModo(modo, {Modo::Borrar, Modo::Modificar, Modo::Consultar}))
        return;
    // The star reflects the grid as last read. ModificarApunte and BorrarApunte still refuse an
    // entry marked meanwhile.
    if (modo != Modo::Consultar) {
        Gridapuntes->SetCol(kColMarca);
        if (Gridapuntes->Text() == QLatin1String("*")) {
            MsgBox(QStringLiteral(
                       "No se puede eliminar/modificar un apunte que tenga la marca de cobrado"),
                   vbInformation, QStringLiteral("Atención"));
            return;
        }
    }
    // The entry is loaded by its number from column 0.
    Gridapuntes->SetCol(kColNumero);
    CargarApunte(static_cast<qint64>(Val(Gridapuntes->Text())));
}

// Fills the panel from the stored entry. Codes missing from the lists fall back to the last entry,
// as SeleccionaIgual does.
void FichaForm::CargarApunte(qint64 numero) {
    const std::optional<ApunteFicha> a =
        LeerApunteFicha(*variante_.tablas, Combonif->Text(), Ejercicio(), numero);
    if (!a) // deleted meanwhile from another workstation
        return;
    SeleccionaIgual(Combotiendaapunte, a->tienda);
    SeleccionaIgual(Comboserieapunte, a->serie);
    Labelapunteapunte->SetCaption(Format(static_cast<double>(a->numero), QStringLiteral("0000")));
    Textfechaapunte->SetText(a->fecha);
    SeleccionaIgual(Comboformapagoapunte, a->formapago);
    Textdescripcionapunte->SetText(a->descripcion);
    Textdebeapunte->SetText(a->debe.Str());
    Texthaberapunte->SetText(a->haber.Str());
    SaldoApunte();
}

// ---- Aceptar

bool FichaForm::Guardar(const std::function<void(const Fila&)>& pasos) {
    // Only variants that log errors build a report. It holds the panel's values and the party's
    // fields.
    std::optional<RegistroErrores> registro;
    if (variante_.registraErrores) {
        registro = RegistroErrores{QStringLiteral("errores.txt"),
                                   Letra(modo),
                                   {{QStringLiteral("Ejercicio"), Comboejercicioapunte->Text()},
                                    {QStringLiteral("Tienda"), Combotiendaapunte->Text()},
                                    {QStringLiteral("Serie"), Comboserieapunte->Text()},
                                    {QStringLiteral("Número apunte"), Labelapunteapunte->Caption()},
                                    {QStringLiteral("Fecha"), Textfechaapunte->Text()},
                                    {QStringLiteral("Forma Pago"), Comboformapagoapunte->Text()}},
                                   {},
                                   {}};
        for (CampoRegistro& c : CamposClienteRegistro(search, Textapellidos, Textnombre))
            registro->campos.push_back(std::move(c));
    }
    GuardadoFicha guardado(std::move(registro));
    const Fila fila = guardado.Fila();
    // Returns true only when every step was stored. Only GuardarApuntes uses the row hook; the
    // other writers ignore it.
    return guardado.Ejecutar([&] { pasos(fila); });
}

bool FichaForm::AcceptPrelude() {
    // A date of the grid re-dated with the calendar is offered first, and ends the Aceptar.
    if (EsModo(modo, {Modo::Nuevo, Modo::Modificar}) && Calendario->Visible() &&
        std::optional<QDate>(Calendario->Value()) != ParseFecha(fechaPulsada_)) {
        // A calendar left unchanged, or any calendar in Consultar or Borrar, falls through to the
        // normal Aceptar below.
        const int respuesta =
            MsgBox(QStringLiteral("La fecha del apunte ha cambiado. ¿Desea guardar los cambios?"),
                   vbYesNo + vbQuestion, QStringLiteral("Pregunta"));
        Calendario->SetVisible(false);
        // Either answer ends this Aceptar, and the calendar is already hidden.
        if (respuesta != vbYes)
            return false;
        const QString fecha = FormatFecha(Calendario->Value());
        if (Guardar([&](const Fila&) {
                CambiarFechaApunte(*variante_.tablas, Clave(numeroPulsado_), fecha);
            }))
            RepetirModo();
        // The date was saved (or the save failed), so the panel's own Aceptar does not run.
        return false;
    }
    Calendario->SetVisible(false);
    return true;
}

// Returns true, which stops Aceptar, when both amount boxes are empty. The focus goes to the main
// amount's box.
bool FichaForm::SinImportes() {
    if (!Textdebeapunte->Text().isEmpty() || !Texthaberapunte->Text().isEmpty())
        return false;
    MsgBox(Str(variante_.sinImportes), vbOKOnly, QStringLiteral("Atención"));
    CajaPrincipal()->SetFocus();
    return true;
}

bool FichaForm::ImportesValidos() {
    for (const auto& [box, name] :
         {std::pair{Textdebeapunte, "DEBE"}, {Texthaberapunte, "HABER"}}) {
        // An empty box is allowed. A non-numeric text is named as DEBE or HABER and takes the
        // focus.
        if (box->Text().isEmpty() || IsNumeric(box->Text()))
            continue;
        MsgBox(QStringLiteral("El importe del %1 no es un número válido. Por favor, revíselo")
                   .arg(QLatin1String(name)),
               vbExclamation, QStringLiteral("Atención"));
        box->SetFocus();
        return false;
    }
    return true;
}

std::optional<QDate> FichaForm::FechaApunte(bool hoySiVacia) {
    // Only Nuevo passes true: Borrar and Modificar need the date already in the box.
    if (Textfechaapunte->Text().isEmpty() && hoySiVacia)
        Textfechaapunte->SetText(FormatFecha(Clock::Today()));
    const std::optional<QDate> fecha = ParseFecha(Textfechaapunte->Text());
    if (!fecha) {
        MsgBox(QStringLiteral("La fecha del apunte no es válida. Escríbala como dd/mm/aaaa"),
               vbExclamation, QStringLiteral("Atención"));
        Textfechaapunte->SetFocus();
        return std::nullopt;
    }
    // What is stored is what the box shows.
    Textfechaapunte->SetText(FormatFecha(*fecha));
    return fecha;
}

// The values must follow ApunteNuevo's field order: shop, series, payment, description, date,
// debe, haber.
ApunteNuevo FichaForm::ApunteDelPanel(const QString& fecha, Money debe, Money haber) const {
    return {Combotiendaapunte->Text(),
            Comboserieapunte->Text(),
            Comboformapagoapunte->Text(),
            Textdescripcionapunte->Text(),
            fecha,
            debe,
            haber};
}

void FichaForm::AcceptNew() {
    // Fills an empty description before anything is checked, so the entry always carries one.
    Textdescripcionapunte_LostFocus();
    if (SinImportes() || !ImportesValidos())
        return;
    const std::optional<QDate> fecha = FechaApunte(true);
    if (!fecha)
        return;
    // The calendar follows the entry's date; with generation it moves to the last due date below.
    Calendario->SetValue(*fecha);
    const bool principalDebe = variante_.tablas->principalDebe;
    const Money principal = Money::FromText(CajaPrincipal()->Text());
    const Money otro = Money::FromText(CajaOtra()->Text());

    std::vector<ApunteNuevo> apuntes;
    QString ultimo = FormatFecha(*fecha);
    // Generation splits the main amount into several entries. Otherwise the panel becomes one
    // entry as typed.
    if (Checkgenerarapunte->Value()) {
        // Only the main amount is split by the due dates; another amount would be lost.
        if (principal == Money() || otro != Money()) {
            MsgBox(Str(variante_.soloPrincipal), vbExclamation, QStringLiteral("Atención"));
            CajaPrincipal()->SetFocus();
            return;
        }
        // The payment method is read again here, so a code changed since it was shown is checked
        // now.
        const std::optional<FormaPago> forma = LeerFormaPago(Comboformapagoapunte->Text());
        if (!forma) {
            MsgBox(QStringLiteral("No se ha encontrado la forma de pago seleccionada. Por favor, "
                                  "revise el código"),
                   vbExclamation, QStringLiteral("Aviso"));
            return;
        }
        // The generated entries come from the payment method, the entry date, the party's first
        // collection day and the main amount.
        const GeneracionFicha generados =
            GenerarPlazos(*forma, *fecha, Val(Textdiacobro1->Text()), principal);
        // A method with no due dates stores nothing at all.
        if (generados.plazos.empty()) {
            MsgBox(QStringLiteral("La forma de pago %1 no tiene vencimientos: no se ha guardado "
                                  "ningún apunte")
                       .arg(forma->codigo),
                   vbExclamation, QStringLiteral("Aviso"));
            return;
        }
        // Each due date goes through the calendar, which ends on 31/12/9999.
        const QDate hasta = Calendario->maximumDate();
        if (generados.final > hasta ||
            std::ranges::any_of(generados.plazos,
                                [&hasta](const PlazoFicha& p) { return p.fecha > hasta; })) {
            MsgBox(QStringLiteral("Las fechas de los vencimientos pasarían del %1, el último día "
                                  "del calendario. Por favor, revise la fecha del apunte")
                       .arg(FormatFecha(hasta)),
                   vbExclamation, QStringLiteral("Aviso"));
            Textfechaapunte->SetFocus();
            return;
        }
        // Each due date becomes one entry: its principal in the main column and its cuota in the
        // other one. For a customer that is debe = principal and haber = cuota; for a supplier it
        // is the reverse.
        for (const PlazoFicha& p : generados.plazos)
            apuntes.push_back(ApunteDelPanel(FormatFecha(p.fecha),
                                             principalDebe ? p.principal : p.cuota,
                                             principalDebe ? p.cuota : p.principal));
        // The final due date becomes the header's last movement.
        ultimo = FormatFecha(generados.final);
        Calendario->SetValue(generados.final);
    } else {
        apuntes.push_back(ApunteDelPanel(ultimo, Money::FromText(Textdebeapunte->Text()),
                                         Money::FromText(Texthaberapunte->Text())));
    }
    // The key is taken from the screen before the save, and the steps use these copies.
    const int ejercicio = Ejercicio();
    const QString nif = Combonif->Text();
    const QString codigo = Combocodigo->Text();
    if (!Guardar([&](const Fila& fila) {
            GuardarApuntes(*variante_.tablas, ejercicio, nif, codigo, apuntes, ultimo, fila);
        }))
        return;
    // Re-entering Nuevo reloads the card as stored and shows the next number.
    Commandnuevo_Click();
    Combotiendaapunte->SetFocus();
}

void FichaForm::AcceptDelete() {
    // With no entry loaded, Aceptar acts as Cancelar.
    if (Textdescripcionapunte->Text().isEmpty() || Labelapunteapunte->Caption().isEmpty()) {
        Commandcancelar_Click();
        return;
    }
    if (MsgBox(QStringLiteral(" ¿Desea eliminar definitivamente el registro?"),
               vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Advertencia")) != vbYes)
        return;
    // The date in the box must parse; it becomes the header's last movement.
    const std::optional<QDate> fecha = FechaApunte(false);
    if (!fecha)
        return;
    // The number comes from the panel label that CargarApunte wrote when the row was
    // double-clicked.
    const ClaveApunte clave = Clave(static_cast<qint64>(Val(Labelapunteapunte->Caption())));
    // After a successful delete, Borrar is entered again so the grid no longer shows the entry.
    if (Guardar([&](const Fila&) { BorrarApunte(*variante_.tablas, clave, FormatFecha(*fecha)); }))
        Commandborrar_Click();
}

void FichaForm::AcceptChange() {
    if (Labelapunteapunte->Caption().isEmpty() || Textdescripcionapunte->Text().isEmpty()) {
        Commandcancelar_Click();
        return;
    }
    // The same amount checks as in Nuevo, without generation. The stored number, document
    // reference and mark stay as they are.
    if (SinImportes() || !ImportesValidos())
        return;
    const std::optional<QDate> fecha = FechaApunte(false);
    if (!fecha)
        return;
    const ClaveApunte clave = Clave(static_cast<qint64>(Val(Labelapunteapunte->Caption())));
    const ApunteNuevo nuevo =
        ApunteDelPanel(FormatFecha(*fecha), Money::FromText(Textdebeapunte->Text()),
                       Money::FromText(Texthaberapunte->Text()));
    // After a successful change, Modificar is entered again so the grid shows the stored values.
    if (Guardar([&](const Fila&) { ModificarApunte(*variante_.tablas, clave, nuevo); }))
        Commandmodificar_Click();
}
