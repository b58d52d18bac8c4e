// The customers' account listing: the customer cards, the party lists in NIF order.
#pragma once

#include "listings/ui/listado_form.h"

class Faclistado : public ListadoForm {
public:
    explicit Faclistado(QWidget* parent = nullptr);
};
