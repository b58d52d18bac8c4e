// The lookup-or-insert frame: a code list whose text picks the record, data boxes that show
// it, a save that updates the record when its code is stored and inserts it otherwise, and a
// delete after confirmation. The focused data box is red with white text; Enter moves along
// a fixed chain and is passed on to the control. A save or delete refused brings the user back
// to the code list, its text selected.
//
// LookupUnit holds one code list with its boxes and statements, so a screen may stack several
// (the product structure); LookupForm is the single-unit screen with its three buttons.
#pragma once

#include "common/database.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;

// A stored row as the frame sees it: what its data boxes show, in their order, and the key it
// was found under, which the update, the delete and the delete question are given (the row
// condition takes the key from the row found, not from the typed code).
struct LookupRow {
    QStringList texts;
    QVariantList key;
};

// One code list with its data boxes, statements and messages.
class LookupUnit {
public:
    ComboBox* codes = nullptr;
    // Enabled when a data box gets the focus; disabled by every look-up and after a save.
    CommandButton* save = nullptr;
    std::vector<TextBox*> boxes;
    // The controls Enter moves along, ending on the save button.
    std::vector<Control*> chain;

    // The test save, delete and look-up begin with; unset: the code list's text is a number.
    std::function<bool()> codeOk;
    // The row of the code, for display; nullopt when the code is not stored.
    std::function<std::optional<LookupRow>()> lookUp;
    // The row of the code before a save or a delete (nullopt: not stored); a screen whose
    // delete looks the code up otherwise sets deleteExists too.
    std::function<std::optional<LookupRow>()> exists;
    std::function<std::optional<LookupRow>()> deleteExists;
    // Runs before the existence query of a save; false stops the save.
    std::function<bool()> prepare;
    std::function<void(const LookupRow& found)> update;
    std::function<void()> insert;
    std::function<void(const LookupRow& found)> remove;
    // The list loaders, run after every save and delete.
    std::function<void()> reload;
    // "No existe el codigo de ..." and the delete question.
    QString notFound;
    std::function<QString(const LookupRow& found)> question;

    // Click and Change of the code list: shows the row of the code, or empty boxes.
    void LookUp();
    // Update or insert; false when the code test or the preparation stopped it.
    bool Save();
    // Delete after confirmation, then the lists are reloaded whatever the answer.
    void Delete();
    // Where the focus goes once the unit's save button has switched itself off after a save:
    // the code list, where the next code is typed. None for any other control.
    QWidget* FocusAfterSwitchOff(QWidget* switchedOff) const;
    // GotFocus and LostFocus of a data box.
    void BoxEntered(TextBox* box);
    static void BoxLeft(TextBox* box);
    // KeyPress of a control of the chain: Enter moves on, and the key goes on unchanged.
    void EnterKey(int keyAscii, Control* from);
    void EmptyBoxes();

private:
    bool CodeOk() const;
    // A save or delete refused (the code test, the preparation, a code not stored): the user is
    // on a button, where nothing can be typed. The code list takes the focus with its text
    // selected, so that the next keys replace the code, as a box refused on leaving comes back.
    void BackToCode();
};

// Fills a code list with the entries, in their order, and selects the first entry, which runs
// the list's Click. With no entries the list is left empty and nothing is selected.
void FillList(ComboBox* list, const QStringList& entries);
// The same from an open query, one entry per row.
void FillList(ComboBox* list, Recordset rows,
              const std::function<QString(const Recordset& row)>& entry);

// Codes kept in four digits ("0000": 12 is stored as 0012). A typed code has that form only
// when it is a whole number from 0 to 9999; FourDigitsOk tells the user when it is not.
QString FourDigits(const QString& typed);
bool FourDigitsOk(const QString& typed);

class LookupForm : public Form {
public:
    CommandButton* BotonAceptar;
    CommandButton* BotonBorrar;
    CommandButton* BotonCancelar;

    virtual void BotonAceptar_Click() { unit_.Save(); }
    void BotonBorrar_Click() { unit_.Delete(); }
    void BotonCancelar_Click() { Unload(); }

protected:
    LookupForm();
    // Adds a line to the frame of fields: the caption, as the field's buddy, and the field.
    // Returns the line's row in Fields().
    int AddField(const QString& caption, QWidget* field);
    QGridLayout* Fields() const { return fields_; }
    // "&Aceptar" switched off by its save: the unit's rule.
    QWidget* FocusAfterSwitchOff(QWidget* switchedOff) override;

    LookupUnit unit_;

private:
    QGridLayout* fields_;
    int rows_ = 0;
};
