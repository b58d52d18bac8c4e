// The customer and supplier screens: one edit-mode screen over a party table, with the 46
// data controls in four frames ("Datos Personales", "Contactos", "Datos Facturación",
// "Otros"), the party search over the NIF, code and name boxes, the look-up labels of the
// bank, branch, payment method, VAT type and shop with their pick lists, and the flow of the
// mode buttons. A screen derives from it, names its variant and lists its table's columns.
#pragma once

#include "parties/ui/party_search.h"
#include "reference/ui/edit_mode_form.h"

#include <array>
#include <vector>

// What tells the customer screen from the supplier screen.
struct PartyVariant {
    const PartyTable* party;
    const char* caption;
    // Most characters of the NIF box.
    int nifLength;
    // Tab order: the IBAN box right after the account number, or after everything else.
    bool ibanAfterAccount;
    // The commercial conditions (tariff, discounts, VAT type, invoicing flag and limit, shop,
    // sales agent) are columns of the table, loaded and saved. Without them the screen still
    // shows and looks them up, never stores them, and puts the tariff back to "1" after a
    // change.
    bool commercialTerms;
    // The VAT pick list offers the VAT codes; otherwise the rates, and the type is found by
    // its rate.
    bool vatPickByCode;
};

// How a control's value is written into its column.
enum class PartyValue {
    Upper,   // the text upper-cased
    AsTyped, // the text as it stands
    Number,  // the leading number of the text, 0 when none
    Pad2,    // the number through "00"
    Pad10,   // the number through "0000000000"
    Flag,    // a check box: 1 ticked, 0 not
    Date,    // the date text; today's date, shown in the box too, when it is empty
    Tariff,  // the number of the list's entry, 0 when none is chosen
};

struct PartyColumn {
    const char* word; // the column is word + the table's suffix
    QWidget* control;
    PartyValue kind;
};

class PartyForm : public EditModeForm {
public:
    PartyForm(const PartyVariant& variant, QWidget* parent = nullptr);

    // ---- "Datos Personales"
    TextBox* const Textnif;
    TextBox* const Textcodigo;
    TextBox* const Textnombrefiscal;
    TextBox* const Textnombrecomercial;
    TextBox* const Textapellidos;
    TextBox* const Textnombre;
    TextBox* const Textdomicilio;
    TextBox* const Textpoblacion;
    TextBox* const Textprovincia;
    TextBox* const Textnacionalidad;
    TextBox* const Textcodigopostal;
    // ---- "Contactos"
    TextBox* const Texttelefono1;
    TextBox* const Texttelefono2;
    TextBox* const Textmovil1;
    TextBox* const Textmovil2;
    TextBox* const Textfax;
    TextBox* const Textweb;
    TextBox* const Textemail;
    CheckBox* const Checkmailing;
    TextBox* const Textcontacto1;
    TextBox* const Textcontacto1telefono;
    TextBox* const Textcontacto1email;
    TextBox* const Textcontacto2;
    TextBox* const Textcontacto2telefono;
    TextBox* const Textcontacto2email;
    TextBox* const Textcontacto3;
    TextBox* const Textcontacto3telefono;
    TextBox* const Textcontacto3email;
    // ---- "Datos Facturación"
    TextBox* const Textbanco;
    TextBox* const Textsucursal;
    TextBox* const Textdigitocontrol;
    TextBox* const Textnumerocuenta;
    TextBox* const TextIban;
    TextBox* const Textdiacobro1;
    TextBox* const Textdiacobro2;
    TextBox* const Textformapago;
    TextBox* const Textdescuentoarticulo;
    TextBox* const Textdescuentofactura;
    TextBox* const Textcodigoiva;
    ComboBox* const Combotarifa;
    CheckBox* const Checkfacturable;
    TextBox* const Textlimitefacturacion;
    // ---- "Otros"
    TextBox* const Textcodigotienda;
    TextBox* const Textcodigocomercial;
    TextBox* const Textalta;
    MemoBox* const Textobservaciones;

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

    // The table's columns in their order, each with the control that feeds it.
    virtual std::vector<PartyColumn> Columns() = 0;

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

    QVariantList Values(const std::vector<PartyColumn>& columns, bool withNif);
    void BuildLayout();
    void WireFields();

    std::array<Pick, kPicks> picks_;
};
