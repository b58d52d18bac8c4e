#include "common/msgbox.h"

#include "common/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MsgBoxScript* g_script = nullptr;

std::vector<int> ButtonsOf(int style) {
    switch (style & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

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

int DefaultAnswer(int style) {
    const auto buttons = ButtonsOf(style);
    const size_t index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

RealMsgBoxes::RealMsgBoxes() : saved_(g_script) {
    g_script = nullptr;
}
RealMsgBoxes::~RealMsgBoxes() {
    g_script = saved_;
}

MsgBoxScript::MsgBoxScript() : previous_(g_script) {
    g_script = this;
}
MsgBoxScript::~MsgBoxScript() {
    g_script = previous_;
}
MsgBoxScript* MsgBoxScript::Current() {
    return g_script;
}

std::vector<QString> MsgBoxScript::Texts() const {
    std::vector<QString> texts;
    for (const auto& box : shown_)
        texts.push_back(box.text);
    return texts;
}

int MsgBoxScript::Take(const ShownBox& box) {
    shown_.push_back(box);
    if (hook_)
        hook_(box);
    if (answers_.empty())
        return DefaultAnswer(box.style);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString shownTitle = title.isEmpty() ? QString::fromUtf8(kAppTitle) : title;
    if (g_script)
        return g_script->Take({prompt, style, shownTitle});

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setText(prompt);
    switch (style & 0x70) {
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
    const int defaultAnswer = DefaultAnswer(style);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : ButtonsOf(style)) {
        QPushButton* b = box.addButton(ButtonText(answer), RoleOf(answer));
        buttons.emplace_back(b, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(b);
        if (answer == vbCancel || (answer == vbOK && buttons.size() == 1))
            box.setEscapeButton(b);
    }
    if ((style & 7) == vbYesNo)
        box.setEscapeButton(buttons.back().first); // Esc answers No, never Yes
    EventLoopTurn turn;
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return defaultAnswer;
}
