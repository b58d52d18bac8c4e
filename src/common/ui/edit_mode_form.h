// The edit-mode frame: a screen that maintains one row of one table at a time. The four mode
// buttons choose what to do (new "N", consult "O", modify "M", delete "B"), "&Aceptar" carries
// it out and "&Cancelar" leaves the mode or, when idle, closes the screen.
//
// The screen builds its own fields and places the six buttons the frame creates; it tells the
// frame which fields `Texto` inverts, its key and name boxes and its code list, and supplies
// `Borrar`, the list query and the three statements. Every handler is made of the small steps
// below, so a screen that departs from the common flow overrides the step that differs.
#pragma once

#include "common/edit_mode.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class EditModeForm : public Form, public ModoEdicion {
public:
    explicit EditModeForm(QWidget* parent = nullptr);

    // The four mode buttons, then "&Aceptar" (disabled when created) and "&Cancelar".
    CommandButton* const Commandnuevo;
    CommandButton* const Commandborrar;
    CommandButton* const Commandconsultar;
    CommandButton* const Commandmodificar;
    CommandButton* const Commandaceptar;
    CommandButton* const Commandcancelar;

    // Empties the data fields (a screen may put a default such as "0" instead).
    virtual void Borrar() = 0;
    // Inverts, never sets, the enabled state of each data field; the calls balance out over a
    // mode, so no field is left inverted after a cancel.
    virtual void Texto();
    // Inverts the enabled state of the four mode buttons and of "&Aceptar".
    virtual void Botones();
    // An operation is under way exactly when none of the four mode buttons is enabled.
    bool UnderWay() const;

    virtual void Commandnuevo_Click() { EnterNew(); }
    virtual void Commandconsultar_Click() { EnterListMode(Modo::Consultar); }
    virtual void Commandmodificar_Click() { EnterListMode(Modo::Modificar); }
    virtual void Commandborrar_Click() { EnterListMode(Modo::Borrar); }
    // Carries out the mode (ModoEdicion); a screen overrides the steps.
    void Commandaceptar_Click() { AceptarModo(); }
    virtual void Commandcancelar_Click();

protected:
    // Texto (the fields are designed enabled, so they start disabled); the code list hidden.
    void Form_Load() override;
    // A control that switched itself off with nothing focused after it (the products screen's
    // mode buttons, "&Aceptar" back at rest): while a mode is under way, the code list when
    // shown, else the key box; at rest, the screen's first stop, as when it opens.
    QWidget* FocusAfterSwitchOff(QWidget* switchedOff) override;

    // ---- What the screen tells the frame (from its constructor).
    // The fields Texto inverts.
    void SetDataFields(std::vector<QWidget*> fields) { fields_ = std::move(fields); }
    // The key box (focus on entering "N" and after a save) and the name box (focus after a
    // refused change); both are required by the default CheckRequired.
    void SetKeyBoxes(TextBox* key, TextBox* name);
    // The drop-down list of stored rows laid over the key box in "O", "M" and "B". The screen
    // wires its Click to the pick.
    void SetCodeList(ComboBox* list) { list_ = list; }

    // ---- What the screen supplies.
    // One list entry per stored row, in the list query's order.
    virtual QStringList ListEntries() { return {}; }
    virtual void InsertRow() = 0;
    virtual void UpdateRow() = 0;
    virtual void DeleteRow() = 0;
    // The presence test before a save; shows the screen's message and returns false when a
    // required field is empty. By default: the key and the name.
    virtual bool CheckRequired();

    // ---- The steps of the handlers.
    // "N": the fields enabled, the mode buttons disabled, the focus on the key box.
    void EnterNew();
    // "O", "M", "B": the list is read first, so a query the engine refuses leaves the screen
    // as it was; then ListModeStates and the list filled, its first row shown.
    void EnterListMode(Modo mode);
    // The enabled states on entering "O", "M" or "B": Texto for "M" only, then Botones.
    virtual void ListModeStates(Modo mode);
    // Shows the code list with these entries, then SelectFirstEntry.
    void FillCodeList(const QStringList& entries);
    // Selects the list's first entry (its Click loads the row) and focuses the list; with no
    // entry, NoData.
    void SelectFirstEntry();
    // "No hay datos disponibles", the list hidden, and back to idle through Cancelar.
    void NoData();
    // "&Aceptar" in each mode. Every statement runs before any state changes, so a statement
    // the engine refuses leaves the screen in its mode with what was typed.
    void AcceptNew() override;
    void AcceptChange() override;
    void AcceptDelete() override;
    // In "O" Aceptar is Cancelar.
    void AcceptView() override { Commandcancelar_Click(); }
    // The question before a delete; true on Yes.
    bool ConfirmDelete();
    // Back to idle from a mode: Botones, Texto, Borrar, Texto again after "O" and "B" (which
    // never enabled the fields), the list hidden, the mode emptied.
    virtual void LeaveMode();
    // The duplicate test on leaving the key box in "N" with a key typed: when `stored` finds
    // the key (it is asked only then), "Registro duplicado" and the focus back to the key box.
    void DuplicateTest(const std::function<bool()>& stored);

    // A screen of fixed size, in twips, with the 8-point font its layout was designed for.
    void SetFixedDesign(int widthTwips, int heightTwips);
    // A single-line data box with its control name, maximum length and tab position.
    static TextBox* MakeBox(const QString& name, int maxLength, int tabIndex, QWidget* parent);
    // Places a control on a fixed-size screen, in twips.
    static void Place(QWidget* widget, int left, int top, int width, int height);

    TextBox* keyBox_ = nullptr;
    TextBox* nameBox_ = nullptr;
    ComboBox* list_ = nullptr;

private:
    std::vector<QWidget*> fields_;
};

// The trailing blanks of a fixed-column list entry's key part, taken off before the look-up.
QString TrimRight(const QString& text);
