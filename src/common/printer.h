// The printer of the program: the classic printer object's state (font, colour, scale, current
// position, copies) and its operations (Print, Line, NewPage, EndDoc). A document is kept in
// memory page by page and handed to the backend whole at EndDoc, so a document that fails
// halfway is dropped (KillDoc) and never reaches the paper in part.
//
// Positions are kept in twips (1440 to the inch) from the top-left corner of the printable area;
// the scale mode only decides in which unit the callers read and write them.
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFont;

// Colours as the classic object takes them: &HBBGGRR, or a system colour (&H800000nn).
inline constexpr uint32_t vbBlack = 0;
inline constexpr uint32_t vbRed = 255;
inline constexpr uint32_t vbGreen = 32768; // &H008000, the darker green of the letterheads
inline constexpr uint32_t vbWindowText = 0x80000008;

// Scale modes. vbUser is what writing ScaleWidth or ScaleHeight leaves.
enum PrinterScaleMode {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbCharacters = 4, // 1/12 inch across, 1/6 inch down
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerColumn = 120.0; // a character cell across
inline constexpr double kTwipsPerRow = 240.0;    // a character cell down
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
// Every sheet keeps at least this blank edge on each side, whatever the device could print on:
// a shop printing a PDF on its own printer would lose what comes closer.
inline constexpr double kSheetMarginMm = 5;

// RGB of a colour value; the system window-text colour prints black.
uint32_t PrinterRgb(uint32_t color);
// The installed family that stands in for a classic font name: "Courier New" → Liberation Mono,
// "Verdana" → DejaVu Sans, "Arial" → Liberation Sans (the first and last with the same metrics,
// so the character grid keeps its columns). Other names pass unchanged.
QString PrinterFontFamily(const QString& name);
// The font that draws a text of the given classic name, size (points) and weight.
QFont PrinterFont(const QString& name, double points, bool bold);
// Height of one printed line of that font, in points (ascent + descent).
double PrinterLineHeight(const QString& name, double points, bool bold);
// Width of a text in that font, in points, up to its last visible character.
double PrinterTextWidth(const QString& text, const QString& name, double points, bool bold);

// The sheet. A roll (height 0) has no fixed length: its page grows with what is printed.
struct PaperSize {
    double widthMm = 210;
    double heightMm = 297;
    bool IsRoll() const { return heightMm <= 0; }
    static PaperSize A4() { return {210, 297}; }
    static PaperSize Roll(double widthMm) { return {widthMm, 0}; }
    bool operator==(const PaperSize&) const = default;
};

// One Print: a line of text with where and how it was printed. x, y: the top-left corner of
// the line, in twips from the printable area's corner; height: the line's height in twips.
struct PrintText {
    double x = 0;
    double y = 0;
    double height = 0;
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    uint32_t color = vbBlack;

    double Column() const { return x / kTwipsPerColumn; }
    double Row() const { return y / kTwipsPerRow; }
    double XMm() const { return x / kTwipsPerMm; }
    double YMm() const { return y / kTwipsPerMm; }
    // Where its last visible character ends, in twips.
    double Right() const;
};

// One Line, in twips.
struct PrintRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t color = vbBlack;
};

struct PrintPage {
    std::vector<PrintText> texts;
    std::vector<PrintRule> rules;
    // The page as plain text on the character grid: one row per printed line position (texts
    // printed at the same height share a row), each text from its column (x / 120 twips),
    // blanks at the right dropped.
    QStringList Rows() const;
};

// A finished document as the backend receives it. Its pages are laid out in twips from the
// corner of the printable area; on the sheet that corner stands at (marginsMm.left(),
// marginsMm.top()) and every page is drawn at `scale`, the same for all of them, so that the
// whole drawing keeps inside the margins.
struct PrintDocument {
    QString jobName;
    QString device;
    int copies = 1;
    PaperSize paper;
    QMarginsF marginsMm; // blank edges of the sheet: the device's own, at least kSheetMarginMm
    double scale = 1;
    std::vector<PrintPage> pages;
};

// Where documents go: the system's printers (or a PDF file), or the recorder of the tests.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // The printers the user can choose, and the one chosen when nobody chose.
    virtual QStringList Devices() const = 0;
    virtual QString DefaultDevice() const = 0;
    // The edges of the sheet the device cannot print on, in millimetres.
    virtual QMarginsF Margins(const QString& device, const PaperSize& paper) const;
    // Prints the document (its copies included). Fails with AppError when the printer cannot
    // start, add a page or finish; nothing of the document must reach the paper then.
    virtual void Send(const PrintDocument& document) = 0;
    // The user chose this printer in the print dialog: the backend may keep it as the one
    // proposed from then on. Fails with AppError, naming what and why, when it cannot be kept.
    virtual void Chosen(const QString& device) { (void)device; }
};

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const QString& FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points);
    bool FontBold() const { return bold_; }
    void SetFontBold(bool bold) { bold_ = bold; }
    uint32_t ForeColor() const { return color_; }
    void SetForeColor(uint32_t color) { color_ = color; }

    int ScaleMode() const { return mode_; }
    // Any mode but vbUser fixes the unit; vbUser keeps the scale last set.
    void SetScaleMode(int mode);
    // The printable area in the current unit. Writing one divides that side of the printable
    // area into so many units and turns the scale mode to vbUser.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleWidth(double units);
    void SetScaleHeight(double units);

    // Where the next Print starts, read and written as on the classic printer object (the
    // papers write CurrentX and read CurrentY; reading CurrentX, which only the tests do, is
    // part of the same state).
    double CurrentX() const;
    double CurrentY() const;
    void SetCurrentX(double x);
    void SetCurrentY(double y);
    // Height of a printed line of the current font, in the current unit.
    double TextHeight() const;

    int Copies() const { return copies_; }
    void SetCopies(int copies);
    // The printer documents go to: the one chosen in the print dialog, else the default one.
    QString DeviceName() const;
    void SetDeviceName(const QString& device);

    // Settings of the next document, back to their defaults once it is ended or dropped:
    // the job name (empty: the application title) and the paper (A4).
    void SetJobName(const QString& name) { jobName_ = name; }
    const PaperSize& Paper() const { return paper_; }
    void SetPaper(const PaperSize& paper);
    // The height, in the current unit, of the tallest page the document's layout makes (0:
    // none given). Where the sheet's printable height is lower, every page is drawn scaled down
    // uniformly so that such a page fits, and the printable area (ScaleWidth, ScaleHeight)
    // grows by as much: the layout keeps its lines and its page breaks. Set before the
    // document starts. Independently of it, a document drawn wider or taller than the
    // printable area is scaled down when it is ended, so nothing is ever cut by the sheet.
    void SetLayoutHeight(double units);

    // Prints the text at the current position in the current font and colour and moves to the
    // left edge of the next line (one line of the font's height further down). A text that
    // would end below the bottom edge starts a new page and prints at its top, as a printer's
    // sheet would. Line breaks inside the text print as separate lines.
    void Print(const QString& text = QString());
    // A straight line in the current unit, in the current colour or the one given; the current
    // position moves to its end.
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, uint32_t color);
    // Ends the page; the next output starts at the top of a new one.
    void NewPage();
    // Ends the document and hands it to the printer under the job name. Nothing printed:
    // nothing is sent. Fails (AppError) when the printer cannot take it.
    void EndDoc();
    // Drops the document under way.
    void KillDoc();
    bool HasDocument() const { return doc_.has_value(); }
    // A print job under way keeps its document open between its parts while the event loop
    // turns; meanwhile no other paper may print (its lines would land in the job's document).
    bool JobRunning() const { return jobRunning_; }
    void SetJobRunning(bool running) { jobRunning_ = running; }
    // The page being printed, from 1 (0 before anything is printed).
    int Page() const;

    // Every state back to the defaults, any document dropped (tests start from here).
    void Reset();

    // The program's backend (the system printers).
    void SetBackend(std::unique_ptr<PrinterBackend> backend);
    // Puts another backend in front of the program's one (null takes it away); returns the one
    // it replaced. The recorder of the tests uses it.
    PrinterBackend* OverrideBackend(PrinterBackend* backend);
    PrinterBackend* Backend() const;

private:
    // The printable area: the sheet within its margins (usable, twips), and the same area in
    // the layout's twips, larger by the inverse of the fit where the layout is taller.
    struct Area {
        double width = 0;
        double height = 0;
        double usableWidth = 0;
        double usableHeight = 0;
        double fit = 1;
    };
    const Area& PrintableArea() const;
    QMarginsF SheetMargins(const PaperSize& paper) const;
    double UnitX() const;
    double UnitY() const;
    PrintPage& Page_();
    void StartDocument();
    void PrintLine(const QString& text);
    void EndDocumentSettings();

    QString fontName_;
    double fontSize_ = 12;
    bool bold_ = false;
    uint32_t color_ = vbBlack;
    int mode_ = vbTwips;
    double unitX_ = 1; // twips per unit across, for the fixed modes
    double unitY_ = 1;
    double userWidth_ = 0; // the user scale, in units across and down the printable area
    double userHeight_ = 0;
    double x_ = 0; // twips
    double y_ = 0;
    int copies_ = 1;
    QString device_;
    QString jobName_;
    PaperSize paper_;
    double layoutHeight_ = 0; // twips

    std::optional<PrintDocument> doc_;
    bool pagePending_ = false; // NewPage asked: the next output opens a page
    bool jobRunning_ = false;
    mutable std::optional<Area> area_;

    std::unique_ptr<PrinterBackend> backend_;
    PrinterBackend* override_ = nullptr;
};

// The height, in the model's unit, that a part of a document takes printed from the top of a
// page in the model's font and unit; it is printed on a printer of its own, which
// sends nothing. Lets a body stop where what must follow it would no longer fit on the sheet.
double AlturaImpresa(const Printer& modelo, const std::function<void(Printer&)>& parte);

// The one printer of the program.
Printer& ThePrinter();
