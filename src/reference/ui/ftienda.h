// The shops of the business; the shop with code 1 is the central one.
#pragma once

#include "reference/ui/code_name_form.h"

class Ftienda : public CodeNameForm {
public:
    explicit Ftienda(QWidget* parent = nullptr);

    TextBox* const Textdireccion;
};
