// The system's printers behind the program's printer: a CUPS printer when one is installed,
// else (and always on choice) a PDF file in the folder "impresos" of the program folder.
//
// A CUPS printer makes the copies itself; the PDF file holds the document once per copy. The
// PDF is A4 without margins unless the document asks for other paper (a roll: 80 mm wide, as
// long as what was printed), so 81 columns of Courier New 12 and 164 of Courier New 6 fit
// across. The program tells the user where each PDF went.
#pragma once

#include "common/printer.h"

#include <QString>
#include <functional>

class QPainter;

// The PDF output as the print dialog offers it.
extern const QString kPdfDevice;

class QtPrinterBackend : public PrinterBackend {
public:
    QStringList Devices() const override;
    QString DefaultDevice() const override;
    QMarginsF Margins(const QString& device, const PaperSize& paper) const override;
    void Send(const PrintDocument& document) override;
};

// Writes the document (every copy) as a new PDF file in the folder, named after the job, and
// returns its path. Fails (AppError) leaving no file behind.
QString WritePdf(const PrintDocument& document, const QString& folder);
// A file name for the job that no file system refuses: characters unsafe in a file name become
// "_", and an empty name becomes "documento". No extension.
QString SafeFileName(const QString& jobName);
// Draws one page of the document; the painter's device resolution gives the scale, and the
// origin is the printable area's corner.
void PaintPage(QPainter& painter, const PrintPage& page);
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
