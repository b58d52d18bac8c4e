// Today and now come from here, so that tests can fix them.
#pragma once

#include <QDateTime>

namespace Clock {
QDate Today();
QDateTime Now();
// Fixes the clock at the given moment (tests); an invalid moment returns to the system clock.
void Set(const QDateTime& moment);
} // namespace Clock
