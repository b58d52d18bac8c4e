// A control that switches itself off while it has the focus ("&Aceptar" after its save, a mode
// button) hands the focus on to a control of its screen once its handler has run: the keys the
// user types next reach that control instead of the screen's background, in the main window as
// the program runs.
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "shell/ui/mdi.h"
#include "support/ui/main_window.h"
#include "support/ui/screen_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

using SwitchedOffFocusTest = MainWindowTest;

// On each screen the keys leave the focus on a control that switched itself off; the code typed
// next goes to the control the screen's state gives: the code list a lookup screen's save
// returns to, the products' reference box in every mode, the first stop of an edit-mode screen
// back at rest ("Nuevo", as it opens, not "Cancelar" after "Aceptar", which would close it on a
// stray Enter), the mode button itself when its mode had nothing to show, the key box a mode
// focuses itself.
TEST_F(SwitchedOffFocusTest, TheNextKeysReachAControlOfTheScreen) {
    struct Case {
        const char* item; // of the menu
        const char* screen;
        QStringList keys;
        const char* control; // where the next keys go
    };
    const Case cases[] = {
        {"MnuArchivoItemMantenimientoBancos",
         "Bancos",
         {"55", "Enter", "Banco Prueba", "Enter", "Enter"},
         "Combobanco"},
        {"mnuArchivoItemMantenimientoIva",
         "TipoIva",
         {"8", "Enter", "21", "Enter", "0", "Enter", "0", "Enter", "Enter"},
         "Comboiva"},
        {"mnuArchivoItemMantenimientoEstructura",
         "Estructura",
         {"98", "Enter", "PRUEBA", "Enter", "Enter"},
         "ComboDivisiones"},
        {"mnuArchivoItemMantenimientoArticulos", "Farticulos", {"Alt+N"}, "Textreferencia"},
        {"mnuArchivoItemMantenimientoArticulos", "Farticulos", {"Alt+M"}, "Textreferencia"},
        {"mnuArchivoItemMantenimientoArticulos", "Farticulos", {"Alt+B"}, "Textreferencia"},
        {"mnuArchivoItemClientesMantenimiento", "Fclientes", {"Alt+O", "Alt+A"}, "Commandnuevo"},
        {"mnuArchivoItemMantenimientoformapago", "Fformapago", {"Alt+O", "Alt+A"}, "Commandnuevo"},
        {"MnuArchivoItemMantenimientotiendas", "Ftienda", {"Alt+O", "Alt+A"}, "Commandnuevo"},
        // No warehouse to show: "No hay datos disponibles", and back to idle.
        {"MnuArchivoItemMantenimientoalmacenes", "Falmacenes", {"Alt+M"}, "Commandmodificar"},
        {"MnuArchivoItemMantenimientooperadores", "Foperador", {"Alt+N"}, "Textcodigo"},
    };
    Db().Execute(QStringLiteral("DELETE FROM almacen"));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.screen, c.keys.join(u' ')).toStdString());
        Form* form = Open<Form>(c.item, c.screen);
        ASSERT_NE(form, nullptr);
        auto* expected = form->findChild<QWidget*>(QString::fromLatin1(c.control));
        auto* control = dynamic_cast<Control*>(expected);
        ASSERT_NE(control, nullptr);
        QString reached;
        control->KeyPress = [&reached, own = control->KeyPress](int& key) {
            reached += QChar(key);
            if (own)
                own(key);
        };

        WindowKeys(c.keys);
        EXPECT_NE(dynamic_cast<Control*>(QApplication::focusWidget()), nullptr);
        reached.clear();
        WindowKeys({"99999"});
        EXPECT_EQ(Focused(), expected);
        EXPECT_EQ(reached, QStringLiteral("99999"));
        // A box, or a list typed into, shows them (as many as it takes).
        auto* line = qobject_cast<QLineEdit*>(expected);
        if (!line)
            line = expected->findChild<QLineEdit*>();
        if (line) {
            EXPECT_EQ(line->text(), QStringLiteral("99999").left(line->maxLength()));
        }
        boxes.Clear();
        ASSERT_TRUE(form->Unload());
        QApplication::processEvents();
    }
}

} // namespace
