// The patterns of the old database engine's LIKE, for tables that are searched row by row in
// the program (the chain's dBase catalogue):
//   *        any text, none included
//   ?        one character
//   #        one digit 0-9
//   [abc]    one of the characters listed; a-z inside stands for a range in Spanish order
//            (so [a-z] takes ñ and the accented vowels); "-" first or last is itself
//   [!abc]   one character that is none of them
// Any other character stands for itself, letter case ignored (accents count). "[*]", "[?]",
// "[#]" and "[[]" are those characters themselves. "[]" stands for nothing, and a "[" with no
// "]" after it is an ordinary character: a typed search never fails on its pattern.
#pragma once

#include <QString>
#include <string>
#include <vector>

class LikePattern {
public:
    explicit LikePattern(const QString& pattern);
    // True when the whole text fits the pattern.
    bool Matches(const QString& text) const;

private:
    struct Token {
        enum Kind { Literal, AnyOne, Digit, AnyRun, Set } kind = Literal;
        char32_t ch = 0; // Literal: upper-cased
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // Set: single characters as c-c
    };
    static Token Of(Token::Kind kind);
    bool Fits(const Token& token, char32_t c) const;

    std::vector<Token> tokens_;
};
