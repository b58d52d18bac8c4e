// The chain catalogue on the products screen, for the company PORTILE: the catalogue folder
// beside the program, the three searches, the copy into the product, and catalogues that are
// missing or damaged.
#include "catalogue/ui/farticulos.h"
#include "common/dbase.h"

#include "catalogue_support.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The catalogue as the chain writes it: a deleted record, an accented name, a name in lower
// case, an empty price and a bar code of 0.
DbfWriter Catalogo() {
    DbfWriter w;
    w.fields = {{"CODIGO", 'N', 8, 0},  {"NOMBRE", 'C', 30, 0}, {"REFPROVE", 'C', 13, 0},
                {"PVENTA", 'N', 10, 2}, {"COLOR", 'C', 10, 0},  {"EAN", 'N', 13, 0}};
    w.Add({"1001", "TORNILLO 4X40", "T-440", "12.50", "GRIS", "8412345678905"});
    w.Add({"1002", "TORNILLO RETIRADO", "T-999", "1.00", "", "8412345678936"}, true);
    w.Add({"1003", w.Encode(Q("CAÑA DE AZÚCAR")), "CA-1", "3.20", "", "0"});
    w.Add({"998", "arandela tornillo 6", "A6", "", "", "8412345678912"});
    w.Add({"1004", "TORNILLO 5X50", "T-550", "14.00", "", "8412345678929"});
    return w;
}

class CatalogoCadenaTest : public ProgramFolderTest {
protected:
    CatalogoCadenaTest() : ProgramFolderTest(true) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WriteFile(QStringLiteral("config.ini"), "PORTILE\n");
        QDir().mkpath(Carpeta());
        Escribir(Catalogo().Bytes());
    }
    QString Carpeta() const { return FilePath(QStringLiteral("dremhalt")); }
    // Replaces the catalogue file; a later change time than before, so it is read again.
    void Escribir(const QByteArray& bytes) {
        QFile file(QDir(Carpeta()).filePath(QStringLiteral("articulo.dbf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.setFileTime(QDateTime::currentDateTime().addSecs(++version_),
                         QFileDevice::FileModificationTime);
    }
    void Abrir() {
        form = OpenScreen<Farticulos>();
        form->Commandnuevo->Press(); // the panes, and the catalogue with them, are enabled
        form->SSTab1->SetTab(2);     // "Buscar"
    }
    // Types the search boxes (code, name, bar code) and presses Enter in the last one typed.
    void Buscar(const QString& codigo, const QString& nombre, const QString& barras) {
        TextBox* last = nullptr;
        const std::pair<TextBox*, QString> boxes[] = {{form->TextCodigoProveedor, codigo},
                                                      {form->TextDescripcionProveedor, nombre},
                                                      {form->TextCodigoBarrasProveedor, barras}};
        for (const auto& [box, text] : boxes) {
            box->SetText(QString());
            if (!text.isEmpty()) {
                box->SetFocus();
                TypeText(box, text);
                last = box;
            }
        }
        if (!last) {
            form->CommandBuscarArticuloProveedor->Press();
            return;
        }
        PressKey(last, Qt::Key_Return);
    }
    QStringList Mostrado() const {
        return {form->LabelReferenciaProducto->Caption(), form->LabelDescripcionProducto->Caption(),
                form->LabelCodigoBarrasProducto->Caption(), form->LabelPVPProducto->Caption()};
    }
    QStringList Campos() const {
        return {form->Textreferencia->Text(), form->Textdescripcion->Text(),
                form->Textbarras1->Text(), form->Textpvp->Text()};
    }
    Farticulos* form = nullptr;
    int version_ = 0;
};

TEST_F(CatalogoCadenaTest, LoadOffersTheChainAndItsFolder) {
    Abrir();
    EXPECT_EQ(form->CodigoEmpresa, QStringLiteral("PORTILE"));
    EXPECT_EQ(Entries(form->ComboCodigoProveedor), QStringList{QStringLiteral("TERNAVIS")});
    EXPECT_EQ(form->ComboCodigoProveedor->Text(), QStringLiteral("TERNAVIS"));
    EXPECT_EQ(form->LabelNombreProveedor->Caption(), QStringLiteral("Cadena TERNAVIS"));
    EXPECT_EQ(form->TextDirectorio->Text(), QDir::toNativeSeparators(Carpeta()));
    EXPECT_EQ(form->TextNombreTabla->Text(), QStringLiteral("articulo.dbf"));
    EXPECT_FALSE(form->ProgressBar1->isHidden());
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each search by the first box typed, the codes found in its order, the first one shown; then
// one picked, copied into the product and saved.
TEST_F(CatalogoCadenaTest, SearchesShowAndCopy) {
    Abrir();
    const struct {
        const char* codigo;
        const char* nombre;
        const char* barras;
        QStringList codigos;
        QStringList mostrado;
    } cases[] = {
        {"1003", "", "", {"1003"}, {"CA-1", "CAÑA DE AZÚCAR", "", "3.20"}},
        {"1001x", "caña", "", {"1001"}, {"T-440", "TORNILLO 4X40", "8412345678905", "12.50"}},
        {"",
         "tornillo",
         "8412345678905",
         {"998", "1001", "1004"},
         {"A6", "arandela tornillo 6", "8412345678912", ""}},
        {"", "caña", "", {"1003"}, {"CA-1", "CAÑA DE AZÚCAR", "", "3.20"}},
        // The old engine's wildcards: # one digit, ? one character, [!...] none of a set.
        {"",
         "tornillo #x",
         "",
         {"1001", "1004"},
         {"T-440", "TORNILLO 4X40", "8412345678905", "12.50"}},
        {"", "[!t]?ña", "", {"1003"}, {"CA-1", "CAÑA DE AZÚCAR", "", "3.20"}},
        {"", "", "8412345678929", {"1004"}, {"T-550", "TORNILLO 5X50", "8412345678929", "14.00"}},
        {"",
         "",
         "",
         {"1001", "1003", "998", "1004"},
         {"T-440", "TORNILLO 4X40", "8412345678905", "12.50"}},
    };
    QApplication::processEvents();
    const QRect tabs = form->SSTab1->geometry();
    const QRect articulos = form->FrameArticulos->geometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.nombre + "|" + c.barras);
        form->SSTab1->SetTab(2);
        Buscar(Q(c.codigo), Q(c.nombre), Q(c.barras));
        EXPECT_EQ(Entries(form->ComboCodigoProducto), c.codigos);
        EXPECT_EQ(form->ComboCodigoProducto->ListIndex(), 0);
        EXPECT_EQ(Mostrado(), c.mostrado);
        EXPECT_EQ(form->SSTab1->Tab(), 0); // "Datos del Producto"
        EXPECT_EQ(Focused(), form->ComboCodigoProducto);
        EXPECT_TRUE(form->ProgressBar1->isHidden());
        EXPECT_EQ(form->ProgressBar1->Value(), int(c.codigos.size()) - 1);
        // Hidden, the bar keeps its room: nothing on the screen moves.
        QApplication::processEvents();
        EXPECT_EQ(form->SSTab1->geometry(), tabs);
        EXPECT_EQ(form->FrameArticulos->geometry(), articulos);
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // The user picks the second code of the whole list and copies it.
    form->ComboCodigoProducto->SetListIndex(2);
    EXPECT_EQ(Mostrado(), (QStringList{"A6", "arandela tornillo 6", "8412345678912", ""}));
    form->ComboCodigoProducto->SetListIndex(1);
    TypeInto(form->Textmarca, QStringLiteral("cadena"));
    // A price without VAT typed first, at the first VAT type; "Copiar" clicked from the price.
    form->Comboiva->SetFocus();
    TypeInto(form->Textiva, QStringLiteral("10"));
    ASSERT_EQ(form->Textpvp->Text(), QStringLiteral("12.100"));
    ASSERT_EQ(Focused(), form->Textpvp);
    QTest::mouseClick(form->CommandCopiarProveedor, Qt::LeftButton);
    EXPECT_EQ(Campos(), (QStringList{"CA-1", Q("CAÑA DE AZÚCAR"), "", "3.20"}));
    EXPECT_EQ(form->Textmarca->Text(), QStringLiteral("cadena")); // only the four are copied
    EXPECT_EQ(form->Textiva->Text(), QString()); // it belonged to the price replaced
    EXPECT_EQ(Focused(), form->Textreferencia);
    // Enter through every box, another VAT type chosen on the way: the price without VAT, left
    // empty, gives no price; the price copied is the one stored.
    for (int stops = 0; Focused() != form->Commandaceptar; ++stops) {
        ASSERT_LT(stops, 40) << "Enter stopped at " << Focused()->objectName().toStdString();
        if (Focused() == form->Comboiva)
            PressKey(form->Comboiva, Qt::Key_Down);
        PressKey(Focused(), Qt::Key_Return);
    }
    EXPECT_EQ(form->Comboiva->Text(), QStringLiteral("2 /10"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT descripcion_productos, marca_productos, "
                                  "pvp_neto_productos, cod_barras1_productos, "
                                  "codigo_iva_productos FROM productos WHERE "
                                  "referencia_productos = 'CA-1'")),
              (std::vector<QStringList>{{Q("CAÑA DE AZÚCAR"), "CADENA", "3.2", "", "2"}}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Catalogues as shapefile tools write them (tests/data/dbase): no code page in the header, the
// texts in UTF-8 (named by the .cpg beside the table, or not), an article without price or bar
// code written as asterisks. The accented search finds the name, which shows and is copied as
// written; the empty price and bar code show empty.
TEST_F(CatalogoCadenaTest, CataloguesOfShapefileToolsReadAsWritten) {
    for (const char* fuente : {"gdal-utf8", "pyshp-utf8"}) {
        SCOPED_TRACE(fuente);
        QDir(Carpeta()).removeRecursively();
        QDir().mkpath(Carpeta());
        const QString base = TestData("dbase/") + QString::fromLatin1(fuente);
        QFile dbf(base + QStringLiteral(".dbf"));
        ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
        Escribir(dbf.readAll());
        if (QFile::exists(base + QStringLiteral(".cpg"))) {
            ASSERT_TRUE(QFile::copy(base + QStringLiteral(".cpg"),
                                    QDir(Carpeta()).filePath(QStringLiteral("articulo.cpg"))));
        }
        if (!form)
            Abrir();
        boxes.Clear();
        form->SSTab1->SetTab(2);
        Buscar(QString(), QStringLiteral("niño"), QString());
        EXPECT_EQ(Entries(form->ComboCodigoProducto), QStringList{QStringLiteral("10010")});
        EXPECT_EQ(Mostrado(),
                  (QStringList{"NC-1", Q("NIÑO CAÑA DE AZÚCAR"), "8437009001011", "3.95"}));
        form->SSTab1->SetTab(2);
        Buscar(QString(), QString(), QString());
        EXPECT_EQ(Entries(form->ComboCodigoProducto), (QStringList{"10010", "10011", "10012"}));
        form->ComboCodigoProducto->SetListIndex(1);
        EXPECT_EQ(Mostrado(), (QStringList{"CA-2", Q("CAMIÓN ÁGUILA"), "", ""}));
        form->CommandCopiarProveedor->Press();
        EXPECT_EQ(Campos(), (QStringList{"CA-2", Q("CAMIÓN ÁGUILA"), "", ""}));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(CatalogoCadenaTest, SearchThatFindsNothing) {
    Abrir();
    Buscar(QStringLiteral("5"), QString(), QString());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "No se ha encontrado el artículo buscado en el proveedor "
                                 "TERNAVIS")});
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    EXPECT_EQ(Focused(), form->TextCodigoProveedor);
    EXPECT_EQ(form->TextCodigoProveedor->selectedText(), QStringLiteral("5"));
    EXPECT_EQ(form->ComboCodigoProducto->ListCount(), 0);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
}

// A catalogue that cannot be read is reported in plain Spanish; what the screen showed of it
// goes, so "Copiar" copies nothing; once the file is sound again the search works.
TEST_F(CatalogoCadenaTest, UnreadableCatalogueIsReportedAndNothingIsCopied) {
    Abrir();
    const QByteArray good = Catalogo().Bytes();
    const QString file = QDir(Carpeta()).filePath(QStringLiteral("articulo.dbf"));
    const auto changed = [&good](const std::function<void(QByteArray&)>& change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    DbfWriter sinPrecio = Catalogo();
    sinPrecio.fields[3].name = "PRECIO";
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* says;
    } cases[] = {
        {"cut short", [&] { Escribir(good.left(good.size() - 40)); }, "La tabla dBase '"},
        {"header length wrong",
         [&] { Escribir(changed([](QByteArray& b) { b[8] = char(b[8] + 1); })); }, "cabecera"},
        {"record count beyond the file",
         [&] { Escribir(changed([](QByteArray& b) { b[4] = char(9); })); }, "anuncia 9 registros"},
        {"not the chain's table", [&] { Escribir(sinPrecio.Bytes()); }, "'pventa'"},
        {"no table", [&] { QFile::remove(file); }, "No se encuentra la tabla 'articulo'"},
        {"no folder", [&] { QDir(Carpeta()).removeRecursively(); }, "dremhalt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(Carpeta());
        Escribir(good);
        form->SSTab1->SetTab(2);
        Buscar(QStringLiteral("1001"), QString(), QString());
        ASSERT_EQ(Mostrado()[0], QStringLiteral("T-440"));
        TypeInto(form->Textreferencia, QStringLiteral("mio"));

        c.damage();
        boxes.Clear();
        form->SSTab1->SetTab(2);
        Buscar(QStringLiteral("1001"), QString(), QString());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const QString aviso = boxes.Shown()[0].text;
        EXPECT_TRUE(aviso.startsWith(
            QStringLiteral("No se puede leer el catálogo del proveedor TERNAVIS:")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(Q(c.says))) << aviso.toStdString();
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_EQ(form->ComboCodigoProducto->ListCount(), 0);
        EXPECT_EQ(Mostrado(), QStringList({"", "", "", ""}));
        EXPECT_TRUE(form->ProgressBar1->isHidden());

        form->SSTab1->SetTab(0);
        form->CommandCopiarProveedor->Press();
        EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("mio"));
    }
    QDir().mkpath(Carpeta());
    Escribir(good);
    boxes.Clear();
    form->SSTab1->SetTab(2);
    Buscar(QString(), QStringLiteral("tornillo"), QString());
    EXPECT_EQ(Entries(form->ComboCodigoProducto), QStringList({"998", "1001", "1004"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A folder missing when the screen opens is said at once; the screen opens all the same and
// finds the catalogue once it is put in place.
TEST_F(CatalogoCadenaTest, FolderMissingAtLoad) {
    QDir(Carpeta()).removeRecursively();
    Abrir();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
        QStringLiteral("No se puede leer el catálogo del proveedor TERNAVIS:\nNo se encuentra la "
                       "carpeta de datos")));
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_EQ(form->TextDirectorio->Text(), QDir::toNativeSeparators(Carpeta()));

    QDir().mkpath(Carpeta());
    Escribir(Catalogo().Bytes());
    Buscar(QStringLiteral("1004"), QString(), QString());
    EXPECT_EQ(Entries(form->ComboCodigoProducto), QStringList{QStringLiteral("1004")});
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// Any other company code, PORTILE in lower case included, gets empty catalogue controls that do
// nothing: no supplier, no search, no copy.
TEST_F(CatalogoCadenaTest, OtherCompaniesHaveNoCatalogue) {
    for (const char* empresa : {"TORVELANDI", "portile", "KOVA"}) {
        SCOPED_TRACE(empresa);
        WriteFile(QStringLiteral("config.ini"), QByteArray(empresa) + "\n");
        Abrir();
        EXPECT_EQ(form->CodigoEmpresa, Q(empresa));
        EXPECT_EQ(form->ComboCodigoProveedor->ListCount(), 0);
        EXPECT_EQ(form->LabelNombreProveedor->Caption(), QString());
        EXPECT_EQ(form->TextDirectorio->Text(), QString());
        TypeInto(form->Textreferencia, QStringLiteral("mio"));
        form->SSTab1->SetTab(2);
        Buscar(QString(), QString(), QString());
        EXPECT_EQ(form->ComboCodigoProducto->ListCount(), 0);
        EXPECT_TRUE(form->ProgressBar1->isHidden());
        form->SSTab1->SetTab(0);
        form->CommandCopiarProveedor->Press();
        EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("mio"));
        EXPECT_TRUE(boxes.Shown().empty());
        form->Unload();
    }
}

} // namespace
