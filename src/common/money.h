// Money as the document screens keep it: every amount a label or a grid cell shows is a number
// of thousandths, rounded half away from zero to the decimals it is shown with, and every step
// between two shown amounts is computed exactly before that one rounding.
#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

// An amount held exactly in thousandths (the finest an amount is ever shown with: unit prices
// and line amounts "0.000", document amounts "0.00"). Sums and differences are exact.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromThousandths(qint64 thousandths) {
        Money m;
        m.t_ = thousandths;
        return m;
    }
    // The number rounded half away from zero to thousandths, after the reduction to 15
    // significant digits that every number of the program goes through (so 2.0005 gives
    // 2.001). A value that is not finite gives 0.
    static Money FromDouble(double value);
    // The numeric value of a screen text (the leading number, Val), to thousandths.
    static Money FromText(const QString& text);

    qint64 Thousandths() const { return t_; }
    double ToDouble() const { return static_cast<double>(t_) / 1000.0; }
    // The same amount rounded half away from zero to 0 to 3 decimals.
    Money Rounded(int decimals) const;
    // Through a format picture of the values helpers ("0.00", "0.000", "#", ...).
    QString Format(const QString& picture) const;
    // The number form written into files and statements: 12.5, 3, -0.25.
    QString Str() const;

    Money operator-() const { return FromThousandths(-t_); }
    Money operator+(Money o) const { return FromThousandths(t_ + o.t_); }
    Money operator-(Money o) const { return FromThousandths(t_ - o.t_); }
    Money& operator+=(Money o) {
        t_ += o.t_;
        return *this;
    }
    Money& operator-=(Money o) {
        t_ -= o.t_;
        return *this;
    }
    auto operator<=>(const Money&) const = default;

private:
    qint64 t_ = 0;
};

// The largest amount, either way, that one line of a document may come to: far beyond any
// shop's sale, and small enough that the sums, discounts and taxes of a document's lines stay
// well inside what Money holds.
inline constexpr Money kImporteLineaMaximo = Money::FromThousandths(999'999'999'999'999);

// A number held exactly to 18 decimal places: the products, quotients and sums of a step before
// they are rounded to the decimals of the amount they give. Amounts, rates, quantities and
// prices all come in through it, so a discount of 7 % of 0.005 is exactly 0.00035 and the sum
// of a shown total and a new share rounds once, as the screens' labels do.
// Magnitudes are held up to 10^18; beyond that a value stays at the bound. Digits past the 18th
// decimal of a product or quotient are rounded half away from zero.
class Exact {
public:
    Exact() = default;
    Exact(Money m); // NOLINT: an amount is an exact number
    static Exact FromInt(qint64 value);
    // A double after its reduction to 15 significant digits (12.1 is exactly 12.1). A value that
    // is not finite gives 0.
    static Exact FromDouble(double value);
    // The numeric value of a screen text (Val): "12.500" is 12.5, "abc" and "" are 0.
    static Exact FromText(const QString& text);

    // Rounded half away from zero to 0 to 3 decimals.
    Money Rounded(int decimals) const;
    double ToDouble() const;
    int Sign() const { return v_ > 0 ? 1 : (v_ < 0 ? -1 : 0); }

    Exact operator-() const;
    Exact operator+(const Exact& o) const;
    Exact operator-(const Exact& o) const;
    Exact operator*(const Exact& o) const;
    // Division by zero gives 0, as the number forms write a division by zero.
    Exact operator/(const Exact& o) const;
    // this x rate / 100
    Exact Percent(const Exact& rate) const;
    bool operator==(const Exact& o) const { return v_ == o.v_; }
    std::strong_ordering operator<=>(const Exact& o) const {
        return v_ < o.v_
                   ? std::strong_ordering::less
                   : (v_ > o.v_ ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    __extension__ typedef __int128 Wide;
    static Exact Of(Wide scaled);
    Wide v_ = 0; // the value times 10^18
};
