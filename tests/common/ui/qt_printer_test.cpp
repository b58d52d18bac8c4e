// The system printer backend, through its PDF output read back with poppler's tools.
#include "common/app_error.h"
#include "common/clock.h"
#include "common/ediciones.h"
#include "common/printer.h"
#include "common/ui/qt_printer.h"
#include "documents/membrete.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Runs a poppler tool and returns what it writes.
QString RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed (poppler-utils is installed by "
                      << "scripts/setup): " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PageSize(const QString& path) {
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return QString();
}

class QtPrinterTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        printer.Reset();
        previous_ = printer.OverrideBackend(&backend);
        printer.SetDeviceName(kPdfDevice);
    }
    void TearDown() override {
        printer.KillDoc();
        printer.OverrideBackend(previous_);
        printer.Reset();
        ProgramFolderTest::TearDown();
    }
    QStringList Pdfs() const {
        return QDir(FilePath(QStringLiteral("impresos")))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString Pdf(const QString& name) const { return FilePath(QStringLiteral("impresos/") + name); }

    QtPrinterBackend backend;
    Printer& printer = ThePrinter();

private:
    PrinterBackend* previous_ = nullptr;
};

// Text of a page that holds one font size only: pdftotext's physical layout on the glyphs'
// pitch (Courier New: 0.6 of the size), so every character comes back in its own column.
QStringList PageLines(const QString& path, int page, double pitch) {
    const QString text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(pitch),
                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), path, QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// An invoice body line: reference, description, units, price, subtotal, discount, total.
QString BodyLine(const char* ref, const char* desc, const char* units, const char* price,
                 const char* subtotal, const char* discount, const char* total) {
    const auto f = [](const char* text) { return QString::fromUtf8(text); };
    return QStringLiteral(" ") + f(ref).leftJustified(13) + QStringLiteral(" ") +
           f(desc).leftJustified(26) + QStringLiteral(" ") + f(units).rightJustified(6) +
           QStringLiteral(" ") + f(price).rightJustified(9) + QStringLiteral(" ") +
           f(subtotal).rightJustified(9) + QStringLiteral(" ") + f(discount).rightJustified(2) +
           QStringLiteral(" ") + f(total).rightJustified(9);
}

TEST_F(QtPrinterTest, LinesComeBackInOrderAndInTheirColumns) {
    printer.SetScaleMode(vbCharacters);
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(12);
    const QStringList lines = {
        QString(40, ' ') + QStringLiteral("FERRETERÍA EJEMPLO"),
        QString(40, ' ') + QStringLiteral("CIF/NIF: B00000000"),
        QString(),
        QStringLiteral(
            " Nº Factura: 00012/2026  Fecha Factura: 15/03/2026     Forma de Pago: CONTADO"),
        QStringLiteral(
            " REFERENCIA    DESCRIPCION                 UNID.   IMPORTE  SUBTOTAL DTO.   TOTAL"),
        // 81 columns: the total's last digit in the last one.
        BodyLine("TOR-0005", "TORNILLO DE 5 MM", "1000", "0.12", "120.00", "10", "108.00"),
        BodyLine("DSC", "DESCUENTO PRONTO PAGO", "1", "-5.00", "-5.00", "", "-5.00"),
    };
    ASSERT_EQ(lines[5].size(), 81);
    for (const QString& line : lines)
        printer.Print(line);
    printer.SetCurrentX(0);
    printer.Print(QStringLiteral("X") + QString(79, ' ') + QStringLiteral("Z"));
    printer.EndDoc();

    ASSERT_EQ(Pdfs(), QStringList{"Corvalent.pdf"});
    const QString path = Pdf(QStringLiteral("Corvalent.pdf"));
    EXPECT_EQ(PageSize(path), QStringLiteral("595 x 842 pts (A4)"));
    QStringList expected;
    for (const QString& line : lines)
        if (!line.isEmpty())
            expected << line;
    expected << QStringLiteral("X") + QString(79, ' ') + QStringLiteral("Z");
    EXPECT_EQ(PageLines(path, 1, 7.2), expected);
    // The program said where the file went.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QDir::toNativeSeparators(path)) ||
                boxes.Shown()[0].text.contains(path));
    EXPECT_EQ(boxes.Shown()[0].style, vbInformation);
}

TEST_F(QtPrinterTest, TheFooterKeepsIts164ColumnsInCourierNew6) {
    printer.SetScaleMode(vbCharacters);
    PieProteccionDatos(printer, QStringLiteral("TORVELANDI"), kSangriaPieFactura);
    printer.SetJobName(QStringLiteral("pie"));
    printer.EndDoc();
    const QStringList read = PageLines(Pdf(QStringLiteral("pie.pdf")), 1, 3.6);
    QStringList expected;
    for (const LineaEdicion& line : BloqueEdicion(
             QStringLiteral("TORVELANDI"), QStringLiteral("pie_proteccion_datos"), Clock::Today()))
        expected << kSangriaPieFactura + line.Texto();
    EXPECT_EQ(read, expected);
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read.back().size(), 164);
    EXPECT_TRUE(read.back().startsWith(QStringLiteral("   de forma gratuita")));
    EXPECT_TRUE(read.back().endsWith(QStringLiteral("Datos».")));
}

TEST_F(QtPrinterTest, APdfHoldsEveryCopy) {
    printer.SetCopies(2);
    printer.SetScaleMode(vbCharacters);
    printer.Print(QStringLiteral("Hoja uno"));
    printer.NewPage();
    printer.Print(QStringLiteral("Hoja dos"));
    printer.EndDoc();
    const QString path = Pdf(QStringLiteral("Corvalent.pdf"));
    QStringList pages;
    for (int page = 1; page <= 4; ++page)
        pages << PageLines(path, page, 7.2).join(QLatin1Char('|'));
    EXPECT_EQ(pages, (QStringList{"Hoja uno", "Hoja dos", "Hoja uno", "Hoja dos"}));
    EXPECT_TRUE(
        RunTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression("Pages: +4\n")));
}

TEST_F(QtPrinterTest, FileNamesAreSafeAndNeverReused) {
    for (int i = 0; i < 2; ++i) {
        printer.SetJobName(QStringLiteral("Factura 12/2026: <A>?"));
        printer.Print(QStringLiteral("uno"));
        printer.EndDoc();
    }
    printer.Print(QStringLiteral("sin nombre"));
    printer.EndDoc();
    EXPECT_EQ(Pdfs(), (QStringList{"Corvalent.pdf", "Factura 12_2026_ _A__ (2).pdf",
                                   "Factura 12_2026_ _A__.pdf"}));

    const struct {
        const char* job;
        const char* file;
    } names[] = {
        {"00012 20260315 - 000007", "00012 20260315 - 000007"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {" ..oculto. ", "oculto"},
        {"..", "documento"},
        {"", "documento"},
        {"línea\tuno\ndos", "línea_uno_dos"},
    };
    for (const auto& n : names)
        EXPECT_EQ(SafeFileName(QString::fromUtf8(n.job)), QString::fromUtf8(n.file)) << n.job;
}

TEST_F(QtPrinterTest, AFolderThatCannotBeWrittenFailsTheDocumentAndLeavesNoFile) {
    WriteFile(QStringLiteral("impresos"), "no es una carpeta");
    printer.Print(QStringLiteral("perdido"));
    EXPECT_THROW(printer.EndDoc(), AppError);
    EXPECT_FALSE(printer.HasDocument());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(QFileInfo(FilePath(QStringLiteral("impresos"))).isFile());
}

TEST_F(QtPrinterTest, APrinterThatIsGoneFailsTheDocument) {
    printer.SetDeviceName(QStringLiteral("Impresora retirada"));
    printer.Print(QStringLiteral("perdido"));
    try {
        printer.EndDoc();
        ADD_FAILURE() << "EndDoc should fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("La impresora «Impresora retirada» no está disponible."));
    }
    EXPECT_TRUE(Pdfs().isEmpty());
}

TEST_F(QtPrinterTest, ARollIsEightyMillimetresWideAndAsLongAsTheTicket) {
    printer.SetPaper(PaperSize::Roll(80));
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(8);
    for (int i = 1; i <= 30; ++i)
        printer.Print(QStringLiteral("  Línea %1 del ticket").arg(i));
    printer.EndDoc();
    const QString size = PageSize(Pdf(QStringLiteral("Corvalent.pdf")));
    // 80 mm across; 30 lines of 9.06 points and the feed down.
    const QStringList parts = size.split(QLatin1Char(' '));
    ASSERT_GE(parts.size(), 3) << size.toStdString();
    EXPECT_NEAR(parts[0].toDouble(), 80 / 25.4 * 72, 1);
    EXPECT_NEAR(parts[2].toDouble(), 30 * 8 * 1.1328 + 10 / 25.4 * 72, 1.5);
}

TEST_F(QtPrinterTest, AGroupTellsWhereItsFilesWentOnce) {
    {
        PdfNoticeGroup group;
        for (int sheet = 1; sheet <= 3; ++sheet) {
            printer.Print(QStringLiteral("Hoja %1").arg(sheet));
            printer.EndDoc();
        }
        EXPECT_TRUE(boxes.Shown().empty());
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.count(QStringLiteral(".pdf")), 3);
}
} // namespace
