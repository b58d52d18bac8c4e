// The warehouses.
#pragma once

#include "reference/ui/code_name_form.h"

class Falmacenes : public CodeNameForm {
public:
    explicit Falmacenes(QWidget* parent = nullptr);

    // The shared screen's third box, labelled Dirección here; it is the same pointer as third_.
    TextBox* const Textdireccion;
};
