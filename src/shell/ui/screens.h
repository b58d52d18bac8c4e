// The screens the main window can open, by class name. A screen not listed is not built yet
// and its menu item stays disabled.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Form;

using ScreenFactory = std::function<Form*()>;

// The factory of the named screen class (TipoIva, Ftienda ...), or an empty one.
ScreenFactory FindScreen(const QString& className);
// Every screen class built, in name order.
QStringList ScreenNames();
