#include "common/values.h"

#include <QChar>
#include <QList>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A decimal number held as its digits: value = 0.d1d2d3... x 10^point, so `point` is the count
// of digits before the decimal point (negative or past the last digit when zeros fill in).
// `digits` has no leading or trailing zeros; empty means zero. The text conversions below use
// <charconv>, which ignores the C locale: the program sets the user's locale at start-up, and a
// Spanish one would otherwise turn every "." into ",".
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// The value reduced to 15 significant digits, the precision a double always holds, so binary
// noise such as 13.310000000000002 is gone before anything else looks at the digits. A value
// that is not finite counts as zero.
Decimal ToDecimal(double value) {
    Decimal d;
    if (!std::isfinite(value) || value == 0.0) {
        return d;
    }
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    // "d.dddddddddddddde+XX"
    const auto e = text.find('e');
    d.negative = value < 0;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    StripTrailingZeros(d);
    return d;
}

// Rounds half away from zero to `decimals` places, on the decimal digits.
Decimal RoundDecimal(Decimal d, int decimals) {
    const long kept = static_cast<long>(d.point) + decimals;
    if (d.IsZero() || kept >= static_cast<long>(d.digits.size())) {
        return d;
    }
    if (kept < 0) {
        return Decimal{};
    }
    const bool up = d.digits[kept] >= '5';
    d.digits.resize(kept);
    if (up) {
        // Add one unit in the last kept place; a carry out of the first digit (9.99 -> 10.0, or
        // nothing kept at all) becomes a leading 1 one place higher.
        long i = kept - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    StripTrailingZeros(d);
    return d;
}

double ToDouble(const Decimal& d) {
    if (d.IsZero()) {
        return 0.0;
    }
    const std::string text =
        d.digits + "e" + std::to_string(d.point - static_cast<int>(d.digits.size()));
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

// The digits before the decimal point (empty for a value below 1).
std::string IntegerPart(const Decimal& d) {
    if (d.point <= 0) {
        return {};
    }
    const auto size = static_cast<int>(d.digits.size());
    if (d.point >= size) {
        return d.digits + std::string(d.point - size, '0');
    }
    return d.digits.substr(0, d.point);
}

// The digits after the decimal point, without trailing zeros (empty for a whole number).
std::string FractionPart(const Decimal& d) {
    const auto size = static_cast<int>(d.digits.size());
    if (d.point >= size) {
        return {};
    }
    if (d.point <= 0) {
        return std::string(-d.point, '0') + d.digits;
    }
    return d.digits.substr(d.point);
}

std::string PadLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

std::string PadRight(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) {
        text.append(width - text.size(), '0');
    }
    return text;
}

QString Signed(const Decimal& d, const std::string& body) {
    return QString::fromLatin1((d.negative ? "-" : "") + body);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString NumStr(double value) {
    const Decimal d = ToDecimal(value);
    const std::string whole = IntegerPart(d);
    const std::string fraction = FractionPart(d);
    return Signed(d, (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction));
}

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i])) {
        ++i;
    }
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') {
            number += '-';
        }
        ++i;
    }
    bool anyDigit = false;
    while (i < n && IsAsciiDigit(text[i])) {
        number += text[i].toLatin1();
        anyDigit = true;
        ++i;
    }
    if (i + 1 < n && text[i] == u'.' && IsAsciiDigit(text[i + 1])) {
        number += '.';
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            number += text[i].toLatin1();
            ++i;
        }
        anyDigit = true;
    }
    if (!anyDigit) {
        return 0.0;
    }
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value == 0.0 ? 0.0 : value; // never -0
}

bool IsNumeric(const QString& text) {
    // Scanned by hand: it runs for every number of a received package. Blanks are spaces and
    // tabs; one line end may close the text, as it always could.
    const QChar* p = text.constData();
    const QChar* fin = p + text.size();
    if (p != fin && fin[-1] == u'\n')
        --fin;
    const auto blancos = [&] {
        while (p != fin && (*p == u' ' || *p == u'\t'))
            ++p;
    };
    const auto cifras = [&] {
        const QChar* desde = p;
        while (p != fin && *p >= u'0' && *p <= u'9')
            ++p;
        return p != desde;
    };
    blancos();
    if (p != fin && (*p == u'-' || *p == u'+'))
        ++p;
    bool hay = cifras();
    if (p != fin && *p == u'.') {
        ++p;
        hay = cifras() || hay;
    }
    blancos();
    return hay && p == fin;
}

double Redondear(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    return ToDouble(RoundDecimal(ToDecimal(value), decimals));
}

QString Format(double value, const QString& picture) {
    // Pictures of zeros: the count before the point is the least number of whole digits, the
    // count after it the exact number of decimals.
    static const QRegularExpression zeros(QStringLiteral(R"(^(0+)(?:\.(0+))?$)"));
    const Decimal d = ToDecimal(value);

    if (const auto m = zeros.match(picture); m.hasMatch()) {
        const auto wholeDigits = static_cast<int>(m.capturedLength(1));
        const auto decimals = static_cast<int>(m.capturedLength(2));
        const Decimal r = RoundDecimal(d, decimals);
        std::string body = PadLeft(IntegerPart(r), wholeDigits);
        if (decimals > 0) {
            body += "." + PadRight(FractionPart(r), decimals);
        }
        return Signed(r, body);
    }
    if (picture == u"#") {
        const Decimal r = RoundDecimal(d, 0);
        return Signed(r, IntegerPart(r));
    }
    if (picture == u"#.###") {
        const Decimal r = RoundDecimal(d, 3);
        return Signed(r, IntegerPart(r) + "." + FractionPart(r));
    }
    return NumStr(value);
}

QString FormatText(const QString& text, const QString& picture) {
    if (picture == u"!@@") {
        return text.leftJustified(2, u' ');
    }
    if (text.isEmpty() || !IsNumeric(text)) {
        return text;
    }
    return Format(Val(text), picture);
}

std::optional<QDate> ParseFecha(const QString& text) {
    static const QRegularExpression separated(
        QStringLiteral(R"(^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{1,2}|[0-9]{4})$)"));
    static const QRegularExpression digitsOnly(
        QStringLiteral(R"(^([0-9]{2})([0-9]{2})([0-9]{2}|[0-9]{4})$)"));

    const QString trimmed = text.trimmed();
    auto m = separated.match(trimmed);
    if (!m.hasMatch()) {
        m = digitsOnly.match(trimmed);
        if (!m.hasMatch()) {
            return std::nullopt;
        }
    }
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) <= 2) {
        year += year < 30 ? 2000 : 1900;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1) {
        return std::nullopt;
    }
    return date;
}

QString FormatFecha(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

QString FormatHora(const QTime& time) {
    if (!time.isValid()) {
        return {};
    }
    return QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

QString Cantidad(qint64 n, const QString& singular, const QString& plural) {
    return QString::number(n) + u' ' + (n == 1 || n == -1 ? singular : plural);
}

QString UCase(const QString& text) {
    // Letter by letter (simple case mapping), so a text never grows: "ß" stays as it is rather
    // than becoming "SS", and an upper-cased text still fits its column.
    QList<uint> codePoints = text.toUcs4();
    for (uint& c : codePoints) {
        c = QChar::toUpper(c);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()),
                             codePoints.size());
}
