// Message boxes with the classic style numbers: buttons (0-5), icon (16, 32, 48, 64) and
// default button (0, 256, 512). Tests script the answers and read back every box shown.
// The engine asks through MsgBox; the interface installs the presenter that shows the box.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

enum MsgStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgAnswer {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// The application title, shown when a box is given none.
inline const char* const kAppTitle = "Corvalent";

// Shows the box modally and returns the answer. An empty title shows the application title.
// Under a script the script answers; else the installed presenter shows it; with neither (a
// program without windows) the text goes to the standard error and the default button
// answers.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// A box as it was shown (title already resolved to the application title when empty).
struct ShownBox {
    QString text;
    int style;
    QString title;
};

// Shows a box and returns the answer the user gave.
using MsgBoxPresenter = std::function<int(const ShownBox&)>;
// Installs the presenter of real boxes (the interface does at start); an empty one removes it.
void SetMsgBoxPresenter(MsgBoxPresenter presenter);

// The answers of the buttons a style shows, in their order.
std::vector<int> MsgBoxButtons(int style);

// Test seam: while a script is installed no box is shown; every box is recorded and answered
// with the next scripted answer, or with its default button when none is left.
class MsgBoxScript {
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript&) = delete;
    MsgBoxScript& operator=(const MsgBoxScript&) = delete;

    void Answer(int answer) { answers_.push_back(answer); }
    // Called for each box before it is answered (a test may act on the screen meanwhile).
    void OnShow(std::function<void(const ShownBox&)> hook) { hook_ = std::move(hook); }
    const std::vector<ShownBox>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }
    // Texts of the boxes shown, in order.
    std::vector<QString> Texts() const;

    // Used by MsgBox.
    int Take(const ShownBox& box);
    static MsgBoxScript* Current();

private:
    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    std::function<void(const ShownBox&)> hook_;
    MsgBoxScript* previous_;
};

// While alive, boxes are shown for real even under a script (tests of the box's own effects
// on the focus).
class RealMsgBoxes {
public:
    RealMsgBoxes();
    ~RealMsgBoxes();
    RealMsgBoxes(const RealMsgBoxes&) = delete;
    RealMsgBoxes& operator=(const RealMsgBoxes&) = delete;

private:
    MsgBoxScript* saved_;
};

// The answer a box gives when the user just confirms its default button.
int DefaultAnswer(int style);
