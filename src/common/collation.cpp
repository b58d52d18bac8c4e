/*
 * Orders UTF-8 texts the Spanish way and gives SQLite a collation and Unicode-aware upper, lower
 * and like built on it. A table built on first use gives each code point below 0x250 a primary
 * weight from its uppercase base letter and a secondary weight marking an accent. Compare decides
 * on the first primary difference, then on length, and only then on the first accent difference.
 */
#include "common/collation.h"

#include <QByteArray>
#include <array>
#include <sqlite3.h>

namespace {

// Latin letters get weights eight apart, so that Ñ fits between N and O.
constexpr uint32_t kStep = 8;
constexpr char32_t kTableSize = 0x250;

struct Weights {
    std::array<uint32_t, kTableSize> primary{};
    std::array<uint32_t, kTableSize> secondary{};
    // Each code point is uppercased and weighed by the first character of its decomposition: é and
    // É both get primary 'E'*8 = 552 and secondary 0xC9, while e and E get 552 and 0, so an
    // accented letter sorts right after its base and different accents order by code point.
    Weights() {
        for (char32_t cp = 0; cp < kTableSize; ++cp) {
            char32_t upper = QChar::toUpper(cp);
            char32_t base = upper;
            const QString decomposition = QChar(static_cast<char16_t>(upper)).decomposition();
            if (!decomposition.isEmpty())
                base = decomposition.at(0).unicode();
            primary[cp] = base * kStep;
            secondary[cp] = base == upper ? 0 : upper;
        }
        // 'N'*8+4 = 628 puts Ñ after N (624) and before O (632) as a letter of its own, with no
        // accent weight.
        primary[U'Ñ'] = primary[U'ñ'] = U'N' * kStep + kStep / 2;
        secondary[U'Ñ'] = secondary[U'ñ'] = 0;
    }
};

const Weights& Table() {
    static const Weights weights;
    return weights;
}

// Beyond the table a code point weighs by its uppercase value with no accent weight, so case is
// still ignored there.
uint32_t Primary(char32_t cp) {
    return cp < kTableSize ? Table().primary[cp] : QChar::toUpper(cp) * kStep;
}

uint32_t Secondary(char32_t cp) {
    return cp < kTableSize ? Table().secondary[cp] : 0;
}

// Reads one code point; a malformed byte counts as itself.
char32_t Decode(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A cut or broken sequence returns the lead byte with p just past it, so the next call reads
    // the continuation bytes one at a time.
    if (extra == 0 || end - p < extra)
        return c;
    // The lead byte keeps its low payload bits: é, C3 A9, gives 0x03, then (0x03 << 6) | 0x29 =
    // 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

// Only ASCII spaces are dropped, so "ab  " equals "ab"; tabs still count.
int TrimmedLength(const char* s, int len) {
    while (len > 0 && s[len - 1] == ' ')
        --len;
    return len;
}

int Compare(const unsigned char* a, const unsigned char* aEnd, const unsigned char* b,
            const unsigned char* bEnd) {
    // The first accent difference met, kept aside until every primary weight has matched and both
    // texts end together.
    int secondary = 0;
    while (a < aEnd && b < bEnd) {
        // Plain ASCII on both sides needs no decoding and has no accents.
        if (*a < 0x80 && *b < 0x80) {
            const uint32_t wa = Table().primary[*a];
            const uint32_t wb = Table().primary[*b];
            if (wa != wb)
                return wa < wb ? -1 : 1;
            ++a;
            ++b;
            continue;
        }
        const char32_t ca = Decode(a, aEnd);
        const char32_t cb = Decode(b, bEnd);
        const uint32_t wa = Primary(ca);
        const uint32_t wb = Primary(cb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (secondary == 0) {
            const uint32_t sa = Secondary(ca);
            const uint32_t sb = Secondary(cb);
            if (sa != sb)
                secondary = sa < sb ? -1 : 1;
        }
    }
    // A text that is a prefix of the other by primary weight sorts first, whatever accents were
    // seen.
    if (a < aEnd)
        return 1;
    if (b < bEnd)
        return -1;
    return secondary;
}

int CollateEs(void*, int lenA, const void* a, int lenB, const void* b) {
    return EsCompare(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

// Uppercasing every code point makes LIKE ignore case in any alphabet; accents still count, so e
// does not match é.
std::u32string Folded(const unsigned char* text, int len) {
    std::u32string out;
    out.reserve(len);
    const unsigned char* end = text + len;
    while (text < end)
        out.push_back(QChar::toUpper(Decode(text, end)));
    return out;
}

// LIKE with % and _, letter case ignored for every alphabet, with an optional escape.
bool LikeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape) {
    // starP and starT remember the last % and where it began: on a mismatch the % swallows one
    // more character and matching restarts after it. A%C on ABC: % starts at B, C fails on B, %
    // takes B, C matches C.
    size_t p = 0, t = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            char32_t pc = pattern[p];
            // An escape followed by a character matches that character literally, even % or _; an
            // escape ending the pattern is compared as a plain character.
            if (escape && pc == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == U'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (pc == U'_' || pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

// SQLite calls like(X, Y) for Y LIKE X, so argv[0] is the pattern; NULL on either side gives NULL.
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternLen = sqlite3_value_bytes(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    const int textLen = sqlite3_value_bytes(argv[1]);
    char32_t escape = 0;
    // The escape is folded too, so its case does not matter, and it must decode to exactly one
    // code point.
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const std::u32string esc =
            Folded(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]));
        if (esc.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = esc[0];
    }
    sqlite3_result_int(
        ctx, LikeMatch(Folded(pattern, patternLen), Folded(text, textLen), escape) ? 1 : 0);
}

void CaseFunction(sqlite3_context* ctx, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    const QByteArray out = (upper ? text.toUpper() : text.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since out is freed on return.
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void UpperFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    CaseFunction(ctx, argv, true);
}
void LowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    CaseFunction(ctx, argv, false);
}

} // namespace

int EsCompare(const char* a, int lenA, const char* b, int lenB) {
    lenA = TrimmedLength(a, lenA);
    lenB = TrimmedLength(b, lenB);
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    return Compare(ua, ua + lenA, ub, ub + lenB);
}

int EsCompare(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return EsCompare(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                     static_cast<int>(ub.size()));
}

// Registering as upper, lower and like replaces SQLite's built-in ASCII-only versions on this
// connection; the three-argument like serves LIKE ... ESCAPE.
void RegisterSpanishText(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, CollateEs);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, UpperFunction, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, LowerFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}
