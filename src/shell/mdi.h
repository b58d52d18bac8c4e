// The main window: a multiple-document parent with the menu bar that opens every screen.
#pragma once

#include <QMainWindow>

class QMdiArea;

class MDI : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI(QWidget* parent = nullptr);
    QMdiArea* Area() const { return area_; }

private:
    QMdiArea* area_;
};
