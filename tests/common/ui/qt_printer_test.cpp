// The system printer backend, through its PDF output read back with poppler's tools.
#include "common/app_error.h"
#include "common/clock.h"
#include "common/ediciones.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/print_dialog.h"
#include "common/ui/qt_printer.h"
#include "documents/membrete.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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
        // The machine's own printers never show: each test says which the system has.
        previousSystem_ = SetSystemPrinters([this] { return system; });
        printer.Reset();
        previous_ = printer.OverrideBackend(&backend);
        printer.SetDeviceName(kPdfDevice);
    }
    void TearDown() override {
        printer.KillDoc();
        printer.OverrideBackend(previous_);
        printer.Reset();
        SetSystemPrinters(previousSystem_);
        ProgramFolderTest::TearDown();
    }
    QStringList Pdfs() const {
        return QDir(FilePath(QStringLiteral("impresos")))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString Pdf(const QString& name) const { return FilePath(QStringLiteral("impresos/") + name); }

    QtPrinterBackend backend;
    Printer& printer = ThePrinter();
    SystemPrinters system; // none

private:
    PrinterBackend* previous_ = nullptr;
    SystemPrintersQuery previousSystem_;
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
    // The sheet's blank edge comes back as leading blanks: the lines are compared from the
    // printable area's edge, which the leftmost line touches.
    qsizetype indent = -1;
    for (const QString& line : lines) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
            ++blanks;
        indent = indent < 0 ? blanks : std::min(indent, blanks);
    }
    for (QString& line : lines)
        line.remove(0, std::max<qsizetype>(0, indent));
    return lines;
}

// The scale a line of so many columns of Courier New of that size is drawn at on an A4 sheet
// with 5 mm edges: whole where it fits, else shrunk to the 200 mm.
double ScaleFor(int columns, double points) {
    const double mm = columns * 0.6 * points / 72 * 25.4;
    return std::min(1.0, (210 - 2 * kSheetMarginMm) / mm);
}

// A page rendered by poppler: no ink within `mm` of any edge, and some ink at all.
void ExpectBlankEdges(const QString& pdf, int page, double mm) {
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/bordes");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    QImage image(prefix + QStringLiteral(".pgm"));
    ASSERT_FALSE(image.isNull());
    const int edge = static_cast<int>(mm / 25.4 * 150) - 1;
    int inkTop = image.height(), inkLeft = image.width(), inkRight = -1, inkBottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GE(inkRight, 0) << "nothing drawn";
    EXPECT_GE(inkLeft, edge);
    EXPECT_GE(inkTop, edge);
    EXPECT_LT(inkRight, image.width() - edge);
    EXPECT_LT(inkBottom, image.height() - edge);
    QFile::remove(prefix + QStringLiteral(".pgm"));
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
    // 81 columns are wider than the sheet within its edges: the page is drawn a little smaller.
    EXPECT_EQ(PageLines(path, 1, 7.2 * ScaleFor(81, 12)), expected);
    ExpectBlankEdges(path, 1, kSheetMarginMm);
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
    const QStringList read = PageLines(Pdf(QStringLiteral("pie.pdf")), 1, 3.6 * ScaleFor(164, 6));
    ExpectBlankEdges(Pdf(QStringLiteral("pie.pdf")), 1, kSheetMarginMm);
    // Every line keeps the invoice's indent, which comes back with the sheet's edge.
    QStringList expected;
    for (const LineaEdicion& line : BloqueEdicion(
             QStringLiteral("TORVELANDI"), QStringLiteral("pie_proteccion_datos"), Clock::Today()))
        expected << line.Texto();
    EXPECT_EQ(read, expected);
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read.back().size(), 164 - kSangriaPieFactura.size());
    EXPECT_TRUE(read.back().startsWith(QStringLiteral("de forma gratuita")));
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

// A link in impresos/ holds its name like any file: the document takes the next free name
// and nothing is written through the link, nor the file a dangling one names created.
TEST_F(QtPrinterTest, ALinkHoldsItsNameAndIsNeverWrittenThrough) {
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("impresos"))));
    ASSERT_TRUE(
        QFile::link(FilePath(QStringLiteral("ajeno.txt")), Pdf(QStringLiteral("Informe.pdf"))));
    ASSERT_TRUE(QFile::link(FilePath(QStringLiteral("no_existe.pdf")),
                            Pdf(QStringLiteral("Informe (2).pdf"))));
    printer.SetJobName(QStringLiteral("Informe"));
    printer.Print(QStringLiteral("uno"));
    printer.EndDoc();
    EXPECT_FALSE(QFileInfo(Pdf(QStringLiteral("Informe (3).pdf"))).isSymLink());
    EXPECT_EQ(PageLines(Pdf(QStringLiteral("Informe (3).pdf")), 1, 7.2),
              QStringList({QStringLiteral("uno")}));
    QFile ajeno(FilePath(QStringLiteral("ajeno.txt")));
    ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
    EXPECT_EQ(ajeno.readAll(), "del usuario");
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("no_existe.pdf"))));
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
    // 80 mm across; 30 lines of 9.06 points between the 5 mm edges, and the feed down.
    const QStringList parts = size.split(QLatin1Char(' '));
    ASSERT_GE(parts.size(), 3) << size.toStdString();
    EXPECT_NEAR(parts[0].toDouble(), 80 / 25.4 * 72, 1);
    EXPECT_NEAR(parts[2].toDouble(), 30 * 8 * 1.1328 + 20 / 25.4 * 72, 1.5);
    ExpectBlankEdges(Pdf(QStringLiteral("Corvalent.pdf")), 1, kSheetMarginMm);
}

// A printer gets the document through the spooler, whose answer is checked: a queue that
// refuses the job fails the document with the spooler's own words, so the caller reports it;
// one that takes it gets a PDF of the sheets, the copies, the job's name and the paper (a
// ticket its roll, whatever the printer's default paper).
TEST_F(QtPrinterTest, TheSpoolersAnswerIsChecked) {
    std::vector<SpoolJob> jobs;
    QStringList pages;
    QString refusal;
    const SpoolerSubmit previous = SetSpoolerSubmit([&](const SpoolJob& job) {
        jobs.push_back(job);
        pages << RunTool(QStringLiteral("pdfinfo"), {job.file})
                     .split(QLatin1Char('\n'))
                     .filter(QStringLiteral("Page size:"))
                     .join(QString());
        if (!refusal.isEmpty())
            return SpoolerAnswer{false, refusal};
        return SpoolerAnswer{true, QStringLiteral("request id is Oficina-12 (1 file(s))")};
    });

    printer.SetDeviceName(QStringLiteral("Oficina"));
    printer.SetCopies(2);
    printer.SetJobName(QStringLiteral("00012 20260315 - C1"));
    printer.Print(QStringLiteral("Factura"));
    printer.EndDoc();

    printer.SetDeviceName(QStringLiteral("Oficina"));
    printer.SetCopies(1);
    printer.SetPaper(PaperSize::Roll(80));
    printer.SetJobName(QStringLiteral("Ticket 1-TI-000042"));
    printer.Print(QStringLiteral("Ticket"));
    printer.EndDoc();

    refusal = QStringLiteral("lp: Destination \"Oficina\" is not accepting jobs.");
    printer.SetDeviceName(QStringLiteral("Oficina"));
    printer.Print(QStringLiteral("Rechazado"));
    try {
        printer.EndDoc();
        ADD_FAILURE() << "a refused job must fail the document";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("«Oficina» no ha aceptado")));
        EXPECT_TRUE(e.Description().contains(refusal));
    }
    SetSpoolerSubmit(previous);

    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].device, QStringLiteral("Oficina"));
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].title, QStringLiteral("00012 20260315 - C1"));
    EXPECT_EQ(jobs[0].media, QStringLiteral("A4"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("(A4)"))) << pages[0].toStdString();
    EXPECT_EQ(jobs[1].copies, 1);
    EXPECT_TRUE(jobs[1].media.startsWith(QStringLiteral("Custom.80.0x")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral(" 227 x"))) << pages[1].toStdString();
    // The spooler's file is not left behind, nor any PDF in the folder.
    for (const SpoolJob& job : jobs)
        EXPECT_FALSE(QFileInfo::exists(job.file));
    EXPECT_TRUE(Pdfs().isEmpty());
    EXPECT_TRUE(boxes.Shown().empty());
}

// The printer chosen in the dialog is proposed at the next start of the program, while it is
// still there; one that has gone leaves the system's default. With printers and no default set
// the first printer is proposed: the shop installed it to print on paper.
TEST_F(QtPrinterTest, TheChosenPrinterIsKeptForTheNextStart) {
    EXPECT_FALSE(QFileInfo::exists(FilePath(kImpresoraElegida)));
    backend.Chosen(kPdfDevice);
    EXPECT_EQ(QtPrinterBackend().DefaultDevice(), kPdfDevice);
    backend.Chosen(QStringLiteral("Impresora retirada"));
    QFile file(FilePath(kImpresoraElegida));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Impresora retirada\n"));
    EXPECT_EQ(QtPrinterBackend().DefaultDevice(), kPdfDevice);

    // A link in its place is refused, and nothing written for it stays behind.
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(QFile::link(FilePath(QStringLiteral("ajeno.txt")), FilePath(kImpresoraElegida)));
    EXPECT_THROW(backend.Chosen(kPdfDevice), AppError);
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*impresora*")},
                                       QDir::Files | QDir::Hidden | QDir::System),
              QStringList({kImpresoraElegida}));
    QFile ajeno(FilePath(QStringLiteral("ajeno.txt")));
    ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
    EXPECT_EQ(ajeno.readAll(), "del usuario");

    const QString oficina = QStringLiteral("Oficina"), tickets = QStringLiteral("Tickets"),
                  retirada = QStringLiteral("Impresora retirada");
    const QStringList two = {oficina, tickets};
    const struct {
        QString chosen; // empty: none kept
        QStringList printers;
        QString defaultName;
        QString proposed;
    } cases[] = {
        {{}, {}, {}, kPdfDevice},
        {{}, two, tickets, tickets},
        {{}, two, {}, oficina},
        {tickets, two, oficina, tickets},
        {kPdfDevice, two, tickets, kPdfDevice},
        {retirada, two, tickets, tickets},
        {retirada, two, {}, oficina},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(("elegida: " + c.chosen + ", por defecto: " + c.defaultName).toStdString());
        system = {c.printers, c.defaultName};
        QFile::remove(FilePath(kImpresoraElegida));
        if (!c.chosen.isEmpty())
            backend.Chosen(c.chosen);
        EXPECT_EQ(QtPrinterBackend().DefaultDevice(), c.proposed);
        EXPECT_EQ(QtPrinterBackend().Devices(), c.printers + QStringList{kPdfDevice});
    }
}

// A choice that cannot be kept (impresora.txt a folder or a link) is told once, with the
// reason, and the print goes to the printer chosen; impresora.txt stays as it was.
TEST_F(QtPrinterTest, AChoiceThatCannotBeKeptIsToldOnceAndPrinted) {
    std::vector<SpoolJob> jobs;
    const SpoolerSubmit previous = SetSpoolerSubmit([&](const SpoolJob& job) {
        jobs.push_back(job);
        return SpoolerAnswer{true, QString()};
    });
    system = {{QStringLiteral("Oficina"), QStringLiteral("Mostrador")}, QStringLiteral("Oficina")};
    const QString path = FilePath(kImpresoraElegida);
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    const struct {
        const char* caso;
        std::function<bool()> pon;
        QString motivo;
    } casos[] = {
        {"carpeta", [&] { return QDir().mkdir(path); },
         QStringLiteral("No se puede escribir el archivo '%1': en su lugar hay una carpeta")
             .arg(path)},
        {"enlace", [&] { return QFile::link(FilePath(QStringLiteral("ajeno.txt")), path); },
         LinkRefusal(path)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        jobs.clear();
        boxes.Clear();
        QDir().rmdir(path);
        QFile::remove(path);
        ASSERT_TRUE(c.pon());
        PrintDialogScript dialog;
        for (int vez = 0; vez < 2; ++vez) {
            printer.SetCopies(1);
            dialog.Accept(2, QStringLiteral("Mostrador"));
            ASSERT_TRUE(ShowPrintDialog(printer, QStringLiteral("Factura")));
            printer.Print(QStringLiteral("Factura"));
            printer.EndDoc();
        }
        ASSERT_EQ(jobs.size(), 2u);
        for (const SpoolJob& job : jobs) {
            EXPECT_EQ(job.device, QStringLiteral("Mostrador"));
            EXPECT_EQ(job.copies, 2);
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  QStringLiteral("La impresora elegida no se puede guardar para la próxima vez "
                                 "que se abra el programa.\n\n%1\n\nEl documento se imprime en "
                                 "«Mostrador», como ha elegido.")
                      .arg(c.motivo));
        EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
        // Nothing written in its place or through it.
        EXPECT_EQ(IsLink(path), QByteArrayView(c.caso) == "enlace");
        EXPECT_EQ(QFileInfo(path).isDir(), QByteArrayView(c.caso) == "carpeta");
        QFile ajeno(FilePath(QStringLiteral("ajeno.txt")));
        ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
        EXPECT_EQ(ajeno.readAll(), "del usuario");
        EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral(".impresora*")},
                                           QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
    SetSpoolerSubmit(previous);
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
