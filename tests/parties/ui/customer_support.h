// The customer screen as the tests open it and customers stored as another program would
// store them. The reference rows and the typing helpers are the suppliers' ones.
#pragma once

#include "parties/ui/fclientes.h"
#include "supplier_support.h"

inline void AddCustomer(const std::map<QString, QVariant>& set) {
    AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"), set);
}

// Opens the screen as the main window does, active so that focus events happen.
inline Fclientes* OpenCustomers() {
    return OpenScreen<Fclientes>();
}
