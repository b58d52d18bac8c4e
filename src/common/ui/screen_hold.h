// Holding a screen while work of its own runs the event loop between steps (a print job, an
// import): the user's mouse and keyboard input to the screen and to its window frame (the close
// box included) is swallowed until the hold ends, so that no button of the screen starts
// something in the middle. Windows of their own that the work opens (message boxes, dialogs)
// are not held. The screen itself refuses to close meanwhile (its Form_QueryUnload), which
// covers the closes that come from the program rather than from a click.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class ScreenHold : public QObject {
public:
    explicit ScreenHold(QWidget* screen);
    ~ScreenHold() override;
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen, or the child window of the main window that frames it.
    QPointer<QWidget> held_;
};
