/*
 * Keyboard and focus rules that the screens attach to their fields. Each KeyPress filter takes the
 * key code by reference and cancels the key by setting it to 0, so the filters can run one after
 * another: AvanzaConIntro first, then a character filter. The focus and date helpers either
 * rewrite a box's text or move the focus on.
 */
#include "common/ui/input_rules.h"

#include "common/msgbox.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/values.h"

#include <QApplication>

void SeleccionaTodo(TextBox* box) {
    box->setSelection(0, static_cast<int>(box->text().size()));
}

// Zeroing the key before SendTab stops the Enter from also reaching the box the focus is leaving.
void AvanzaConIntro(int& keyAscii) {
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        SendTab();
    }
}

void FiltraDigitos(int& keyAscii) {
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != vbKeyBack)
        keyAscii = 0;
}

// The comma becomes a point before any test, so either key counts as the one decimal separator.
void ComaDecimal(int& keyAscii) {
    if (keyAscii == ',')
        keyAscii = '.';
    if (keyAscii != '.')
        return;
    TextBox* box = TextBox::Typing();
    if (!box)
        return;
    // The check is made on the text that would remain once the selection is replaced. With "1.5"
    // fully selected, kept is empty and the point passes; with only "5" selected, kept is "1." and
    // the point is refused.
    QString kept = box->Text();
    if (box->SelLength() > 0)
        kept.remove(box->SelStart(), box->SelLength());
    if (!kept.contains(u'.'))
        return;
    keyAscii = 0;
    box->DropPaste();
    MsgBox(QStringLiteral("Solo se admite un separador decimal (la coma o el punto)."),
           vbExclamation, QStringLiteral("Atención"));
}

void FiltraImporte(int& keyAscii) {
    // ComaDecimal runs first, so a "," reaches the test below as "." and passes, and a refused
    // second separator arrives already as 0.
    ComaDecimal(keyAscii);
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != '-' && keyAscii != '.' &&
        keyAscii != vbKeyBack)
        keyAscii = 0;
}

void LimitaTecleo(const TextBox* box, int limite, int& keyAscii) {
    // Control codes below 32, Backspace among them, always pass, so a full box can still be
    // shortened.
    if (keyAscii < 32)
        return;
    // Example: limite 10, a 10-character text with 3 characters selected gives 10 - 3 = 7, below
    // 10, so the key passes and replaces the selection.
    if (box->Text().size() - box->SelLength() >= limite)
        keyAscii = 0;
}

void FormateaFecha(TextBox* box) {
    if (const auto date = ParseFecha(box->Text()))
        box->SetText(FormatFecha(*date));
}

bool CompruebaFecha(TextBox* box, const QString& campo) {
    const QString typed = box->Text();
    if (typed.trimmed().isEmpty()) {
        box->SetText(QString());
        return true;
    }
    if (const auto date = ParseFecha(typed)) {
        box->SetText(FormatFecha(*date));
        return true;
    }
    MsgBox(QStringLiteral("El campo %1 no contiene una fecha válida (dd/mm/aaaa). Por favor, "
                          "revíselo.")
               .arg(campo));
    box->SetFocus();
    return false;
}

void FormateaDosCifras(TextBox* box) {
    box->SetText(Format(Val(box->Text()), QStringLiteral("00")));
}

void SaltaCampo(QWidget* field) {
    // Nothing happens unless the field still holds the focus, so a late call after the focus has
    // moved elsewhere changes nothing.
    if (QApplication::focusWidget() != field)
        return;
    // Reached by Shift+Tab, the field passes the focus back: passed on forward, it would send the
    // user to where they came from, and Shift+Tab would never get past it.
    if (Form* form = FormOf(field))
        form->FocusNext(field, !TabbingBack());
    else
        SendTab();
}
