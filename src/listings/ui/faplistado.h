// The suppliers' account listing: the supplier cards, the party lists in code order.
#pragma once

#include "listings/ui/listado_form.h"

class Faplistado : public ListadoForm {
public:
    explicit Faplistado(QWidget* parent = nullptr);
};
