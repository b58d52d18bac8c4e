#include "common/ui/form.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

class AskedForm : public Form {
public:
    bool refuse = false;
    std::vector<int> asked;
    int unloads = 0;

protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override {
        asked.push_back(unloadMode);
        cancel = refuse ? 1 : 0;
    }
    void Form_Unload() override { ++unloads; }
};

// A window closing several forms asks each first and closes none when one refuses; the forms
// that agreed are then unloaded without being asked twice.
TEST(FormUnloadTest, AskFirstThenUnloadWithoutAskingAgain) {
    QMdiArea area;
    auto* form = new AskedForm;
    form->Load();
    QPointer<QMdiSubWindow> window = area.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    window->show();

    form->refuse = true;
    EXPECT_FALSE(form->QueryUnload(vbFormMDIForm));
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(window->isVisible());

    form->refuse = false;
    EXPECT_TRUE(form->QueryUnload(vbFormMDIForm));
    EXPECT_TRUE(form->IsLoaded()); // asking closes nothing
    EXPECT_EQ(form->asked, (std::vector<int>{vbFormMDIForm, vbFormMDIForm}));

    form->UnloadAgreed();
    EXPECT_EQ(form->asked.size(), 2u);
    EXPECT_EQ(form->unloads, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
