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

// What a user sees of every named control: enabled, shown and its text.
inline QMap<QString, QString> Snapshot(EditModeForm* form) {
    QMap<QString, QString> out;
    out[QStringLiteral("modo")] = Letra(form->modo);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!dynamic_cast<Control*>(w) || w->objectName().isEmpty())
            continue;
        QString state = QStringLiteral("%1 %2").arg(w->isEnabled() ? "on" : "off",
                                                    w->isHidden() ? "hidden" : "shown");
        if (auto* box = qobject_cast<QLineEdit*>(w))
            state += QStringLiteral(" [%1]").arg(box->text());
        out[w->objectName()] = state;
    }
    return out;
}

inline void PrintTo(const QMap<QString, QString>& map, std::ostream* os) {
    for (auto it = map.begin(); it != map.end(); ++it)
        *os << "\n  " << it.key().toStdString() << ": " << it.value().toStdString();
}

// Loads and shows a screen as the main window would, active so that focus events happen.
inline EditModeForm* Open(const EditModeScreen& screen) {
    EditModeForm* form = screen.make();
    form->Load();
    ShowActive(form);
    return form;
}
