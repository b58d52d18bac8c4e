// The suppliers' account cards: the main amount is haber, the paid total the debe of the
// entries marked paid. A failed save is logged in errores.txt.
#pragma once

#include "account_cards/ui/ficha_form.h"

class FormFichasProveedores : public FichaForm {
public:
    explicit FormFichasProveedores(QWidget* parent = nullptr);
};
