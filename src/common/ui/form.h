// The base of every screen: loading (Form_Load), unloading, the caption, sizes in twips, the
// tab order of its controls and the close request. While the focus is inside a form, its own
// controls' access keys come before the menu bar's (common/ui/access_keys.h).
#pragma once

#include <QPointer>
#include <QWidget>

class Control;

// 15 twips make one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
inline int TwipsToPx(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline int PxToTwips(int px) {
    return px * kTwipsPerPixel;
}

// Why a form is asked to close (the argument of Form_QueryUnload).
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbFormMDIForm = 4 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Orders the tab chain by the controls' TabIndex, names each field for assistive
    // technology by its caption label (the label whose buddy it is; a field given a name of
    // its own keeps it) and each frame by its caption, and runs Form_Load. A form that unloads
    // itself while loading is left unloaded.
    void Load();
    // Closes the screen from its own code. Runs Form_QueryUnload (vbFormCode) first; returns
    // false when the form refused.
    bool Unload();
    bool IsLoaded() const { return loaded_ && !unloaded_; }
    // Asks the form whether it may close for the given reason (Form_QueryUnload), without
    // closing it; false when it refused. A window that closes several forms asks them all
    // first, so that one refusal leaves every form open.
    bool QueryUnload(int unloadMode);
    // Unloads a form that has already agreed to close, without asking it again.
    void UnloadAgreed();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The inner size the screen was designed with, in twips.
    void SetDesignSize(int widthTwips, int heightTwips);
    QSize DesignSize() const { return design_; }

    // Moves the focus from the given control to the next (or previous) one of this form that
    // is visible, enabled and takes the focus, wrapping around. The LostFocus of the control
    // being left runs before the next one is chosen (LeaveForNext), so a stop it enables counts
    // and a handler that keeps the focus is obeyed.
    //
    // When the program disables or hides the control that has the focus, the focus does not
    // move on at once: the form itself holds it while the handler that did it runs, and no
    // control's GotFocus (nor the switched-off control's LostFocus) is raised meanwhile, so a
    // focus the handler sets itself is the only one entered. When the handler has run and left
    // it on the form, the focus goes on to a control (HandOnFocus), so that what the user types
    // next reaches one.
    void FocusNext(QWidget* from, bool forward);
    // Re-chains the tab order after controls changed their TabIndex.
    void ApplyTabOrder();
    // The control of this form the focus goes to in place of one that can no longer take it
    // (switched off by the program, or gone): that control itself when it has been switched on
    // again, else where the screen's state puts the user (FocusAfterSwitchOff), else the next
    // stop in tab order after it, else the form's first stop. Never a control of another window.
    QWidget* FocusHandedOn(QWidget* switchedOff);

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    // Set cancel to non-zero to refuse closing.
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {
        (void)cancel;
        (void)unloadMode;
    }
    virtual void Form_Unload() {}

    // Where the focus goes once the handler that switched off the control that had it has run
    // and left it on the form: a control of this form where the screen's state puts the user, or
    // none for the next control in tab order after the one switched off (null when it is gone).
    // A screen at rest puts the user where it opens, never on a button that saves or closes it.
    virtual QWidget* FocusAfterSwitchOff(QWidget* switchedOff) {
        (void)switchedOff;
        return nullptr;
    }

    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Finish();
    void NameFieldsByCaptions();
    // A control of this form that Tab can stop at now: shown, enabled, taking the focus by Tab.
    bool TakesTab(const QWidget* w) const;
    // The next (or previous) such stop after `from` along the tab chain; null when none.
    QWidget* NextStop(QWidget* from, bool forward) const;
    // Gives the focus the form holds to a control (FocusHandedOn): back to the one switched off
    // when the handler switched it on again (nothing is raised: it never left it), else entered as
    // Tab enters it. Nothing when a control or another window has the focus by then; while a
    // message box or dialog is up (the handler is still running), not yet: the form has the focus
    // again, and comes here again, once the main window is active again.
    void HandOnFocus();

    QSize design_;
    // The control that had the focus when the program switched it off.
    QPointer<QWidget> parkedFrom_;
    bool handOnPosted_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    int closeMode_ = vbFormControlMenu;
};

// True while the focus moves back by Shift+Tab (Form::FocusNext), that is while the entering
// rule of the control it reaches runs: a field that passes the focus on passes it back.
bool TabbingBack();

// A caption as a screen reader says it: without the access-key mark and the closing colon
// ("&Fecha de Alta :" -> "Fecha de Alta").
QString SpokenCaption(const QString& caption);

// The form a widget belongs to, or none.
Form* FormOf(QWidget* widget);
