// The page keys of a tab strip: which page comes next, and how the control being left is left.
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

// A box before the strip, and a strip of four pages: a box on "Uno", "Dos" switched off, no
// control that takes the focus on "Tres", a box on "Cuatro".
class PagesForm : public Form {
public:
    PagesForm() {
        auto* layout = new QVBoxLayout(this);
        before = Box("before", 0, this);
        layout->addWidget(before);
        strip = new TabStrip(this);
        layout->addWidget(strip);
        uno = Box("uno", 1, strip->AddTab(QStringLiteral("Uno")));
        Box("dos", 2, strip->AddTab(QStringLiteral("Dos")));
        strip->SetTabEnabled(1, false);
        new Label(QStringLiteral("Nada que escribir"), strip->AddTab(QStringLiteral("Tres")));
        cuatro = Box("cuatro", 3, strip->AddTab(QStringLiteral("Cuatro")));
        strip->TabClick = [this](int) { ++tabClicks; };
    }
    static TextBox* Box(const char* name, int tabIndex, QWidget* page) {
        auto* box = MakeTextBox(QString::fromLatin1(name), 10, tabIndex, page);
        if (page->layout() == nullptr)
            new QVBoxLayout(page);
        page->layout()->addWidget(box);
        return box;
    }
    TextBox* before;
    TabStrip* strip;
    TextBox* uno;
    TextBox* cuatro;
    int tabClicks = 0;
};

class PageKeysTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = new PagesForm;
        form->Load();
        ShowActive(form);
        form->uno->SetFocus();
        ASSERT_EQ(Focused(), form->uno);
    }
    void TearDown() override {
        delete form;
        ProgramFolderTest::TearDown();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        PressKey(Focused(), key, mods);
        QApplication::processEvents();
    }
    PagesForm* form = nullptr;
};

// Disabled pages are passed over, the pages wrap around, and a page with nothing to enter leaves
// the focus on the tabs, from where the keys go on.
TEST_F(PageKeysTest, NextPageThatCanBeShown) {
    Key(Qt::Key_PageDown);
    EXPECT_EQ(form->strip->Tab(), 2);
    EXPECT_TRUE(form->strip->isAncestorOf(Focused()));
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->strip->Tab(), 3);
    EXPECT_EQ(Focused(), form->cuatro);
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->strip->Tab(), 0);
    EXPECT_EQ(Focused(), form->uno);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->strip->Tab(), 3);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(form->strip->Tab(), 0);
    EXPECT_EQ(Focused(), form->uno);
    EXPECT_EQ(form->tabClicks, 6); // one per page shown

    // Outside the strip the keys turn nothing.
    form->before->SetFocus();
    Key(Qt::Key_PageDown);
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->strip->Tab(), 0);
}

// The box being left is left as by Tab: its LostFocus runs once; when it keeps the focus (a
// value to correct) the page stays.
TEST_F(PageKeysTest, LeavingRuleRunsOnceAndMayKeepThePage) {
    int left = 0, entered = 0;
    bool keep = true;
    form->uno->LostFocus = [&] {
        ++left;
        if (keep)
            form->uno->SetFocus();
    };
    form->cuatro->GotFocus = [&] { ++entered; };
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(form->strip->Tab(), 0);
    EXPECT_EQ(Focused(), form->uno);

    keep = false;
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(form->strip->Tab(), 3);
    EXPECT_EQ(Focused(), form->cuatro);
    EXPECT_EQ(entered, 1);
}

} // namespace
