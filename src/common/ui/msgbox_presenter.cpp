/*
 * Shows a ShownBox as a modal QMessageBox over the active window and returns the answer code of
 * the button pressed. ShowMsgBox picks the icon from the style, asks MsgBoxButtons for the answers
 * in order, and gives each a Spanish label and a role while marking the default and Esc buttons.
 * InstallMsgBoxPresenter registers ShowMsgBox with SetMsgBoxPresenter.
 */
#include "common/ui/msgbox_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Any answer not listed, vbOK among them, is labelled Aceptar.
QString ButtonText(int answer) {
    switch (answer) {
    case vbCancel:
        return QStringLiteral("Cancelar");
    case vbAbort:
        return QStringLiteral("&Anular");
    case vbRetry:
        return QStringLiteral("&Reintentar");
    case vbIgnore:
        return QStringLiteral("&Omitir");
    case vbYes:
        return QStringLiteral("&Sí");
    case vbNo:
        return QStringLiteral("&No");
    default:
        return QStringLiteral("Aceptar");
    }
}

// Cancel and Abort reject; any answer not listed accepts.
QMessageBox::ButtonRole RoleOf(int answer) {
    switch (answer) {
    case vbYes:
        return QMessageBox::YesRole;
    case vbNo:
        return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

} // namespace

int ShowMsgBox(const ShownBox& shown) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shown.title);
    box.setText(shown.text);
    // The masked bits choose the icon; any other value shows none.
    switch (shown.style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    const int defaultAnswer = DefaultAnswer(shown.style);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : MsgBoxButtons(shown.style)) {
        QPushButton* b = box.addButton(ButtonText(answer), RoleOf(answer));
        buttons.emplace_back(b, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(b);
        // Esc goes to Cancel, or to OK when OK is the first button, so an OK-only box answers OK
        // on Esc.
        if (answer == vbCancel || (answer == vbOK && buttons.size() == 1))
            box.setEscapeButton(b);
    }
    if ((shown.style & 7) == vbYesNo)
        box.setEscapeButton(buttons.back().first); // Esc answers No, never Yes
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    // Closed with no button of ours clicked, the box gives its default answer.
    return defaultAnswer;
}

void InstallMsgBoxPresenter() {
    SetMsgBoxPresenter(ShowMsgBox);
}
