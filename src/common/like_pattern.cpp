/*
 * Compiles a LIKE pattern once into tokens and then matches whole texts against them in one
 * backtracking pass. Each token takes exactly one character, except the run token. The constructor
 * upper-cases literals and turns bracket bodies into lists of ranges. Fits tests one token against
 * one character. Matches moves the tokens along the text and, when a step fails, goes back to the
 * last run token.
 */
#include "common/like_pattern.h"

#include "common/collation.h"

#include <QList>

namespace {

// Works on code points, so a character outside the basic plane counts as one character for ? and
// the set tokens.
std::u32string CodePoints(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

char32_t Upper(char32_t c) {
    return QChar::toUpper(c);
}

// Spanish order of two characters, case ignored.
int Order(char32_t a, char32_t b) {
    return EsCompare(QString::fromUcs4(&a, 1), QString::fromUcs4(&b, 1));
}

} // namespace

LikePattern::Token LikePattern::Of(Token::Kind kind) {
    Token token;
    token.kind = kind;
    return token;
}

LikePattern::LikePattern(const QString& pattern) {
    const std::u32string p = CodePoints(pattern);
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            // Several in a row are one.
            if (tokens_.empty() || tokens_.back().kind != Token::AnyRun)
                tokens_.push_back(Of(Token::AnyRun));
        } else if (c == U'?') {
            tokens_.push_back(Of(Token::AnyOne));
        } else if (c == U'#') {
            tokens_.push_back(Of(Token::Digit));
        } else if (c == U'[' && p.find(U']', i + 1) != std::u32string::npos) {
            // Reached only when a "]" follows somewhere later, and the body runs to the first one.
            // So "[[]" is a set holding "[", while "[]]" is an empty set skipped and then a
            // literal "]".
            const size_t close = p.find(U']', i + 1);
            std::u32string body = p.substr(i + 1, close - i - 1);
            i = close;
            if (body.empty())
                continue; // "[]": nothing
            Token set = Of(Token::Set);
            // A lone "!", as in "[!]", stays the character itself instead of becoming an empty
            // negated set.
            if (body.size() > 1 && body.front() == U'!') {
                set.negated = true;
                body.erase(0, 1);
            }
            for (size_t k = 0; k < body.size(); ++k) {
                // A "-" makes a range only with a character on each side. "[-a]" and "[a-]" hold
                // the hyphen itself, and "[a-cx]" gives a-c and x-x.
                if (k + 2 < body.size() && body[k + 1] == U'-') {
                    set.ranges.emplace_back(body[k], body[k + 2]);
                    k += 2;
                } else {
                    set.ranges.emplace_back(body[k], body[k]);
                }
            }
            tokens_.push_back(std::move(set));
        } else {
            Token literal;
            literal.ch = Upper(c);
            tokens_.push_back(std::move(literal));
        }
    }
}

bool LikePattern::Fits(const Token& token, char32_t c) const {
    switch (token.kind) {
    case Token::Literal:
        return Upper(c) == token.ch;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= U'0' && c <= U'9';
    case Token::Set: {
        bool in = false;
        // Single characters compare by upper case; ranges compare both ends, inclusive, through
        // the Spanish order.
        for (const auto& [low, high] : token.ranges) {
            in = low == high ? Upper(c) == Upper(low) : Order(low, c) <= 0 && Order(c, high) <= 0;
            if (in)
                break;
        }
        return in != token.negated;
    }
    // Matches consumes run tokens itself before calling here, so this case is not reached from it.
    case Token::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::Matches(const QString& text) const {
    const std::u32string t = CodePoints(text);
    // Every token but * takes exactly one character, so going back to the last * and letting
    // it take one character more is enough.
    size_t p = 0, i = 0;
    size_t starToken = std::string::npos, starText = 0;
    // Example: tokens a,*,c on "abc". The a takes 'a' and * is noted at text 1. Then 'b' fails
    // against c, so * takes 'b' and c resumes at 'c', with every token used.
    while (i < t.size()) {
        if (p < tokens_.size() && tokens_[p].kind == Token::AnyRun) {
            starToken = p++;
            starText = i;
        } else if (p < tokens_.size() && Fits(tokens_[p], t[i])) {
            ++p;
            ++i;
        } else if (starToken != std::string::npos) {
            p = starToken + 1;
            i = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p].kind == Token::AnyRun)
        ++p;
    // Trailing runs were skipped, so "ab*" fits "ab"; an empty pattern fits only empty text.
    return p == tokens_.size();
}
