// Bank branches: a four-digit branch code under a bank (table bancos_sucursales).
#pragma once

#include "common/ui/lookup_form.h"
#include "reference/bancos_table.h"

class Sucursales : public LookupForm {
public:
    Sucursales();

    ComboBox* Combobanco;
    ComboBox* Combosucursal;
    TextBox* TextoNombre;
    TextBox* TextoDireccion;
    OptionButton* OpcionCodigo;
    OptionButton* OpcionNombre;

    void ActualizaComboBancos();
    void ActualizaComboSucursal();
    void OpcionCodigo_Click() { ActualizaComboBancos(); }
    void OpcionNombre_Click() { ActualizaComboBancos(); }
    void Combobanco_Click() { ActualizaComboSucursal(); }
    void Combobanco_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, Combobanco); }
    void Combosucursal_Click() { unit_.LookUp(); }
    void Combosucursal_Change() { unit_.LookUp(); }
    void Combosucursal_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, Combosucursal); }
    void BotonAceptar_Click() override;
    void TextoNombre_GotFocus() { unit_.BoxEntered(TextoNombre); }
    void TextoNombre_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, TextoNombre); }
    void TextoNombre_LostFocus() { LookupUnit::BoxLeft(TextoNombre); }
    void TextoDireccion_GotFocus() { unit_.BoxEntered(TextoDireccion); }
    void TextoDireccion_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, TextoDireccion); }
    void TextoDireccion_LostFocus() { LookupUnit::BoxLeft(TextoDireccion); }

protected:
    void Form_Load() override;

private:
    // The bank of the branch: the code at the head of the bank list's entry.
    QString Banco() const { return Combobanco->Text().left(4); }
    // The branch as the frame shows it: its name and address, its bank and code as stored the
    // key.
    static std::optional<LookupRow> Found(const std::optional<Sucursal>& sucursal);
};
