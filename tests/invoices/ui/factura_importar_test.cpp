// Importing the lines of a workbook into the invoice on screen: the file dialog, each row
// through the entry row (the look-up, the question when the file and the catalogue differ, a
// line taken back and its quantities summed, the long description), where the import stops,
// the rows refused for their numbers, the files refused, and the screen held meanwhile.
#include "factura_support.h"
#include "support/xlsx_builder.h"

#include "common/spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Wraps a UTF-8 literal as a QString inside a QVariant, so the text cells built for a workbook,
// accented ones included, reach it as text.
QVariant S(const char* text) {
    return QString::fromUtf8(text);
}

// Reads a whole file into memory. A failed open is reported with the path but does not stop the
// test, and the bytes returned are then empty.
QByteArray FileBytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Adds to FacturaTest three helpers: Nueva for a blank invoice, Importar for feeding it a workbook
// through the import button, and Rejilla for reading back the grid of invoice lines.
class FacturaImportarTest : public FacturaTest {
protected:
    // A new invoice of ANA (VAT 21) ready for its lines.
    void Nueva(const char* empresa = "MARVOLENTICA") {
        // The customer is chosen before the new button is pressed, so the invoice is opened for
        // that customer.
        Abrir(empresa);
        ElegirCliente("11111111H");
        f->Commandnuevo->Press();
    }
    // The workbook put in the import folder and chosen in the dialog.
    void Importar(const QString& nombre, const QByteArray& bytes) {
        // The folder is created first because WriteFile puts the workbook under it. The dialog
        // stub is told the name before the button is pressed, so the dialog the button opens
        // returns that file.
        QDir(Folder()).mkpath(QStringLiteral("importacion"));
        WriteFile(QStringLiteral("importacion/") + nombre, bytes);
        dialogoFichero.Choose(nombre);
        f->CommandImportar->Press();
    }
    // Each inner vector is one workbook row, with its cells in column order. As the refusal
    // messages show, A is the reference, B the description, C the quantity, D the price, E the
    // discount and F the long description. A row shorter than six cells leaves the rest empty.
    void Importar(const std::vector<std::vector<QVariant>>& filas) {
        Importar(QStringLiteral("lineas.xlsx"), xlsx::Xlsx(filas));
    }
    // Starts at row 1 because row 0 is not a line: an invoice with no lines has Rows() == 1. Each
    // row comes back as reference, description, quantity, price, amount, discount and net.
    std::vector<QStringList> Rejilla() const {
        std::vector<QStringList> filas;
        for (int r = 1; r < f->Gridfacturas->Rows(); ++r)
            filas.push_back(FilaRejilla(r));
        return filas;
    }
};

// On the Si side are the catalogue's description and its price to three decimals. On the No side
// are the file's description, upper-cased, and its price.
const QString kPregunta = QStringLiteral(
    "Atención, ya existe un producto con la referencia P10 \n\n¿Desea utilizar los datos del "
    "programa y descartar los del fichero de importación?\n\n     Si:      PINTURA BLANCA 1 L     "
    "Importe: 8.264\n\n     No:    PINTURA PLASTICA     Importe: 7.500");

// The file's description is compared with the catalogue's after upper-casing. The lower-case p10
// still finds the product P10, and the grid shows P10.
TEST_F(FacturaImportarTest, AKnownProductWithAndWithoutAQuestion) {
    struct Case {
        const char* what;
        QVariant descripcion, precio;
        // A non-zero value is queued as the answer and a single Yes/No box is expected. Zero means
        // no box at all.
        int respuesta; // 0: no question
        QStringList linea;
    };
    // Worked numbers: 2 x 8.264 = 16.528, which shows as 16.53, and 10 % off gives 14.875, shown
    // as 14.88. With the file's 7.5, 2 x 7.5 = 15.00 and the net is 13.50.
    const Case cases[] = {
        {"the file agrees with the catalogue",
         S("pintura blanca 1 l"),
         8.264,
         0,
         {"P10", "PINTURA BLANCA 1 L", "2", "8.26", "16.53", "10", "14.88"}},
        {"no description in the file: the catalogue's, with the file's price",
         QVariant(),
         7.5,
         0,
         {"P10", "PINTURA BLANCA 1 L", "2", "7.50", "15.00", "10", "13.50"}},
        {"another description, Yes: the catalogue's description and price",
         S("Pintura plastica"),
         7.5,
         vbYes,
         {"P10", "PINTURA BLANCA 1 L", "2", "8.26", "16.53", "10", "14.88"}},
        {"another description, No: the file's",
         S("Pintura plastica"),
         7.5,
         vbNo,
         {"P10", "PINTURA PLASTICA", "2", "7.50", "15.00", "10", "13.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nueva();
        // The record of boxes is cleared for each case. The answer is queued before Importar
        // because the question is asked while the import runs.
        boxes.Clear();
        if (c.respuesta)
            boxes.Answer(c.respuesta);
        Importar({{S("p10"), c.descripcion, 2, c.precio, 10}});
        if (c.respuesta) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, kPregunta);
            EXPECT_EQ(boxes.Shown()[0].style, vbYesNo);
            EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(Rejilla(), std::vector<QStringList>{c.linea});
        // The entry row is left empty, as after a line typed.
        EXPECT_EQ(f->Textreferencia->Text(), QString());
        EXPECT_EQ(f->Textdescripcion->Text(), QString());
        // The windows are closed so that the next case's Nueva starts from a fresh screen.
        CloseAllWindows();
    }
}

TEST_F(FacturaImportarTest, AnXlsOfAnotherProgramEndToEnd) {
    // Rows: P10 as in the catalogue; P10's bar code stored as a number, without description;
    // an unknown reference; P10 again with another description (answered No), which takes the
    // first line back and adds its quantity; an empty reference, where the import stops.
    Nueva();
    QDir(Folder()).mkpath(QStringLiteral("importacion"));
    // A real .xls in the test data is read by the external xls reader, not built by the xlsx
    // helper.
    ASSERT_TRUE(QFile::copy(TestData("lineas.xls"), FilePath(QStringLiteral("importacion/l.xls"))));
    // This is the single No, which keeps the file's PINTURA at 8.000 for the P10 row that repeats.
    boxes.Answer(vbNo);
    dialogoFichero.Choose(QStringLiteral("l.xls"));
    f->CommandImportar->Press();

    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(
        boxes.Shown()[0].text.endsWith(QStringLiteral("No:    PINTURA     Importe: 8.000")));
    // The P10 line has quantity 3 and the file's 8.00, with no discount: 3 x 8 = 24.00. The bar
    // code finds the same product at the file's 9.50, and 10 % off leaves 8.55. X1 is unknown, so
    // the file's description is kept: 3 x 1.50 = 4.50, and 5 % off gives 4.275, shown as 4.28.
    EXPECT_EQ(Rejilla(),
              (std::vector<QStringList>{
                  {"P10", "PINTURA", "3", "8.00", "24.00", "", "24.00"},
                  {"8400000000017", "PINTURA BLANCA 1 L", "1", "9.50", "9.50", "10", "8.55"},
                  {"X1", "TORNILLO ESPECIAL Ñ", "3", "1.50", "4.50", "5", "4.28"}}));
    // Each long description in the file is appended followed by a newline.
    EXPECT_EQ(f->TextDescripcionLarga->Text(), QStringLiteral("Entrega en obra\nSegunda línea\n"));
    // The totals as typing gives them: the line taken back comes off the gross with the
    // amount its commit added (the 16.53 of 2 x 8.264), its new amount goes on; the gross is
    // the sum of the rows.
    EXPECT_EQ(Totales(), (QStringList{"38.00", "1.18", "36.82", "36.82", "7.73", "1.91", "46.46"}));
    // Accepted, the imported lines are stored as typed ones.
    boxes.Answer(vbNo);
    boxes.Answer(vbNo);
    f->Commandaceptar->Press();
    // One stored detail row is expected for each of the three grid lines.
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 3);
}

TEST_F(FacturaImportarTest, FormulasAreImportedByTheirSavedResultsOrRefused) {
    // tests/data/make_workbooks.sh: row 2 is all formulas. LibreOffice saved their results;
    // the other writers did not, or ask for them to be calculated again on opening, and the row
    // is refused instead of entering blanks and zeros, saying which it is.
    const std::vector<QStringList> ambas = {
        {"P10", "PINTURA BLANCA 1 L", "2", "8.26", "16.53", "0", "16.53"},
        {"X1", "TORNILLO M8", "2", "9.35", "18.70", "5", "17.77"}};
    // Where a row is refused, only the line from the first data row remains, and the import stops
    // at row 2.
    const std::vector<QStringList> primera = {ambas[0]};
    const QString sinGuardar = QStringLiteral("hay una fórmula cuyo resultado no está guardado "
                                              "en el libro; calcule y guarde el libro antes de "
                                              "importarlo");
    const QString recalcular = QStringLiteral(
        "hay una fórmula, y el libro pide que sus fórmulas se calculen de nuevo al abrirlo, así "
        "que el resultado guardado puede no ser el que muestra la hoja; abra el libro con su "
        "programa de hojas de cálculo, guárdelo y vuelva a importarlo");
    const struct {
        const char* file;
        std::vector<QStringList> lineas;
        QString motivo; // empty: no refusal
    } cases[] = {
        {"libreoffice.xls", ambas, {}},
        {"libreoffice.xlsx", ambas, {}},
        {"openpyxl.xlsx", primera, recalcular},
        {"xlsxwriter.xlsx", primera, recalcular},
        {"xlwt.xls", primera, sinGuardar},
        // Plain values where the import reads: taken, though the workbook asks to be calculated.
        {"xlsxwriter_valores.xlsx", ambas, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Nueva();
        boxes.Clear();
        const QString nombre = QString::fromUtf8(c.file);
        Importar(nombre, FileBytesOf(TestData(c.file)));
        EXPECT_EQ(Rejilla(), c.lineas);
        EXPECT_EQ(f->TextDescripcionLarga->Text(), QStringLiteral("Entrega en obra\n"));
        if (c.motivo.isEmpty()) {
            // The streamed text is only evaluated when the expectation fails. It then prints the
            // box that should not have appeared, and Shown() is not empty at that point.
            EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown()[0].text.toStdString();
        } else {
            // The message names the file and the column (B), gives the reason, and says that the
            // rows before it stay on the invoice.
            EXPECT_EQ(boxes.Texts(),
                      std::vector<QString>{
                          QStringLiteral("No se puede importar la fila 2 del fichero «") + nombre +
                          QStringLiteral("»: en la columna B (descripción) ") + c.motivo +
                          QStringLiteral(".\n\nLas filas anteriores ya están en la factura; la "
                                         "importación se ha detenido en esta fila.")});
        }
        CloseAllWindows();
    }
}

// The messages quote a text whole when it is short, as with the 21-character reference. A longer
// text is cut to its first 30 characters followed by an ellipsis.
TEST_F(FacturaImportarTest, ATextLongerThanItsColumnRefusesTheRow) {
    const struct {
        QVariant referencia, descripcion, largo;
        const char* mensaje;
    } cases[] = {
        {S("P10"), QString(51, u'D'), QVariant(),
         "en la columna B (descripción) hay un texto de 51 caracteres "
         "(«DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD…»), y la descripción admite como mucho 50 caracteres"},
        {QString(21, u'7'), S("X"), QVariant(),
         "en la columna A (referencia) hay un texto de 21 caracteres "
         "(«777777777777777777777»), y la referencia admite como mucho 20 caracteres"},
        // A text of megabytes is never held whole: the reader keeps its beginning.
        {S("P10"), S("X"), QString(4 << 20, u'L'),
         "en la columna F (descripción larga) hay un texto de más de 32767 caracteres "
         "(«LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL…»), y la descripción larga admite como mucho 255 "
         "caracteres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensaje);
        Nueva();
        boxes.Clear();
        // A good first row is included to show that lines already entered stay when a later row is
        // refused. The text under test goes in column F through c.largo.
        Importar({{S("A1"), S("BUENA"), 1, 1, 0}, {c.referencia, c.descripcion, 1, 1, 0, c.largo}});
        EXPECT_EQ(boxes.Texts(),
                  std::vector<QString>{
                      QStringLiteral("No se puede importar la fila 2 del fichero «lineas.xlsx»: ") +
                      QString::fromUtf8(c.mensaje) +
                      QStringLiteral(".\n\nLas filas anteriores ya están en la factura; la "
                                     "importación se ha detenido en esta fila.")});
        // The discount shows "0" here rather than blank, because the file's cell held 0.
        EXPECT_EQ(Rejilla(),
                  (std::vector<QStringList>{{"A1", "BUENA", "1", "1.00", "1.00", "0", "1.00"}}));
        CloseAllWindows();
    }
}

TEST_F(FacturaImportarTest, TheXlsReaderFailingIsToldAndTheScreenGoesOn) {
    // A shell script that sends SIGSEGV to its own process is made the xls reader, so reading the
    // workbook crashes.
    QTemporaryDir dir;
    const QString cae = dir.filePath(QStringLiteral("cae"));
    QFile script(cae);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nkill -SEGV $$\n");
    script.close();
    // Owner read and execute permissions are needed for the script to be run.
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QString built = XlsReaderPath();
    SetXlsReaderPath(cae);
    Nueva();
    Importar(QStringLiteral("l.xls"), FileBytesOf(TestData("lineas.xls")));
    // The built reader is restored right after the failing import, so the second import below uses
    // the working one.
    SetXlsReaderPath(built);
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral(
                  "Error 32006 (No se ha podido leer el libro «l.xls»: el lector de libros .xls se "
                  "ha detenido con él (el libro puede estar dañado)) importando fichero")});
    // After the crash, the grid still has only its header row, the screen is not busy, and no
    // override cursor is left.
    EXPECT_EQ(f->Gridfacturas->Rows(), 1);
    EXPECT_FALSE(f->Ocupada());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The same file read again by the reader as built goes in.
    boxes.Clear();
    // No is queued for the P10 question this workbook raises, as in the end-to-end test.
    boxes.Answer(vbNo);
    Importar(QStringLiteral("l.xls"), FileBytesOf(TestData("lineas.xls")));
    // Four rows means the header plus the three lines of the workbook.
    EXPECT_EQ(f->Gridfacturas->Rows(), 4);
}

TEST_F(FacturaImportarTest, RowsOfOneReferenceSumTheirQuantitiesAndTheLongDescriptionGrows) {
    Nueva();
    // Text already in the long description is kept. The file's long descriptions are appended
    // after it.
    f->TextDescripcionLarga->SetText(QStringLiteral("Pedido 12\n"));
    const QVariant no;
    // The two P10 rows merge into one line of 2 + 3 = 5 at 8.26, which is 41.30. The two A1 rows
    // merge into 10 + 5 = 15 at 0.10, which is 1.50. The row with no reference stops the import,
    // so B2 never enters. The gross is 41.30 + 1.50 = 42.80.
    Importar({{S("P10"), no, 2, 8.26, no, S("Entrega el lunes")},
              {S("A1"), S("ARANDELA"), 10, 0.1, no, no},
              {S("P10"), no, 3, 8.26, no, no},
              {S("A1"), S("ARANDELA"), 5, 0.1, no, S("Portes pagados")},
              {no, S("SIN REFERENCIA"), 1, 1},
              {S("B2"), S("NO SE IMPORTA"), 1, 1}});
    // P10 with no description in the file takes the catalogue's description, so no question is
    // asked.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Rejilla(), (std::vector<QStringList>{
                             {"P10", "PINTURA BLANCA 1 L", "5", "8.26", "41.30", "", "41.30"},
                             {"A1", "ARANDELA", "15", "0.10", "1.50", "", "1.50"}}));
    EXPECT_EQ(f->TextDescripcionLarga->Text(),
              QStringLiteral("Pedido 12\nEntrega el lunes\nPortes pagados\n"));
    // A FilaEditada of 0 means no line is left taken back in the entry row once the import ends.
    EXPECT_EQ(f->FilaEditada, 0);
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("42.80"));
}

TEST_F(FacturaImportarTest, TheEntryRowIsClearedBeforeTheFirstRow) {
    // A line taken back (and changed) goes back into its row; a quantity typed and never
    // committed does not join the first row of the file.
    Nueva();
    Linea("A1", "2", "1", "", "ARANDELA");
    // Double-clicking takes the A1 line back into the entry row. Its quantity is then changed to 4
    // and never committed, yet the grid expects that line at 4.00 in its own row.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    f->Textcantidad->SetText(QStringLiteral("4"));
    Importar({{S("X9"), S("PIEZA"), 1, 3}});
    EXPECT_EQ(Rejilla(),
              (std::vector<QStringList>{{"A1", "ARANDELA", "4", "1.00", "4.00", "", "4.00"},
                                        {"X9", "PIEZA", "1", "3.00", "3.00", "", "3.00"}}));

    // This reference and quantity are typed but not committed. The entry row is cleared before the
    // file's first row, so no X8 line appears and X7 keeps its own quantity of 1.
    f->Textreferencia->SetText(QStringLiteral("X8"));
    f->Textcantidad->SetText(QStringLiteral("7"));
    Importar({{S("X7"), S("OTRA"), 1, 2}});
    EXPECT_EQ(FilaRejilla(3), (QStringList{"X7", "OTRA", "1", "2.00", "2.00", "", "2.00"}));
}

TEST_F(FacturaImportarTest, TextsAreNeverCutToTheTypingLimits) {
    Producto p;
    p.referencia = QStringLiteral("LARGO");
    p.descripcion = QStringLiteral("TUBO DE COBRE");
    p.pvp = 12.1;
    // A 20-character bar code fits the 20-character limit of the reference column, and it still
    // finds the product.
    p.barras[0] = QStringLiteral("84370010001112223334"); // 20 characters
    InsertarProducto(p);
    Nueva();
    // The first row gives the catalogue's description with the file's price of 10. In the second
    // row, the unknown reference and the 39-character description are kept whole and upper-cased.
    Importar({{S("84370010001112223334"), QVariant(), 1, 10},
              {S("HECHO A MEDIDA"), S("Descripción de más de veintiséis letras"), 1, 2}});
    EXPECT_EQ(Rejilla(),
              (std::vector<QStringList>{
                  {"84370010001112223334", "TUBO DE COBRE", "1", "10.00", "10.00", "", "10.00"},
                  {"HECHO A MEDIDA", "DESCRIPCIÓN DE MÁS DE VEINTISÉIS LETRAS", "1", "2.00", "2.00",
                   "", "2.00"}}));
}

TEST_F(FacturaImportarTest, ARowWithANumberTheBoxesRefuseStopsTheImportThere) {
    struct Case {
        QVariant cantidad, precio, descuento;
        const char* mensaje;
    };
    // The three rows are refused for different reasons: 150 is over the 0–99 discount range,
    // "8,26" is text with a decimal comma, and 2.5 is not a whole number of units.
    const Case cases[] = {
        {1, 2, 150,
         "en la columna E (descuento) hay «150», y el descuento ha de ser un número "
         "entero de 0 a 99"},
        {1, S("8,26"), 0,
         "en la columna D (precio) hay «8,26», y el precio ha de ser un número "
         "escrito con punto decimal (8.26), de hasta 10 caracteres"},
        {2.5, 2, 0,
         "en la columna C (cantidad) hay «2.5», y la cantidad ha de ser un número "
         "entero de unidades, de 0 a 999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensaje);
        Nueva();
        boxes.Clear();
        // The row after the bad one checks that nothing past the refused row is imported.
        Importar({{S("A1"), S("BUENA"), 1, 1, 0},
                  {S("A2"), S("MALA"), c.cantidad, c.precio, c.descuento},
                  {S("A3"), S("DESPUES"), 1, 1, 0}});
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  QStringLiteral("No se puede importar la fila 2 del fichero «lineas.xlsx»: ") +
                      QString::fromUtf8(c.mensaje) +
                      QStringLiteral(".\n\nLas filas anteriores ya están en la factura; la "
                                     "importación se ha detenido en esta fila."));
        EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
        EXPECT_EQ(Rejilla(),
                  (std::vector<QStringList>{{"A1", "BUENA", "1", "1.00", "1.00", "0", "1.00"}}));
        // The entry row is left empty even when the import stops part way through.
        EXPECT_EQ(f->Textreferencia->Text(), QString());
        CloseAllWindows();
    }
}

TEST_F(FacturaImportarTest, FilesThatAreNoWorkbookAreToldAndChangeNothing) {
    // This zip holds only a workbook part that lists a sheet, with no sheet of its own. It is
    // reported as damaged, not as a file that is no workbook.
    ZipWriter sinHoja;
    sinHoja.Add("xl/workbook.xml", xlsx::Workbook({{"Hoja1", "rId1"}}));
    const QByteArray valido = xlsx::Xlsx({{S("P10"), S("X"), 1, 1}});
    struct Case {
        const char* nombre;
        QByteArray bytes;
        const char* mensaje;
    };
    // A CSV-like text file gives 32001, while a valid xlsx missing its last 30 bytes gives 32002.
    const Case cases[] = {
        {"texto.xlsx", "REF;DESCRIPCION\r\nP10;PINTURA\r\n",
         "Error 32001 (El fichero «texto.xlsx» no es un libro de Excel (.xls o .xlsx)) importando "
         "fichero"},
        {"roto.xlsx", valido.left(valido.size() - 30),
         "Error 32002 (El libro «roto.xlsx» está dañado o incompleto) importando fichero"},
        {"sinhoja.xlsx", sinHoja.Bytes(),
         "Error 32002 (El libro «sinhoja.xlsx» está dañado o incompleto) importando fichero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        Nueva();
        boxes.Clear();
        Importar(QString::fromUtf8(c.nombre), c.bytes);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QString::fromUtf8(c.mensaje)});
        // These failures are shown with a plain OK box, unlike the refused rows, which use an
        // exclamation box. The grid, the busy state and the cursor stay as they were.
        EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
        EXPECT_EQ(f->Gridfacturas->Rows(), 1);
        EXPECT_FALSE(f->Ocupada());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        CloseAllWindows();
    }
}

TEST_F(FacturaImportarTest, TheDialogOpensInTheImportFolderAndACancelSaysNothing) {
    Nueva();
    // The folder does not exist yet, which shows that opening the dialog creates it.
    ASSERT_FALSE(QDir(FilePath(QStringLiteral("importacion"))).exists());
    // A print job before does not turn the cancel into an error.
    f->Commandcancelar->Press();
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    f->Commandconsultar->Press();
    f->Commandfactura->Press();
    ASSERT_EQ(impresora.Documents().size(), 1u);
    dialogoFichero.Cancel();
    f->CommandImportar->Press();

    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(dialogoFichero.Shown().size(), 1u);
    const FileDialogRequest& d = dialogoFichero.Shown()[0];
    EXPECT_EQ(d.title, QStringLiteral("Seleccionar Hoja Excel"));
    EXPECT_EQ(d.filter, QStringLiteral("Archivos de Excel(*.xls,*.xlsx)|*.xls;*.xlsx|Todos los "
                                       "archivos(*.*)|*.*"));
    // The dialog starts in the import folder, and that folder now exists.
    EXPECT_EQ(QDir(d.initDir), QDir(FilePath(QStringLiteral("importacion"))));
    EXPECT_TRUE(QDir(d.initDir).exists());
    // Two rows means the header plus the one line of the invoice looked up, so the cancel added
    // nothing.
    EXPECT_EQ(f->Gridfacturas->Rows(), 2);
}

TEST_F(FacturaImportarTest, TheScreenIsHeldWhileTheImportRuns) {
    Nueva();
    bool intentado = false;
    // A zero-delay timer fires only when the event loop runs. The flag shows that the import let
    // events through while it ran, and those events reached the lambda.
    QTimer::singleShot(0, f, [&] {
        intentado = true;
        // A double click on the line just entered would take it back into the entry row, and
        // the next row of the file would land on it.
        DoubleClickCell(f->Gridfacturas, 1, 0);
        QTest::keyClicks(f->Textdescuento, QStringLiteral("5"));
        f->Commandfactura_Click();
        f->Commandrecibos_Click();
        // PressAllAndClose is expected to return false, so neither the buttons nor closing the
        // window take effect while the import runs.
        EXPECT_FALSE(
            PressAllAndClose(f, {f->Commandaceptar, f->Commandcancelar, f->CommandImportar}));
    });
    Importar({{S("A1"), S("UNO"), 1, 1}, {S("A2"), S("DOS"), 1, 1}, {S("A3"), S("TRES"), 1, 1}});

    EXPECT_TRUE(intentado);
    // All three lines arrive with blank discounts, so the 5 typed into the discount box did not
    // reach any line.
    EXPECT_EQ(Rejilla(),
              (std::vector<QStringList>{{"A1", "UNO", "1", "1.00", "1.00", "", "1.00"},
                                        {"A2", "DOS", "1", "1.00", "1.00", "", "1.00"},
                                        {"A3", "TRES", "1", "1.00", "1.00", "", "1.00"}}));
    // The dialog was shown once, nothing was printed, and no box appeared. No invoice header was
    // saved, the mode is still Nuevo and the window stays open.
    EXPECT_EQ(dialogoFichero.Shown().size(), 1u);
    EXPECT_TRUE(impresora.Documents().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 0);
    EXPECT_EQ(f->modo, Modo::Nuevo);
    EXPECT_TRUE(f->isVisible());
}

} // namespace
