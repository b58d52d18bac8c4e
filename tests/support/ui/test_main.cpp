// Test entry of the interface tests: a QApplication on the offscreen platform around
// GoogleTest, real message boxes when a test asks for them, and no window left between tests.
#include "common/spreadsheet.h"
#include "common/ui/access_keys.h"
#include "common/ui/msgbox_presenter.h"
#include "common/ui/qt_texts.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (OnlyListingTests(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    // The tests run from their own folder: the .xls reader is where the build left it.
    SetXlsReaderPath(QStringLiteral(CORVALENT_XLS_READER));
    QApplication::setStyle(QStringLiteral("Fusion"));
    UseSpanishQtTexts(); // the toolkit's texts as the program shows them
    InstallMsgBoxPresenter();
    InstallAccessKeys();
    AtTearDown(CloseAllWindows);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
