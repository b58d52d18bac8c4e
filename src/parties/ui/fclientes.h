// The customers: created, consulted, changed and deleted on the party screen, with their
// commercial conditions (tariff, discounts, VAT type, invoicing flag and limit, shop, sales
// agent).
#pragma once

#include "parties/ui/party_form.h"

class Fclientes : public PartyForm {
public:
    explicit Fclientes(QWidget* parent = nullptr);

    // Empties the record shown but for the VAT rate, which the next look-up replaces.
    void Borrar() override;
    // The NIF is the customer's identity: while a customer is being changed its box, hidden
    // under the NIF list, takes neither the focus nor typing.
    void Commandmodificar_Click() override;

protected:
    void LeaveMode() override;
};
