// The .xls reader run as a child process. A workbook the reader chokes on costs the child, never
// the program: the child runs with a memory limit and a time limit, is killed past them, and
// gives the cells back on its standard output:
//   "XLS1\n"                          once, first
//   "S <bytes>\n" <UTF-8 text>        the next text (numbered from 0): a text shared by many
//                                     cells is sent once
//   "C <row> <column> N <number>\n"   a number cell
//   "C <row> <column> T <text> <cut>\n"  a text cell, by its text's number
//   "C <row> <column> U\n"            a formula without its result
//   "R <row>\n"                       the sheet goes on past that row
//   "E <number> <bytes>\n" <UTF-8>    the workbook was refused, with that error
//   "F\n"                             the end of a sheet read whole
// Anything else, or no end, is the reader's failure.
#include "common/spreadsheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <new>
#include <sys/resource.h>
#include <unordered_map>

namespace {

// The child's limits: far above what a workbook within the size cap needs.
constexpr rlim_t kChildMemory = rlim_t(1) << 30;
constexpr rlim_t kChildCpuSeconds = 20;

QString& ReaderOverride() {
    static QString path;
    return path;
}

[[noreturn]] void FailReader(const QString& path, const QString& why) {
    throw SpreadsheetError(
        kHojaLector,
        QStringLiteral("No se ha podido leer el libro %1: %2").arg(WorkbookNamed(path), why));
}

void Write(FILE* out, const QByteArray& bytes) {
    fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

// The protocol read back, line by line.
class Reply {
public:
    explicit Reply(const QByteArray& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // The next line's words; none when the output ends without a line end.
    QList<QByteArray> Line() {
        const qsizetype end = bytes_.indexOf('\n', at_);
        if (end < 0)
            return {};
        const QByteArray line = bytes_.mid(at_, end - at_);
        at_ = end + 1;
        return line.split(' ');
    }
    std::optional<QByteArray> Take(qsizetype n) {
        if (n < 0 || n > bytes_.size() - at_)
            return std::nullopt;
        const QByteArray taken = bytes_.mid(at_, n);
        at_ += n;
        return taken;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

std::optional<FirstSheet> Parse(const QByteArray& output, const QString& path) {
    Reply reply(output);
    const QList<QByteArray> magic = reply.Line();
    if (magic != QList<QByteArray>{"XLS1"})
        return std::nullopt;
    FirstSheet sheet;
    sheet.SetSource(path);
    std::vector<QString> texts;
    const auto number = [](const QByteArray& word, qint64 max, qint64& value) {
        bool ok = false;
        value = word.toLongLong(&ok);
        return ok && value >= 0 && value <= max;
    };
    while (!reply.AtEnd()) {
        const QList<QByteArray> w = reply.Line();
        qint64 a = 0;
        qint64 b = 0;
        if (w.size() == 2 && w[0] == "S" && number(w[1], output.size(), a)) {
            const std::optional<QByteArray> text = reply.Take(a);
            if (!text)
                return std::nullopt;
            texts.push_back(QString::fromUtf8(*text));
        } else if (w.size() >= 4 && w[0] == "C" && number(w[1], 1 << 20, a) &&
                   number(w[2], 1 << 20, b)) {
            SheetCell cell;
            qint64 id = 0;
            if (w[3] == "N" && w.size() == 5) {
                bool ok = false;
                cell.kind = SheetCell::Number;
                cell.number = w[4].toDouble(&ok);
                if (!ok)
                    return std::nullopt;
            } else if (w[3] == "T" && w.size() == 6 && number(w[4], qint64(texts.size()) - 1, id)) {
                cell.kind = SheetCell::Text;
                cell.text = texts[size_t(id)];
                cell.cut = w[5] == "1";
            } else if (w[3] == "U" && w.size() == 4) {
                cell.kind = SheetCell::Unsaved;
            } else {
                return std::nullopt;
            }
            sheet.Set(int(a), int(b), std::move(cell));
        } else if (w.size() == 2 && w[0] == "R" && number(w[1], 1 << 20, a)) {
            sheet.SetTruncated(int(a));
        } else if (w.size() == 3 && w[0] == "E" && number(w[1], 1 << 30, a) &&
                   number(w[2], output.size(), b)) {
            const std::optional<QByteArray> text = reply.Take(b);
            if (!text)
                return std::nullopt;
            throw SpreadsheetError(int(a), QString::fromUtf8(*text));
        } else if (w.size() == 1 && w[0] == "F" && reply.AtEnd()) {
            return sheet;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

void SetXlsReaderPath(const QString& path) {
    ReaderOverride() = path;
}

QString XlsReaderPath() {
    if (!ReaderOverride().isEmpty())
        return ReaderOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/corvalent-xls");
}

int RunXlsReader(const QString& path, const SpreadsheetLimits& limits, FILE* out) {
    Write(out, "XLS1\n");
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            FailWorkbook(kHojaIlegible,
                         QStringLiteral("No se puede leer el fichero %1").arg(WorkbookNamed(path)));
        if (file.size() > limits.maxBytes)
            FailWorkbookTooBig(path, limits);
        const FirstSheet sheet = ReadFirstSheetXls(file.readAll(), path, limits);
        // A text shared by many cells (one shared string) goes once.
        std::unordered_map<const QChar*, qint64> sent;
        for (int r = 1; r <= sheet.Rows(); ++r) {
            for (int c = 1; c <= limits.maxColumns; ++c) {
                const SheetCell& cell = sheet.Cell(r, c);
                if (cell.kind == SheetCell::Empty)
                    continue;
                const QByteArray at = "C " + QByteArray::number(r) + ' ' + QByteArray::number(c);
                switch (cell.kind) {
                case SheetCell::Number:
                    Write(out, at + " N " + QByteArray::number(cell.number, 'g', 17) + '\n');
                    break;
                case SheetCell::Text: {
                    auto found = sent.find(cell.text.constData());
                    if (found == sent.end()) {
                        const QByteArray utf8 = cell.text.toUtf8();
                        Write(out, "S " + QByteArray::number(utf8.size()) + '\n' + utf8);
                        found = sent.emplace(cell.text.constData(), qint64(sent.size())).first;
                    }
                    Write(out, at + " T " + QByteArray::number(found->second) +
                                   (cell.cut ? " 1\n" : " 0\n"));
                    break;
                }
                case SheetCell::Unsaved:
                    Write(out, at + " U\n");
                    break;
                default:
                    break;
                }
            }
        }
        if (sheet.Truncated())
            Write(out, "R " + QByteArray::number(sheet.RowLimit()) + '\n');
        Write(out, "F\n");
    } catch (const AppError& e) {
        const QByteArray text = e.Description().toUtf8();
        Write(out, "E " + QByteArray::number(e.Number()) + ' ' + QByteArray::number(text.size()) +
                       '\n' + text);
    } catch (const std::bad_alloc&) {
        return 3;
    }
    return fflush(out) == 0 ? 0 : 1;
}

FirstSheet ReadXlsInChild(const QString& path, const SpreadsheetLimits& limits) {
    const QString reader = XlsReaderPath();
    if (!QFileInfo(reader).isExecutable())
        FailReader(path, QStringLiteral("falta el lector de libros .xls (%1) junto al programa")
                             .arg(QFileInfo(reader).fileName()));
    QProcess child;
    child.setProgram(reader);
    child.setArguments({QStringLiteral("--filas"), QString::number(limits.maxRows),
                        QStringLiteral("--columnas"), QString::number(limits.maxColumns),
                        QStringLiteral("--bytes"), QString::number(limits.maxBytes),
                        QStringLiteral("--caracteres"), QString::number(limits.maxCellChars),
                        QStringLiteral("--"), path});
    child.setStandardErrorFile(QProcess::nullDevice());
    child.setStandardInputFile(QProcess::nullDevice());
    child.setChildProcessModifier([] {
        // Set between fork and exec: only calls safe there.
        const rlimit memory{kChildMemory, kChildMemory};
        const rlimit cpu{kChildCpuSeconds, kChildCpuSeconds};
        const rlimit core{0, 0};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &core);
    });
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted())
        FailReader(path, QStringLiteral("no se puede poner en marcha el lector de libros .xls"));

    // What it says is held here: no more than the workbook's texts could make.
    const qint64 maxOutput = 4 * limits.maxBytes + (qint64(64) << 20);
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    bool tooMuch = false;
    bool tooLong = false;
    while (child.state() != QProcess::NotRunning) {
        if (!child.waitForReadyRead(200))
            child.waitForFinished(50);
        output += child.readAllStandardOutput();
        if (output.size() > maxOutput)
            tooMuch = true;
        else if (clock.elapsed() > qint64(limits.readerSeconds) * 1000)
            tooLong = true;
        if (tooMuch || tooLong) {
            child.kill();
            child.waitForFinished();
            break;
        }
    }
    output += child.readAllStandardOutput();
    if (tooLong)
        FailReader(path, QStringLiteral("el lector de libros .xls ha tardado demasiado (más de "
                                        "%1 s) y se ha detenido")
                             .arg(limits.readerSeconds));
    if (tooMuch)
        FailReader(path, QStringLiteral("el lector de libros .xls ha dado más datos de los que "
                                        "caben en un libro de ese tamaño"));
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 3)
        FailReader(path, QStringLiteral("el lector de libros .xls se ha quedado sin memoria"));
    std::optional<FirstSheet> sheet;
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        sheet = Parse(output, path);
    if (!sheet)
        FailReader(path, QStringLiteral("el lector de libros .xls se ha detenido con él (el libro "
                                        "puede estar dañado)"));
    return *sheet;
}
