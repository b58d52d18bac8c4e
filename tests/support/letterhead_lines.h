// Letterhead lines checked as the letterhead tables give them: font, size, colour, leading
// blanks and the start of the words, line by line.
#pragma once

#include "common/printer.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace letterhead {

// A line as the letterhead table gives it. blanks -1: an empty line; words null: blanks only.
struct Expected {
    const char* font;
    double size;
    uint32_t color;
    int blanks;
    const char* words = ""; // what the words start with
    const char* inside = nullptr;
    bool trailingBlank = false;
};
inline constexpr const char* CN = "Courier New";
inline constexpr const char* V = "Verdana";
inline constexpr uint32_t WT = vbWindowText;

inline void Check(const std::vector<PrintText>& texts, const std::vector<Expected>& lines) {
    ASSERT_EQ(texts.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + texts[i].text.toStdString());
        const Expected& e = lines[i];
        const QString& text = texts[i].text;
        EXPECT_EQ(texts[i].font, QString::fromLatin1(e.font));
        EXPECT_EQ(texts[i].size, e.size);
        EXPECT_EQ(texts[i].color, e.color);
        EXPECT_FALSE(texts[i].bold);
        if (e.blanks < 0) {
            EXPECT_EQ(text, QString());
            continue;
        }
        if (!e.words) {
            EXPECT_EQ(text, QString(e.blanks, ' '));
            continue;
        }
        ASSERT_GT(text.size(), e.blanks);
        EXPECT_EQ(text.left(e.blanks), QString(e.blanks, ' '));
        EXPECT_NE(text.at(e.blanks), QLatin1Char(' '));
        EXPECT_TRUE(text.mid(e.blanks).startsWith(QString::fromUtf8(e.words)));
        if (e.inside) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(e.inside)));
        }
        EXPECT_EQ(text.endsWith(QLatin1Char(' ')), e.trailingBlank);
    }
}

} // namespace letterhead
