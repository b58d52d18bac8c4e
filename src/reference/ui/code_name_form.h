// The screen of a small table keyed by a numeric code of one or two digits, with a name and a
// third text: shops, warehouses and operators are this one screen with other words.
#pragma once

#include "common/ui/edit_mode_form.h"
#include "reference/code_name_table.h"

// The words that make one of the three screens.
struct CodeNameWords {
    const char* caption; // window caption
    const CodeNameTable& (*table)();
    const char* thirdLabel; // label of the third box
    const char* thirdBox;   // control name of the third box
};

class CodeNameForm : public EditModeForm {
public:
    explicit CodeNameForm(const CodeNameWords& words, QWidget* parent = nullptr);

    TextBox* const Textcodigo;
    TextBox* const Textnombre;
    ComboBox* const Combocodigo;

    void Borrar() override;

    void Combocodigo_Click();
    void Textcodigo_LostFocus();

protected:
    QStringList ListEntries() override;
    void InsertRow() override;
    void UpdateRow() override;
    void DeleteRow() override;

    // The third box (`Textdireccion` or `Textobservaciones`), named by the screen.
    TextBox* const third_;

private:
    // The row the boxes hold.
    CodigoNombre Typed() const;
    // The code box's number, as the key of an update, a delete or the duplicate test.
    qlonglong Code() const;

    const CodeNameTable& table_;
};
