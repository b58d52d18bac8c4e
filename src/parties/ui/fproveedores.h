// The suppliers: created, consulted, changed and deleted on the party screen. The screen also
// shows the commercial conditions customers have, which suppliers do not store.
#pragma once

#include "parties/ui/party_form.h"

class Fproveedores : public PartyForm {
public:
    explicit Fproveedores(QWidget* parent = nullptr);
};
