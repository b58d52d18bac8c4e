#include "shell/ui/mdi.h"

#include "common/errors.h"
#include "common/msgbox.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <algorithm>

namespace {

// The screens of the menu: class and how its window opens (sizes in twips).
struct ScreenItem {
    const char* screen;
    ScreenWindow window;
    int width = 0;
    int height = 0;
};
constexpr ScreenItem kFclientes{"Fclientes", ScreenWindow::Maximised};
constexpr ScreenItem kFormFichasClientes{"FormFichasClientes", ScreenWindow::Maximised};
constexpr ScreenItem kFaclistado{"Faclistado", ScreenWindow::Maximised};
constexpr ScreenItem kFproveedores{"Fproveedores", ScreenWindow::Maximised};
constexpr ScreenItem kFormFichasProveedores{"FormFichasProveedores", ScreenWindow::Maximised};
constexpr ScreenItem kFaplistado{"Faplistado", ScreenWindow::Maximised};
constexpr ScreenItem kEstructura{"Estructura", ScreenWindow::DesignSize, 6855, 6105};
constexpr ScreenItem kFarticulos{"Farticulos", ScreenWindow::Maximised};
constexpr ScreenItem kFformapago{"Fformapago", ScreenWindow::Fixed, 10575, 3945};
constexpr ScreenItem kTipoIva{"TipoIva", ScreenWindow::DesignSize, 4455, 3120};
constexpr ScreenItem kBancos{"Bancos", ScreenWindow::DesignSize, 5685, 3210};
constexpr ScreenItem kSucursales{"Sucursales", ScreenWindow::DesignSize, 6975, 2670};
constexpr ScreenItem kFtienda{"Ftienda", ScreenWindow::Fixed, 7695, 2325};
constexpr ScreenItem kFalmacenes{"Falmacenes", ScreenWindow::Fixed, 7695, 2325};
constexpr ScreenItem kFoperador{"Foperador", ScreenWindow::Fixed, 7695, 2325};
constexpr ScreenItem kFTpv{"FTpv", ScreenWindow::Maximised};
constexpr ScreenItem kFormAlbaranVenta{"FormAlbaranVenta", ScreenWindow::Maximised};
constexpr ScreenItem kFormControlAlbaran{"FormControlAlbaran", ScreenWindow::Maximised};
constexpr ScreenItem kFormFacturaVenta{"FormFacturaVenta", ScreenWindow::Maximised};
constexpr ScreenItem kFcompactar{"Fcompactar", ScreenWindow::Fixed, 6270, 2415};

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

QMdiSubWindow* WindowOf(QWidget* screen) {
    for (QWidget* w = screen; w; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
}

// A child window's system menu offers what the window arrangement does: restore, move, size,
// minimise, maximise and close, as its window allows. "Stay on top" (the one item that can be
// ticked) is not something a screen of the program has.
//
// Each child window's "Cerrar" carries Ctrl+F4; with two windows open the key would be claimed
// by both and do nothing. The main window owns the key (it closes the active window) and the
// menu keeps showing it.
void LimitSystemMenu(QMdiSubWindow* sub) {
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->isCheckable()) {
            menu->removeAction(action);
        } else if (!action->shortcut().isEmpty()) {
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            action->setShortcuts(QList<QKeySequence>());
            action->setText(action->text() + u'\t' + keys);
        }
    }
}

// A screen opens with the focus on its first control in tab order that can take it.
void FocusFirst(Form* form) {
    QWidget* first = nullptr;
    int lowest = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<Control*>(w);
        if (!c || c->TabIndex < 0 || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!first || c->TabIndex < lowest) {
            first = w;
            lowest = c->TabIndex;
        }
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

} // namespace

MDI::MDI(ScreenFinder finder, QWidget* parent)
    : QMainWindow(parent), finder_(std::move(finder)), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Principal"));
    setWindowIcon(ProgramIcon());
    setCentralWidget(area_);
    // Each screen opens the way its window is made (maximised or not), whatever the window
    // active before.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    EndProgram = [] { QCoreApplication::exit(0); };

    QMenuBar* bar = menuBar();
    QMenu* archivo = AddMenu(bar, "MnuArchivo", QStringLiteral("&Archivo"));
    QMenu* clientes = AddMenu(archivo, "mnuArchivoItemClientes", QStringLiteral("&Clientes"));
    AddItem(clientes, "mnuArchivoItemClientesMantenimiento", QStringLiteral("&Mantenimiento"),
            &MDI::mnuArchivoItemClientesMantenimiento_Click, kFclientes.screen);
    AddItem(clientes, "mnuArchivoItemClientesFichas", QStringLiteral("&Fichas"),
            &MDI::mnuArchivoItemClientesFichas_Click, kFormFichasClientes.screen);
    AddItem(clientes, "mnuArchivoItemClientesListado", QStringLiteral("&Listado"),
            &MDI::mnuArchivoItemClientesListado_Click, kFaclistado.screen);
    QMenu* proveedores =
        AddMenu(archivo, "mnuArchivoItemProveedores", QStringLiteral("&Proveedores"));
    AddItem(proveedores, "mnuArchivoItemProveedoresMantenimiento", QStringLiteral("&Mantenimiento"),
            &MDI::mnuArchivoItemProveedoresMantenimiento_Click, kFproveedores.screen);
    AddItem(proveedores, "mnuArchivoItemProveedoresFichas", QStringLiteral("&Fichas"),
            &MDI::mnuArchivoItemProveedoresFichas_Click, kFormFichasProveedores.screen);
    AddItem(proveedores, "mnuArchivoItemProveedoresListado", QStringLiteral("&Listado"),
            &MDI::mnuArchivoItemProveedoresListado_Click, kFaplistado.screen);
    AddSeparator(archivo, "barra1");
    AddItem(archivo, "mnuArchivoItemMantenimientoEstructura", QStringLiteral("&Estructura"),
            &MDI::mnuArchivoItemMantenimientoEstructura_Click, kEstructura.screen);
    AddItem(archivo, "mnuArchivoItemMantenimientoArticulos", QStringLiteral("&Artículos"),
            &MDI::mnuArchivoItemMantenimientoArticulos_Click, kFarticulos.screen);
    AddItem(archivo, "mnuArchivoItemMantenimientoformapago", QStringLiteral("&Formas de Pago"),
            &MDI::mnuArchivoItemMantenimientoformapago_Click, kFformapago.screen);
    AddItem(archivo, "mnuArchivoItemMantenimientoIva", QStringLiteral("&I.V.A."),
            &MDI::mnuArchivoItemMantenimientoIva_Click, kTipoIva.screen);
    AddSeparator(archivo, "barra2");
    AddItem(archivo, "MnuArchivoItemMantenimientoBancos", QStringLiteral("&Bancos"),
            &MDI::MnuArchivoItemMantenimientoBancos_Click, kBancos.screen);
    AddItem(archivo, "MnuArchivoItemMantenimientosucursales", QStringLiteral("S&ucursales"),
            &MDI::MnuArchivoItemMantenimientosucursales_Click, kSucursales.screen);
    AddSeparator(archivo, "barra3");
    AddItem(archivo, "MnuArchivoItemMantenimientotiendas", QStringLiteral("&Tiendas"),
            &MDI::MnuArchivoItemMantenimientotiendas_Click, kFtienda.screen);
    AddItem(archivo, "MnuArchivoItemMantenimientoalmacenes", QStringLiteral("A&lmacenes"),
            &MDI::MnuArchivoItemMantenimientoalmacenes_Click, kFalmacenes.screen);
    AddItem(archivo, "MnuArchivoItemMantenimientooperadores", QStringLiteral("&Operadores"),
            &MDI::MnuArchivoItemMantenimientooperadores_Click, kFoperador.screen);
    AddSeparator(archivo, "barra4");
    AddItem(archivo, "mnuSalir", QStringLiteral("&Salir"), &MDI::mnuSalir_Click);

    QMenu* tpv = AddMenu(bar, "MnuTpv", QStringLiteral("&T.P.V."));
    AddItem(tpv, "MnuTpvVenta", QStringLiteral("&Venta TPV"), &MDI::MnuTpvVenta_Click,
            kFTpv.screen);
    AddSeparator(tpv, "barra6");
    // Cash count: never available.
    AddItem(tpv, "MnuTpvArqueo", QStringLiteral("&Arqueo"), nullptr)->setEnabled(false);

    QMenu* ventas = AddMenu(bar, "Mnuventas", QStringLiteral("&Ventas"));
    AddItem(ventas, "MnuventasItemalbarandirecto", QStringLiteral("&Albarán Directo"),
            &MDI::MnuventasItemalbarandirecto_Click, kFormAlbaranVenta.screen);
    AddItem(ventas, "MnuventasItemcontrolalbaran", QStringLiteral("&Control de Albaranes"),
            &MDI::MnuventasItemcontrolalbaran_Click, kFormControlAlbaran.screen);
    AddSeparator(ventas, "barra8");
    AddItem(ventas, "MnuventasItemfacturadirecta", QStringLiteral("&Factura Directa"),
            &MDI::MnuventasItemfacturadirecta_Click, kFormFacturaVenta.screen);

    QMenu* utilidades = AddMenu(bar, "MnuUtilidades", QStringLiteral("&Utilidades"));
    AddItem(utilidades, "MnuUtilidadesCompactar", QStringLiteral("&Compactar"),
            &MDI::MnuUtilidadesCompactar_Click, kFcompactar.screen);
    // Repair: never available.
    AddItem(utilidades, "MnuUtilidadesReparar", QStringLiteral("&Reparar"), nullptr)
        ->setEnabled(false);
    AddSeparator(utilidades, "barra7");
    AddItem(utilidades, "MnuUtilidadesCalculadora", QStringLiteral("Ca&lculadora"),
            &MDI::MnuUtilidadesCalculadora_Click);

    QMenu* ventana = AddMenu(bar, "MnuVentana", QStringLiteral("Ve&ntana"));
    AddItem(ventana, "MnuVentanaHorizontal", QStringLiteral("Mosaico &horizontal"),
            &MDI::MnuVentanaHorizontal_Click);
    AddItem(ventana, "MnuVentanaVertical", QStringLiteral("Mosaico &vertical"),
            &MDI::MnuVentanaVertical_Click);
    AddItem(ventana, "MnuVentanaCascada", QStringLiteral("&Cascada"),
            &MDI::MnuVentanaCascada_Click);
    AddItem(ventana, "MnuVentanaOrganizar", QStringLiteral("&Organizar iconos"),
            &MDI::MnuVentanaOrganizar_Click);

    QMenu* ayuda = AddMenu(bar, "MnuAyuda", QStringLiteral("A&yuda"));
    AddItem(ayuda, "MnuAyudaAcerca", QStringLiteral("&Acerca de ..."), &MDI::MnuAyudaAcerca_Click);

    // The desktop's keys for the child windows: Ctrl+F4 closes the active one the way its
    // close box does (the screen is asked first and may refuse), Ctrl+Tab and Ctrl+Shift+Tab
    // go to the next and the previous one.
    const auto tecla = [this](QKeySequence keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [action] { RunHandler(action); });
    };
    tecla(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
        if (QMdiSubWindow* sub = area_->activeSubWindow())
            sub->close();
    });
    tecla(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { area_->activateNextSubWindow(); });
    for (const QKeyCombination back :
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab})
        tecla(QKeySequence(back), [this] { area_->activatePreviousSubWindow(); });
}

QMenu* MDI::AddMenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(Latin(name));
    menu->menuAction()->setObjectName(Latin(name));
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else
        static_cast<QMenu*>(parent)->addMenu(menu);
    return menu;
}

QAction* MDI::AddItem(QMenu* menu, const char* name, const QString& caption, void (MDI::*handler)(),
                      const char* screen) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(Latin(name));
    if (handler)
        connect(item, &QAction::triggered, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    // A screen that is not built yet cannot be chosen.
    if (screen)
        item->setEnabled(static_cast<bool>(finder_(Latin(screen))));
    return item;
}

void MDI::AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(Latin(name));
}

QAction* MDI::Item(const QString& name) const {
    const QList<QAction*> found = menuBar()->findChildren<QAction*>(name);
    return found.isEmpty() ? nullptr : found.first();
}

Form* MDI::Screen(const QString& className) const {
    const auto it = screens_.find(className);
    if (it == screens_.end() || !it->second || !it->second->IsLoaded())
        return nullptr;
    return it->second;
}

// ---- screens

void MDI::OpenScreen(const QString& className, ScreenWindow window, int widthTwips,
                     int heightTwips) {
    if (Form* open = Screen(className)) {
        if (QMdiSubWindow* sub = WindowOf(open)) {
            area_->setActiveSubWindow(sub);
            sub->raise();
        }
        return;
    }
    const ScreenFactory factory = finder_(className);
    if (!factory)
        return;
    Form* form = factory();
    // Assistive technology and the tests find each screen by its class name.
    if (form->objectName().isEmpty())
        form->setObjectName(className);
    form->Load();
    if (!form->IsLoaded()) {
        // It closed itself while loading (nothing to show): the opening ends here.
        delete form;
        return;
    }
    screens_[className] = form;

    QSize inner = form->DesignSize();
    if (!inner.isValid())
        inner = QSize(widthTwips, heightTwips);
    inner = QSize(TwipsToPx(inner.width()), TwipsToPx(inner.height()));

    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // A fixed window has no maximise or minimise button, and its system menu offers no size
    // (the fixed-size hint tells the child window so).
    if (window == ScreenWindow::Fixed)
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint);
    LimitSystemMenu(sub);
    sub->setWidget(form);
    area_->addSubWindow(sub);
    if (window == ScreenWindow::Maximised) {
        sub->showMaximized();
    } else {
        sub->show();
        const QMargins frame = sub->contentsMargins(); // title bar and borders
        const QSize outer =
            inner + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (window == ScreenWindow::Fixed)
            sub->setFixedSize(outer);
        else
            sub->resize(outer);
    }
    area_->setActiveSubWindow(sub);
    FocusFirst(form);
}

void MDI::mnuArchivoItemClientesMantenimiento_Click() {
    OpenScreen(Latin(kFclientes.screen), kFclientes.window);
}
void MDI::mnuArchivoItemClientesFichas_Click() {
    OpenScreen(Latin(kFormFichasClientes.screen), kFormFichasClientes.window);
}
void MDI::mnuArchivoItemClientesListado_Click() {
    OpenScreen(Latin(kFaclistado.screen), kFaclistado.window);
}
void MDI::mnuArchivoItemProveedoresMantenimiento_Click() {
    OpenScreen(Latin(kFproveedores.screen), kFproveedores.window);
}
void MDI::mnuArchivoItemProveedoresFichas_Click() {
    OpenScreen(Latin(kFormFichasProveedores.screen), kFormFichasProveedores.window);
}
void MDI::mnuArchivoItemProveedoresListado_Click() {
    OpenScreen(Latin(kFaplistado.screen), kFaplistado.window);
}
void MDI::mnuArchivoItemMantenimientoEstructura_Click() {
    OpenScreen(Latin(kEstructura.screen), kEstructura.window, kEstructura.width,
               kEstructura.height);
}
void MDI::mnuArchivoItemMantenimientoArticulos_Click() {
    OpenScreen(Latin(kFarticulos.screen), kFarticulos.window);
}
void MDI::mnuArchivoItemMantenimientoformapago_Click() {
    OpenScreen(Latin(kFformapago.screen), kFformapago.window, kFformapago.width,
               kFformapago.height);
}
void MDI::mnuArchivoItemMantenimientoIva_Click() {
    OpenScreen(Latin(kTipoIva.screen), kTipoIva.window, kTipoIva.width, kTipoIva.height);
}
void MDI::MnuArchivoItemMantenimientoBancos_Click() {
    OpenScreen(Latin(kBancos.screen), kBancos.window, kBancos.width, kBancos.height);
}
void MDI::MnuArchivoItemMantenimientosucursales_Click() {
    OpenScreen(Latin(kSucursales.screen), kSucursales.window, kSucursales.width,
               kSucursales.height);
}
void MDI::MnuArchivoItemMantenimientotiendas_Click() {
    OpenScreen(Latin(kFtienda.screen), kFtienda.window, kFtienda.width, kFtienda.height);
}
void MDI::MnuArchivoItemMantenimientoalmacenes_Click() {
    OpenScreen(Latin(kFalmacenes.screen), kFalmacenes.window, kFalmacenes.width,
               kFalmacenes.height);
}
void MDI::MnuArchivoItemMantenimientooperadores_Click() {
    OpenScreen(Latin(kFoperador.screen), kFoperador.window, kFoperador.width, kFoperador.height);
}
void MDI::MnuTpvVenta_Click() {
    OpenScreen(Latin(kFTpv.screen), kFTpv.window);
}
void MDI::MnuventasItemalbarandirecto_Click() {
    OpenScreen(Latin(kFormAlbaranVenta.screen), kFormAlbaranVenta.window);
}
void MDI::MnuventasItemcontrolalbaran_Click() {
    OpenScreen(Latin(kFormControlAlbaran.screen), kFormControlAlbaran.window);
}
void MDI::MnuventasItemfacturadirecta_Click() {
    OpenScreen(Latin(kFormFacturaVenta.screen), kFormFacturaVenta.window);
}
void MDI::MnuUtilidadesCompactar_Click() {
    OpenScreen(Latin(kFcompactar.screen), kFcompactar.window, kFcompactar.width,
               kFcompactar.height);
}

// ---- ending

void MDI::mnuSalir_Click() {
    // Ends at once: no screen is asked or closed first.
    ending_ = true;
    EndProgram();
}

void MDI::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    std::vector<QPointer<Form>> open;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()); form && form->IsLoaded())
            open.emplace_back(form);
    for (const auto& form : open)
        if (form && !form->QueryUnload(vbFormMDIForm)) {
            event->ignore();
            return;
        }
    for (const auto& form : open)
        if (form)
            form->UnloadAgreed();
    event->accept();
}

// ---- window arrangement

int MDI::IconStripHeight() const {
    int height = 0;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible() && sub->isMinimized())
            height = std::max(height, sub->height());
    return height;
}

void MDI::TileSubWindows(bool aboveEachOther) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    if (windows.empty())
        return;
    const QRect room = area_->viewport()->rect().adjusted(0, 0, 0, -IconStripHeight());
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        QRect place;
        if (aboveEachOther) {
            const int top = room.top() + room.height() * i / n;
            const int bottom = room.top() + room.height() * (i + 1) / n;
            place = QRect(room.left(), top, room.width(), bottom - top);
        } else {
            const int left = room.left() + room.width() * i / n;
            const int right = room.left() + room.width() * (i + 1) / n;
            place = QRect(left, room.top(), right - left, room.height());
        }
        sub->setGeometry(place); // a fixed-size window only moves
    }
}

void MDI::MnuVentanaHorizontal_Click() {
    TileSubWindows(true);
}

void MDI::MnuVentanaVertical_Click() {
    TileSubWindows(false);
}

void MDI::MnuVentanaCascada_Click() {
    area_->cascadeSubWindows();
}

void MDI::MnuVentanaOrganizar_Click() {
    // The icons of minimised windows in rows along the bottom, from the left.
    const QRect room = area_->viewport()->rect();
    int x = room.left();
    int bottom = room.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (!sub->isVisible() || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > room.left() && x + size.width() > room.right() + 1) {
            x = room.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

// ---- About, calculator

void MDI::MnuAyudaAcerca_Click() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Acerca de Corvalent"));
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.setText(QStringLiteral("Corvalent"));
    box.setInformativeText(QStringLiteral("Gestión comercial de la tienda"));
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    EventLoopTurn turn;
    box.exec();
}

void MDI::MnuUtilidadesCalculadora_Click() {
    if (!calculator_.Choose())
        MsgBox(QStringLiteral("No hay ninguna calculadora instalada en este equipo."),
               vbExclamation, QStringLiteral("Aviso"));
}

// ---- size

QSize RestoredSize(QSize twips) {
    QSize size = twips;
    if (size.width() > 2400 && size.width() < 12180)
        size.setWidth(12280);
    if (size.height() > 405 && size.height() < 8250)
        size.setHeight(8550);
    return size;
}

void MDI::MDIForm_Resize() {
    // Minimised and maximised windows keep their size: only a restored one is kept large.
    if (resizing_ ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize outer = frameGeometry().size();
    const QSize twips(PxToTwips(outer.width()), PxToTwips(outer.height()));
    const QSize wanted = RestoredSize(twips);
    if (wanted == twips)
        return;
    const QSize frame = outer - size();
    resizing_ = true;
    resize(QSize(TwipsToPx(wanted.width()), TwipsToPx(wanted.height())) - frame);
    resizing_ = false;
}

void MDI::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

// ---- icon

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0.5, 0.5, side - 1.0, side - 1.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0x8b));
        painter.drawRoundedRect(square, side * 0.18, side * 0.18);
        // A white "C" as an open ring, with a small bar of a till's receipt across it.
        QPen pen(Qt::white, side * 0.14, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF ring = square.adjusted(side * 0.24, side * 0.24, -side * 0.24, -side * 0.24);
        painter.drawArc(ring, 45 * 16, 270 * 16);
        painter.setPen(QPen(QColor(0xf2, 0xb1, 0x34), side * 0.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(side * 0.5, side * 0.5), QPointF(side * 0.78, side * 0.5));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// ---- exclusive work

OnlyThisScreen::OnlyThisScreen(QWidget* screen) {
    MDI* main = nullptr;
    for (QWidget* w = screen; w && !main; w = w->parentWidget())
        main = qobject_cast<MDI*>(w);
    if (!main)
        return;
    QMdiSubWindow* own = WindowOf(screen);
    const auto block = [this](QWidget* w) {
        if (w->isEnabled()) {
            w->setEnabled(false);
            disabled_.emplace_back(w);
        }
    };
    block(main->menuBar());
    for (QMdiSubWindow* sub : main->Area()->subWindowList())
        if (sub != own)
            block(sub);
}

OnlyThisScreen::~OnlyThisScreen() {
    for (const auto& w : disabled_)
        if (w)
            w->setEnabled(true);
}
