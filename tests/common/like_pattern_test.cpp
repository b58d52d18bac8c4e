#include "common/like_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(LikePatternTest, OldEngineWildcards) {
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        // The catalogue's name search: the typed text between two *.
        {"*TORNILLO*", "arandela tornillo 6", true},
        {"*TORNILLO*", "TORNILO", false},
        {"*CAÑA*", "caña de azúcar", true},
        {"*AZUCAR*", "CAÑA DE AZÚCAR", false}, // accents count
        {"**", "", true},
        {"*", "", true},
        {"", "", true},
        {"", "A", false},
        {"A*", "A", true},
        {"*A", "BANANA", true},
        {"*A*A*A*", "BANANA", true},
        {"*A*A*A*A*", "BANANA", false},
        // ? one character, any.
        {"T?RNILLO", "TORNILLO", true},
        {"T?RNILLO", "TRNILLO", false},
        {"???", "ÑÁ1", true},
        {"???", "AB", false},
        // # one digit.
        {"*#X##", "TORNILLO 4X40", true},
        {"*#X##", "TORNILLO AX40", false},
        {"#", "½", false},
        // Sets, ranges in Spanish order, case ignored.
        {"[CT]*", "tornillo", true},
        {"[CT]*", "arandela", false},
        {"[A-C]*", "banana", true},
        {"[A-C]*", "DADO", false},
        {"[N-O]", "ñ", true}, // Ñ lies between N and O
        {"[A-B]", "á", true}, // an accented letter right after its base
        {"[!CT]*", "arandela", true},
        {"[!CT]*", "caña", false},
        {"[!A-M]", "Z", true},
        {"[-X]", "-", true}, // "-" first is itself
        {"[X-]", "-", true}, // and last
        // The special characters themselves.
        {"50[%]", "50%", true},
        {"[*]", "*", true},
        {"[*]", "A", false},
        {"[?]#", "?1", true},
        {"[#]", "#", true},
        {"[[]A", "[A", true},
        {"[!]", "!", true},
        {"A[]B", "AB", true}, // "[]" stands for nothing
        // An unclosed "[" is an ordinary character, never a failed search.
        {"*[A*", "X[AB", true},
        {"[A", "A", false},
        // Other characters stand for themselves.
        {"D'ORS", "d'ors", true},
        {"%", "%", true},
        {"_", "X", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LikePattern(QString::fromUtf8(c.pattern)).Matches(QString::fromUtf8(c.text)),
                  c.matches)
            << c.pattern << " ~ " << c.text;
    }
}

} // namespace
