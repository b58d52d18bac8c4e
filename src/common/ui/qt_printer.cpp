/*
 * Draws a PrintDocument as sheets and sends them either to a system printer, as a PDF handed to
 * the spooler, or to a new PDF file in the program's "impresos" folder. Send picks the route by
 * device name. SendToPrinter renders one copy and lets the spooler make the copies, while WritePdf
 * renders every copy into the file. PaintPage draws for both, using the painter's device
 * resolution to turn twips into pixels. The spooler call and the printer listing go through
 * replaceable function statics. The paths of written PDFs go to a taker, to a pending list while a
 * group is open, or straight to a message box, in that order.
 */
#include "common/ui/qt_printer.h"

#include "common/app_error.h"
#include "common/error_numbers.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/system_errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>

// Send, Margins and DefaultDevice compare device names with this exact text to choose the PDF
// route.
const QString kPdfDevice = QStringLiteral("Archivo PDF (carpeta impresos)");

namespace {
// PaintPage reads the resolution back through logicalDpiX, so 1200 dpi gives about 47.2 pixels per
// mm.
constexpr int kPdfResolution = 1200;
constexpr double kRuleWidthMm = 0.2;
// Paper fed past the lowest printed mark of a roll; a shorter roll sheet is raised to the minimum.
constexpr double kRollFeedMm = 10;
constexpr double kRollMinimumMm = 40;

// Counts the live PdfNoticeGroup objects; while it is above zero, paths wait in g_pending for the
// last group to end.
int g_noticeDepth = 0;
QStringList g_pending;

// One path gets the singular text, several are listed one per line, and none shows nothing.
void TellWhere(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    const QString text =
        paths.size() == 1
            ? QStringLiteral("El documento se ha guardado en el archivo PDF:\n%1")
                  .arg(paths.front())
            : QStringLiteral("Los documentos se han guardado en los archivos PDF:\n%1")
                  .arg(paths.join(QLatin1Char('\n')));
    MsgBox(text, vbInformation, QStringLiteral("Información"));
}

// Set by PdfNoticeTaker; while it is set, it takes every path ahead of any open group.
std::function<void(const QString&)> g_taker;

void Noticed(const QString& path) {
    if (g_taker)
        g_taker(path);
    else if (g_noticeDepth > 0)
        g_pending << path;
    else
        TellWhere({path});
}

// A roll is as long as RollLengthMm says; ExactMatch keeps the size as given rather than snapping
// it to a standard paper.
QPageSize PageSizeOf(const PrintDocument& doc) {
    const double height = doc.paper.IsRoll() ? RollLengthMm(doc) : doc.paper.heightMm;
    return QPageSize(QSizeF(doc.paper.widthMm, height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QColor ColorOf(uint32_t value) {
    const uint32_t rgb = PrinterRgb(value);
    // Red sits in the low byte of PrinterRgb's value, then green, then blue: 0x0000FF gives pure
    // red.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Every copy's pages, one after the other, on a device already begun.
template <class NewPage>
void PaintCopies(QPainter& painter, const PrintDocument& doc, int copies, NewPage newPage) {
    // The device starts on a page, so only later pages call newPage. Two copies of three pages
    // give six pages and five calls, and a false result stops the job with an error.
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (const PrintPage& page : doc.pages) {
            if (!first && !newPage())
                throw AppError(kErrImpresora,
                               QStringLiteral("La impresora no ha podido empezar una hoja nueva."));
            first = false;
            PaintPage(painter, doc, page);
        }
}

QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

// A function-local static; while it is empty, SendToPrinter runs lp itself.
SpoolerSubmit& Spooler() {
    static SpoolerSubmit spooler;
    return spooler;
}

SystemPrintersQuery& PrintersQuery() {
    static SystemPrintersQuery query;
    return query;
}

SystemPrinters Installed() {
    // With no query installed, Qt's list of the system's printers is used.
    if (PrintersQuery())
        return PrintersQuery()();
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

// The paper as the spooler names it.
QString MediaOf(const PrintDocument& doc) {
    // Other paper is named by its size to one decimal: an 80 mm roll 150 mm long gives
    // "Custom.80.0x150.0mm".
    if (doc.paper == PaperSize::A4())
        return QStringLiteral("A4");
    const double height = doc.paper.IsRoll() ? RollLengthMm(doc) : doc.paper.heightMm;
    return QStringLiteral("Custom.%1x%2mm")
        .arg(QString::number(doc.paper.widthMm, 'f', 1), QString::number(height, 'f', 1));
}

// The system's spooler through its own command, whose answer says whether it took the job.
SpoolerAnswer SubmitWithLp(const SpoolJob& job) {
    // A device the spooler no longer lists fails here, before lp runs.
    if (!Installed().names.contains(job.device))
        throw AppError(
            kErrImpresora,
            QStringLiteral("La impresora %1 no está disponible.").arg(Quoted(job.device)));
    QProcess lp;
    // "print-scaling=none" keeps the sheet at its own size, and "--" keeps a file name that starts
    // with "-" from being read as an option.
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), job.device, QStringLiteral("-n"), QString::number(job.copies),
              QStringLiteral("-t"), job.title, QStringLiteral("-o"),
              QStringLiteral("media=") + job.media, QStringLiteral("-o"),
              QStringLiteral("print-scaling=none"), QStringLiteral("--"), job.file});
    // Ten seconds to start and a minute to finish; a hung lp is killed and given five seconds to
    // exit.
    if (!lp.waitForStarted(10000))
        return {false, QStringLiteral("No se puede ejecutar la orden «lp» del sistema de "
                                      "impresión: %1")
                           .arg(lp.errorString())};
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(5000);
        return {false, QStringLiteral("El sistema de impresión no ha respondido.")};
    }
    const QString out = QString::fromLocal8Bit(lp.readAllStandardOutput()).trimmed();
    const QString err = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    // A failing lp is reported by its error output, or by its normal output when the error output
    // is empty.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return {false, err.isEmpty() ? out : err};
    return {true, out};
}

void SendToPrinter(const PrintDocument& doc) {
    // The document goes to the spooler as a PDF of its sheets, whose answer is checked: a queue
    // that refuses jobs must not swallow one in silence. The printer makes the copies.
    const QByteArray pdf = RenderPdf(doc, 1);
    // QTemporaryFile replaces the XXXXXX with a unique name and removes the file when this
    // function returns, after the spooler has been called.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("corvalent-XXXXXX.pdf")));
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        throw AppError(kErrImpresora,
                       QStringLiteral("No se puede preparar el documento para la impresora: %1")
                           .arg(FileErrorText(file)));
    // Closed before its name is handed to another process.
    file.close();
    const SpoolJob job{doc.device, file.fileName(), doc.jobName, doc.copies, MediaOf(doc)};
    const SpoolerAnswer answer = Spooler() ? Spooler()(job) : SubmitWithLp(job);
    if (!answer.accepted)
        throw AppError(kErrImpresora,
                       QStringLiteral("La impresora %1 no ha aceptado el documento.\n%2")
                           .arg(Quoted(doc.device), answer.message));
}
} // namespace

SpoolerSubmit SetSpoolerSubmit(SpoolerSubmit submit) {
    // The replaced seam is returned so that a test can put it back.
    SpoolerSubmit previous = std::move(Spooler());
    Spooler() = std::move(submit);
    return previous;
}

SystemPrintersQuery SetSystemPrinters(SystemPrintersQuery query) {
    SystemPrintersQuery previous = std::move(PrintersQuery());
    PrintersQuery() = std::move(query);
    return previous;
}

// The lowest point of any text (its top plus its height) or rule end, over all pages, is in twips.
// Content reaching 30 mm with 5 mm margins above and below gives 30+5+5+10 = 50 mm. An empty
// document gets the margins plus the feed, never less than 40 mm.
double RollLengthMm(const PrintDocument& doc) {
    double bottom = 0;
    for (const PrintPage& page : doc.pages) {
        for (const PrintText& t : page.texts)
            bottom = std::max(bottom, t.y + t.height);
        for (const PrintRule& r : page.rules)
            bottom = std::max({bottom, r.y1, r.y2});
    }
    return std::max(kRollMinimumMm, bottom * doc.scale / kTwipsPerMm + doc.marginsMm.top() +
                                        doc.marginsMm.bottom() + kRollFeedMm);
}

void PaintPage(QPainter& painter, const PrintDocument& doc, const PrintPage& page) {
    const double pixelsPerMm = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    // The margins are moved in mm before scaling, so doc.scale does not shrink or grow them.
    painter.translate(doc.marginsMm.left() * pixelsPerMm, doc.marginsMm.top() * pixelsPerMm);
    painter.scale(doc.scale, doc.scale);
    // Device pixels per twip; at the PDF's 1200 dpi it is 1200 divided by kTwipsPerInch.
    const double scale = painter.device()->logicalDpiX() / kTwipsPerInch;
    for (const PrintRule& rule : page.rules) {
        QPen pen(ColorOf(rule.color));
        // 0.2 mm is turned into twips, then into pixels, and the painter's scale applies doc.scale
        // to it like the rest of the page.
        pen.setWidthF(kRuleWidthMm * kTwipsPerMm * scale);
        painter.setPen(pen);
        painter.drawLine(QPointF(rule.x1 * scale, rule.y1 * scale),
                         QPointF(rule.x2 * scale, rule.y2 * scale));
    }
    for (const PrintText& text : page.texts) {
        // Blank text draws nothing, so it costs no font lookup.
        if (text.text.trimmed().isEmpty())
            continue;
        const QFont font = PrinterFont(text.font, text.size, text.bold);
        painter.setFont(font);
        painter.setPen(ColorOf(text.color));
        // Measured on the painter's device, so the ascent is in the same pixels as the positions.
        const QFontMetricsF metrics(font, painter.device());
        // The position is the top of the line; text is drawn on its baseline.
        painter.drawText(QPointF(text.x * scale, text.y * scale + metrics.ascent()), text.text);
    }
    // Restoring the translation and scale lets the next page start again from the sheet's corner.
    painter.restore();
}

QString SafeFileName(const QString& jobName) {
    QString name;
    for (const QChar c : jobName) {
        static const QString unsafe = QStringLiteral("\\/:*?\"<>|");
        // Control characters, DEL and the listed characters each become "_".
        name +=
            (c.unicode() < 32 || c.unicode() == 127 || unsafe.contains(c)) ? QLatin1Char('_') : c;
    }
    // No hidden files, no names that end in a dot or a blank.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    // At most 120 characters before WritePdf adds " (n)" and ".pdf".
    name.truncate(120);
    return name.isEmpty() ? QStringLiteral("documento") : name;
}

QByteArray RenderPdf(const PrintDocument& doc, int copies) {
    QByteArray bytes;
    // The PDF is built in memory, so nothing reaches the disk until every page has been drawn.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(doc.jobName);
    writer.setCreator(QString::fromUtf8(kAppTitle));
    // The whole sheet: the document's margins are drawn by the pages themselves.
    writer.setPageLayout(QPageLayout(PageSizeOf(doc), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(kErrImpresora, QStringLiteral("No se puede preparar el documento PDF."));
    PaintCopies(painter, doc, copies, [&] { return writer.newPage(); });
    if (!painter.end())
        throw AppError(kErrImpresora, QStringLiteral("No se puede terminar el documento PDF."));
    return bytes;
}

QString WritePdf(const PrintDocument& doc, const QString& folder) {
    // A PDF file does not make copies: each one is in the file.
    const QByteArray bytes = RenderPdf(doc, doc.copies);

    // mkpath also succeeds when the folder already exists; isDir then checks that the path really
    // is a folder.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw AppError(kErrImpresora,
                       QStringLiteral("No se puede crear la carpeta %1.").arg(Quoted(folder)));
    const QString base = SafeFileName(doc.jobName);
    // A name is taken only by a file created anew, so two jobs of the same name (or two
    // copies of the program) never write over each other.
    for (int n = 1; n < 10000; ++n) {
        // The first try is the bare name, then "name (2)" and so on: with "Factura.pdf" taken, the
        // file becomes "Factura (2).pdf".
        const QString name =
            n == 1 ? base : QStringLiteral("%1 (%2)").arg(base, QString::number(n));
        const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        // A name held by a link is taken too: nothing is written through a link.
        if (IsLink(path) || file.exists())
            continue;
        // NewOnly fails on a file that appeared after the exists check; that name is skipped like
        // any taken one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            throw AppError(kErrImpresora, QStringLiteral("No se puede crear el archivo %1: %2")
                                              .arg(Quoted(path), FileErrorText(file)));
        }
        // The write error is read before close, and close's own error is checked after it, so a
        // failed final flush is caught too.
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        QString error = written ? QString() : FileErrorText(file);
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            if (error.isEmpty())
                error = FileErrorText(file);
            // The partial file is removed, so a failure leaves nothing behind.
            file.remove();
            throw AppError(kErrImpresora, QStringLiteral("No se ha podido guardar el archivo "
                                                         "%1: %2")
                                              .arg(Quoted(path), error));
        }
        return path;
    }
    // All names from 1 to 9999 were taken.
    throw AppError(kErrImpresora,
                   QStringLiteral("No queda ningún nombre libre para %1 en la carpeta %2.")
                       .arg(Quoted(base), Quoted(folder)));
}

QStringList QtPrinterBackend::Devices() const {
    QStringList devices = Installed().names;
    devices << kPdfDevice;
    return devices;
}

namespace {
// Reads the first line of the saved choice, at most 4096 bytes, trimmed; a missing or unreadable
// file gives an empty name.
QString ElegidaGuardada() {
    QFile file(ProgramFile(kImpresoraElegida));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readLine(4096)).trimmed();
}
} // namespace

QString QtPrinterBackend::DefaultDevice() const {
    const SystemPrinters system = Installed();
    const QString chosen = ElegidaGuardada();
    // A saved printer that is no longer installed is passed over for the system's default.
    if (!chosen.isEmpty() && (chosen == kPdfDevice || system.names.contains(chosen)))
        return chosen;
    if (!system.defaultName.isEmpty())
        return system.defaultName;
    // The spooler may have printers and no default until someone sets one: the shop still
    // expects its papers on a printer, not in a file it never asked for.
    return system.names.isEmpty() ? kPdfDevice : system.names.front();
}

QMarginsF QtPrinterBackend::Margins(const QString& device, const PaperSize& paper) const {
    // The PDF output, an empty name or a printer that is not installed has no margins of its own.
    if (device == kPdfDevice || device.isEmpty() || !Installed().names.contains(device))
        return {};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(device);
    if (!printer.isValid())
        return {};
    // A roll has no length yet, so an A4 height is used only to ask the driver for its margins.
    printer.setPageSize(QPageSize(QSizeF(paper.widthMm, paper.IsRoll() ? 297 : paper.heightMm),
                                  QPageSize::Millimeter));
    const QRectF paperRect = printer.paperRect(QPrinter::Millimeter);
    const QRectF pageRect = printer.pageRect(QPrinter::Millimeter);
    // Each margin is the gap between the whole paper and the printable area on that side.
    return QMarginsF(pageRect.left() - paperRect.left(), pageRect.top() - paperRect.top(),
                     paperRect.right() - pageRect.right(), paperRect.bottom() - pageRect.bottom());
}

void QtPrinterBackend::Send(const PrintDocument& document) {
    // An empty device also goes to a PDF file.
    if (document.device == kPdfDevice || document.device.isEmpty()) {
        Noticed(WritePdf(document, ProgramFile(QStringLiteral("impresos"))));
        return;
    }
    SendToPrinter(document);
}

void QtPrinterBackend::Chosen(const QString& device) {
    // An unchanged choice is not rewritten, so repeated prints do not write the file each time.
    if (device == ElegidaGuardada())
        return;
    // Written beside under a name of its own and put in place in one step: the file is never
    // half written, a link in its place is refused (never written through), and a write that
    // fails leaves nothing behind. Its error names the file and the reason.
    WriteWholeFile(ProgramFile(kImpresoraElegida), device.toUtf8() + '\n');
}

PdfNoticeGroup::PdfNoticeGroup() {
    ++g_noticeDepth;
}

PdfNoticeGroup::~PdfNoticeGroup() {
    // Only the outermost group shows the notice; the list is copied and cleared first, so a PDF
    // written while the box is open starts a fresh list.
    if (--g_noticeDepth == 0) {
        const QStringList paths = g_pending;
        g_pending.clear();
        TellWhere(paths);
    }
}

PdfNoticeTaker::PdfNoticeTaker(std::function<void(const QString& path)> take)
    : previous_(std::move(g_taker)) {
    g_taker = std::move(take);
}

PdfNoticeTaker::~PdfNoticeTaker() {
    g_taker = std::move(previous_);
}
