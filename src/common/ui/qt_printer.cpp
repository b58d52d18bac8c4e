#include "common/ui/qt_printer.h"

#include "common/app_error.h"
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
#include <algorithm>

const QString kPdfDevice = QStringLiteral("Archivo PDF (carpeta impresos)");

namespace {
constexpr int kPrinterError = 482;
constexpr int kPdfResolution = 1200;
constexpr double kRuleWidthMm = 0.2;
constexpr double kRollFeedMm = 10;
constexpr double kRollMinimumMm = 40;

int g_noticeDepth = 0;
QStringList g_pending;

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

void Noticed(const QString& path) {
    if (g_noticeDepth > 0)
        g_pending << path;
    else
        TellWhere({path});
}

QPageSize PageSizeOf(const PrintDocument& doc) {
    const double height = doc.paper.IsRoll() ? RollLengthMm(doc) : doc.paper.heightMm;
    return QPageSize(QSizeF(doc.paper.widthMm, height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QColor ColorOf(uint32_t value) {
    const uint32_t rgb = PrinterRgb(value);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Every copy's pages, one after the other, on a device already begun.
template <class NewPage>
void PaintCopies(QPainter& painter, const PrintDocument& doc, int copies, NewPage newPage) {
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (const PrintPage& page : doc.pages) {
            if (!first && !newPage())
                throw AppError(kPrinterError,
                               QStringLiteral("La impresora no ha podido empezar una hoja nueva."));
            first = false;
            PaintPage(painter, page);
        }
}

QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

void SendToPrinter(const PrintDocument& doc) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(doc.device);
    if (!printer.isValid() || printer.printerName() != doc.device)
        throw AppError(
            kPrinterError,
            QStringLiteral("La impresora %1 no está disponible.").arg(Quoted(doc.device)));
    printer.setDocName(doc.jobName);
    printer.setCreator(QString::fromUtf8(kAppTitle));
    printer.setPageSize(PageSizeOf(doc));
    printer.setFullPage(false);
    // The printer makes the copies; the document goes once.
    printer.setCopyCount(doc.copies);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(
            kPrinterError,
            QStringLiteral("No se puede empezar a imprimir en %1.").arg(Quoted(doc.device)));
    try {
        PaintCopies(painter, doc, 1, [&] { return printer.newPage(); });
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end())
        throw AppError(kPrinterError, QStringLiteral("La impresora %1 no ha podido terminar el "
                                                     "documento.")
                                          .arg(Quoted(doc.device)));
}
} // namespace

double RollLengthMm(const PrintDocument& doc) {
    double bottom = 0;
    for (const PrintPage& page : doc.pages) {
        for (const PrintText& t : page.texts)
            bottom = std::max(bottom, t.y + t.height);
        for (const PrintRule& r : page.rules)
            bottom = std::max({bottom, r.y1, r.y2});
    }
    return std::max(kRollMinimumMm, bottom / kTwipsPerMm + doc.marginsMm.top() +
                                        doc.marginsMm.bottom() + kRollFeedMm);
}

void PaintPage(QPainter& painter, const PrintPage& page) {
    const double scale = painter.device()->logicalDpiX() / kTwipsPerInch;
    for (const PrintRule& rule : page.rules) {
        QPen pen(ColorOf(rule.color));
        pen.setWidthF(kRuleWidthMm * kTwipsPerMm * scale);
        painter.setPen(pen);
        painter.drawLine(QPointF(rule.x1 * scale, rule.y1 * scale),
                         QPointF(rule.x2 * scale, rule.y2 * scale));
    }
    for (const PrintText& text : page.texts) {
        if (text.text.trimmed().isEmpty())
            continue;
        const QFont font = PrinterFont(text.font, text.size, text.bold);
        painter.setFont(font);
        painter.setPen(ColorOf(text.color));
        const QFontMetricsF metrics(font, painter.device());
        // The position is the top of the line; text is drawn on its baseline.
        painter.drawText(QPointF(text.x * scale, text.y * scale + metrics.ascent()), text.text);
    }
}

QString SafeFileName(const QString& jobName) {
    QString name;
    for (const QChar c : jobName) {
        static const QString unsafe = QStringLiteral("\\/:*?\"<>|");
        name +=
            (c.unicode() < 32 || c.unicode() == 127 || unsafe.contains(c)) ? QLatin1Char('_') : c;
    }
    // No hidden files, no names that end in a dot or a blank.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    name.truncate(120);
    return name.isEmpty() ? QStringLiteral("documento") : name;
}

QString WritePdf(const PrintDocument& doc, const QString& folder) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(doc.jobName);
        writer.setCreator(QString::fromUtf8(kAppTitle));
        writer.setPageLayout(QPageLayout(PageSizeOf(doc), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw AppError(kPrinterError, QStringLiteral("No se puede preparar el documento PDF."));
        // A PDF file does not make copies: each one is in the file.
        PaintCopies(painter, doc, doc.copies, [&] { return writer.newPage(); });
        if (!painter.end())
            throw AppError(kPrinterError, QStringLiteral("No se puede terminar el documento PDF."));
    }

    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw AppError(kPrinterError,
                       QStringLiteral("No se puede crear la carpeta %1.").arg(Quoted(folder)));
    const QString base = SafeFileName(doc.jobName);
    // A name is taken only by a file created anew, so two jobs of the same name (or two
    // copies of the program) never write over each other.
    for (int n = 1; n < 10000; ++n) {
        const QString name =
            n == 1 ? base : QStringLiteral("%1 (%2)").arg(base, QString::number(n));
        const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        if (file.exists())
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            throw AppError(kPrinterError, QStringLiteral("No se puede crear el archivo %1: %2")
                                              .arg(Quoted(path), FileErrorText(file)));
        }
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        QString error = written ? QString() : FileErrorText(file);
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            if (error.isEmpty())
                error = FileErrorText(file);
            file.remove();
            throw AppError(kPrinterError, QStringLiteral("No se ha podido guardar el archivo "
                                                         "%1: %2")
                                              .arg(Quoted(path), error));
        }
        return path;
    }
    throw AppError(kPrinterError,
                   QStringLiteral("No queda ningún nombre libre para %1 en la carpeta %2.")
                       .arg(Quoted(base), Quoted(folder)));
}

QStringList QtPrinterBackend::Devices() const {
    QStringList devices = QPrinterInfo::availablePrinterNames();
    devices << kPdfDevice;
    return devices;
}

QString QtPrinterBackend::DefaultDevice() const {
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty())
        return system;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    return printers.isEmpty() ? kPdfDevice : printers.front();
}

QMarginsF QtPrinterBackend::Margins(const QString& device, const PaperSize& paper) const {
    if (device == kPdfDevice || device.isEmpty())
        return {};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(device);
    if (!printer.isValid())
        return {};
    printer.setPageSize(QPageSize(QSizeF(paper.widthMm, paper.IsRoll() ? 297 : paper.heightMm),
                                  QPageSize::Millimeter));
    const QRectF paperRect = printer.paperRect(QPrinter::Millimeter);
    const QRectF pageRect = printer.pageRect(QPrinter::Millimeter);
    return QMarginsF(pageRect.left() - paperRect.left(), pageRect.top() - paperRect.top(),
                     paperRect.right() - pageRect.right(), paperRect.bottom() - pageRect.bottom());
}

void QtPrinterBackend::Send(const PrintDocument& document) {
    if (document.device == kPdfDevice || document.device.isEmpty()) {
        Noticed(WritePdf(document, ProgramFile(QStringLiteral("impresos"))));
        return;
    }
    SendToPrinter(document);
}

PdfNoticeGroup::PdfNoticeGroup() {
    ++g_noticeDepth;
}

PdfNoticeGroup::~PdfNoticeGroup() {
    if (--g_noticeDepth == 0) {
        const QStringList paths = g_pending;
        g_pending.clear();
        TellWhere(paths);
    }
}
