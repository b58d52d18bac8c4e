// Test entry of the engine tests: a QGuiApplication on the offscreen platform around
// GoogleTest. No presenter is installed: a box that no script answers prints its text and
// takes its default answer.
#include "common/spreadsheet.h"
#include "support/fixture.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (OnlyListingTests(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QGuiApplication app(argc, argv);
    // The tests run from their own folder: the .xls reader is where the build left it.
    SetXlsReaderPath(QStringLiteral(CORVALENT_XLS_READER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
