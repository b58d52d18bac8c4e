/*
 * One edit screen for a table with an integer code, a name and a third text; its table, columns
 * and captions come from CodeNameWords. The constructor lays out three labelled boxes, a code list
 * placed over the code box and six command buttons. It then hands the boxes and the list to
 * EditModeForm. ListEntries, InsertRow, UpdateRow and DeleteRow build their SQL through Sql and
 * bind the code as a number, and the writers upper-case the name and the third text.
 */
#include "reference/ui/code_name_form.h"

#include "common/database.h"
#include "common/ui/input_rules.h"
#include "common/values.h"

CodeNameForm::CodeNameForm(const CodeNameWords& words, QWidget* parent)
    : EditModeForm(parent), Textcodigo(MakeBox(QStringLiteral("Textcodigo"), 2, 5, this)),
      Textnombre(MakeBox(QStringLiteral("Textnombre"), 20, 6, this)),
      Combocodigo(new ComboBox(ComboBox::DropdownList, this)),
      third_(MakeBox(QString::fromLatin1(words.thirdBox), 50, 7, this)), words_(words) {
    SetCaption(QString::fromUtf8(words.caption));
    SetFixedDesign(7695, 2325);
    Combocodigo->setObjectName(QStringLiteral("Combocodigo"));
    Combocodigo->setAccessibleName(QStringLiteral("Código")); // laid over the code box

    // Each row gets a label and a box in design units, with rows 420 apart (tops 120, 540, 960),
    // and the label set 30 lower than its box.
    const struct {
        const char* caption;
        TextBox* box;
        int top;
        int width;
    } fields[] = {{"Código", Textcodigo, 120, 495},
                  {"Nombre", Textnombre, 540, 3015},
                  {words.thirdLabel, third_, 960, 6135}};
    for (const auto& f : fields) {
        auto* label = new Label(QString::fromUtf8(f.caption), this);
        label->setBuddy(f.box);
        Place(label, 120, f.top + 30, 1275, 285);
        Place(f.box, 1440, f.top, f.width, 315);
        // Every box selects its whole text on focus and moves on with Enter.
        f.box->GotFocus = [box = f.box] { SeleccionaTodo(box); };
        f.box->KeyPress = [](int& k) { AvanzaConIntro(k); };
    }
    // The code list hides the code box completely while it is shown.
    Place(Combocodigo, 1440, 120, 1095, 345);
    // raise puts the list above the code box in stacking order, so it covers the box where they
    // overlap.
    Combocodigo->raise();
    Place(MakeSeparator(this), 120, 1440, 7455, 30);

    int left = 120;
    // Six buttons 1155 wide, 1260 apart: the first starts at 120 and the last at 6420.
    for (CommandButton* button : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar,
                                  Commandaceptar, Commandcancelar}) {
        Place(button, left, 1590, 1155, 495);
        left += 1260;
    }
    Commandnuevo->TabIndex = 0;
    Commandborrar->TabIndex = 1;
    Commandconsultar->TabIndex = 2;
    Commandmodificar->TabIndex = 3;
    Commandcancelar->TabIndex = 4;
    Combocodigo->TabIndex = 12;
    Commandaceptar->TabIndex = 13;

    // Enter moves on first, then FiltraDigitos runs on the same key.
    Textcodigo->KeyPress = [](int& k) {
        AvanzaConIntro(k);
        FiltraDigitos(k);
    };
    Textcodigo->LostFocus = [this] { Textcodigo_LostFocus(); };
    Combocodigo->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Combocodigo->Click = [this] { Combocodigo_Click(); };

    // These are the boxes the base form handles as the row's data, with the code and name boxes as
    // its key boxes and Combocodigo as its code list.
    SetDataFields({Textcodigo, Textnombre, third_});
    SetKeyBoxes(Textcodigo, Textnombre);
    SetCodeList(Combocodigo);
}

// Only the four names are replaced; there is no {columns} here, so patterns name their columns one
// by one.
QString CodeNameForm::Sql(const char* pattern) const {
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{table}"), QLatin1String(words_.table))
        .replace(QLatin1String("{code}"), QLatin1String(words_.codeColumn))
        .replace(QLatin1String("{name}"), QLatin1String(words_.nameColumn))
        .replace(QLatin1String("{third}"), QLatin1String(words_.thirdColumn));
}

qlonglong CodeNameForm::Code() const {
    // Converts the code box text with Val and casts it to a 64-bit integer, the form every
    // statement binds.
    return static_cast<qlonglong>(Val(Textcodigo->Text()));
}

void CodeNameForm::Borrar() {
    Textcodigo->SetText(QString());
    Textnombre->SetText(QString());
    third_->SetText(QString());
}

QStringList CodeNameForm::ListEntries() {
    QStringList entries;
    // Each row's code as text, in ascending code order, for the code list.
    for (Recordset rs = Db().OpenRecordset(Sql("SELECT * FROM {table} ORDER BY {code}")); !rs.Eof();
         rs.MoveNext())
        entries << rs.Text(QLatin1String(words_.codeColumn));
    return entries;
}

void CodeNameForm::Combocodigo_Click() {
    const QString code = Combocodigo->Text();
    // Looks the chosen code up again rather than trusting the list; when the row is gone, the
    // boxes are cleared.
    Recordset rs = Db().OpenRecordset(Sql("SELECT * FROM {table} WHERE {code} = ?"),
                                      {static_cast<qlonglong>(Val(code))});
    if (rs.Eof()) { // deleted meanwhile through another screen
        Borrar();
        return;
    }
    Textcodigo->SetText(code);
    Textnombre->SetText(rs.Text(QLatin1String(words_.nameColumn)));
    third_->SetText(rs.Text(QLatin1String(words_.thirdColumn)));
}

void CodeNameForm::Textcodigo_LostFocus() {
    // When focus leaves the code box, the typed code is passed to DuplicateTest with the table's
    // code query.
    DuplicateTest(Sql("SELECT * FROM {table} WHERE {code} = ?"), {Code()});
}

void CodeNameForm::InsertRow() {
    // The code from Code(), with name and third text upper-cased, in the column order given.
    Db().Execute(Sql("INSERT INTO {table} ({code}, {name}, {third}) VALUES (?, ?, ?)"),
                 {Code(), UCase(Textnombre->Text()), UCase(third_->Text())});
}

void CodeNameForm::UpdateRow() {
    // The two texts upper-cased for SET, then the code for WHERE.
    Db().Execute(Sql("UPDATE {table} SET  {name} = ?, {third} = ? WHERE {code} = ?"),
                 {UCase(Textnombre->Text()), UCase(third_->Text()), Code()});
}

void CodeNameForm::DeleteRow() {
    // Removes the row whose code is the number in the code box.
    Db().Execute(Sql("DELETE FROM {table} WHERE {code} = ?"), {Code()});
}
