/*
 * A Spanish-looking QCalendarWidget that keeps the selected date and the month shown together, and
 * reports changes through its Control events. The constructor filters the inner table view, so key
 * and focus events reach the Control handlers. It also wires Qt's signals: currentPageChanged goes
 * to PageChanged, which moves the selection onto the page and raises NewMonth, and clicked raises
 * Click. The day, month and year steps all go through SetValue's check.
 */
#include "common/ui/calendar.h"

#include "common/app_error.h"
#include "common/ui/qt_texts.h"

#include <QKeyEvent>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

Calendar::Calendar(QWidget* parent)
    // The navigation's texts come from Qt's translation, which must be in place first.
    : QCalendarWidget((UseSpanishQtTexts(), parent)) {
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    setAutoFillBackground(true);
    // The keys and the focus go to the inner table view, not to the calendar itself, so only a
    // filter on the view lets the Control's key events and FocusEntered see them.
    if (auto* view = findChild<QTableView*>())
        view->installEventFilter(this);
    // The arrows' names, which Qt's translation leaves in English.
    const std::pair<const char*, const char*> arrows[] = {
        {"qt_calendar_prevmonth", "Mes anterior"}, {"qt_calendar_nextmonth", "Mes siguiente"}};
    for (const auto& [name, text] : arrows)
        if (auto* arrow = findChild<QToolButton*>(QLatin1String(name))) {
            arrow->setToolTip(QString::fromUtf8(text));
            arrow->setAccessibleName(QString::fromUtf8(text));
        }
    connect(this, &QCalendarWidget::currentPageChanged, this,
            [this](int year, int month) { PageChanged(year, month); });
    connect(this, &QCalendarWidget::clicked, this, [this] { Raise(Click); });
}

void Calendar::SetValue(const QDate& date) {
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        throw AppError(kCalendarBadDate,
                       QStringLiteral("La fecha no es válida para el calendario"));
    // With an equal date nothing is set, so no page change and no NewMonth follows.
    if (date != selectedDate())
        setSelectedDate(date); // a change of month comes back through PageChanged
}

void Calendar::NextDay() {
    SetValue(Value().addDays(1));
}
void Calendar::PreviousDay() {
    SetValue(Value().addDays(-1));
}
void Calendar::NextMonth() {
    SetValue(Value().addMonths(1));
}
void Calendar::PreviousMonth() {
    SetValue(Value().addMonths(-1));
}
void Calendar::NextYear() {
    SetValue(Value().addYears(1));
}

void Calendar::PageChanged(int year, int month) {
    const QDate value = selectedDate();
    if (value.year() != year || value.month() != month) {
        // The user paged: the date follows to the same day of the month now shown.
        const QDate first(year, month, 1);
        // The day is clamped to the new month's length: 31 January paged to February 2023 gives 28
        // February.
        const QDate moved(year, month, std::min(value.day(), first.daysInMonth()));
        if (moved >= minimumDate() && moved <= maximumDate())
            setSelectedDate(moved);
    }
    // This is raised even when the page already matched the selection, as when setSelectedDate
    // itself changed the month.
    Raise(NewMonth);
}

bool Calendar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        FocusEntered();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key whose preview was cancelled is swallowed, and the table view never moves for it.
        if (PreviewKey(key).cancelled)
            return true;
        break;
    }
    case QEvent::KeyRelease:
        ReleaseKey(static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void Calendar::showEvent(QShowEvent* event) {
    QCalendarWidget::showEvent(event);
    // The calendar is raised on every show, so it floats above the form's other controls.
    raise();
}
