// The payment methods: how many due dates (1 to 12) and the days from the document date to
// each. The code list can be ordered by code or by name.
#pragma once

#include "common/ui/edit_mode_form.h"
#include "reference/formapago_table.h"

#include <vector>

class Fformapago : public EditModeForm {
public:
    explicit Fformapago(QWidget* parent = nullptr);

    OptionButton* const OptionC;
    OptionButton* const OptionN;
    ComboBox* const Combocodigo;
    TextBox* const Textcodigo;
    TextBox* const Textnombre;
    TextBox* const Textvencimientos;
    // Textven(0) to Textven(11): the days to due dates 1 to 12.
    std::vector<TextBox*> Textven;

    void Borrar() override;

    void Commandnuevo_Click() override;
    void OptionC_Click();
    void OptionN_Click();
    void Combocodigo_Click();
    void Textcodigo_GotFocus();
    void Textcodigo_LostFocus();
    // The count rule: 1 to 12, and exactly the day boxes of the count enabled.
    void Textvencimientos_LostFocus();
    void Textven_GotFocus(int index);
    void Textven_KeyPress(int index, int& keyAscii);

protected:
    void Form_Load() override;
    QStringList ListEntries() override;
    void ListModeStates(Modo mode) override;
    void InsertRow() override;
    void UpdateRow() override;
    void DeleteRow() override;
    void AcceptNew() override;
    void AcceptDelete() override;
    void LeaveMode() override;

    // A screen loaded before the main window puts it in its child window is centred when
    // that window first shows.
    void showEvent(QShowEvent* event) override;

private:
    // The method the boxes hold: each number as its box's leading number.
    FilaFormaPago Typed() const;
    // The sort options re-run the entry of the mode under way, rebuilding the list.
    void ReenterMode();
    void SetDayBoxesEnabled(bool on);
    // Centred on the screen, in whole twips.
    void CentreOnScreen();

    bool centrePending_ = false;
};
