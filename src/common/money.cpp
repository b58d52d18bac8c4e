#include "common/money.h"

#include "common/values.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

__extension__ typedef __int128 Wide;

constexpr int kScale = 18;

constexpr Wide Pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// 10^36: the largest magnitude held (10^18 with 18 decimals), so that two held values can be
// added, and a remainder of a division by one multiplied by ten, without overflow.
constexpr Wide kLimit = Pow10(36);

Wide Clamp(Wide v) {
    if (v > kLimit)
        return kLimit;
    if (v < -kLimit)
        return -kLimit;
    return v;
}

Wide Abs(Wide v) {
    return v < 0 ? -v : v;
}

// x / d rounded half away from zero; d > 0.
Wide RoundDiv(Wide x, Wide d) {
    Wide q = x / d;
    const Wide r = Abs(x % d);
    // r >= d - r rather than 2r >= d: 2r could overflow for a divisor near the top.
    if (r >= d - r)
        q += x < 0 ? -1 : 1;
    return q;
}

int Digits(Wide m) {
    int n = 0;
    for (m = Abs(m); m != 0; m /= 10)
        ++n;
    return n;
}

// m x 10^k with m holding no trailing zero.
void Split(Wide v, Wide& m, int& k) {
    m = v;
    k = 0;
    if (m == 0)
        return;
    while (m % 10 == 0) {
        m /= 10;
        ++k;
    }
}

// Scaled value times 10^e, rounded half away from zero when e is negative, held at the bound.
Wide Shift(Wide m, int e) {
    if (e >= 0) {
        for (int i = 0; i < e; ++i) {
            if (Abs(m) > kLimit / 10)
                return m < 0 ? -kLimit : kLimit;
            m *= 10;
        }
        return m;
    }
    if (-e > 38)
        return 0;
    return RoundDiv(m, Pow10(-e));
}

// The text of a plain decimal number (as NumStr writes it) scaled by 10^18, exactly.
Wide ParsePlain(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Wide whole = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        whole = whole * 10 + text[i].digitValue();
        if (whole > Pow10(kScale))
            return negative ? -kLimit : kLimit;
    }
    Wide fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && text[i].isDigit(); ++i) {
            if (decimals < kScale) {
                fraction = fraction * 10 + text[i].digitValue();
                ++decimals;
            } else if (decimals == kScale) {
                roundUp = text[i].digitValue() >= 5;
                ++decimals;
            }
        }
    }
    Wide v = whole * Pow10(kScale) + fraction * Pow10(kScale - std::min(decimals, kScale));
    if (roundUp)
        ++v;
    return Clamp(negative ? -v : v);
}

} // namespace

// ---- Money

Money Money::FromDouble(double value) {
    return Exact::FromDouble(value).Rounded(3);
}

Money Money::FromText(const QString& text) {
    return Exact::FromText(text).Rounded(3);
}

Money Money::Rounded(int decimals) const {
    return Exact(*this).Rounded(decimals);
}

namespace {
// The thousandths as a number with 0 to 3 decimals, rounded half away from zero; the same text
// the picture formatting gives, written straight from the digits (long listings format every
// amount).
QString Digits(qint64 thousandths, int decimals, bool trimZeros) {
    static constexpr quint64 kUnit[] = {1000, 100, 10, 1};
    const quint64 unit = kUnit[decimals];
    // Unsigned, so that the ends of the range neither overflow nor change sign.
    const quint64 magnitude =
        thousandths < 0 ? 0 - static_cast<quint64>(thousandths) : static_cast<quint64>(thousandths);
    const quint64 rounded = (magnitude + unit / 2) / unit; // in units of the last decimal
    const quint64 scale = 1000 / unit;
    quint64 whole = rounded / scale;
    quint64 fraction = rounded % scale;
    int places = decimals;
    while (trimZeros && places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%s%llu", thousandths < 0 && rounded != 0 ? "-" : "",
                          static_cast<unsigned long long>(whole));
    if (places > 0)
        std::snprintf(buf + n, sizeof buf - n, ".%0*llu", places,
                      static_cast<unsigned long long>(fraction));
    return QString::fromLatin1(buf);
}
} // namespace

QString Money::Format(const QString& picture) const {
    if (picture == u"0.00")
        return Digits(t_, 2, false);
    if (picture == u"0.000")
        return Digits(t_, 3, false);
    // A number of thousandths has at most 15 significant digits below 10^12, which the
    // picture formatting reads back exactly.
    return ::Format(ToDouble(), picture);
}

QString Money::Str() const {
    return Digits(t_, 3, true);
}

// ---- Exact

Exact Exact::Of(Wide scaled) {
    Exact e;
    e.v_ = Clamp(scaled);
    return e;
}

Exact::Exact(Money m) : v_(static_cast<Wide>(m.Thousandths()) * Pow10(kScale - 3)) {}

Exact Exact::FromInt(qint64 value) {
    return Of(static_cast<Wide>(value) * Pow10(kScale));
}

Exact Exact::FromDouble(double value) {
    // The 15-significant-digit form the whole program reads numbers in.
    return Of(ParsePlain(NumStr(value)));
}

Exact Exact::FromText(const QString& text) {
    return FromDouble(Val(text));
}

Money Exact::Rounded(int decimals) const {
    decimals = std::clamp(decimals, 0, 3);
    Wide units = RoundDiv(v_, Pow10(kScale - decimals)) * Pow10(3 - decimals);
    constexpr Wide kMax = std::numeric_limits<qint64>::max();
    if (units > kMax)
        units = kMax;
    if (units < -kMax)
        units = -kMax;
    return Money::FromThousandths(static_cast<qint64>(units));
}

double Exact::ToDouble() const {
    // Through the exact text, so that the double is the one nearest to the decimal value.
    const Wide whole = Abs(v_) / Pow10(kScale);
    Wide fraction = Abs(v_) % Pow10(kScale);
    QString text = v_ < 0 ? QStringLiteral("-") : QString();
    QString digits;
    for (Wide w = whole; w != 0; w /= 10)
        digits.prepend(QChar(u'0' + static_cast<int>(w % 10)));
    text += digits.isEmpty() ? QStringLiteral("0") : digits;
    QString decimals;
    for (int i = 0; i < kScale; ++i, fraction /= 10)
        decimals.prepend(QChar(u'0' + static_cast<int>(fraction % 10)));
    text += u'.' + decimals;
    return text.toDouble();
}

Exact Exact::operator-() const {
    return Of(-v_);
}

Exact Exact::operator+(const Exact& o) const {
    return Of(v_ + o.v_);
}

Exact Exact::operator-(const Exact& o) const {
    return Of(v_ - o.v_);
}

Exact Exact::operator*(const Exact& o) const {
    // (m1 10^k1)(m2 10^k2) / 10^18, on the significant digits only, so that 21 x 27 never
    // overflows for all its eighteen zeros.
    Wide m1, m2;
    int k1, k2;
    Split(v_, m1, k1);
    Split(o.v_, m2, k2);
    if (m1 == 0 || m2 == 0)
        return Exact();
    // Keep the product under 10^37: a value of more than 37 significant digits in all only
    // arises from sums of long fractions, whose last digits no amount ever shows.
    while (Digits(m1) + Digits(m2) > 37) {
        if (Digits(m1) >= Digits(m2)) {
            m1 = RoundDiv(m1, 10);
            ++k1;
        } else {
            m2 = RoundDiv(m2, 10);
            ++k2;
        }
    }
    return Of(Shift(m1 * m2, k1 + k2 - kScale));
}

Exact Exact::operator/(const Exact& o) const {
    if (o.v_ == 0)
        return Exact();
    // Long division to 18 decimals: the remainder stays below the divisor (at most 10^36), so
    // ten times it never overflows.
    const Wide a = Abs(v_);
    const Wide b = Abs(o.v_);
    Wide q = a / b;
    Wide r = a % b;
    for (int i = 0; i < kScale; ++i) {
        if (q > kLimit)
            break;
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    if (q <= kLimit && r >= b - r)
        ++q;
    const bool negative = (v_ < 0) != (o.v_ < 0);
    return Of(negative ? -q : q);
}

Exact Exact::Percent(const Exact& rate) const {
    return *this * rate / FromInt(100);
}
