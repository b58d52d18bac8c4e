#include "common/app_error.h"
#include "common/ui/calendar.h"
#include "common/ui/form.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QApplication>
#include <QToolButton>

namespace {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new Form;
        form->resize(500, 400);
        calendar = new Calendar(form);
        calendar->setGeometry(10, 10, 320, 240);
        calendar->SetValue(QDate(2027, 1, 31));
        calendar->NewMonth = [this] { months << calendar->Value().toString(u"dd/MM/yyyy"); };
        calendar->Click = [this] { clicks << calendar->Value().toString(u"dd/MM/yyyy"); };
        form->Load();
        ShowActive(form);
    }
    void TearDown() override { delete form; }

    Form* form = nullptr;
    Calendar* calendar = nullptr;
    QStringList months; // Value at each month notification
    QStringList clicks;
};

TEST_F(CalendarTest, EveryMonthTheProgramMovesToIsNotifiedOnceInsideTheCall) {
    // The walk of a due date: 31 single days from 31/01/2027 cross two months.
    for (int i = 0; i < 31; ++i)
        calendar->NextDay();
    EXPECT_EQ(calendar->Value(), QDate(2027, 3, 3));
    EXPECT_EQ(months, QStringList({"01/02/2027", "01/03/2027"}));
    // Taken back a month: same day of the month.
    calendar->PreviousMonth();
    EXPECT_EQ(calendar->Value(), QDate(2027, 2, 3));
    EXPECT_EQ(months.size(), 3);
    months.clear();

    struct Step {
        const char* what;
        std::function<void()> move;
        QDate to;
        int notices;
    };
    const Step steps[] = {
        {"a day within the month", [&] { calendar->NextDay(); }, QDate(2027, 2, 4), 0},
        {"the same date again", [&] { calendar->SetValue(QDate(2027, 2, 4)); }, QDate(2027, 2, 4),
         0},
        {"a date of another month", [&] { calendar->SetValue(QDate(2027, 3, 31)); },
         QDate(2027, 3, 31), 1},
        {"back a month from a 31st", [&] { calendar->PreviousMonth(); }, QDate(2027, 2, 28), 1},
        {"forward a month", [&] { calendar->NextMonth(); }, QDate(2027, 3, 28), 1},
        {"back a day over the month's start",
         [&] {
             calendar->SetValue(QDate(2027, 3, 1));
             calendar->PreviousDay();
         },
         QDate(2027, 2, 28), 1},
        {"the same month of another year", [&] { calendar->NextYear(); }, QDate(2028, 2, 28), 1},
        {"into a leap February",
         [&] {
             calendar->SetValue(QDate(2028, 3, 31));
             calendar->PreviousMonth();
         },
         QDate(2028, 2, 29), 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        months.clear();
        step.move();
        EXPECT_EQ(calendar->Value(), step.to);
        EXPECT_EQ(months.size(), step.notices);
        EXPECT_EQ(calendar->monthShown(), step.to.month()); // the month shown is Value's
        EXPECT_EQ(calendar->yearShown(), step.to.year());
    }
    EXPECT_TRUE(clicks.isEmpty()); // the program never clicks

    // A date the calendar cannot take is an error and changes nothing.
    months.clear();
    try {
        calendar->SetValue(QDate());
        ADD_FAILURE() << "an invalid date was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), kCalendarBadDate);
    }
    EXPECT_EQ(calendar->Value(), QDate(2028, 2, 29));
    EXPECT_TRUE(months.isEmpty());
}

TEST_F(CalendarTest, TheUserPagingOrPickingIsNotifiedToo) {
    // Paging forward three months: three notices, the date follows to the same day.
    for (int i = 0; i < 3; ++i)
        PageMonth(calendar, true);
    EXPECT_EQ(months, QStringList({"28/02/2027", "28/03/2027", "28/04/2027"}));
    EXPECT_TRUE(clicks.isEmpty());
    PageMonth(calendar, false);
    EXPECT_EQ(calendar->Value(), QDate(2027, 3, 28));
    months.clear();

    // Picking a day: Click once, after the date changed; no month change.
    PickDay(calendar, QDate(2027, 3, 10));
    EXPECT_EQ(clicks, QStringList({"10/03/2027"}));
    EXPECT_TRUE(months.isEmpty());
    // A day of the next month shown at the end: the month changes, then the click.
    PickDay(calendar, QDate(2027, 4, 2));
    EXPECT_EQ(calendar->Value(), QDate(2027, 4, 2));
    EXPECT_EQ(months, QStringList({"02/04/2027"}));
    EXPECT_EQ(clicks, QStringList({"10/03/2027", "02/04/2027"}));

    // The calendar speaks Spanish and floats over the controls placed after it.
    EXPECT_EQ(calendar->locale().language(), QLocale::Spanish);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    auto* later = new QWidget(form);
    later->setGeometry(0, 0, 100, 100);
    later->show();
    calendar->SetVisible(false);
    calendar->SetVisible(true);
    QWidget* top = form->childAt(50, 50);
    EXPECT_TRUE(top == calendar || calendar->isAncestorOf(top));
}

} // namespace
