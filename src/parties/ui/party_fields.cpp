/*
 * Creates a party's data controls and drives them all from one list. Each control is recorded in
 * data_ with its column, value form, length and typing. WireBoxes applies the input rules from
 * that list, EmptyFields clears the controls, and ShowParty writes a row into them by form before
 * running the five look-ups. The look-ups query the reference tables through party_lookups. Each
 * puts the found name, or the not-found text, into the label beside its code box. The header's
 * member initialisers run in declaration order after data_, so data_ is filled before the
 * constructor body runs.
 */
#include "parties/ui/party_fields.h"

#include "common/database.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "parties/party_lookups.h"

#include <QHBoxLayout>
#include <algorithm>

namespace {

Label* NamedLabel(const char* name) {
    auto* label = new Label;
    label->setObjectName(Str(name));
    return label;
}

ComboBox* List(const char* name) {
    auto* list = new ComboBox(ComboBox::DropdownList);
    list->setObjectName(Str(name));
    return list;
}

} // namespace

// ---- The data controls

PartyFields::PartyFields()
    : Labelbanco(NamedLabel("Labelbanco")), Labelsucursal(NamedLabel("Labelsucursal")),
      Labelformapago(NamedLabel("Labelformapago")), Labeltienda(NamedLabel("Labeltienda")),
      Labelcomercial(NamedLabel("Labelcomercial")), Labelivaiva(NamedLabel("Labelivaiva")),
      Labelivare(NamedLabel("Labelivare")), Labelivaret(NamedLabel("Labelivaret")),
      Labeliva(NamedLabel("Labeliva")), Combobanco(List("Combobanco")),
      Combosucursal(List("Combosucursal")), Comboformapago(List("Comboformapago")),
      Comboiva(List("Comboiva")), ComboTienda(List("ComboTienda")),
      Combocomercial(List("Combocomercial")) {
    // The entries "1" to "5" sit at indexes 0 to 4. ShowParty maps tariff n to index n-1, so this
    // order must stay.
    for (int i = 1; i <= 5; ++i)
        Combotarifa->AddItem(QString::number(i));
    // The pick lists laid over a label, and the box without a caption of its own, are named
    // for screen readers by what they stand for.
    for (const auto& [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {Combobanco, "Banco"},
             {Combosucursal, "Sucursal"},
             {Comboformapago, "Forma de Pago"},
             {Comboiva, "IVA"},
             {ComboTienda, "Tienda"},
             {Combocomercial, "Comercial"},
             {Textdiacobro2, "Segundo día de cobro"}})
        control->setAccessibleName(Str(name));
}

// Each creator records its control in data_ as it builds it. The members call these in declaration
// order, so data_ follows the header's order.
TextBox* PartyFields::Box(const char* name, PartyField column, PartyValue kind, int length,
                          PartyTyping typing) {
    auto* box = new TextBox;
    box->setObjectName(Str(name));
    data_.push_back({box, column, kind, length, typing});
    return box;
}

CheckBox* PartyFields::Check(const char* name, const char* caption, PartyField column) {
    auto* check = new CheckBox(Str(caption));
    check->setObjectName(Str(name));
    // The length 0 and Any are never read for a check box or list, because WireBoxes skips every
    // control that is not a TextBox.
    data_.push_back({check, column, Flag, 0, Any});
    return check;
}

ComboBox* PartyFields::Tariffs(const char* name, PartyField column) {
    ComboBox* list = List(name);
    data_.push_back({list, column, Tariff, 0, Any});
    return list;
}

MemoBox* PartyFields::Memo(const char* name, PartyField column) {
    auto* memo = new MemoBox;
    memo->setObjectName(Str(name));
    data_.push_back({memo, column, AsTyped, 0, Any});
    return memo;
}

void PartyFields::WireBoxes(int nifLength) {
    for (const DataControl& d : data_) {
        auto* box = dynamic_cast<TextBox*>(d.control);
        if (!box)
            continue;
        // kNifLength (-1) marks the NIF box, whose length comes from the variant: 15 for customers
        // and 11 for suppliers.
        box->SetMaxLength(d.length == kNifLength ? nifLength : d.length);
        box->GotFocus = [box] { SeleccionaTodo(box); };
        if (d.typing != Any) {
            // The filter is chosen once: Digits gets FiltraDigitos and Decimal gets FiltraImporte.
            // AvanzaConIntro runs before the filter, so it sees the key as typed.
            box->KeyPress = [filter = d.typing == Digits ? FiltraDigitos : FiltraImporte](int& k) {
                AvanzaConIntro(k);
                filter(k);
            };
        } else {
            box->KeyPress = [](int& k) { AvanzaConIntro(k); };
        }
        FitWidth(box);
    }
}

void PartyFields::EmptyFields() {
    for (const DataControl& d : data_) {
        if (auto* box = dynamic_cast<TextBox*>(d.control))
            box->SetText(QString());
        else if (auto* memo = dynamic_cast<MemoBox*>(d.control))
            memo->SetText(QString());
        else if (auto* check = dynamic_cast<CheckBox*>(d.control))
            check->SetValue(0);
    }
    // Labeliva, the hint label, is not in this list, so its caption stays.
    for (Label* label : {Labelbanco, Labelsucursal, Labelformapago, Labelivaiva, Labelivare,
                         Labelivaret, Labeltienda, Labelcomercial})
        label->SetCaption(QString());
}

void PartyFields::LayPersonalFields(QGridLayout* g, ComboBox* nif, ComboBox* codigo,
                                    ComboBox* fiscal, ComboBox* comercial) {
    LayPersonal(g, {Textnif, nif, Textcodigo, codigo, Textnombrefiscal, fiscal, Textnombrecomercial,
                    comercial, Textapellidos, Textnombre, Textdomicilio, Textpoblacion,
                    Textprovincia, Textnacionalidad, Textcodigopostal});
}

void PartyFields::LayContactFields(QGridLayout* g, const char* tercerContacto) {
    LayContacts(g, {Texttelefono1,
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
                    {"Contacto 1", "Contacto 2", tercerContacto}});
}

QWidget* PartyFields::RatesOverlay() {
    auto* rates = new QWidget;
    auto* r = new QHBoxLayout(rates);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(Labelivaiva);
    r->addWidget(new Label(QStringLiteral("R.E.")));
    r->addWidget(Labelivare);
    r->addWidget(new Label(QStringLiteral("Ret.")));
    r->addWidget(Labelivaret);
    return new Overlay({rates, Labeliva, Comboiva});
}

// ---- The record display

void PartyFields::ShowParty(const Party& row, const PartyTable& table) {
    for (const DataControl& d : data_) {
        // A table without the commercial conditions leaves their controls as they are; their
        // codes are still looked up below.
        if (!table.Has(d.column))
            continue;
        const QString text = FieldText(row.*d.column);
        auto* box = dynamic_cast<TextBox*>(d.control);
        // Only the Number, BankCode, Pad2, Pad10 and Amount forms use this. In the header's list
        // every control of those forms is a TextBox, so box is set when it runs.
        const auto picture = [&](const char* picture) {
            box->SetText(FormatText(text, Str(picture)));
        };
        switch (ShownAs(d)) {
        case Upper:
        // The stored text shows unchanged. The one AsTyped control that is not a TextBox in the
        // header's list is the observaciones memo.
        case AsTyped:
            if (box)
                box->SetText(text);
            else
                dynamic_cast<MemoBox*>(d.control)->SetText(text);
            break;
        case Number:
            picture("#");
            break;
        case PostalCode:
            box->SetText(ShownPostalCode(text));
            break;
        case BankCode:
            picture("0000");
            break;
        case Pad2:
            picture("00");
            break;
        case Pad10:
            picture("0000000000");
            break;
        case Amount:
            picture("#.###");
            break;
        case Flag:
            // Only the exact text "1" ticks the box; "0", empty or any other text leaves it
            // unticked.
            dynamic_cast<CheckBox*>(d.control)->SetValue(text == QLatin1String("1") ? 1 : 0);
            break;
        case Date:
            box->SetText(text);
            FormateaFecha(box);
            break;
        case Tariff: {
            // For example, a stored 3 selects index 2, the entry "3". A fraction is truncated, so
            // 2.5 selects index 1. Empty, 0 or 6 gives -1, which selects no entry.
            const double tarifa = Val(text);
            dynamic_cast<ComboBox*>(d.control)->SetListIndex(
                tarifa >= 1 && tarifa <= 5 ? static_cast<int>(tarifa) - 1 : -1);
            break;
        }
        }
    }
    // The look-ups run after the boxes are filled because each one reads its code from its box.
    // ShowSucursal also needs Textbanco.
    ShowBanco();
    ShowSucursal();
    ShowFormaPago();
    ShowIva();
    ShowTienda();
    Labelcomercial->SetCaption(QString());
}

void PartyFields::ShowBanco() {
    Labelbanco->SetCaption(QString());
    // An empty code leaves the label empty and runs no query.
    if (Textbanco->Text().isEmpty())
        return;
    const Recordset rs = BuscarBanco(Textbanco->Text());
    // An AbsolutePosition of -1 is taken as no row found.
    Labelbanco->SetCaption(rs.AbsolutePosition() == -1 ? Str(kNoExisteBanco)
                                                       : rs.Text(QStringLiteral("nombre_banco")));
}

void PartyFields::ShowSucursal() {
    Labelsucursal->SetCaption(QString());
    if (Textsucursal->Text().isEmpty())
        return;
    // The branch is looked up under the bank in Textbanco, so the same branch code under another
    // bank is not found.
    const Recordset rs = BuscarSucursal(Textsucursal->Text(), Textbanco->Text());
    Labelsucursal->SetCaption(rs.AbsolutePosition() == -1
                                  ? Str(kNoExisteSucursal)
                                  : rs.Text(QStringLiteral("nombre_sucursal")));
}

void PartyFields::ShowFormaPago() {
    Labelformapago->SetCaption(QString());
    if (Textformapago->Text().isEmpty())
        return;
    const Recordset rs = BuscarFormaPago(Textformapago->Text());
    Labelformapago->SetCaption(rs.AbsolutePosition() == -1
                                   ? Str(kNoExisteFormaPago)
                                   : rs.Text(QStringLiteral("nombre_formapago")));
}

void PartyFields::ShowRates(const Recordset& iva) {
    // The typed code is replaced by the row's own codigo_iva text.
    Textcodigoiva->SetText(iva.Text(QStringLiteral("codigo_iva")));
    Labelivaiva->SetCaption(iva.Text(QStringLiteral("iva")));
    Labelivare->SetCaption(iva.Text(QStringLiteral("RecargoEquivalencia")));
    Labelivaret->SetCaption(iva.Text(QStringLiteral("retencion")));
}

void PartyFields::ShowIva() {
    for (Label* label : {Labeliva, Labelivaiva, Labelivare, Labelivaret})
        label->SetCaption(QString());
    // This is reset first, so an empty code leaves IvaFound false as well as a code that is not
    // found.
    ivaFound_ = false;
    if (!Textcodigoiva->Text().isEmpty()) {
        const Recordset rs = BuscarIva(Textcodigoiva->Text());
        ivaFound_ = rs.AbsolutePosition() != -1;
        if (!ivaFound_)
            Labeliva->SetCaption(Str(kNoExisteIva));
        else
            ShowRates(rs);
    }
    // The hint label is hidden whether or not the type was found. The not-found text stays in it
    // for the next time it is shown.
    Labeliva->SetVisible(false);
}

void PartyFields::ShowTienda() {
    Labeltienda->SetCaption(QString());
    if (Textcodigotienda->Text().isEmpty())
        return;
    // The shop is looked up by the number BuscarTienda reads from the start of the code. The label
    // then takes nombre_tienda, or the not-found text when no row comes back.
    const Recordset rs = BuscarTienda(Textcodigotienda->Text());
    Labeltienda->SetCaption(rs.AbsolutePosition() == -1 ? Str(kNoExisteTienda)
                                                        : rs.Text(QStringLiteral("nombre_tienda")));
}
