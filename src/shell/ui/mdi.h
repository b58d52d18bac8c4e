// The main window: a multiple-document parent with the menu bar that opens every screen, one
// program-wide instance per screen class.
#pragma once

#include "shell/ui/calculator.h"
#include "shell/ui/screens.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class Form;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// Finds the factory of a screen class (the program's registry; tests give their own).
using ScreenFinder = std::function<ScreenFactory(const QString& className)>;

class MDI : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI(ScreenFinder finder = FindScreen, QWidget* parent = nullptr);

    QMdiArea* Area() const { return area_; }
    // The menu item (or menu) with that control name, or null.
    QAction* Item(const QString& name) const;
    // The open instance of a screen class, or null when it is not loaded.
    Form* Screen(const QString& className) const;
    Calculator& Calculadora() { return calculator_; }

    // Opens a screen: the first time, or after it was closed, creates and loads it (Form_Load
    // runs) and shows it as a child window; while it is open, brings it to the front. A screen
    // that closes itself while loading is not shown. Sizes in twips, for the windows that are
    // not maximised when the screen sets no design size of its own.
    void OpenScreen(const QString& className, ScreenWindow window, int widthTwips = 0,
                    int heightTwips = 0);

    // The commands of the items that open no screen (an item of a screen opens it through
    // OpenScreen, as its row of the menu table says).
    void mnuSalir_Click();
    void MnuUtilidadesCalculadora_Click();
    void MnuVentanaHorizontal_Click();
    void MnuVentanaVertical_Click();
    void MnuVentanaCascada_Click();
    void MnuVentanaOrganizar_Click();
    void MnuAyudaAcerca_Click();
    // Keeps a restored main window from getting too small.
    void MDIForm_Resize();

    // Ends the program ("&Salir"); tests put their own.
    std::function<void()> EndProgram;

protected:
    // The close box: every open screen is asked first; one that refuses keeps the program
    // open, and then no screen closes.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMenu* AddMenu(QWidget* parent, const char* name, const QString& caption);
    QAction* AddItem(QMenu* menu, const MenuRow& row);
    void AddSeparator(QMenu* menu, const char* name);
    void TileSubWindows(bool aboveEachOther);
    // The open window after (step 1) or before (step -1) the active one, in the area's order.
    QMdiSubWindow* NextWindow(int step) const;
    // Room left at the bottom of the area for the icons of minimised windows.
    int IconStripHeight() const;

    ScreenFinder finder_;
    QMdiArea* area_;
    std::map<QString, QPointer<Form>> screens_;
    Calculator calculator_;
    bool ending_ = false;
    bool resizing_ = false;
};

// The restored-size rule of the main window on its outer size in twips: a width above 2400
// and below 12180 becomes 12280, a height above 405 and below 8250 becomes 8550. Smaller sizes
// are the minimised window and stay.
QSize RestoredSize(QSize twips);

// The program's icon (main window, About box).
QIcon ProgramIcon();

// While alive, only the given screen can be used: the main window's menus and every other open
// screen are disabled. For work that must not be disturbed (the shared connection closed).
class OnlyThisScreen {
public:
    explicit OnlyThisScreen(QWidget* screen);
    ~OnlyThisScreen();
    OnlyThisScreen(const OnlyThisScreen&) = delete;
    OnlyThisScreen& operator=(const OnlyThisScreen&) = delete;

private:
    std::vector<QPointer<QWidget>> disabled_;
};
