// The entries of an account card generated from the due dates of a payment method: a new
// entry is split into one entry per due date, the whole amount charged on the first and an
// instalment expected on each, the amount's share of that due date (CuotaVencimiento), as the
// receipts of an invoice share its total.
//
// The dates follow the due-date schedule's walk (documents/due_dates.h) with two rules of the
// cards' own:
//  - the next step starts from the date the step reached, before its weekend move: a due date
//    moved from a Saturday to Monday does not push the following ones on;
//  - a step of at least 30 days that overshoots into March is taken back one month: when the
//    walk has changed month more times than the step has whole 30-day months, the date goes
//    back to the same day of February (its last day when shorter). Month changes made by the
//    weekend move do not count.
#pragma once

#include "common/money.h"
#include "documents/due_dates.h"

#include <QDate>
#include <vector>

// One generated entry: its due date, the main amount it charges (customer debe, supplier
// haber) and the instalment it expects (the other amount).
struct PlazoFicha {
    QDate fecha;
    Money principal;
    Money cuota;
};

struct GeneracionFicha {
    // One per due date, in order; none when the method has no due dates.
    std::vector<PlazoFicha> plazos;
    // Where the walk ended: the last due date as its step reached it, before its weekend move
    // (the card's last movement). The start date when nothing moved.
    QDate final;
};

// The entries of an amount dated `inicio`. `diaCobro` is the party's first payment day (0: the
// day of `inicio`; kept within 0 to 31). The count is kept within 0 to 12; a step of 0 days
// or less keeps the date of the entry before (no weekend move then). The instalments add up to
// the amount rounded to the cent: its cents divided evenly, the cents left over on the last.
GeneracionFicha GenerarPlazos(const FormaPago& forma, const QDate& inicio, double diaCobro,
                              Money importe);
