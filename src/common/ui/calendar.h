// The date picker that the document and account-card screens show over the form, and that
// their due-date rules also use as a date cursor moved one day or one month at a time.
//  - Value is the date chosen; the month shown is always Value's month: when the user pages
//    to another month, Value moves to the same day of that month (the last day when it has
//    fewer days).
//  - NewMonth is raised for every change of the month shown, once per change, whether the
//    user paged or picked a day of another month, or the program moved Value (SetValue, the
//    day and month steps), synchronously inside the call that moved it.
//  - Click is raised when the user picks a day with the mouse, never by the program.
//  - Shown, it floats above the other controls of the form.
// It is a Control like the others (GotFocus, LostFocus, the key events).
#pragma once

#include "common/error_numbers.h"
#include "common/ui/controls.h"

#include <QCalendarWidget>
#include <QDate>

// Error number of a date the calendar does not accept.
constexpr int kCalendarBadDate = kErrValorNoValido;

class Calendar : public QCalendarWidget, public Control {
public:
    explicit Calendar(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }

    std::function<void()> NewMonth;

    QDate Value() const { return selectedDate(); }
    // A date that is not valid (or outside the years 100 to 9999) is an AppError and leaves
    // Value as it was.
    void SetValue(const QDate& date);
    int Year() const { return Value().year(); }

    // The picker's moves by day, month and year, part of the calendar the screens are written
    // against; no screen moves it today but by SetValue, and the tests drive them to check the
    // NewMonth it raises.
    void NextDay();
    void PreviousDay();
    // The same day of the next or previous month; the last day of that month when it is
    // shorter (31/03 back one month is 28/02, or 29/02 in a leap year).
    void NextMonth();
    void PreviousMonth();
    void NextYear();

    // Puts the calendar above the other controls of its form.
    void BringToFront() { raise(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PageChanged(int year, int month);
};
