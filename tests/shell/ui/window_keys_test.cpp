// The desktop's keys on the program's own screens in the main window: a tab control's pages
// before the window's Ctrl+Tab, and switching between a document and another screen, where the
// document's leaving rules move the focus inside the window being left.
#include "catalogue/ui/farticulos.h"
#include "common/ui/controls.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "reference/ui/tipoiva.h"
#include "shell/ui/mdi.h"
#include "support/ui/screen_helpers.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class WindowKeysTest : public ProgramFolderTest {
protected:
    WindowKeysTest() : ProgramFolderTest(true) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        mdi = new MDI;
        mdi->EndProgram = [] {};
        mdi->showMaximized();
        ShowActive(mdi);
    }
    template <class T> T* Open(const char* item, const char* screen) {
        mdi->Item(QString::fromLatin1(item))->trigger();
        QApplication::processEvents();
        return dynamic_cast<T*>(mdi->Screen(QString::fromLatin1(screen)));
    }
    QMdiSubWindow* Active() const { return mdi->Area()->activeSubWindow(); }
    static QMdiSubWindow* WindowOf(QWidget* form) {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }
    // A key on whatever has the focus, as the keyboard sends it.
    static void Key(int key, Qt::KeyboardModifiers mods) {
        PressKey(Focused(), key, mods);
        QApplication::processEvents();
    }
    MDI* mdi = nullptr;
};

// Inside the products screen's price tabs the page keys turn its pages, with another screen
// open; outside them Ctrl+Tab changes the window, and Ctrl+F6 always does.
TEST_F(WindowKeysTest, TabControlTakesItsKeysBeforeTheWindow) {
    auto* iva = Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva");
    auto* f = Open<Farticulos>("mnuArchivoItemMantenimientoArticulos", "Farticulos");
    ASSERT_TRUE(iva && f);
    f->Commandmodificar->Press(); // the panes can be used while an operation is under way
    f->Textcoste->SetFocus();
    ASSERT_EQ(Focused(), f->Textcoste);

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int page;
        QWidget* focus;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
    const Step steps[] = {
        {Qt::Key_PageDown, ctrl, 1, f->TextAumentar},      // "Precio Grupo"
        {Qt::Key_Tab, ctrl, 2, f->CommandCambiarTodo},     // "Precio Todo", first in tab order
        {Qt::Key_Tab, ctrl, 0, f->Textcoste},              // round to "Precio"
        {Qt::Key_Backtab, back, 2, f->CommandCambiarTodo}, // Ctrl+Shift+Tab
        {Qt::Key_PageUp, ctrl, 1, f->TextAumentar},
        {Qt::Key_PageUp, ctrl, 0, f->Textcoste},
    };
    for (const Step& s : steps) {
        Key(s.key, s.mods);
        EXPECT_EQ(f->SSTab2->currentIndex(), s.page) << s.key;
        EXPECT_EQ(Focused(), s.focus) << s.key;
        EXPECT_EQ(Active(), WindowOf(f)) << s.key;
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // Outside a tab control Ctrl+Tab is the window's, and Ctrl+PgDn turns no page.
    f->Textdescripcion->SetFocus();
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Focused(), f->Textdescripcion);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    EXPECT_EQ(f->SSTab2->currentIndex(), 0);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textdescripcion);
    // Ctrl+F6 (Ctrl+Shift+F6 back) goes on to the next window also from inside the tabs.
    f->Textcoste->SetFocus();
    Key(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    Key(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textcoste);
    EXPECT_EQ(f->SSTab2->currentIndex(), 0);
}

// The delivery note (maximised) and the VAT screen (not): leaving the note's discount box by
// Ctrl+Tab runs its leaving rule, which sends the focus back to the reference box of the note.
// The switch holds, Ctrl+F4 closes the window it reached, and coming back the focus is where
// the note put it, not in the discount box.
TEST_F(WindowKeysTest, SwitchingFromADocumentHoldsAndComesBackWhereTheScreenPutTheFocus) {
    auto* iva = Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva");
    auto* f = Open<FormAlbaranVenta>("MnuventasItemalbarandirecto", "FormAlbaranVenta");
    ASSERT_TRUE(iva && f);
    ASSERT_TRUE(WindowOf(f)->isMaximized());
    ASSERT_FALSE(WindowOf(iva)->isMaximized());
    f->Commandnuevo->Press();
    f->Textreferencia->SetFocus();
    TypeText(f->Textreferencia, QStringLiteral("MART500"));
    Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(Focused(), f->Textcantidad);
    TypeText(f->Textcantidad, QStringLiteral("3"));
    Key(Qt::Key_Return, Qt::NoModifier);
    Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(Focused(), f->Textdescuento);
    TypeText(f->Textdescuento, QStringLiteral("10"));

    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    EXPECT_TRUE(WindowOf(iva)->isAncestorOf(Focused()));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textreferencia);

    for (int i = 0; i < 3; ++i) { // never sticks
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Active(), WindowOf(i % 2 == 0 ? static_cast<QWidget*>(iva) : f)) << i;
    }
    ASSERT_EQ(Active(), WindowOf(iva));
    QWidget* inIva = Focused();
    ASSERT_TRUE(WindowOf(iva)->isAncestorOf(inIva));
    Key(Qt::Key_F4, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Screen(QStringLiteral("TipoIva")), nullptr);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textreferencia);
}

} // namespace
