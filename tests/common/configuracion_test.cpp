/*
 * Checks how LeerConfiguracion reads config.ini from the program folder: a company code as the
 * first item and a shop name as the second, which is looked up among the shops SetUp inserts to
 * give the current shop's code. Config writes or removes the file before each call, and boxes
 * records every message shown, cleared before each case. The table of cases covers encodings,
 * quoting, blanks, line ends and the failure policies; the other tests cover UTF-16 files, a
 * missing file with no policy, and a shop look-up that fails.
 */
#include "common/configuracion.h"
#include "common/database.h"
#include "common/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace {

class ConfiguracionTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The names include an apostrophe and a non-ASCII letter, so the look-up must cope with
        // both.
        const char* shops[] = {"CENTRAL", "NORTE", "D'ARTAGNAN", "CASTAÑO"};
        // Codes follow the array order, so CENTRAL is 1, NORTE 2, D'ARTAGNAN 3 and CASTAÑO 4; the
        // expected actual values refer to these.
        int code = 1;
        for (const char* name : shops)
            Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                        "direccion_tienda) VALUES (?, ?, '')"),
                         {code++, QString::fromUtf8(name)});
    }
    // Writes config.ini, or removes it when content is null.
    void Config(const char* content, int size = -1) {
        // Removed first, so a file from an earlier case never survives into one that expects none.
        QFile::remove(FilePath(QStringLiteral("config.ini")));
        if (content)
            WriteFile(QStringLiteral("config.ini"),
                      size < 0 ? QByteArray(content) : QByteArray(content, size));
    }
};

TEST_F(ConfiguracionTest, FileContentsPoliciesAndNotice) {
    using enum ConfigFailure;
    const QString noFile = QStringLiteral("No se encuentra el archivo '%1'");
    const QString noData = QStringLiteral("No hay más datos que leer en el archivo '%1'");
    const QString notFound = QStringLiteral("No se encuentra la tienda. Se asigna la 1");
    struct Case {
        const char* what;
        const char* file; // null: no config.ini
        int items;
        ConfigFailure policy;
        bool notice;
        const char* codigo;
        const char* configurada;
        const char* actual;
        // An empty box means no message may be shown for that case.
        QString box; // "" for none; %1 is the file's path
        int style;
        const char* title;
    };
    // When the code is missing, TORVELANDI comes back as the code. A shop not found, or no shop at
    // all under the Silent policy, gives 1 as the current shop.
    const Case cases[] = {
        {"no file, silent", nullptr, 2, Silent, true, "TORVELANDI", "", "1", {}, 0, ""},
        {"no file, report", nullptr, 1, Report, false, "", "", "", noFile, 16, "ERROR"},
        {"empty file, report", "", 1, Report, false, "", "", "", noData, 16, "ERROR"},
        {"code only", "KOVA", 2, Silent, true, "KOVA", "", "1", {}, 0, ""},
        {"code only, one item", "KOVA\n", 1, None, false, "KOVA", "", "", {}, 0, ""},
        {"empty first line", "\nNORTE\n", 2, Silent, true, "TORVELANDI", "NORTE", "2", {}, 0, ""},
        {"lower-case code kept", "kova\nNORTE", 2, Silent, true, "kova", "NORTE", "2", {}, 0, ""},
        {"quoted comma",
         "\"KOVA, S.A.\" ,NORTE",
         2,
         Silent,
         true,
         "KOVA, S.A.",
         "NORTE",
         "2",
         {},
         0,
         ""},
        {"quoted shop with a quote",
         "PORTILE,\"D'ARTAGNAN\"",
         2,
         Silent,
         true,
         "PORTILE",
         "D'ARTAGNAN",
         "3",
         {},
         0,
         ""},
        {"one line, comma",
         "TORVELANDI, CENTRAL, NORTE",
         2,
         Silent,
         true,
         "TORVELANDI",
         "CENTRAL",
         "1",
         {},
         0,
         ""},
        {"blanks, tabs, CRLF, more lines",
         "  KOVA  \r\n\t NORTE \t\r\nSUR\r\n",
         2,
         Silent,
         true,
         "KOVA",
         "NORTE",
         "2",
         {},
         0,
         ""},
        {"unknown shop, notice", "KOVA\nSUR\n", 2, Silent, true, "KOVA", "SUR", "1", notFound, 0,
         "Corvalent"},
        {"unknown shop, no notice", "KOVA\nSUR\n", 2, Silent, false, "KOVA", "SUR", "1", {}, 0, ""},
        {"Latin-1 file", "KOVA\nCASTA\xD1O\n", 2, Silent, true, "KOVA", "CASTAÑO", "4", {}, 0, ""},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBFKOVA\nCASTAÑO\n",
         2,
         Silent,
         true,
         "KOVA",
         "CASTAÑO",
         "4",
         {},
         0,
         ""},
    };
    // Messages show the path with the platform's separators, so the expectation is built the same
    // way.
    const QString path = QDir::toNativeSeparators(FilePath(QStringLiteral("config.ini")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config(c.file);
        boxes.Clear();
        const Configuracion got = LeerConfiguracion(c.items, c.policy, c.notice);
        EXPECT_EQ(got.CodigoEmpresa, QString::fromUtf8(c.codigo));
        EXPECT_EQ(got.TiendaConfigurada, QString::fromUtf8(c.configurada));
        EXPECT_EQ(got.TiendaActual, QString::fromUtf8(c.actual));
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // Only the messages about the file name its path; the shop notice is compared as it
        // stands.
        EXPECT_EQ(boxes.Shown()[0].text, c.box.contains(u'%') ? c.box.arg(path) : c.box);
        EXPECT_EQ(boxes.Shown()[0].style, c.style);
        EXPECT_EQ(boxes.Shown()[0].title, QString::fromUtf8(c.title));
    }
}

// Saved as "Unicode" by a text editor: UTF-16 with its byte-order mark, either byte order.
TEST_F(ConfiguracionTest, Utf16FileWithItsMarkIsRead) {
    const QString text = QStringLiteral("KOVA\r\nCASTAÑO\r\n");
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little end first" : "big end first");
        // The first two bytes are the byte-order mark for the chosen order.
        QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (QChar ch : text) {
            const char low = char(ch.unicode() & 0xFF);
            const char high = char(ch.unicode() >> 8);
            // Each character becomes its low and high byte, in the order the mark announces.
            bytes.append(little ? low : high).append(little ? high : low);
        }
        // The high byte of every ASCII character is zero, so the size must be passed explicitly.
        Config(bytes.constData(), int(bytes.size()));
        const Configuracion got = LeerConfiguracion(2, ConfigFailure::Silent, true);
        EXPECT_EQ(got.CodigoEmpresa, QStringLiteral("KOVA"));
        EXPECT_EQ(got.TiendaConfigurada, QStringLiteral("CASTAÑO"));
        EXPECT_EQ(got.TiendaActual, QStringLiteral("4"));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// Without a policy the failure reaches the calling screen.
TEST_F(ConfiguracionTest, WithoutPolicyAMissingFileIsAnError) {
    Config(nullptr);
    try {
        // With the default policy the missing file raises AppError 53 and shows no message.
        LeerConfiguracion(1);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ConfiguracionTest, FailedShopLookUpCountsAsNotFound) {
    Config("KOVA\nNORTE\n");
    // With the database closed the shop look-up fails; it is handled like an unknown shop, giving
    // 1 and the same notice.
    Db().Close();
    const Configuracion got = LeerConfiguracion(2, ConfigFailure::Silent, true);
    EXPECT_EQ(got.TiendaActual, QStringLiteral("1"));
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se encuentra la tienda. Se asigna la 1")});
}

} // namespace
