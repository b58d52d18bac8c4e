// What the customer and the supplier screens do alike, run once for each screen.
#include "party_screen_param.h"
#include "shell/ui/mdi.h"

#include <QMdiSubWindow>

namespace {

class PartyScreensTest : public PartyScreenTest {};

TEST_P(PartyScreensTest, OpensFromTheMenuAndCancelClosesIt) {
    const PartyScreen& s = GetParam();
    MDI mdi;
    QAction* item = mdi.Item(QString::fromLatin1(s.menuItem));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* form = dynamic_cast<PartyForm*>(mdi.Screen(QString::fromLatin1(s.name)));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QString::fromUtf8(s.caption));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->isMaximized());
    form->Commandcancelar->Press();
    EXPECT_EQ(mdi.Screen(QString::fromLatin1(s.name)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, PartyScreensTest, ::testing::ValuesIn(PartyScreens()),
                         PartyScreenName);

} // namespace
