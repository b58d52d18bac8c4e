/*
 * Lays out the party screens' fields on a grid. Overlay stacks several widgets in one cell. It
 * resizes them all to its own rectangle and raises them in list order, so the last layer lies on
 * top, and it builds its size hints from all the layers. CaptionOf makes the labels that name
 * their fields. FitWidth sizes a box from its maximum length. LayPersonal and LayContacts put
 * captions and fields into fixed grid columns.
 */
#include "parties/ui/party_layout.h"

#include <QGridLayout>
#include <algorithm>

Overlay::Overlay(std::initializer_list<QWidget*> layers) : layers_(layers) {
    for (QWidget* w : layers_)
        w->setParent(this);
    // The overlay takes the bottom layer's size policy, so the layout treats it like the box
    // underneath; layers_ must not be empty, since front() is read here and in Hint.
    setSizePolicy(layers_.front()->sizePolicy());
    setFocusPolicy(Qt::NoFocus);
}

void Overlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* w : layers_) {
        w->setGeometry(rect());
        // Raising each layer in list order leaves the last one on top after every resize.
        w->raise();
    }
}

QSize Overlay::Hint(QSize (QWidget::*hint)() const) const {
    // The height may grow to any layer's hint, but the width grows only to a layer's minimumWidth.
    // Example: a box hint of 100x20 and a list hint of 300x24 with minimumWidth 80 give 100x24.
    QSize size = (layers_.front()->*hint)().expandedTo(layers_.front()->minimumSize());
    for (QWidget* w : layers_) {
        size.setHeight(std::max(size.height(), (w->*hint)().height()));
        size.setWidth(std::max(size.width(), w->minimumWidth()));
    }
    return size;
}

Label* CaptionOf(const char* text, QWidget* field) {
    auto* label = new Label(QString::fromUtf8(text));
    label->setBuddy(field);
    return label;
}

void FitWidth(TextBox* box) {
    const int chars = box->maxLength();
    // Example: maxLength 8 gives eight 'W' widths plus two '0' widths, used as a fixed width.
    // maxLength 40 is capped at twelve 'W' widths and becomes only a minimum, so the box can
    // stretch.
    const int width = box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::min(chars, 12) +
                      box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2;
    if (chars <= 12)
        box->setFixedWidth(width);
    else
        box->setMinimumWidth(width);
}

void LayPersonal(QGridLayout* g, const PersonalFields& f) {
    g->addWidget(CaptionOf("NIF", f.nif), 0, 0);
    // Each key box shares its cell with its search list, the list as the top layer.
    g->addWidget(new Overlay({f.nif, f.nifList}), 0, 1);
    g->addWidget(CaptionOf("Código", f.codigo), 0, 2, Qt::AlignRight);
    g->addWidget(new Overlay({f.codigo, f.codigoList}), 0, 3);
    g->addWidget(CaptionOf("N. Fiscal", f.nombrefiscal), 1, 0);
    g->addWidget(new Overlay({f.nombrefiscal, f.fiscalList}), 1, 1, 1, 3);
    g->addWidget(CaptionOf("N. Comercial", f.nombrecomercial), 2, 0);
    g->addWidget(new Overlay({f.nombrecomercial, f.comercialList}), 2, 1, 1, 3);
    g->addWidget(CaptionOf("Apellidos", f.apellidos), 3, 0);
    g->addWidget(f.apellidos, 3, 1, 1, 3);
    g->addWidget(CaptionOf("Nombre", f.nombre), 4, 0);
    g->addWidget(f.nombre, 4, 1, 1, 3);
    const std::pair<const char*, TextBox*> right[] = {{"Domicilio", f.domicilio},
                                                      {"Población", f.poblacion},
                                                      {"Provincia", f.provincia},
                                                      {"Nacionalidad", f.nacionalidad},
                                                      {"Código Postal", f.codigopostal}};
    // The address rows fill columns 5 and 6 in rows 0 to 4, beside the key and name rows; column 4
    // stays empty as a 24-pixel gap.
    for (int row = 0; row < 5; ++row) {
        g->addWidget(CaptionOf(right[row].first, right[row].second), row, 5);
        g->addWidget(right[row].second, row, 6);
    }
    g->setColumnMinimumWidth(4, 24);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(6, 1);
}

void LayContacts(QGridLayout* g, const ContactFields& f) {
    const std::pair<const char*, QWidget*> top[2][4] = {
        {{"Teléfono 1", f.telefono1}, {"Móvil 1", f.movil1}, {"FAX", f.fax}, {"WEB", f.web}},
        {{"Teléfono 2", f.telefono2},
         {"Móvil 2", f.movil2},
         {"e-mail", f.email},
         {nullptr, f.mailing}}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            // A null caption gets no label: the mailing check box sits alone in its field column.
            if (top[row][col].first)
                g->addWidget(CaptionOf(top[row][col].first, top[row][col].second), row, col * 2);
            // Captions go in even columns 0 to 6 and fields in odd columns 1 to 7.
            g->addWidget(top[row][col].second, row, col * 2 + 1);
        }
    }
    // The separator spans all eight columns in row 2; the three contacts take rows 3 to 5.
    g->addWidget(MakeSeparator(), 2, 0, 1, 8);
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + i;
        g->addWidget(CaptionOf(f.captions[i], f.nombres[i]), row, 0);
        g->addWidget(f.nombres[i], row, 1, 1, 3);
        g->addWidget(CaptionOf("Teléfono", f.telefonos[i]), row, 4);
        g->addWidget(f.telefonos[i], row, 5);
        g->addWidget(CaptionOf("e-mail", f.emails[i]), row, 6);
        g->addWidget(f.emails[i], row, 7);
    }
    g->setColumnStretch(7, 1);
}
