/*
 * Implements the lookup-or-insert frame by calling the callbacks a screen fills into LookupUnit.
 * LookUp shows the row of the code in the boxes. Save chooses update or insert from the exists
 * query. Delete asks before it removes anything. Reload runs after every save that passes its
 * tests and after every delete that passes the code test. LookupForm lays out the single-unit
 * screen, wires its three buttons to the unit and gives the unit Aceptar as its save button.
 */
#include "common/ui/lookup_form.h"

#include "common/msgbox.h"
#include "common/values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

bool LookupUnit::CodeOk() const {
    // A codeOk set by the screen replaces the default test that the code list's text is numeric.
    return codeOk ? codeOk() : IsNumeric(codes->Text());
}

void LookupUnit::EmptyBoxes() {
    for (TextBox* box : boxes)
        box->SetText(QString());
}

void LookupUnit::LookUp() {
    // The button goes off before the code test, so it stays off even when an invalid code leaves
    // the boxes untouched; only entering a data box turns it on again.
    save->SetEnabled(false);
    if (!CodeOk())
        return;
    const std::optional<LookupRow> row = lookUp();
    if (!row) {
        EmptyBoxes();
        return;
    }
    // A Null column (an empty text) empties its box: keeping the previous record's text there
    // would let a later save write it into this record.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetText(row->texts.value(static_cast<qsizetype>(i)));
}

bool LookupUnit::Save() {
    // prepare runs only once the code test has passed, because || stops at the first true operand.
    if (!CodeOk() || (prepare && !prepare())) {
        BackToCode();
        return false;
    }
    if (const std::optional<LookupRow> found = exists())
        update(*found);
    else
        insert();
    // Refused saves return earlier, so reload runs only after an update or insert has been issued.
    save->SetEnabled(false);
    reload();
    return true;
}

void LookupUnit::Delete() {
    if (!CodeOk()) {
        BackToCode();
        return;
    }
    // deleteExists, when set, replaces exists for the delete alone.
    const std::optional<LookupRow> found = deleteExists ? deleteExists() : exists();
    if (!found) {
        MsgBox(notFound, vbInformation, QStringLiteral("Error"));
        // The lists are reloaded before returning, so the code list shows what is actually stored.
        reload();
        BackToCode(); // on the code the reload shows
        return;
    }
    if (MsgBox(question(*found), vbYesNo, QStringLiteral("Confirmacion de borrado de datos")) ==
        vbYes) {
        remove(*found);
        // The boxes are emptied only after the removal, so they no longer show a deleted record.
        EmptyBoxes();
    } else {
        MsgBox(QStringLiteral("Se ha cancelado el borrado de datos"), vbInformation,
               QStringLiteral("Información"));
    }
    reload();
}

QWidget* LookupUnit::FocusAfterSwitchOff(QWidget* switchedOff) const {
    // The null test matters: with no save button set and a null argument, the comparison alone
    // would match and wrongly return the code list.
    return switchedOff && switchedOff == save ? codes : nullptr;
}

void LookupUnit::BackToCode() {
    // Selected once the focus is given, so that nothing entering the list does to its caret
    // undoes it; given while a message box still holds the window, the focus is only noted, and
    // the list takes it, its selection as set, when the window comes back.
    codes->SetFocus();
    // When the list gives no line edit, only the focus moves.
    if (QLineEdit* line = codes->lineEdit())
        line->selectAll();
}

void LookupUnit::BoxEntered(TextBox* box) {
    // Enabling save here is what lets a save follow an edit; LookUp turns it off again.
    save->SetEnabled(true);
    box->SetColors(QColor(255, 0, 0), QColor(255, 255, 255));
}

void LookupUnit::BoxLeft(TextBox* box) {
    box->SetColors(QColor(255, 255, 255), QColor(0, 0, 0));
}

void LookupUnit::EnterKey(int keyAscii, Control* from) {
    if (keyAscii != vbKeyReturn)
        return;
    // The last control of the chain, and any control not in it, move nothing. The key is never
    // cleared, so the control still receives the Enter.
    const auto it = std::find(chain.begin(), chain.end(), from);
    if (it != chain.end() && it + 1 != chain.end())
        (*(it + 1))->SetFocus();
}

void FillList(ComboBox* list, const QStringList& entries) {
    // Clearing first keeps a reload from duplicating entries; index 0 is set only when something
    // was added.
    list->Clear();
    for (const QString& entry : entries)
        list->AddItem(entry);
    if (list->ListCount() > 0)
        list->SetListIndex(0);
}

void FillList(ComboBox* list, Recordset rows,
              const std::function<QString(const Recordset& row)>& entry) {
    QStringList entries;
    // The rows are read to Eof and closed before the list is filled, so the Click raised by the
    // selection runs with the query already closed.
    for (; !rows.Eof(); rows.MoveNext())
        entries << entry(rows);
    rows.Close();
    FillList(list, entries);
}

QString FourDigits(const QString& typed) {
    return Format(Val(typed), QStringLiteral("0000"));
}

bool FourDigitsOk(const QString& typed) {
    const double code = Val(typed);
    // Example: "12.5" differs from its floor and "10000" is above 9999, so both are refused; "12"
    // passes and FourDigits writes it as 0012.
    if (code >= 0 && code <= 9999 && code == std::floor(code))
        return true;
    MsgBox(QStringLiteral("El código debe ser un número entero de hasta cuatro cifras"), vbCritical,
           QStringLiteral("Error"));
    return false;
}

// The window stacks a frame holding a two-column grid of captions and fields, a stretch, a
// separator, and the button row with Borrar alone on the left. Aceptar starts disabled and serves
// as the unit's save button.
LookupForm::LookupForm()
    : BotonAceptar(new CommandButton(QStringLiteral("&Aceptar"), this)),
      BotonBorrar(new CommandButton(QStringLiteral("&Borrar"), this)),
      BotonCancelar(new CommandButton(QStringLiteral("&Cancelar"), this)) {
    BotonAceptar->setObjectName(QStringLiteral("BotonAceptar"));
    BotonBorrar->setObjectName(QStringLiteral("BotonBorrar"));
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    auto* frame = new Frame(QString(), this);
    fields_ = new QGridLayout(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BotonBorrar);
    buttons->addStretch();
    buttons->addWidget(BotonAceptar);
    buttons->addWidget(BotonCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch();
    layout->addWidget(MakeSeparator(this));
    layout->addLayout(buttons);

    BotonAceptar->SetEnabled(false);
    BotonAceptar->Click = [this] { BotonAceptar_Click(); };
    BotonBorrar->Click = [this] { BotonBorrar_Click(); };
    BotonCancelar->Click = [this] { BotonCancelar_Click(); };
    unit_.save = BotonAceptar;
}

QWidget* LookupForm::FocusAfterSwitchOff(QWidget* switchedOff) {
    return unit_.FocusAfterSwitchOff(switchedOff);
}

int LookupForm::AddField(const QString& caption, QWidget* field) {
    // rows_ counts the lines added so far, so each call takes the next grid row. setBuddy lets the
    // caption's & mnemonic send the focus to the field.
    const int row = rows_++;
    auto* label = new Label(caption, this);
    label->setBuddy(field);
    fields_->addWidget(label, row, 0);
    fields_->addWidget(field, row, 1);
    return row;
}
