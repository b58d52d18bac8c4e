// The arrangement of a party's fields, shared by the screens that show a party: the party
// screens and the account cards. The search lists lie over their boxes; each caption names
// its field.
#pragma once

#include "common/ui/controls.h"

#include <QWidget>
#include <array>
#include <initializer_list>
#include <vector>

class QGridLayout;

// Controls laid one over another in the same place, the last on top: a search list over its
// box, a pick list over its label.
class Overlay : public QWidget {
public:
    explicit Overlay(std::initializer_list<QWidget*> layers);
    QSize sizeHint() const override { return Hint(&QWidget::sizeHint); }
    QSize minimumSizeHint() const override { return Hint(&QWidget::minimumSizeHint); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // As wide as the control underneath, or as a layer that asks for more (the VAT hint
    // over the rates); as high as the highest.
    QSize Hint(QSize (QWidget::*hint)() const) const;
    std::vector<QWidget*> layers_;
};

// A caption label in front of its field, which it names for the access key and screen readers.
Label* CaptionOf(const char* text, QWidget* field);

// A box wide enough for its longest text, up to a comfortable width; the long ones may grow.
void FitWidth(TextBox* box);

// "Datos Personales": the four keys (each list over its box) and the names at the left, the
// address at the right (columns 5 and 6).
struct PersonalFields {
    TextBox* nif;
    ComboBox* nifList;
    TextBox* codigo;
    ComboBox* codigoList;
    TextBox* nombrefiscal;
    ComboBox* fiscalList;
    TextBox* nombrecomercial;
    ComboBox* comercialList;
    TextBox* apellidos;
    TextBox* nombre;
    TextBox* domicilio;
    TextBox* poblacion;
    TextBox* provincia;
    TextBox* nacionalidad;
    TextBox* codigopostal;
};
void LayPersonal(QGridLayout* g, const PersonalFields& f);

// "Contactos": two rows of numbers, a line, the three contacts (name, telephone, e-mail).
struct ContactFields {
    TextBox* telefono1;
    TextBox* telefono2;
    TextBox* movil1;
    TextBox* movil2;
    TextBox* fax;
    TextBox* web;
    TextBox* email;
    CheckBox* mailing;
    std::array<TextBox*, 3> nombres;
    std::array<TextBox*, 3> telefonos;
    std::array<TextBox*, 3> emails;
    // The captions of the three contacts.
    std::array<const char*, 3> captions;
};
void LayContacts(QGridLayout* g, const ContactFields& f);
