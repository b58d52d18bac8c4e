// VAT types: the three rates of each VAT type code (table iva).
#pragma once

#include "common/ui/input_rules.h"
#include "common/ui/lookup_form.h"
#include "reference/iva_table.h"

class TipoIva : public LookupForm {
public:
    TipoIva();

    ComboBox* Comboiva;
    TextBox* TextoIva;
    TextBox* TextoRetencion;
    TextBox* TextoRecargoEquivalencia;

    void ActualizaCombo();
    void Comboiva_Click() { unit_.LookUp(); }
    void Comboiva_Change() { unit_.LookUp(); }
    void Comboiva_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, Comboiva); }
    void TextoIva_Change() { SoloNumeros(TextoIva); }
    void TextoIva_GotFocus() { unit_.BoxEntered(TextoIva); }
    void TextoIva_KeyPress(int& keyAscii) {
        unit_.EnterKey(keyAscii, TextoIva);
        ComaDecimal(keyAscii);
    }
    void TextoIva_LostFocus() { LookupUnit::BoxLeft(TextoIva); }
    void TextoRetencion_Change() { SoloNumeros(TextoRetencion); }
    void TextoRetencion_GotFocus() { unit_.BoxEntered(TextoRetencion); }
    void TextoRetencion_KeyPress(int& keyAscii) {
        unit_.EnterKey(keyAscii, TextoRetencion);
        ComaDecimal(keyAscii);
    }
    void TextoRetencion_LostFocus() { LookupUnit::BoxLeft(TextoRetencion); }
    void TextoRecargoEquivalencia_Change() { SoloNumeros(TextoRecargoEquivalencia); }
    void TextoRecargoEquivalencia_GotFocus() { unit_.BoxEntered(TextoRecargoEquivalencia); }
    void TextoRecargoEquivalencia_KeyPress(int& keyAscii) {
        unit_.EnterKey(keyAscii, TextoRecargoEquivalencia);
        ComaDecimal(keyAscii);
    }
    void TextoRecargoEquivalencia_LostFocus() { LookupUnit::BoxLeft(TextoRecargoEquivalencia); }

protected:
    void Form_Load() override { ActualizaCombo(); }

private:
    // The type as the frame shows it: the three rates as text (a Null one empty), its code as
    // the key.
    static std::optional<LookupRow> Found(const std::optional<Iva>& tipo);
    // The type of the code with the rates of the boxes.
    Iva Typed(double code) const;
    // A rate box holds a number or nothing: anything else is refused whole.
    static void SoloNumeros(TextBox* box);
};
