// The customer and supplier screens: one edit-mode screen over a party table, with the 46
// data controls in four frames ("Datos Personales", "Contactos", "Datos Facturación",
// "Otros"), the party search over the NIF, code and name boxes, the look-up labels of the
// bank, branch, payment method, VAT type and shop with their pick lists, and the flow of the
// mode buttons. A screen derives from it and names its variant; the table is parties/party_table.
#pragma once

#include "common/database.h"
#include "parties/ui/party_search.h"
#include "reference/ui/edit_mode_form.h"

#include <array>
#include <vector>

// What tells the customer screen from the supplier screen. The customers' table has the
// commercial conditions (tariff, discounts, VAT type, invoicing flag and limit, shop, sales
// agent), loaded and saved; the supplier screen still shows and looks them up, never stores
// them, and puts the tariff back to "1" after a change.
struct PartyVariant {
    const PartyTable* party;
    const char* caption;
    // Most characters of the NIF box.
    int nifLength;
    // Tab order: the IBAN box right after the account number, or after everything else.
    bool ibanAfterAccount;
    // The VAT pick list offers the VAT codes; otherwise the rates, and the type is found by
    // its rate.
    bool vatPickByCode;
};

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

class PartyForm : public EditModeForm {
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
    PartyForm(const PartyVariant& variant, QWidget* parent = nullptr);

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

    // The party search and its four lists, laid over the NIF, code and name boxes.
    PartySearch search;
    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // ---- The three procedures of the edit mode. Texto and Botones are the frame's.
    void Borrar() override;

    // ---- The party search.
    void cargalistas() { search.cargalistas(); }
    void buscanif() { search.buscanif(); }
    // Shows the party the search found: every field of its row, the names of its codes.
    void muestradatos();

    // ---- Mode buttons.
    void Commandnuevo_Click() override;
    void Commandconsultar_Click() override { EnterSearchMode(QStringLiteral("O")); }
    void Commandmodificar_Click() override { EnterSearchMode(QStringLiteral("M")); }
    void Commandborrar_Click() override { EnterSearchMode(QStringLiteral("B")); }

    // ---- Field handlers.
    void Textcodigoiva_GotFocus();
    void Textobservaciones_GotFocus();
    void Textbanco_LostFocus();
    void Textsucursal_LostFocus();
    void Textformapago_LostFocus();
    void Textcodigoiva_LostFocus();
    void Textcodigotienda_LostFocus();
    void Textalta_LostFocus();
    void Combonombrefiscal_LostFocus();
    void Combonombrecomercial_LostFocus();

    // ---- Pick lists.
    void Labelbanco_DblClick() { OpenPick(kBanco); }
    void Labelsucursal_DblClick() { OpenPick(kSucursal); }
    void Labelformapago_DblClick() { OpenPick(kFormaPago); }
    void Labeliva_DblClick() { OpenPick(kIva); }
    void Labeltienda_DblClick() { OpenPick(kTienda); }
    void Combobanco_LostFocus() { LeavePick(kBanco); }
    void Combosucursal_LostFocus() { LeavePick(kSucursal); }
    void Comboformapago_LostFocus() { LeavePick(kFormaPago); }
    void Comboiva_LostFocus() { LeavePick(kIva); }
    void ComboTienda_LostFocus() { LeavePick(kTienda); }

protected:
    void Form_Load() override;

    // Code and NIF are required.
    bool CheckRequired() override;
    void InsertRow() override;
    // The update and the delete act on the party shown, by its own row, whatever the NIF box
    // says: the box can be edited in "M", and two parties may share a NIF.
    void UpdateRow() override;
    void DeleteRow() override;
    void AcceptNew() override;
    void AcceptChange() override;
    void AcceptDelete() override;
    void LeaveMode() override;

    // "O", "M", "B": the lists filled and the first party in NIF order shown.
    void EnterSearchMode(const QString& mode);

    const PartyVariant variant_;

private:
    enum PickId { kBanco, kSucursal, kFormaPago, kIva, kTienda, kPicks };
    struct Pick {
        Label* label;
        ComboBox* list;
        TextBox* code;
        Control* next; // where the focus goes once a row is chosen
    };
    void OpenPick(PickId id);
    void LeavePick(PickId id);
    // The entries a pick list offers, in their order.
    QStringList PickEntries(PickId id);
    // The row of the chosen entry.
    Recordset PickedRow(PickId id, const QString& entry);

    // The five look-ups of the record display: the label emptied, then the name of the code
    // or the text that it is not stored.
    void ShowBanco();
    void ShowSucursal();
    void ShowFormaPago();
    void ShowIva();
    void ShowTienda();
    // "No existe ese código...", and the invitation to pick in the label.
    static void CodeNotFound(Label* label);
    void ShowRates(const Recordset& iva);

    // The row the data controls hold, each value in its stored form.
    Party Row();
    void BuildLayout();
    void WireFields();

    std::array<Pick, kPicks> picks_;
};
