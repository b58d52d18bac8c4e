/*
 * Gives today and now from the system clock, or from a moment fixed by Set.
 */
#include "common/clock.h"

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDate Today() {
    return Now().date();
}
QDateTime Now() {
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}
void Set(const QDateTime& moment) {
    g_fixed = moment;
}
} // namespace Clock
