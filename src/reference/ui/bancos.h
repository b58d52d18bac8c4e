// Banks, by their four-digit code kept as text (table bancos).
#pragma once

#include "common/ui/lookup_form.h"
#include "reference/bancos_table.h"

class Bancos : public LookupForm {
public:
    Bancos();

    ComboBox* Combobanco;
    TextBox* TextoNombre;

    void ActualizaCombo();
    void Combobanco_Click() { unit_.LookUp(); }
    void Combobanco_Change() { unit_.LookUp(); }
    void Combobanco_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, Combobanco); }
    void TextoNombre_GotFocus() { unit_.BoxEntered(TextoNombre); }
    void TextoNombre_KeyPress(int& keyAscii) { unit_.EnterKey(keyAscii, TextoNombre); }
    void TextoNombre_LostFocus() { LookupUnit::BoxLeft(TextoNombre); }

protected:
    void Form_Load() override { ActualizaCombo(); }

private:
    // The bank as the frame shows it: its name, its code as stored the key.
    static std::optional<LookupRow> Found(const std::optional<Banco>& banco);
};
