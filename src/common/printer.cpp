/*
 * Builds printed documents in memory on a printer object that keeps the font, colour, scale mode
 * and current position, the position held in twips. Drawing starts a document and its pages
 * lazily. EndDoc then fixes the sheet's scale and hands the finished document to the backend, with
 * a test override taking precedence over the installed one. The printable area is cached, and
 * reset whenever the paper, device, layout height, backend or document changes. Free functions
 * measure fonts at a fixed large size, so heights and widths do not depend on the screen or on
 * hinting.
 */
#include "common/printer.h"

#include "common/app_error.h"
#include "common/error_numbers.h"
#include "common/msgbox.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// A roll has no fixed length; a document longer than this is cut into pieces of it.
constexpr double kRollLengthMm = 5000;
// Texts printed this close in height share a row of the plain-text page.
constexpr double kSameRow = 0.5;

const char* const kDefaultFont = "Courier New";

// Gives the twips per unit of each fixed mode. A 0 marks a mode this table does not know, which
// SetScaleMode rejects; the character and user modes are handled there instead.
double TwipsPerUnit(int mode) {
    switch (mode) {
    case vbTwips:
        return 1;
    case vbPoints:
        return 20;
    case vbInches:
        return kTwipsPerInch;
    case vbMillimeters:
        return kTwipsPerMm;
    case vbCentimeters:
        return kTwipsPerMm * 10;
    default:
        return 0;
    }
}
} // namespace

uint32_t PrinterRgb(uint32_t color) {
    if (color & 0x80000000u) {
        // System colours: only the window background is light; everything else prints as
        // the normal (black) text.
        return (color & 0xFF) == 5 ? 0xFFFFFF : 0;
    }
    return color & 0xFFFFFF;
}

// The lookup ignores case and surrounding spaces; a name with no entry is returned as given,
// spaces included.
QString PrinterFontFamily(const QString& name) {
    static const std::map<QString, QString> stand_ins = {
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
    };
    const auto it = stand_ins.find(name.trimmed().toLower());
    return it == stand_ins.end() ? name : it->second;
}

QFont PrinterFont(const QString& name, double points, bool bold) {
    QFont font(PrinterFontFamily(name));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double PrinterLineHeight(const QString& name, double points, bool bold) {
    // Measured once per family at a large pixel size, so that hinting and the screen's
    // resolution play no part, then scaled to the size asked.
    static QHash<QString, double> perEm;
    // Bold metrics are cached apart from the regular ones of the same family.
    const QString key = PrinterFontFamily(name) + (bold ? QStringLiteral("|b") : QString());
    auto it = perEm.find(key);
    if (it == perEm.end()) {
        constexpr int kEm = 2048;
        QFont font = PrinterFont(name, 12, bold);
        font.setPixelSize(kEm);
        const QFontMetricsF metrics(font);
        it = perEm.insert(key, (metrics.ascent() + metrics.descent()) / kEm);
    }
    // The cached ratio is per em, so multiplying by the points gives the height in points; callers
    // multiply by 20 for twips.
    return *it * points;
}

double PrinterTextWidth(const QString& text, const QString& name, double points, bool bold) {
    // Trailing white space adds no width, and a text that is all spaces measures 0.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return 0;
    // As the line height: measured at a large pixel size, free of hinting, then scaled.
    constexpr int kEm = 2048;
    static std::map<QString, QFontMetricsF> metrics;
    const QString key = PrinterFontFamily(name) + (bold ? QStringLiteral("|b") : QString());
    auto it = metrics.find(key);
    if (it == metrics.end()) {
        QFont font = PrinterFont(name, 12, bold);
        font.setPixelSize(kEm);
        // QFontMetricsF has no default constructor, so the cache is filled with emplace.
        it = metrics.emplace(key, QFontMetricsF(font)).first;
    }
    return it->second.horizontalAdvance(text.left(end)) / kEm * points;
}

double PrintText::Right() const {
    // The x is in twips and the width in points, hence the factor 20.
    return x + PrinterTextWidth(text, font, size, bold) * 20;
}

QStringList PrintPage::Rows() const {
    std::vector<const PrintText*> order;
    for (const PrintText& t : texts)
        order.push_back(&t);
    // Texts within kSameRow twips of height sort as equals, so the stable sort keeps their drawing
    // order. Of two overlapping texts in a row, the later one overwrites the earlier.
    std::stable_sort(order.begin(), order.end(),
                     [](const PrintText* a, const PrintText* b) { return a->y < b->y - kSameRow; });
    QStringList rows;
    double rowY = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const PrintText& t = *order[i];
        // A row takes its height from its first text; later texts join it while they stay within
        // kSameRow of that height.
        if (i == 0 || t.y > rowY + kSameRow) {
            rows << QString();
            rowY = t.y;
        }
        QString& row = rows.back();
        // Columns are rounded from twips, and texts left of the margin start at column 0.
        const int column = std::max(0, static_cast<int>(std::lround(t.x / kTwipsPerColumn)));
        if (row.size() < column + t.text.size())
            row = row.leftJustified(column + t.text.size(), QLatin1Char(' '));
        row.replace(column, t.text.size(), t.text);
    }
    // Trims the padding added for placement, along with any spaces the texts themselves ended
    // with.
    for (QString& row : rows) {
        qsizetype end = row.size();
        while (end > 0 && row.at(end - 1) == QLatin1Char(' '))
            --end;
        row.truncate(end);
    }
    return rows;
}

QMarginsF PrinterBackend::Margins(const QString&, const PaperSize&) const {
    return {};
}

Printer::Printer() {
    Reset();
}

Printer::~Printer() = default;

// Brings every setting back to the value a fresh printer starts with; any document under way is
// dropped unsent.
void Printer::Reset() {
    doc_.reset();
    pagePending_ = false;
    jobRunning_ = false;
    fontName_ = QString::fromLatin1(kDefaultFont);
    fontSize_ = 12;
    bold_ = false;
    color_ = vbBlack;
    mode_ = vbTwips;
    unitX_ = unitY_ = 1;
    userWidth_ = userHeight_ = 0;
    x_ = y_ = 0;
    copies_ = 1;
    device_.clear();
    EndDocumentSettings();
}

void Printer::EndDocumentSettings() {
    jobName_.clear();
    if (layoutHeight_ != 0) {
        layoutHeight_ = 0;
        area_.reset();
    }
    if (!(paper_ == PaperSize::A4())) {
        paper_ = PaperSize::A4();
        area_.reset();
    }
}

void Printer::SetFontName(const QString& name) {
    if (name.trimmed().isEmpty())
        throw AppError(kErrValorNoValido, QStringLiteral("Nombre de fuente no válido."));
    fontName_ = name;
}

void Printer::SetFontSize(double points) {
    if (!(points > 0 && points <= 2048))
        throw AppError(kErrValorNoValido,
                       QStringLiteral("Tamaño de fuente no válido: %1.").arg(points));
    fontSize_ = points;
}

void Printer::SetScaleMode(int mode) {
    if (mode == vbCharacters) {
        unitX_ = kTwipsPerColumn;
        unitY_ = kTwipsPerRow;
    } else if (mode == vbUser) {
        // Read while mode_ still holds the old mode, so ScaleWidth uses that mode's unit. Choosing
        // the user mode again keeps the user dimensions already set.
        if (mode_ != vbUser) {
            // The user scale starts as the unit in force.
            userWidth_ = ScaleWidth();
            userHeight_ = ScaleHeight();
        }
    } else if (const double unit = TwipsPerUnit(mode); unit > 0) {
        unitX_ = unitY_ = unit;
    } else {
        throw AppError(kErrValorNoValido,
                       QStringLiteral("Modo de escala no válido: %1.").arg(mode));
    }
    mode_ = mode;
}

QMarginsF Printer::SheetMargins(const PaperSize& paper) const {
    // A document in progress keeps the margins it started with, whatever the device reports since.
    if (doc_)
        return doc_->marginsMm;
    QMarginsF device;
    if (const PrinterBackend* backend = Backend())
        device = backend->Margins(DeviceName(), paper);
    return QMarginsF(
        std::max(kSheetMarginMm, device.left()), std::max(kSheetMarginMm, device.top()),
        std::max(kSheetMarginMm, device.right()), std::max(kSheetMarginMm, device.bottom()));
}

const Printer::Area& Printer::PrintableArea() const {
    if (!area_) {
        const PaperSize paper = doc_ ? doc_->paper : paper_;
        const QMarginsF margins = SheetMargins(paper);
        const double height = paper.IsRoll() ? kRollLengthMm : paper.heightMm;
        Area area;
        // A sheet smaller than its margins still has some room, so that nothing divides by 0.
        area.usableWidth =
            std::max(1.0, paper.widthMm - margins.left() - margins.right()) * kTwipsPerMm;
        area.usableHeight = std::max(1.0, height - margins.top() - margins.bottom()) * kTwipsPerMm;
        // Example: a usable height of 15000 twips and a layout height of 20000 give fit 0.75. The
        // area is then reported as 20000 twips tall, and the layout shrinks onto the sheet. Rolls
        // never shrink.
        if (!paper.IsRoll() && layoutHeight_ > area.usableHeight)
            area.fit = area.usableHeight / layoutHeight_;
        area.width = area.usableWidth / area.fit;
        area.height = area.usableHeight / area.fit;
        area_ = area;
    }
    return *area_;
}

double Printer::UnitX() const {
    // Example: an area 11000 twips wide with userWidth_ 100 makes one user unit 110 twips.
    if (mode_ == vbUser)
        return PrintableArea().width / userWidth_;
    return unitX_;
}

double Printer::UnitY() const {
    if (mode_ == vbUser)
        return PrintableArea().height / userHeight_;
    return unitY_;
}

double Printer::ScaleWidth() const {
    return PrintableArea().width / UnitX();
}

double Printer::ScaleHeight() const {
    return PrintableArea().height / UnitY();
}

void Printer::SetScaleWidth(double units) {
    if (units == 0)
        throw AppError(kErrValorNoValido, QStringLiteral("La escala no puede ser cero."));
    // On entering the user scale, the other axis keeps its current extent; it must be read before
    // mode_ changes.
    if (mode_ != vbUser)
        userHeight_ = ScaleHeight();
    userWidth_ = units;
    mode_ = vbUser;
}

void Printer::SetScaleHeight(double units) {
    if (units == 0)
        throw AppError(kErrValorNoValido, QStringLiteral("La escala no puede ser cero."));
    if (mode_ != vbUser)
        userWidth_ = ScaleWidth();
    userHeight_ = units;
    mode_ = vbUser;
}

double Printer::CurrentX() const {
    // The position is stored in twips, so changing the scale mode changes the numbers reported but
    // not where the next text goes.
    return x_ / UnitX();
}

double Printer::CurrentY() const {
    return y_ / UnitY();
}

void Printer::SetCurrentX(double x) {
    x_ = x * UnitX();
}

void Printer::SetCurrentY(double y) {
    y_ = y * UnitY();
}

double Printer::TextHeight() const {
    return PrinterLineHeight(fontName_, fontSize_, bold_) * 20 / UnitY();
}

void Printer::SetCopies(int copies) {
    if (copies < 1)
        throw AppError(kErrValorNoValido,
                       QStringLiteral("Número de copias no válido: %1.").arg(copies));
    copies_ = copies;
}

QString Printer::DeviceName() const {
    if (!device_.isEmpty())
        return device_;
    const PrinterBackend* backend = Backend();
    return backend ? backend->DefaultDevice() : QString();
}

void Printer::SetDeviceName(const QString& device) {
    // The device, paper and layout height are fixed once a document starts, because its margins
    // and area were taken from them.
    if (doc_)
        throw AppError(
            kErrImpresora,
            QStringLiteral("No se puede cambiar de impresora con un documento a medias."));
    device_ = device;
    area_.reset();
}

void Printer::SetPaper(const PaperSize& paper) {
    if (doc_)
        throw AppError(kErrImpresora,
                       QStringLiteral("No se puede cambiar el papel con un documento a medias."));
    if (!(paper.widthMm > 0))
        throw AppError(kErrValorNoValido, QStringLiteral("Tamaño de papel no válido."));
    paper_ = paper;
    area_.reset();
}

void Printer::SetLayoutHeight(double units) {
    if (doc_)
        throw AppError(kErrImpresora, QStringLiteral("No se puede cambiar la escala de la hoja "
                                                     "con un documento a medias."));
    // Negative and NaN heights are refused, and 0 turns the fitting off. The height is stored in
    // twips at the unit in force now.
    if (!(units >= 0))
        throw AppError(kErrValorNoValido, QStringLiteral("Altura de página no válida."));
    layoutHeight_ = units * UnitY();
    area_.reset();
}

void Printer::StartDocument() {
    PrintDocument doc;
    doc.paper = paper_;
    doc.device = DeviceName();
    doc.marginsMm = SheetMargins(paper_);
    doc_ = std::move(doc);
    area_.reset();
    // The first page is created only when something is drawn, so a document that draws nothing has
    // no pages.
    pagePending_ = true;
}

PrintPage& Printer::Page_() {
    if (!doc_)
        StartDocument();
    if (pagePending_) {
        doc_->pages.emplace_back();
        pagePending_ = false;
    }
    return doc_->pages.back();
}

int Printer::Page() const {
    if (!doc_)
        return 0;
    // A pending page counts, so right after NewPage this already reports the page about to be
    // drawn on.
    return static_cast<int>(doc_->pages.size()) + (pagePending_ ? 1 : 0);
}

void Printer::Print(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Each line goes through its own PrintLine, so a text ending in a break also prints an empty
    // line after it.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        for (const QString& line : text.split(breaks))
            PrintLine(line);
    } else {
        PrintLine(text);
    }
}

void Printer::PrintLine(const QString& text) {
    const double height = PrinterLineHeight(fontName_, fontSize_, bold_) * 20;
    // The page is fetched before the area is read, so a new document's paper decides the page
    // length.
    PrintPage* page = &Page_();
    // Below the bottom edge the sheet is full: the line goes to the top of the next one. A
    // line taller than a whole page still prints, at the top.
    if (y_ > 0 && y_ + height > PrintableArea().height + 0.01) {
        pagePending_ = true;
        y_ = 0;
        page = &Page_();
    }
    PrintText run;
    run.x = x_;
    run.y = y_;
    run.height = height;
    run.text = text;
    run.font = fontName_;
    run.size = fontSize_;
    run.bold = bold_;
    run.color = color_;
    page->texts.push_back(std::move(run));
    // Each call ends its line: the next text starts at the left edge, one line height lower.
    x_ = 0;
    y_ += height;
}

void Printer::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, color_);
}

void Printer::Line(double x1, double y1, double x2, double y2, uint32_t color) {
    PrintPage& page = Page_();
    const double ux = UnitX();
    const double uy = UnitY();
    // Coordinates are turned into twips here, and the current position moves to the line's end.
    page.rules.push_back({x1 * ux, y1 * uy, x2 * ux, y2 * uy, color});
    x_ = x2 * ux;
    y_ = y2 * uy;
}

void Printer::NewPage() {
    if (!doc_)
        StartDocument();
    // Only asks for a page when one already exists, so a NewPage before any drawing, or several in
    // a row, adds no blank page.
    if (!doc_->pages.empty())
        pagePending_ = true;
    x_ = y_ = 0;
}

void Printer::EndDoc() {
    x_ = y_ = 0;
    if (!doc_) {
        EndDocumentSettings();
        return;
    }
    // The scale of the sheet: the layout's, or less where the drawing reaches beyond the
    // printable area (a text wider than the sheet, a line below its foot), never cut by it.
    const Area area = PrintableArea();
    // Collects the extent of everything drawn, in twips; blank texts have width 0 and do not
    // count.
    double right = 0;
    double bottom = 0;
    for (const PrintPage& page : doc_->pages) {
        for (const PrintText& t : page.texts) {
            const double end = t.Right();
            if (end > t.x) {
                right = std::max(right, end);
                bottom = std::max(bottom, t.y + t.height);
            }
        }
        for (const PrintRule& r : page.rules) {
            right = std::max({right, r.x1, r.x2});
            bottom = std::max({bottom, r.y1, r.y2});
        }
    }
    double scale = area.fit;
    // Example: a usable width of 11000 twips, a rightmost text end of 13750 and fit 1 give scale
    // 0.8. On rolls, only the width can lower the scale.
    if (right * scale > area.usableWidth)
        scale = area.usableWidth / right;
    if (!doc_->paper.IsRoll() && bottom * scale > area.usableHeight)
        scale = area.usableHeight / bottom;
    doc_->scale = scale;

    // All document state is cleared before the backend is asked, so a Send that throws still
    // leaves the printer ready for the next document.
    PrintDocument doc = std::move(*doc_);
    doc_.reset();
    pagePending_ = false;
    area_.reset();
    doc.jobName = jobName_.isEmpty() ? QString::fromUtf8(kAppTitle) : jobName_;
    doc.copies = copies_;
    EndDocumentSettings();
    // A document that never drew anything is dropped without needing a printer.
    if (doc.pages.empty())
        return;
    PrinterBackend* backend = Backend();
    if (!backend)
        throw AppError(kErrImpresora, QStringLiteral("No hay ninguna impresora disponible."));
    backend->Send(doc);
}

void Printer::KillDoc() {
    doc_.reset();
    pagePending_ = false;
    area_.reset();
    x_ = y_ = 0;
    EndDocumentSettings();
}

void Printer::SetBackend(std::unique_ptr<PrinterBackend> backend) {
    backend_ = std::move(backend);
    // The area depends on the backend's margins, so it is recomputed after any backend change.
    area_.reset();
}

PrinterBackend* Printer::OverrideBackend(PrinterBackend* backend) {
    // Returns the override it replaces, so callers can restore it and nest overrides.
    PrinterBackend* previous = override_;
    override_ = backend;
    area_.reset();
    return previous;
}

PrinterBackend* Printer::Backend() const {
    return override_ ? override_ : backend_.get();
}

// Measures, in the model's units, the height a drawing part would take. The part runs on a
// separate printer that keeps its own state and is never ended.
double AlturaImpresa(const Printer& modelo, const std::function<void(Printer&)>& parte) {
    // Measured in twips, then turned into the model's unit through the height of one line of
    // the same font, so any scale mode of the model (its user scale included) is honoured.
    Printer ensayo;
    // A roll as wide as the model's sheet: however tall the part, no page breaks it.
    ensayo.SetPaper(PaperSize::Roll(modelo.Paper().widthMm));
    ensayo.SetFontName(modelo.FontName());
    ensayo.SetFontSize(modelo.FontSize());
    ensayo.SetFontBold(modelo.FontBold());
    // The trial printer works in twips, so this gives model units per twip of line. Example: a
    // model line of 5 units against 270 twips makes three lines, 810 twips, come to 15 units.
    const double unidad = modelo.TextHeight() / ensayo.TextHeight();
    parte(ensayo);
    return ensayo.CurrentY() * unidad;
}

Printer& ThePrinter() {
    // A function-local static: one printer for the whole program, built on first use.
    static Printer printer;
    return printer;
}
