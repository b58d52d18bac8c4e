// The customers' account cards: the main amount is debe, the collected total the haber of the
// entries marked collected.
#pragma once

#include "account_cards/ui/ficha_form.h"

class FormFichasClientes : public FichaForm {
public:
    explicit FormFichasClientes(QWidget* parent = nullptr);
};
