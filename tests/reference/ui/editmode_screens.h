// The four edit-mode screens of the reference tables, as the tests of the frame build and
// inspect them.
#pragma once

#include "common/ui/controls.h"
#include "common/ui/edit_mode_form.h"
#include "reference/ui/falmacenes.h"
#include "reference/ui/fformapago.h"
#include "reference/ui/foperador.h"
#include "reference/ui/ftienda.h"
#include "support/ui/screen_helpers.h"

#include <QMap>
#include <QTest>
#include <functional>

struct EditModeScreen {
    const char* name;
    std::function<EditModeForm*()> make;
    QString table;
    QString codeColumn;
    QString thirdBox; // control name of the third box (none for payment methods)
};

inline void PrintTo(const EditModeScreen& screen, std::ostream* os) {
    *os << screen.name;
}

inline const std::vector<EditModeScreen>& EditModeScreens() {
    static const std::vector<EditModeScreen> screens = {
        {"Ftienda", [] { return new Ftienda; }, "tienda", "codigo_tienda", "Textdireccion"},
        {"Falmacenes", [] { return new Falmacenes; }, "almacen", "codigo_almacen", "Textdireccion"},
        {"Foperador", [] { return new Foperador; }, "operador", "codigo_operador",
         "Textobservaciones"},
        {"Fformapago", [] { return new Fformapago; }, "formapago", "codigo_formapago", ""},
    };
    return screens;
}

// A control of the screen by its name.
template <class T = TextBox> T* Ctl(QWidget* form, const QString& name) {
    T* control = form->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Loads and shows a screen as the main window would, active so that focus events happen.
inline EditModeForm* Open(const EditModeScreen& screen) {
    EditModeForm* form = screen.make();
    form->Load();
    ShowActive(form);
    return form;
}
