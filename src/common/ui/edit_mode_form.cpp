/*
 * Builds and wires the six buttons of the edit-mode frame and carries out each mode as a chain of
 * small steps. Texto and Botones invert enabled states rather than setting them, so every path
 * into a mode and back out must call them an even number of times. UnderWay reads the four mode
 * buttons to tell whether a mode is running. List modes fill the code list and select its first
 * row, whose Click loads the data. Each Aceptar step runs the screen's statement before it changes
 * any state.
 */
#include "common/ui/edit_mode_form.h"

#include "common/msgbox.h"

namespace {
// Builds a button with only a caption and an object name; unlike the four-argument builder of the
// controls, it gives the button no tab position.
CommandButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new CommandButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

EditModeForm::EditModeForm(QWidget* parent)
    : Form(parent), Commandnuevo(MakeButton("Commandnuevo", "&Nuevo", this)),
      Commandborrar(MakeButton("Commandborrar", "&Borrar", this)),
      Commandconsultar(MakeButton("Commandconsultar", "C&onsultar", this)),
      Commandmodificar(MakeButton("Commandmodificar", "&Modificar", this)),
      Commandaceptar(MakeButton("Commandaceptar", "&Aceptar", this)),
      Commandcancelar(MakeButton("Commandcancelar", "&Cancelar", this)) {
    // The mode buttons start enabled and Aceptar starts disabled, so each Botones call flips them
    // into opposite states: mode buttons off with Aceptar on, or the reverse.
    Commandaceptar->SetEnabled(false);
    // The lambdas call the virtual handlers when the click happens, after construction, so a
    // screen's overrides are the ones that run.
    Commandnuevo->Click = [this] { Commandnuevo_Click(); };
    Commandborrar->Click = [this] { Commandborrar_Click(); };
    Commandconsultar->Click = [this] { Commandconsultar_Click(); };
    Commandmodificar->Click = [this] { Commandmodificar_Click(); };
    Commandaceptar->Click = [this] { Commandaceptar_Click(); };
    Commandcancelar->Click = [this] { Commandcancelar_Click(); };
}

void EditModeForm::SetKeyBoxes(TextBox* key, TextBox* name) {
    keyBox_ = key;
    nameBox_ = name;
}

// The font is set before SetDesignSize; setFixedSize then freezes whatever size that call
// produced.
void EditModeForm::SetFixedDesign(int widthTwips, int heightTwips) {
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    SetDesignSize(widthTwips, heightTwips);
    setFixedSize(size());
}

TextBox* EditModeForm::MakeBox(const QString& name, int maxLength, int tabIndex, QWidget* parent) {
    return MakeTextBox(name, maxLength, tabIndex, parent);
}

void EditModeForm::Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// InvertEnabled goes by the field's own state, so a field that is off only because its frame is
// off still counts as enabled and is turned off.
void EditModeForm::Texto() {
    for (QWidget* field : fields_)
        InvertEnabled(field);
}

void EditModeForm::Botones() {
    for (CommandButton* button :
         {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar, Commandaceptar})
        InvertEnabled(button);
}

// Aceptar is not consulted. At rest all four mode buttons are enabled, so this gives false; after
// one Botones call all four are off, so it gives true.
bool EditModeForm::UnderWay() const {
    return !Commandnuevo->Enabled() && !Commandborrar->Enabled() && !Commandconsultar->Enabled() &&
           !Commandmodificar->Enabled();
}

void EditModeForm::Form_Load() {
    Texto();
    if (list_)
        list_->SetVisible(false);
}

QWidget* EditModeForm::FocusAfterSwitchOff(QWidget* switchedOff) {
    (void)switchedOff;
    // At rest, where the screen opens ("&Nuevo"): the next stop after "&Aceptar" would be
    // "&Cancelar", which closes the screen on a stray Enter.
    if (!UnderWay())
        return FirstInTabOrder(this);
    if (list_ && list_->isVisible())
        return list_;
    return keyBox_;
}

void EditModeForm::EnterNew() {
    modo = Modo::Nuevo;
    Texto();
    Botones();
    keyBox_->SetFocus();
}

void EditModeForm::EnterListMode(Modo mode) {
    const QStringList entries = ListEntries();
    modo = mode;
    ListModeStates(mode);
    FillCodeList(entries);
}

// In "M" the fields become editable. In "O" and "B" they stay disabled, which is why LeaveMode
// calls Texto a second time for those modes.
void EditModeForm::ListModeStates(Modo mode) {
    if (mode == Modo::Modificar)
        Texto();
    Botones();
}

void EditModeForm::FillCodeList(const QStringList& entries) {
    list_->SetVisible(true);
    list_->Clear();
    for (const QString& entry : entries)
        list_->AddItem(entry);
    SelectFirstEntry();
}

void EditModeForm::SelectFirstEntry() {
    if (list_->ListCount() == 0) {
        NoData();
        return;
    }
    list_->SetListIndex(0);
    list_->SetFocus();
}

// Botones has already run by now, so UnderWay is true and Cancelar takes LeaveMode instead of
// closing the screen, undoing Texto and Botones for the mode.
void EditModeForm::NoData() {
    MsgBox(QStringLiteral("No hay datos disponibles"));
    list_->SetVisible(false);
    Commandcancelar_Click();
}

bool EditModeForm::CheckRequired() {
    if (!keyBox_->Text().isEmpty() && !nameBox_->Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Se necesita un Código y un Nombre"), vbOKOnly,
           QStringLiteral("Atención"));
    return false;
}

void EditModeForm::AcceptNew() {
    if (!CheckRequired()) {
        keyBox_->SetFocus();
        return;
    }
    // The mode is not left after a save: the boxes are emptied and the focus returns to the key
    // box for the next row.
    InsertRow();
    Borrar();
    keyBox_->SetFocus();
}

void EditModeForm::AcceptChange() {
    if (!CheckRequired()) {
        nameBox_->SetFocus();
        return;
    }
    UpdateRow();
    // The list is not refilled: its first row is shown again, whichever row was changed.
    SelectFirstEntry();
}

bool EditModeForm::ConfirmDelete() {
    return MsgBox(QStringLiteral(" ¿Desea eliminar definitivamente el registro?"),
                  vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Advertencia")) == vbYes;
}

void EditModeForm::AcceptDelete() {
    if (!ConfirmDelete())
        return;
    DeleteRow();
    // Entering "B" again inverts the buttons once more, so this call is undone there; it
    // refills the list from the table and shows the first remaining row.
    Botones();
    Commandborrar_Click();
}

void EditModeForm::Commandcancelar_Click() {
    if (!UnderWay()) {
        Unload();
        return;
    }
    LeaveMode();
}

void EditModeForm::LeaveMode() {
    Botones();
    Texto();
    Borrar();
    if (modo == Modo::Borrar || modo == Modo::Consultar)
        Texto();
    if (list_)
        list_->SetVisible(false);
    // The mode is emptied last because the Texto check above still reads it.
    modo = Modo::Ninguno;
}

void EditModeForm::DuplicateTest(const std::function<bool()>& stored) {
    if (modo != Modo::Nuevo || keyBox_->Text().isEmpty())
        return;
    if (stored()) {
        MsgBox(QStringLiteral("Registro duplicado"));
        keyBox_->SetFocus();
    }
}

// Only spaces are taken off, not tabs. For example, "AB  " becomes "AB", and an all-blank text
// becomes empty.
QString TrimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
