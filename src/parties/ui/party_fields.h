// The data controls of a party (customer or supplier) as the screens that show one carry them:
// the 46 boxes, check boxes and lists of the party row, each with its column and the form of
// its value, the look-up labels with the names of its codes and the VAT rates, and the pick
// lists laid over those labels. The party screens edit them; the document screens show the
// customer with them, read-only. Each screen lays the controls out and wires what is its own;
// showing a row, emptying the fields and the look-ups are written once, here.
#pragma once

#include "common/ui/controls.h"
#include "parties/party_table.h"
#include "parties/ui/party_layout.h"

#include <vector>

class QGridLayout;
class Recordset;

// The form of a data control's value: how the text is stored in its column, and how a stored
// value is shown.
enum class PartyValue {
    Upper,      // stored upper-cased, shown as stored
    AsTyped,    // stored and shown as it stands
    Number,     // stored as the leading number of the text (0 when none), shown through "#"
    PostalCode, // stored as a number, shown with its five digits (0 as nothing)
    BankCode,   // stored as typed, shown through "0000"
    Pad2,       // stored as the number through "00", shown so
    Pad10,      // stored as the number through "0000000000", shown so
    Amount,     // stored as typed, shown through "#.###"
    Flag,       // a check box: 1 ticked, 0 not
    Date,       // the date text; today's date, shown in the box too, when it is empty
    Tariff,     // the number of the list's entry, 0 when none is chosen
};

// What typing a data box lets through, besides Enter moving on: anything, digits, or digits
// with "-" and ".".
enum class PartyTyping { Any, Digits, Decimal };

class PartyFields {
protected:
    // The data controls as they are created below, in their order.
    struct DataControl {
        Control* control;
        PartyField column;
        PartyValue kind;
        int length; // of a box; kNifLength: the variant's
        PartyTyping typing;
    };
    std::vector<DataControl> data_;
    static constexpr int kNifLength = -1;
    TextBox* Box(const char* name, PartyField column, PartyValue kind, int length,
                 PartyTyping typing = PartyTyping::Any);
    CheckBox* Check(const char* name, const char* caption, PartyField column);
    ComboBox* Tariffs(const char* name, PartyField column);
    MemoBox* Memo(const char* name, PartyField column);
    using enum PartyValue;
    using enum PartyTyping;

public:
    PartyFields();
    PartyFields(const PartyFields&) = delete;
    PartyFields& operator=(const PartyFields&) = delete;
    virtual ~PartyFields() = default;

    // ---- The 46 data controls, in the order Borrar and Texto visit them: each with its
    // column of the party row, the form of its value and, for a box, its length and typing.
    // Saving, showing, emptying and wiring a control all follow from its line here.
    // "Datos Personales"
    TextBox* const Textnif = Box("Textnif", &Party::nif, Upper, kNifLength);
    TextBox* const Textcodigo = Box("Textcodigo", &Party::codigo, Upper, 8);
    TextBox* const Textnombrefiscal = Box("Textnombrefiscal", &Party::nombrefiscal, Upper, 50);
    TextBox* const Textnombrecomercial =
        Box("Textnombrecomercial", &Party::nombrecomercial, Upper, 50);
    TextBox* const Textapellidos = Box("Textapellidos", &Party::apellidos, Upper, 40);
    TextBox* const Textnombre = Box("Textnombre", &Party::nombre, Upper, 30);
    TextBox* const Textdomicilio = Box("Textdomicilio", &Party::domicilio, Upper, 50);
    TextBox* const Textpoblacion = Box("Textpoblacion", &Party::poblacion, Upper, 30);
    TextBox* const Textprovincia = Box("Textprovincia", &Party::provincia, Upper, 30);
    TextBox* const Textnacionalidad = Box("Textnacionalidad", &Party::nacionalidad, Upper, 30);
    TextBox* const Textcodigopostal =
        Box("Textcodigopostal", &Party::codigopostal, PostalCode, 5, Digits);
    // "Contactos"
    TextBox* const Texttelefono1 = Box("Texttelefono1", &Party::telefono1, Number, 9, Digits);
    TextBox* const Texttelefono2 = Box("Texttelefono2", &Party::telefono2, Number, 9, Digits);
    TextBox* const Textmovil1 = Box("Textmovil1", &Party::movil1, Number, 9, Digits);
    TextBox* const Textmovil2 = Box("Textmovil2", &Party::movil2, Number, 9, Digits);
    TextBox* const Textfax = Box("Textfax", &Party::fax, Number, 9, Digits);
    TextBox* const Textweb = Box("Textweb", &Party::web, AsTyped, 50);
    TextBox* const Textemail = Box("Textemail", &Party::email, AsTyped, 30);
    CheckBox* const Checkmailing = Check("Checkmailing", "Mailing", &Party::mailing);
    TextBox* const Textcontacto1 = Box("Textcontacto1", &Party::contacto1, Upper, 50);
    TextBox* const Textcontacto1telefono =
        Box("Textcontacto1telefono", &Party::contacto1telefono, Number, 9, Digits);
    TextBox* const Textcontacto1email =
        Box("Textcontacto1email", &Party::contacto1email, AsTyped, 30);
    TextBox* const Textcontacto2 = Box("Textcontacto2", &Party::contacto2, Upper, 50);
    TextBox* const Textcontacto2telefono =
        Box("Textcontacto2telefono", &Party::contacto2telefono, Number, 9, Digits);
    TextBox* const Textcontacto2email =
        Box("Textcontacto2email", &Party::contacto2email, AsTyped, 30);
    TextBox* const Textcontacto3 = Box("Textcontacto3", &Party::contacto3, Upper, 50);
    TextBox* const Textcontacto3telefono =
        Box("Textcontacto3telefono", &Party::contacto3telefono, Number, 9, Digits);
    TextBox* const Textcontacto3email =
        Box("Textcontacto3email", &Party::contacto3email, AsTyped, 30);
    // "Datos Facturación"
    TextBox* const Textbanco = Box("Textbanco", &Party::banco, BankCode, 4, Digits);
    TextBox* const Textsucursal = Box("Textsucursal", &Party::sucursal, BankCode, 4, Digits);
    TextBox* const Textdigitocontrol =
        Box("Textdigitocontrol", &Party::digitocontrol, Pad2, 2, Digits);
    TextBox* const Textnumerocuenta =
        Box("Textnumerocuenta", &Party::numerocuenta, Pad10, 10, Digits);
    TextBox* const TextIban = Box("TextIban", &Party::iban, AsTyped, 4);
    TextBox* const Textdiacobro1 = Box("Textdiacobro1", &Party::diacobro1, Number, 2, Digits);
    TextBox* const Textdiacobro2 = Box("Textdiacobro2", &Party::diacobro2, Number, 2, Digits);
    TextBox* const Textformapago = Box("Textformapago", &Party::formapago, Upper, 3);
    TextBox* const Textdescuentoarticulo =
        Box("Textdescuentoarticulo", &Party::descuentoarticulo, Number, 2, Digits);
    TextBox* const Textdescuentofactura =
        Box("Textdescuentofactura", &Party::descuentofactura, Number, 2, Digits);
    TextBox* const Textcodigoiva = Box("Textcodigoiva", &Party::codigoiva, Number, 2, Digits);
    ComboBox* const Combotarifa = Tariffs("Combotarifa", &Party::codigotarifa);
    CheckBox* const Checkfacturable = Check("Checkfacturable", "Facturable", &Party::facturable);
    TextBox* const Textlimitefacturacion =
        Box("Textlimitefacturacion", &Party::limitefacturacion, Amount, 10, Decimal);
    // "Otros"
    TextBox* const Textcodigotienda =
        Box("Textcodigotienda", &Party::codigotienda, Number, 2, Digits);
    TextBox* const Textcodigocomercial =
        Box("Textcodigocomercial", &Party::codigocomercial, Upper, 8);
    TextBox* const Textalta = Box("Textalta", &Party::alta, Date, 10);
    MemoBox* const Textobservaciones = Memo("Textobservaciones", &Party::observaciones);

    // Look-up labels: the name of the code beside them (or the invitation to pick one).
    Label* const Labelbanco;
    Label* const Labelsucursal;
    Label* const Labelformapago;
    Label* const Labeltienda;
    Label* const Labelcomercial;
    // The VAT type's rates, and the hint label laid over them while the VAT box has the focus.
    Label* const Labelivaiva;
    Label* const Labelivare;
    Label* const Labelivaret;
    Label* const Labeliva;

    // Pick lists, laid over their labels; Combocomercial is never shown.
    ComboBox* const Combobanco;
    ComboBox* const Combosucursal;
    ComboBox* const Comboformapago;
    ComboBox* const Comboiva;
    ComboBox* const ComboTienda;
    ComboBox* const Combocomercial;

    // Shows a row of the table: every field in the form of its value (a column the table does
    // not have leaves its control as it is), then the names of the bank, branch, payment
    // method, VAT type and shop, and Labelcomercial emptied.
    void ShowParty(const Party& row, const PartyTable& table);
    // Empties every data control and every look-up and rate label.
    void EmptyFields();
    // The record display's look-ups: the label emptied, then the name of the code, or the text
    // that it is not stored.
    void ShowBanco();
    void ShowSucursal();
    void ShowFormaPago();
    // The VAT type: the three rate labels, or "No existe el IVA..." in the hidden hint label;
    // the hint label is hidden afterwards.
    void ShowIva();
    void ShowTienda();
    // Whether the last VAT look-up of the display found the VAT type.
    bool IvaFound() const { return ivaFound_; }

protected:
    // The shared arrangements (party_layout) over these controls: the personal data, with the
    // search lists laid over the NIF, code and name boxes; the contacts, the third one under
    // its caption.
    void LayPersonalFields(QGridLayout* g, ComboBox* nif, ComboBox* codigo, ComboBox* fiscal,
                           ComboBox* comercial);
    void LayContactFields(QGridLayout* g, const char* tercerContacto);
    // The VAT type's three rates in a row, "R.E." and "Ret." between them, with the hint label
    // and the VAT pick list laid over the row.
    QWidget* RatesOverlay();
    // The input rules of the data boxes: their length (kNifLength: nifLength), the whole text
    // selected on entry, Enter moving on, the digit or amount filters, a width that fits.
    void WireBoxes(int nifLength);
    // The type's code back into its box and its three rates into the rate labels.
    void ShowRates(const Recordset& iva);
    // The data controls of the table, in their order.
    const std::vector<DataControl>& DataControls() const { return data_; }
    // How ShowParty shows a control's stored value: by default the form of its value; a screen
    // that shows some codes otherwise says so here.
    virtual PartyValue ShownAs(const DataControl& d) const { return d.kind; }

private:
    bool ivaFound_ = false;
};
