// The customer and supplier screens: one edit-mode screen over a party table, with the 46
// data controls in four frames ("Datos Personales", "Contactos", "Datos Facturación",
// "Otros"), the party search over the NIF, code and name boxes, the look-up labels of the
// bank, branch, payment method, VAT type and shop with their pick lists, and the flow of the
// mode buttons. A screen derives from it and names its variant; the table is parties/party_table.
#pragma once

#include "common/database.h"
#include "common/ui/edit_mode_form.h"
#include "parties/ui/party_fields.h"
#include "parties/ui/party_search.h"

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

class PartyForm : public EditModeForm, public PartyFields {
public:
    PartyForm(const PartyVariant& variant, QWidget* parent = nullptr);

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
    // Shows the party the search found: every field of its row, the names of its codes.
    void muestradatos();

    // ---- Mode buttons.
    void Commandnuevo_Click() override;
    void Commandconsultar_Click() override { EnterSearchMode(Modo::Consultar); }
    void Commandmodificar_Click() override { EnterSearchMode(Modo::Modificar); }
    void Commandborrar_Click() override { EnterSearchMode(Modo::Borrar); }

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
    void EnterSearchMode(Modo mode);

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

    // "No existe ese código...", and the invitation to pick in the label.
    static void CodeNotFound(Label* label);

    // The row the data controls hold, each value in its stored form.
    Party Row();
    void BuildLayout();
    void WireFields();

    std::array<Pick, kPicks> picks_;
};
