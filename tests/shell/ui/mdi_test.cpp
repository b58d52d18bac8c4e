#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/ui/window_focus.h"
#include "shell/ui/mdi.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <map>

namespace {

// What happened to one test screen class.
struct Log {
    int loads = 0;
    std::vector<int> asked; // unload modes of Form_QueryUnload
    bool closeWhileLoading = false;
    bool refuse = false;
    int minimumWidth = 0; // of its first box, and so of the screen
};

class TestScreen : public Form {
public:
    explicit TestScreen(Log& log) : log_(log) {
        auto* layout = new QVBoxLayout(this);
        other = new TextBox(this);
        other->TabIndex = 1;
        first = new TextBox(this);
        first->TabIndex = 0;
        first->setMinimumWidth(log.minimumWidth);
        layout->addWidget(other);
        layout->addWidget(first);
    }
    TextBox* other;
    TextBox* first;

protected:
    void Form_Load() override {
        ++log_.loads;
        if (log_.closeWhileLoading) {
            MsgBox(QStringLiteral("No hay datos disponibles"));
            Unload();
        }
    }
    void Form_QueryUnload(int& cancel, int unloadMode) override {
        log_.asked.push_back(unloadMode);
        if (log_.refuse)
            cancel = 1;
    }

private:
    Log& log_;
};

// A main window whose menu knows three built screens: one of each kind of window.
class MdiTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        for (const char* name : {"Fclientes", "TipoIva", "Ftienda"})
            logs[QString::fromLatin1(name)];
        mdi = new MDI([this](const QString& name) -> ScreenFactory {
            const auto it = logs.find(name);
            if (it == logs.end())
                return {};
            Log* log = &it->second;
            return [log] { return static_cast<Form*>(new TestScreen(*log)); };
        });
        mdi->EndProgram = [this] { ++ends; };
        mdi->showMaximized();
        ShowActive(mdi);
    }
    void Choose(const char* item) {
        QAction* action = mdi->Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        QApplication::processEvents();
    }
    QMdiSubWindow* WindowOf(const char* screen) {
        Form* form = mdi->Screen(QString::fromLatin1(screen));
        return form ? ChildWindowOf(form) : nullptr;
    }
    int OpenWindows() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(mdi->Area()->subWindowList().size());
    }

    std::map<QString, Log> logs;
    MDI* mdi = nullptr;
    int ends = 0;
};

// The menu tree as lines "name caption", with "-" for disabled items.
void Describe(QMenu* menu, int depth, QStringList& lines) {
    for (QAction* a : menu->actions()) {
        QString line = QString(depth * 2, u' ') + a->objectName();
        if (!a->isSeparator())
            line += u' ' + a->text() + (a->isEnabled() ? QString() : QStringLiteral(" -"));
        lines << line;
        if (a->menu())
            Describe(a->menu(), depth + 1, lines);
    }
}

TEST_F(MdiTest, MenuTable) {
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("Principal"));
    QStringList lines;
    for (QAction* top : mdi->menuBar()->actions()) {
        lines << top->objectName() + u' ' + top->text();
        Describe(top->menu(), 1, lines);
    }
    const QStringList expected = {
        "MnuArchivo &Archivo",
        "  mnuArchivoItemClientes &Clientes",
        "    mnuArchivoItemClientesMantenimiento &Mantenimiento",
        "    mnuArchivoItemClientesFichas &Fichas -",
        "    mnuArchivoItemClientesListado &Listado -",
        "  mnuArchivoItemProveedores &Proveedores",
        "    mnuArchivoItemProveedoresMantenimiento &Mantenimiento -",
        "    mnuArchivoItemProveedoresFichas &Fichas -",
        "    mnuArchivoItemProveedoresListado &Listado -",
        "  barra1",
        "  mnuArchivoItemMantenimientoEstructura &Estructura -",
        "  mnuArchivoItemMantenimientoArticulos &Artículos -",
        "  mnuArchivoItemMantenimientoformapago &Formas de Pago -",
        "  mnuArchivoItemMantenimientoIva &I.V.A.",
        "  barra2",
        "  MnuArchivoItemMantenimientoBancos &Bancos -",
        "  MnuArchivoItemMantenimientosucursales S&ucursales -",
        "  barra3",
        "  MnuArchivoItemMantenimientotiendas &Tiendas",
        "  MnuArchivoItemMantenimientoalmacenes A&lmacenes -",
        "  MnuArchivoItemMantenimientooperadores &Operadores -",
        "  barra4",
        "  mnuSalir &Salir",
        "MnuTpv &T.P.V.",
        "  MnuTpvVenta &Venta TPV -",
        "  barra6",
        "  MnuTpvArqueo &Arqueo -",
        "Mnuventas &Ventas",
        "  MnuventasItemalbarandirecto &Albarán Directo -",
        "  MnuventasItemcontrolalbaran &Control de Albaranes -",
        "  barra8",
        "  MnuventasItemfacturadirecta &Factura Directa -",
        "MnuUtilidades &Utilidades",
        "  MnuUtilidadesCompactar &Compactar -",
        "  MnuUtilidadesReparar &Reparar -",
        "  barra7",
        "  MnuUtilidadesCalculadora Ca&lculadora",
        "MnuVentana Ve&ntana",
        "  MnuVentanaHorizontal Mosaico &horizontal",
        "  MnuVentanaVertical Mosaico &vertical",
        "  MnuVentanaCascada &Cascada",
        "  MnuVentanaOrganizar &Organizar iconos",
        "MnuAyuda A&yuda",
        "  MnuAyudaAcerca &Acerca de ...",
    };
    EXPECT_EQ(lines, expected);
    for (QAction* a : mdi->menuBar()->findChildren<QAction*>()) {
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isCheckable()) << a->objectName().toStdString();
    }
}

// Every item of a screen names its class; with the program's registry, the built screens are
// the ones that can be chosen, and Arqueo and Reparar never can.
TEST_F(MdiTest, ItemsOpenTheirScreensAndOnlyBuiltOnes) {
    const std::map<const char*, const char*> items = {
        {"mnuArchivoItemClientesMantenimiento", "Fclientes"},
        {"mnuArchivoItemClientesFichas", "FormFichasClientes"},
        {"mnuArchivoItemClientesListado", "Faclistado"},
        {"mnuArchivoItemProveedoresMantenimiento", "Fproveedores"},
        {"mnuArchivoItemProveedoresFichas", "FormFichasProveedores"},
        {"mnuArchivoItemProveedoresListado", "Faplistado"},
        {"mnuArchivoItemMantenimientoEstructura", "Estructura"},
        {"mnuArchivoItemMantenimientoArticulos", "Farticulos"},
        {"mnuArchivoItemMantenimientoformapago", "Fformapago"},
        {"mnuArchivoItemMantenimientoIva", "TipoIva"},
        {"MnuArchivoItemMantenimientoBancos", "Bancos"},
        {"MnuArchivoItemMantenimientosucursales", "Sucursales"},
        {"MnuArchivoItemMantenimientotiendas", "Ftienda"},
        {"MnuArchivoItemMantenimientoalmacenes", "Falmacenes"},
        {"MnuArchivoItemMantenimientooperadores", "Foperador"},
        {"MnuTpvVenta", "FTpv"},
        {"MnuventasItemalbarandirecto", "FormAlbaranVenta"},
        {"MnuventasItemcontrolalbaran", "FormControlAlbaran"},
        {"MnuventasItemfacturadirecta", "FormFacturaVenta"},
        {"MnuUtilidadesCompactar", "Fcompactar"},
    };
    // A registry that knows every screen, recording the classes the items ask for.
    QStringList asked;
    Log log;
    MDI all([&](const QString& name) -> ScreenFactory {
        asked << name;
        return [&log] { return static_cast<Form*>(new TestScreen(log)); };
    });
    all.show();
    for (const auto& [item, screen] : items) {
        asked.clear();
        all.Item(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(all.Screen(QString::fromLatin1(screen))) << item;
    }
    EXPECT_FALSE(all.Item(QStringLiteral("MnuTpvArqueo"))->isEnabled());
    EXPECT_FALSE(all.Item(QStringLiteral("MnuUtilidadesReparar"))->isEnabled());

    MDI program;
    for (const auto& [item, screen] : items)
        EXPECT_EQ(program.Item(QString::fromLatin1(item))->isEnabled(),
                  static_cast<bool>(FindScreen(QString::fromLatin1(screen))))
            << item;
    EXPECT_TRUE(program.Item(QStringLiteral("MnuUtilidadesCompactar"))->isEnabled());
}

TEST_F(MdiTest, OneInstanceLoadedOnceUntilClosed) {
    Log& log = logs[QStringLiteral("Fclientes")];
    Choose("mnuArchivoItemClientesMantenimiento");
    Form* first = mdi->Screen(QStringLiteral("Fclientes"));
    ASSERT_NE(first, nullptr);
    auto* screen = static_cast<TestScreen*>(first);
    EXPECT_EQ(Focused(), screen->first); // the first control in tab order
    screen->other->setText(QStringLiteral("escrito"));

    Choose("MnuArchivoItemMantenimientotiendas");
    Choose("mnuArchivoItemClientesMantenimiento");
    EXPECT_EQ(log.loads, 1);
    EXPECT_EQ(mdi->Screen(QStringLiteral("Fclientes")), first);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Fclientes"));
    EXPECT_EQ(screen->other->text(), QStringLiteral("escrito"));
    EXPECT_EQ(OpenWindows(), 2);

    WindowOf("Fclientes")->close();
    EXPECT_EQ(mdi->Screen(QStringLiteral("Fclientes")), nullptr);
    EXPECT_EQ(OpenWindows(), 1);
    Choose("mnuArchivoItemClientesMantenimiento");
    EXPECT_EQ(log.loads, 2);
    auto* again = static_cast<TestScreen*>(mdi->Screen(QStringLiteral("Fclientes")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->other->text(), QString()); // its controls start afresh
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MdiTest, ScreenClosingItselfWhileLoadingIsNotShown) {
    Log& log = logs[QStringLiteral("Fclientes")];
    log.closeWhileLoading = true;
    Choose("mnuArchivoItemClientesMantenimiento");
    EXPECT_EQ(mdi->Screen(QStringLiteral("Fclientes")), nullptr);
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("No hay datos disponibles")});

    Choose("mnuArchivoItemClientesMantenimiento"); // tries again
    EXPECT_EQ(log.loads, 2);
    log.closeWhileLoading = false;
    Choose("mnuArchivoItemClientesMantenimiento");
    EXPECT_NE(mdi->Screen(QStringLiteral("Fclientes")), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 2u); // the screen's own boxes and nothing else
}

TEST_F(MdiTest, WindowsMaximisedAtDesignSizeOrFixed) {
    Choose("mnuArchivoItemClientesMantenimiento");
    Choose("mnuArchivoItemMantenimientoIva");
    QMdiSubWindow* iva = WindowOf("TipoIva");
    ASSERT_NE(iva, nullptr);
    EXPECT_FALSE(iva->isMaximized());
    EXPECT_EQ(ScreenOf(iva)->size(), QSize(297, 208)); // 4455 x 3120 twips
    EXPECT_TRUE(iva->windowFlags() & Qt::WindowMaximizeButtonHint);

    Choose("MnuArchivoItemMantenimientotiendas");
    QMdiSubWindow* tiendas = WindowOf("Ftienda");
    ASSERT_NE(tiendas, nullptr);
    EXPECT_EQ(ScreenOf(tiendas)->size(), QSize(513, 155)); // 7695 x 2325 twips
    EXPECT_FALSE(tiendas->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(tiendas->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(tiendas->minimumSize(), tiendas->maximumSize());

    Choose("mnuArchivoItemClientesMantenimiento");
    EXPECT_TRUE(WindowOf("Fclientes")->isMaximized());
    EXPECT_FALSE(iva->isMaximized());
    EXPECT_FALSE(tiendas->isMaximized());
}

// A screen whose controls need more width than its design size opens as wide as they need, its
// design height kept: at the design size the window would cut them.
TEST_F(MdiTest, ScreenOpensNoSmallerThanItCanBe) {
    logs[QStringLiteral("TipoIva")].minimumWidth = 400;
    Choose("mnuArchivoItemMantenimientoIva");
    QWidget* screen = ScreenOf(WindowOf("TipoIva"));
    EXPECT_GE(screen->width(), screen->minimumSizeHint().width());
    EXPECT_GT(screen->width(), 400);
    EXPECT_EQ(screen->height(), 208); // 3120 twips
}

// The system menu of a child window, in Spanish, offers what the window arrangement does and
// what the window allows: no "stay on top", and nothing to size on a fixed window.
TEST_F(MdiTest, SystemMenuOffersTheArrangementOnly) {
    Choose("mnuArchivoItemMantenimientoIva");
    Choose("MnuArchivoItemMantenimientotiendas");
    const auto shown = [](QMdiSubWindow* window) {
        window->showSystemMenu();
        QStringList items;
        for (QAction* a : window->systemMenu()->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                items << a->text().section(u'\t', 0, 0);
        window->systemMenu()->close();
        return items;
    };
    EXPECT_EQ(shown(WindowOf("TipoIva")),
              (QStringList{"&Mover", "Redimen&sionar", "Mi&nimizar", "Ma&ximizar", "&Cerrar"}));
    EXPECT_EQ(shown(WindowOf("Ftienda")), (QStringList{"&Mover", "&Cerrar"}));
    WindowOf("TipoIva")->showMaximized();
    EXPECT_EQ(shown(WindowOf("TipoIva")), (QStringList{"&Restaurar", "Mi&nimizar", "&Cerrar"}));
}

TEST_F(MdiTest, CloseBoxAsksEveryScreenAndARefusalKeepsAllOpen) {
    Choose("mnuArchivoItemClientesMantenimiento");
    Choose("MnuArchivoItemMantenimientotiendas");
    logs[QStringLiteral("Ftienda")].refuse = true;
    EXPECT_FALSE(mdi->close());
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_NE(mdi->Screen(QStringLiteral("Fclientes")), nullptr);
    EXPECT_NE(mdi->Screen(QStringLiteral("Ftienda")), nullptr);
    EXPECT_EQ(logs[QStringLiteral("Ftienda")].asked, std::vector<int>{vbFormMDIForm});

    logs[QStringLiteral("Ftienda")].refuse = false;
    EXPECT_TRUE(mdi->close());
    EXPECT_EQ(logs[QStringLiteral("Fclientes")].asked,
              (std::vector<int>{vbFormMDIForm, vbFormMDIForm})); // asked once per close
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_EQ(OpenWindows(), 0);
}

// A minimised window, its screen hidden, asks its screen too before it closes.
TEST_F(MdiTest, AMinimisedWindowAsksItsScreenBeforeClosing) {
    Choose("mnuArchivoItemMantenimientoIva");
    QMdiSubWindow* iva = WindowOf("TipoIva");
    ASSERT_NE(iva, nullptr);
    iva->showMinimized();
    QApplication::processEvents();
    logs[QStringLiteral("TipoIva")].refuse = true;
    EXPECT_FALSE(iva->close());
    EXPECT_NE(mdi->Screen(QStringLiteral("TipoIva")), nullptr);
    EXPECT_EQ(logs[QStringLiteral("TipoIva")].asked, std::vector<int>{vbFormControlMenu});
    logs[QStringLiteral("TipoIva")].refuse = false;
    EXPECT_TRUE(iva->close());
    EXPECT_EQ(mdi->Screen(QStringLiteral("TipoIva")), nullptr);
    EXPECT_EQ(OpenWindows(), 0);
}

// The desktop's keys for child windows: Ctrl+Tab goes on to the next one (Ctrl+Shift+Tab
// back), Ctrl+F4 closes the active one, asking it as its close box does, so a screen that
// refuses stays open with its work, however often it is asked.
TEST_F(MdiTest, CtrlTabMovesOnAndCtrlF4ClosesTheActiveWindowIfItAgrees) {
    Choose("mnuArchivoItemMantenimientoIva");
    Choose("MnuArchivoItemMantenimientotiendas");
    ASSERT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Ftienda"));
    PressKey(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    EXPECT_TRUE(WindowOf("TipoIva")->isAncestorOf(Focused()));
    PressKey(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Ftienda"));
    PressKey(Focused(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    PressKey(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Ftienda"));

    logs[QStringLiteral("Ftienda")].refuse = true;
    for (int i = 0; i < 2; ++i) {
        PressKey(Focused(), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_NE(mdi->Screen(QStringLiteral("Ftienda")), nullptr);
    }
    EXPECT_EQ(logs[QStringLiteral("Ftienda")].asked,
              (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_EQ(OpenWindows(), 2);
    EXPECT_TRUE(logs[QStringLiteral("TipoIva")].asked.empty());

    logs[QStringLiteral("Ftienda")].refuse = false;
    PressKey(Focused(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(mdi->Screen(QStringLiteral("Ftienda")), nullptr);
    EXPECT_EQ(OpenWindows(), 1);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    EXPECT_TRUE(logs[QStringLiteral("TipoIva")].asked.empty());
}

// A window activated again by the keys, a click or the program gets the focus back on the
// control that had it there, or on the one its own code sent it to after the user had left (a
// leaving rule run by going to another window); that code never brings its window back over
// the one the user went to.
TEST_F(MdiTest, ActivatedAgainTheFocusReturnsWhereTheWindowLeftIt) {
    Choose("mnuArchivoItemMantenimientoIva");
    Choose("MnuArchivoItemMantenimientotiendas");
    auto* iva = static_cast<TestScreen*>(mdi->Screen(QStringLiteral("TipoIva")));
    auto* tiendas = static_cast<TestScreen*>(mdi->Screen(QStringLiteral("Ftienda")));
    tiendas->other->SetFocus(); // not the control the screen opened on
    PressKey(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    EXPECT_EQ(Focused(), iva->first);
    PressKey(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Ftienda"));
    EXPECT_EQ(Focused(), tiendas->other);

    // Leaving "other" sends the focus to "first" of its own window.
    int left = 0;
    tiendas->other->LostFocus = [&] {
        ++left;
        tiendas->first->SetFocus();
    };
    PressKey(Focused(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    EXPECT_EQ(Focused(), iva->first);
    mdi->Area()->setActiveSubWindow(WindowOf("Ftienda")); // as a click on its frame does
    EXPECT_EQ(Focused(), tiendas->first);

    // By a click into the other window the same.
    tiendas->other->SetFocus();
    QTest::mouseClick(iva->other, Qt::LeftButton);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("TipoIva"));
    EXPECT_EQ(Focused(), iva->other);
    PressKey(Focused(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mdi->Area()->activeSubWindow(), WindowOf("Ftienda"));
    EXPECT_EQ(Focused(), tiendas->first);
    EXPECT_EQ(left, 2);
}

TEST_F(MdiTest, SalirEndsAtOnceAskingNothing) {
    Choose("mnuArchivoItemClientesMantenimiento");
    logs[QStringLiteral("Fclientes")].refuse = true;
    Choose("mnuSalir");
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(logs[QStringLiteral("Fclientes")].asked.empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(RestoredSizeTest, LimitsInTwips) {
    struct Case {
        int w, h, wantW, wantH;
    };
    const Case cases[] = {
        {12179, 8249, 12280, 8550}, // just below both limits
        {12180, 8250, 12180, 8250}, // at the limits: stays
        {2401, 406, 12280, 8550},   // smallest restored size
        {2400, 405, 2400, 405},     // minimised: left alone
        {2400, 6000, 2400, 8550},   // each dimension on its own
        {15000, 405, 15000, 405},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredSize(QSize(c.w, c.h)), QSize(c.wantW, c.wantH)) << c.w << "x" << c.h;
}

TEST_F(MdiTest, RestoredWindowPulledSmallGrowsMinimisedStays) {
    mdi->showNormal();
    mdi->resize(600, 400);
    QApplication::processEvents();
    const QSize outer = mdi->frameGeometry().size();
    EXPECT_EQ(outer.width(), 819);  // 12280 twips, to the nearest pixel
    EXPECT_EQ(outer.height(), 570); // 8550 twips

    mdi->resize(900, 700);
    mdi->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(mdi->isMinimized());
    mdi->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(mdi->size(), QSize(300, 200));
}

TEST_F(MdiTest, TileAndArrangeIcons) {
    Choose("mnuArchivoItemMantenimientoIva");
    Choose("mnuArchivoItemClientesMantenimiento");
    const QRect room = mdi->Area()->viewport()->rect();

    Choose("MnuVentanaHorizontal"); // one above the other
    QRect a = WindowOf("TipoIva")->geometry(), b = WindowOf("Fclientes")->geometry();
    EXPECT_EQ(a.width(), room.width());
    EXPECT_EQ(b.width(), room.width());
    EXPECT_EQ(a.left(), b.left());
    EXPECT_NE(a.top(), b.top());
    EXPECT_FALSE(a.intersects(b));

    Choose("MnuVentanaVertical"); // side by side
    a = WindowOf("TipoIva")->geometry();
    b = WindowOf("Fclientes")->geometry();
    EXPECT_EQ(a.height(), room.height());
    EXPECT_EQ(a.top(), b.top());
    EXPECT_NE(a.left(), b.left());
    EXPECT_FALSE(a.intersects(b));

    Choose("MnuVentanaCascada");
    EXPECT_NE(WindowOf("TipoIva")->pos(), WindowOf("Fclientes")->pos());

    WindowOf("TipoIva")->showMinimized();
    WindowOf("Fclientes")->showMinimized();
    WindowOf("TipoIva")->move(200, 10);
    Choose("MnuVentanaOrganizar");
    a = WindowOf("TipoIva")->geometry();
    b = WindowOf("Fclientes")->geometry();
    EXPECT_EQ(a.bottom(), room.bottom());
    EXPECT_EQ(b.bottom(), room.bottom());
    EXPECT_FALSE(a.intersects(b));
    EXPECT_EQ(std::min(a.left(), b.left()), 0);
}

// A window dragged by its title partly beyond the area's edge, the area's scroll bars then
// clicked to see it, and the windows arranged from the "Ventana" menu: at once every window lies
// inside the area, which needs no scroll bar any more; the two "Mosaico" fill it, "Organizar
// iconos" lines the icons up along its bottom.
TEST_F(MdiTest, ArrangedAfterTheAreaScrolledEveryWindowLiesInsideIt) {
    // The part of each of the area's scroll bars clicked, if any.
    constexpr QStyle::SubControl no = QStyle::SC_None, line = QStyle::SC_ScrollBarAddLine,
                                 page = QStyle::SC_ScrollBarAddPage;
    struct Case {
        const char* name;
        QPoint beyond; // how far past the right and bottom edges the window is dragged
        QStyle::SubControl across, down;
        const char* arrangement;
        bool iconised = false; // the other window minimised
    };
    const Case cases[] = {
        {"right, Mosaico vertical", {150, 0}, no, no, "MnuVentanaVertical"},
        {"right, scrolled, Mosaico vertical", {150, 0}, page, no, "MnuVentanaVertical"},
        {"down, scrolled, Mosaico horizontal", {0, 100}, no, line, "MnuVentanaHorizontal"},
        {"down, scrolled, Mosaico vertical", {0, 100}, no, page, "MnuVentanaVertical"},
        {"both, scrolled, Mosaico horizontal", {150, 100}, line, page, "MnuVentanaHorizontal"},
        {"down, scrolled, Cascada", {0, 100}, no, page, "MnuVentanaCascada"},
        {"both, scrolled, Cascada", {150, 100}, page, line, "MnuVentanaCascada"},
        {"down, scrolled, over an icon", {0, 100}, no, page, "MnuVentanaHorizontal", true},
        {"down, scrolled, Organizar iconos", {0, 100}, no, page, "MnuVentanaOrganizar", true},
    };
    mdi->showNormal();
    mdi->resize(1000, 700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdi->Area()->closeAllSubWindows();
        Choose("mnuArchivoItemClientesMantenimiento"); // maximised
        Choose("mnuArchivoItemMantenimientoIva");
        QMdiArea* area = mdi->Area();
        QMdiSubWindow* iva = WindowOf("TipoIva");
        QMdiSubWindow* clientes = WindowOf("Fclientes");
        ASSERT_TRUE(iva && clientes && clientes->isMaximized());
        if (c.iconised) {
            // Restored from the menu bar, then its minimise button.
            QWidget* buttons = mdi->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(buttons);
            ClickOnScreen(buttons, QPoint(buttons->width() / 2, buttons->height() / 2));
            ClickTitleButton(clientes, QStyle::SC_TitleBarMinButton);
            ASSERT_TRUE(clientes->isMinimized());
        }
        // Its title dragged to where the window reaches past the edges.
        const QRect room = area->viewport()->rect();
        const QPoint to(c.beyond.x() ? room.right() + c.beyond.x() - iva->width() : iva->x(),
                        c.beyond.y() ? room.bottom() + c.beyond.y() - iva->height() : iva->y());
        DragOnScreen(iva, QPoint(iva->width() / 2, iva->contentsMargins().top() / 2),
                     to - iva->pos());
        ASSERT_EQ(iva->pos(), to);
        if (c.across != no) {
            ClickScrollBar(area->horizontalScrollBar(), c.across);
            ASSERT_GT(area->horizontalScrollBar()->value(), 0);
        }
        if (c.down != no) {
            ClickScrollBar(area->verticalScrollBar(), c.down);
            ASSERT_GT(area->verticalScrollBar()->value(), 0);
        }

        Choose(c.arrangement);
        QApplication::processEvents(); // the scroll bars as the windows want them
        const QRect view = area->viewport()->rect();
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .toStdString();
        };
        if (c.arrangement == std::string("MnuVentanaOrganizar")) {
            // The icon along the bottom of what the area shows, the window beyond still there.
            EXPECT_EQ(clientes->geometry().bottom(), view.bottom());
            EXPECT_EQ(clientes->x(), 0);
            continue;
        }
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_TRUE(view.contains(iva->geometry())) << text(iva->geometry());
        if (c.iconised) {
            EXPECT_EQ(clientes->geometry().bottom(), view.bottom());
            EXPECT_EQ(iva->geometry(), view.adjusted(0, 0, 0, -clientes->height()));
        } else {
            EXPECT_TRUE(view.contains(clientes->geometry())) << text(clientes->geometry());
            if (c.arrangement == std::string("MnuVentanaCascada")) {
                // The staircase starts at the area's top left corner.
                EXPECT_EQ(std::min(iva->x(), clientes->x()), 0);
                EXPECT_EQ(std::min(iva->y(), clientes->y()), 0);
            } else {
                // Side by side or one above the other, the two shares make up the area.
                EXPECT_FALSE(iva->geometry().intersects(clientes->geometry()));
                EXPECT_EQ(text(iva->geometry().united(clientes->geometry())), text(view));
            }
        }
    }
}

TEST_F(MdiTest, AboutBoxNamesTheProgramWithItsIcon) {
    QString title, text, notice;
    bool icon = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        notice = box->informativeText();
        icon = !box->iconPixmap().isNull();
        box->accept();
    });
    Choose("MnuAyudaAcerca");
    EXPECT_EQ(title, QStringLiteral("Acerca de Corvalent"));
    EXPECT_EQ(text, QStringLiteral("Corvalent"));
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(notice.contains(u'\n'));
    EXPECT_TRUE(icon);
    EXPECT_FALSE(mdi->windowIcon().isNull());
}

// A desktop that starts nothing: process ids handed out, and which of them still run.
class FakeDesktop : public Calculator::Desktop {
public:
    qint64 Start() override {
        ++starts;
        if (!canStart)
            return 0;
        running = ++lastId;
        return running;
    }
    bool Activate(qint64 id) override {
        ++activations;
        return id == running;
    }
    bool canStart = true;
    qint64 lastId = 100;
    qint64 running = 0;
    int starts = 0;
    int activations = 0;
};

TEST_F(MdiTest, CalculatorStartedOnceActivatedWhileItRuns) {
    auto owned = std::make_unique<FakeDesktop>();
    FakeDesktop* desktop = owned.get();
    mdi->Calculadora().SetDesktop(std::move(owned));

    Choose("MnuUtilidadesCalculadora");
    EXPECT_EQ(desktop->starts, 1);
    EXPECT_EQ(mdi->Calculadora().Id(), 101);
    Choose("MnuUtilidadesCalculadora"); // running: brought forward only
    EXPECT_EQ(desktop->starts, 1);
    EXPECT_EQ(desktop->activations, 1);

    desktop->running = 0; // the user closed it
    Choose("MnuUtilidadesCalculadora");
    EXPECT_EQ(desktop->starts, 2);
    EXPECT_EQ(mdi->Calculadora().Id(), 102);

    EXPECT_TRUE(boxes.Shown().empty());

    desktop->running = 0;
    desktop->canStart = false; // no calculator on this desktop: a short notice each time
    Choose("MnuUtilidadesCalculadora");
    EXPECT_EQ(mdi->Calculadora().Id(), 0);
    Choose("MnuUtilidadesCalculadora");
    EXPECT_EQ(desktop->starts, 4);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("No hay ninguna calculadora instalada en este equipo."));
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
}

} // namespace
