// The operators: the staff who issue tickets and documents.
#pragma once

#include "reference/ui/code_name_form.h"

class Foperador : public CodeNameForm {
public:
    explicit Foperador(QWidget* parent = nullptr);

    TextBox* const Textobservaciones;
};
