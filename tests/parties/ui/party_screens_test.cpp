// What the customer and the supplier screens do alike, run once for each screen.
#include "customer_support.h"
#include "shell/ui/mdi.h"

#include <QMdiSubWindow>

namespace {

struct PartyScreen {
    const char* name;
    const char* menuItem;
    const char* caption;
};

void PrintTo(const PartyScreen& s, std::ostream* os) {
    *os << s.name;
}

class PartyScreensTest : public ProgramFolderTest,
                         public ::testing::WithParamInterface<PartyScreen> {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
};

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

INSTANTIATE_TEST_SUITE_P(
    Screens, PartyScreensTest,
    ::testing::Values(PartyScreen{"Fclientes", "mnuArchivoItemClientesMantenimiento",
                                  "Mantenimiento de Clientes"},
                      PartyScreen{"Fproveedores", "mnuArchivoItemProveedoresMantenimiento",
                                  "Mantenimiento de Proveedores"}),
    [](const ::testing::TestParamInfo<PartyScreen>& info) { return std::string(info.param.name); });

} // namespace
