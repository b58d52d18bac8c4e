/*
 * Routes each message box to the innermost installed test script, or else to the installed
 * presenter, or else to standard error with the default answer. Scripts and RealMsgBoxes push onto
 * one shared pointer when built and pop when destroyed. They must therefore be destroyed in
 * reverse order of creation.
 */
#include "common/msgbox.h"

#include "common/errors.h"

#include <cstdio>

namespace {
MsgBoxScript* g_script = nullptr;
MsgBoxPresenter g_presenter;
} // namespace

std::vector<int> MsgBoxButtons(int style) {
    // Only the low three bits choose the buttons; 6 and 7 fall through to OK alone.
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

int DefaultAnswer(int style) {
    const auto buttons = MsgBoxButtons(style);
    // Example: vbYesNo with vbDefaultButton3 asks for a third button that does not exist, so the
    // first one, vbYes, answers.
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

// The box is recorded and the hook run before an answer is chosen, so a hook may still queue the
// answer for this very box.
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

void SetMsgBoxPresenter(MsgBoxPresenter presenter) {
    g_presenter = std::move(presenter);
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString shownTitle = title.isEmpty() ? QString::fromUtf8(kAppTitle) : title;
    const ShownBox box{prompt, style, shownTitle};
    if (g_script)
        return g_script->Take(box);
    if (!g_presenter) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(shownTitle), qPrintable(prompt));
        return DefaultAnswer(style);
    }
    // The box runs its own event loop: handlers run meanwhile as from the main one.
    EventLoopTurn turn;
    return g_presenter(box);
}
