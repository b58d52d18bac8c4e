// A payment method's due-date terms as the tests write them: the day offsets, and the number of
// due dates (by default one per offset).
#pragma once

#include "documents/due_dates.h"

#include <initializer_list>

inline FormaPago Forma(std::initializer_list<int> dias, int vencimientos = -1) {
    FormaPago f;
    int i = 0;
    for (int d : dias)
        f.dias[i++] = d;
    f.vencimientos = vencimientos < 0 ? i : vencimientos;
    return f;
}
