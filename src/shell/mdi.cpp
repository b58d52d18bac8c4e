/*
 * Builds the main window, with an empty multiple-document area as its centre.
 */
#include "shell/mdi.h"

#include <QMdiArea>

MDI::MDI(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Principal"));
    setCentralWidget(area_);
}
