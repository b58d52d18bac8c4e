// The system's printers behind the program's printer: a CUPS printer when one is installed,
// else (and always on choice) a PDF file in the folder "impresos" of the program folder.
//
// Both get the same sheets: A4 unless the document asks for other paper (a roll: 80 mm wide, as
// long as what was printed), each page drawn inside the document's margins at its scale
// (Printer). A printer gets them as a PDF handed to the system's spooler, whose answer is
// checked, and makes the copies itself; the PDF file holds the document once per copy. The
// program tells the user where each PDF went.
#pragma once

#include "common/printer.h"

#include <QString>
#include <functional>

class QPainter;

// The PDF output as the print dialog offers it.
extern const QString kPdfDevice;

// The printer last chosen in the print dialog is kept in this file of the program folder, so
// that every installation keeps its own (the system's default printer is left alone).
inline const QString kImpresoraElegida = QStringLiteral("impresora.txt");

// The system's printers, as its spooler lists them, and its default one (empty: none set).
struct SystemPrinters {
    QStringList names;
    QString defaultName;
};
using SystemPrintersQuery = std::function<SystemPrinters()>;
// Test seam: the system's printers come from `query` instead of the spooler (empty: the
// spooler's again). Returns the one replaced.
SystemPrintersQuery SetSystemPrinters(SystemPrintersQuery query);

class QtPrinterBackend : public PrinterBackend {
public:
    // The system's printers, then the PDF file.
    QStringList Devices() const override;
    // The printer last chosen when it is still there, else the system's default printer; with
    // printers but none set as the default, the first of them (a shop that installed a printer
    // wants its papers on paper); the PDF file when there is no printer.
    QString DefaultDevice() const override;
    QMarginsF Margins(const QString& device, const PaperSize& paper) const override;
    void Send(const PrintDocument& document) override;
    void Chosen(const QString& device) override;
};

// A job for the system's spooler: a PDF file of the document's sheets.
struct SpoolJob {
    QString device;
    QString file;
    QString title;
    int copies = 1;
    QString media; // "A4", or "Custom.80.0x123.4mm"
};
// What the spooler answered: whether it took the job, and what it said (its refusal's reason).
struct SpoolerAnswer {
    bool accepted = false;
    QString message;
};
using SpoolerSubmit = std::function<SpoolerAnswer(const SpoolJob&)>;
// Test seam: the spooler's answer comes from `submit` instead of the system's spooler (empty:
// the system's again). Returns the one replaced.
SpoolerSubmit SetSpoolerSubmit(SpoolerSubmit submit);

// The document's sheets as a PDF, `copies` times over.
QByteArray RenderPdf(const PrintDocument& document, int copies);

// Writes the document (every copy) as a new PDF file in the folder, named after the job, and
// returns its path. Fails (AppError) leaving no file behind.
QString WritePdf(const PrintDocument& document, const QString& folder);
// A file name for the job that no file system refuses: characters unsafe in a file name become
// "_", and an empty name becomes "documento". No extension.
QString SafeFileName(const QString& jobName);
// Draws one page of the document on a device whose origin is the sheet's corner: from the
// document's top-left margin, at its scale (the painter's device resolution gives the pixels).
void PaintPage(QPainter& painter, const PrintDocument& document, const PrintPage& page);
// Height of a roll's sheet for the document: what was printed and a short feed, in mm.
double RollLengthMm(const PrintDocument& document);

// While alive, the notices of the PDF files written are gathered and shown as one when it ends
// (a listing sends every sheet as a document of its own).
class PdfNoticeGroup {
public:
    PdfNoticeGroup();
    ~PdfNoticeGroup();
    PdfNoticeGroup(const PdfNoticeGroup&) = delete;
    PdfNoticeGroup& operator=(const PdfNoticeGroup&) = delete;
};

// While alive, the PDF files written are handed to the function instead of a notice box: a
// screen that works from the keyboard (the point of sale) says where its paper went in its
// own status text, so that no box takes the focus and catches the next keys.
class PdfNoticeTaker {
public:
    explicit PdfNoticeTaker(std::function<void(const QString& path)> take);
    ~PdfNoticeTaker();
    PdfNoticeTaker(const PdfNoticeTaker&) = delete;
    PdfNoticeTaker& operator=(const PdfNoticeTaker&) = delete;

private:
    std::function<void(const QString& path)> previous_;
};
