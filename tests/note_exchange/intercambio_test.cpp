// The exchange of delivery notes between shops: the bytes of both text files, a round trip
// from a branch's program folder to the central shop's, tampered packages refused whole with
// nothing written, a second receive that skips, and sends that fail or find notes no longer
// pending.
#include "common/clock.h"
#include "common/codepages.h"
#include "common/files.h"
#include "documents/series_table.h"
#include "note_exchange/envio.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include "intercambio_support.h"
#include "notas_support.h"
#include "support/fixture.h"

#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the tests of the golden package and of the packages made from it say when they differ
// from what the program writes: after a change of the package's layout (a column added to the
// delivery notes' tables) that is expected, and the files are made again.
constexpr const char* kRehacerGolden =
    "The golden package differs from what the program writes. After a column added to the "
    "documents' tables this is expected: check the new lines, then run scripts/golden to make "
    "the golden files and the packages made from them again.";

ClaveAlbaran Clave(int tienda, int ejercicio, qint64 numero) {
    return {tienda, QStringLiteral("AV"), ejercicio, numero};
}

class IntercambioTest : public ProgramFolderTest {
protected:
    // The two notes of the golden files: an apostrophe, Ñ, €, a character beyond the code
    // page, a line break in a text, a negative amount, empty texts, Null (remarks, a price, an
    // IBAN), a note without lines.
    void NotasDelEjemplo() {
        QVariantList c12 = CabeceraCruda(3, 2026, 12, "P");
        c12[Col(ColCabecera::fecha)] = QStringLiteral("15/03/2026");
        c12[Col(ColCabecera::operador)] = 0;
        c12[Col(ColCabecera::nombre_operador)] = QStringLiteral("");
        c12[Col(ColCabecera::almacen)] = 1;
        c12[Col(ColCabecera::documento_origen)] = QStringLiteral("");
        c12[Col(ColCabecera::observaciones)] = QVariant();
        c12[Col(ColCabecera::nif)] = QStringLiteral("B84125731");
        c12[Col(ColCabecera::nombre_fiscal)] = QStringLiteral("REFORMAS L'HOSPITALET");
        c12[Col(ColCabecera::domicilio)] = QStringLiteral("CALLE DE LA PEÑA, 4\r\n2º");
        c12[Col(ColCabecera::poblacion)] = QStringLiteral("L'HOSPITALET DE LLOBREGAT");
        c12[Col(ColCabecera::codigo_postal)] = QStringLiteral("08901");
        c12[Col(ColCabecera::provincia)] = QStringLiteral("BARCELONA");
        c12[Col(ColCabecera::nacionalidad)] = QStringLiteral("ESPAÑA");
        c12[Col(ColCabecera::forma_pago)] = QStringLiteral("30");
        c12[Col(ColCabecera::recibos)] = 1;
        c12[Col(ColCabecera::pedido)] = 12;
        for (ColCabecera k :
             {ColCabecera::lugar_envio, ColCabecera::forma_envio, ColCabecera::tarjeta,
              ColCabecera::nombre_tarjeta, ColCabecera::numero_tarjeta, ColCabecera::contado})
            c12[Col(k)] = QStringLiteral("");
        c12[Col(ColCabecera::numero_bultos)] = 0;
        c12[Col(ColCabecera::peso)] = 0;
        c12[Col(ColCabecera::total_bruto)] = 121.82;
        c12[Col(ColCabecera::descuento)] = 12.5;
        c12[Col(ColCabecera::portes)] = 0;
        c12[Col(ColCabecera::rec_financ)] = QStringLiteral("");
        c12[Col(ColCabecera::retencion)] = 0;
        c12[Col(ColCabecera::contabilizada)] = QStringLiteral("0");
        Insertar("cabecera_albaran_venta", c12);

        QVariantList c15 = c12;
        c15[Col(ColCabecera::numero)] = 15;
        c15[Col(ColCabecera::fecha)] = QStringLiteral("16/03/2026");
        c15[Col(ColCabecera::nif)] = QStringLiteral("X1234567L");
        c15[Col(ColCabecera::nombre_fiscal)] = QStringLiteral("JOSÉ ÑÚÑEZ €URO \U0001F600");
        for (ColCabecera k :
             {ColCabecera::domicilio, ColCabecera::poblacion, ColCabecera::codigo_postal,
              ColCabecera::provincia, ColCabecera::nacionalidad, ColCabecera::banco,
              ColCabecera::sucursal, ColCabecera::digito_control, ColCabecera::numero_cuenta})
            c15[Col(k)] = QStringLiteral("");
        c15[Col(ColCabecera::forma_pago)] = QStringLiteral("CON");
        c15[Col(ColCabecera::recibos)] = 0;
        c15[Col(ColCabecera::pedido)] = 15;
        c15[Col(ColCabecera::total_bruto)] = -3;
        c15[Col(ColCabecera::descuento)] = 0;
        c15[Col(ColCabecera::recargo)] = 0;
        c15[Col(ColCabecera::retencion)] = 15;
        c15[Col(ColCabecera::iban)] = QVariant();
        Insertar("cabecera_albaran_venta", c15);

        Insertar("detalle_albaran_venta",
                 EnOrden(ColumnasLinea(), {{"tienda", 3},
                                           {"serie", QStringLiteral("AV")},
                                           {"ejercicio", 2026},
                                           {"numero", 12},
                                           {"tipo_linea", QStringLiteral("")},
                                           {"referencia", QStringLiteral("MART500")},
                                           {"descripcion", QStringLiteral("MARTILLO 500 G")},
                                           {"unidades", 3},
                                           {"pvp_neto", 10.702},
                                           {"oferta", QStringLiteral("")},
                                           {"kit", QStringLiteral("")},
                                           {"importe", 32.106},
                                           {"descuento", 10},
                                           {"descuento_cliente", 0},
                                           {"neto", 28.895},
                                           {"impresion", QStringLiteral("1")},
                                           {"peso", 0},
                                           {"garantia", 0},
                                           {"division", QStringLiteral("00")},
                                           {"gran_familia", QStringLiteral("00")},
                                           {"familia", QStringLiteral("00")},
                                           {"articulo", QStringLiteral("00")},
                                           {"pedido", 12},
                                           {"almacen", 1},
                                           {"tratado", QStringLiteral("1")}}));
        Insertar("detalle_albaran_venta",
                 EnOrden(ColumnasLinea(), {{"tienda", 3},
                                           {"serie", QStringLiteral("AV")},
                                           {"ejercicio", 2026},
                                           {"numero", 12},
                                           {"tipo_linea", QStringLiteral("")},
                                           {"referencia", QStringLiteral("DSC")},
                                           {"descripcion", QStringLiteral("DESCUENTO PRONTO PAGO")},
                                           {"unidades", 1},
                                           {"pvp_neto", QVariant()},
                                           {"oferta", QStringLiteral("")},
                                           {"kit", QStringLiteral("")},
                                           {"importe", -5},
                                           {"descuento", 0},
                                           {"descuento_cliente", 0},
                                           {"neto", -5},
                                           {"impresion", QStringLiteral("1")},
                                           {"peso", 0},
                                           {"garantia", 0},
                                           {"division", QStringLiteral("00")},
                                           {"gran_familia", QStringLiteral("00")},
                                           {"familia", QStringLiteral("00")},
                                           {"articulo", QStringLiteral("00")},
                                           {"pedido", 12},
                                           {"almacen", 1},
                                           {"tratado", QStringLiteral("1")}}));
    }
    static QString RutaGolden(const char* nombre) {
        return QStringLiteral(CORVALENT_TESTS_DIR "/note_exchange/golden/") +
               QString::fromLatin1(nombre);
    }
    QByteArray Golden(const char* nombre) { return LeerFichero(RutaGolden(nombre)); }
    // The stored rows of both tables, every column as text (Null shown).
    std::vector<QStringList> Cabeceras() {
        return Rows(QStringLiteral("SELECT * FROM cabecera_albaran_venta ORDER BY 1, 3, 4"));
    }
    std::vector<QStringList> Detalles() {
        return Rows(QStringLiteral("SELECT * FROM detalle_albaran_venta ORDER BY 1, 3, 4, rowid"));
    }
    // A package in the receive folder built from two texts (the way a sender packs them).
    void PaqueteARecibir(const QByteArray& cabeceras, const QByteArray& lineas) {
        const QString tmp = FilePath(QStringLiteral("armado"));
        QDir().mkpath(tmp);
        EscribirPaquete(tmp, cabeceras, lineas, QDir(tmp).filePath(kPaquete));
        ASSERT_TRUE(CopiarFichero(QDir(tmp).filePath(kPaquete),
                                  FilePath(QStringLiteral("recibir/pedido.jpg"))));
    }
    // As the control screen receives: read and check, leave the files, store.
    ResultadoRecepcion Recibir() {
        const PaqueteRecibido p = LeerPaqueteRecibido(CarpetaRecibir());
        DejarFicherosRecibidos(p.contenido, CarpetaRecibir());
        Transaction t(Db());
        const ResultadoRecepcion r = GuardarAlbaranesRecibidos(p);
        t.Commit();
        return r;
    }
};

TEST_F(IntercambioTest, FilesByteForByte) {
    NotasDelEjemplo();
    const ResultadoEnvio r = EnviarAlbaranes({Clave(3, 2026, 12), Clave(3, 2026, 15)});
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(r.lineas, 2);
    EXPECT_EQ(r.anterior, QString());
    const QByteArray c = LeerFichero(FilePath(QStringLiteral("enviar/pedidoC.txt")));
    const QByteArray d = LeerFichero(FilePath(QStringLiteral("enviar/pedidoD.txt")));
    // A column added to the documents' tables changes the package on purpose: scripts/golden
    // runs this test with CORVALENT_REHACER_GOLDEN set, which makes the golden files again
    // from what was written.
    if (qEnvironmentVariableIsSet("CORVALENT_REHACER_GOLDEN")) {
        WriteWholeFile(RutaGolden("pedidoC.txt"), c);
        WriteWholeFile(RutaGolden("pedidoD.txt"), d);
    }
    // Compared as text, so that a failure shows the lines that differ.
    EXPECT_EQ(c.toStdString(), Golden("pedidoC.txt").toStdString()) << kRehacerGolden;
    EXPECT_EQ(d.toStdString(), Golden("pedidoD.txt").toStdString()) << kRehacerGolden;
    EXPECT_EQ(c.count("\r\n"), 2 * kNumColumnasCabecera);
    EXPECT_EQ(d.count("\r\n"), 2 * kNumColumnasLinea);
    // The package holds the two archives, each its text file.
    const ContenidoPaquete p = LeerPaquete(FilePath(QStringLiteral("enviar/pedido.jpg")), {});
    EXPECT_EQ(p.cabeceras, c);
    EXPECT_EQ(p.lineas, d);
    for (const char* f : {"pedidoC.zip", "pedidoD.zip"})
        EXPECT_TRUE(QFileInfo::exists(FilePath(QStringLiteral("enviar/") + QLatin1String(f))));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT estado_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta")),
              std::vector<QStringList>({{"E"}}));
}

TEST(PedidoFilesTest, ValueForms) {
    const struct {
        QVariant valor;
        FormaValor forma;
        const char* linea;
    } casos[] = {
        {21, FormaValor::Numero, " 21 "},
        {-3, FormaValor::Numero, "-3 "},
        {12.5, FormaValor::Numero, " 12.5 "},
        {0, FormaValor::Numero, " 0 "},
        {12.1 * 1.1, FormaValor::Numero, " 13.31 "},
        {1e14, FormaValor::Numero, " 100000000000000 "},
        {QStringLiteral("12.500"), FormaValor::Numero, " 12.5 "}, // the column's kind counts
        {QVariant(), FormaValor::Numero, ""},
        {QVariant(), FormaValor::Texto, ""},
        {QStringLiteral("  dos  blancos "), FormaValor::Texto, "  dos  blancos "},
        {QStringLiteral("a\nb\r\nc\rd"), FormaValor::Texto, "a b c d"},
        {QString::fromUtf8("a\tb\0c\x7f"
                           "d\u0085e",
                           10),
         FormaValor::Texto, "a b c d e"},
        {7, FormaValor::Texto, "7"},
        {QStringLiteral("1/2/26"), FormaValor::Fecha, "01/02/2026"},
        {QStringLiteral("15/03/2026"), FormaValor::Fecha, "15/03/2026"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorEnFichero(c.valor, c.forma), QString::fromUtf8(c.linea))
            << c.valor.toString().toStdString();
}

// Branch to central between two program folders: what arrives is what was sent, under the
// receiving rules (constants where they apply, texts not upper-cased again, an empty price 0),
// and the sending shop's counter at the central shop follows.
TEST_F(IntercambioTest, RoundTripFromABranch) {
    OtraCarpeta sucursal;
    std::vector<QStringList> enviadasC, enviadasD;
    {
        OtraCarpeta::Uso uso(sucursal);
        NotaCruda(2, 2026, 7, "P");
        Insertar("detalle_albaran_venta", LineaCruda(2, 2026, 7, "torn440", 3.512));
        Insertar("detalle_albaran_venta", LineaCruda(2, 2026, 7, "sin precio", QVariant()));
        NotaCruda(2, 2026, 9, "P", 3);
        NotaCruda(2, 2026, 10, "P"); // not listed: stays behind
        enviadasC = Cabeceras();
        enviadasD = Detalles();
        const ResultadoEnvio r = EnviarAlbaranes({Clave(2, 2026, 7), Clave(2, 2026, 9)});
        EXPECT_EQ(r.enviados, 2);
        EXPECT_EQ(r.lineas, 5);
        EXPECT_EQ(Rows(QStringLiteral("SELECT numero_cabecera_albaran_venta, "
                                      "estado_cabecera_albaran_venta FROM cabecera_albaran_venta "
                                      "ORDER BY 1")),
                  std::vector<QStringList>({{"7", "E"}, {"9", "E"}, {"10", "P"}}));
    }
    ASSERT_TRUE(CopiarFichero(sucursal.Ruta(QStringLiteral("enviar/pedido.jpg")),
                              FilePath(QStringLiteral("recibir/PEDIDO.JPG"))));
    {
        Transaction t(Db());
        ElevarContador(ContadorAlbaran(2026, 2), 8); // received 7 and 9: ends at 9
        t.Commit();
    }
    const ResultadoRecepcion r = Recibir();
    EXPECT_EQ(r.recibidos, 2);
    EXPECT_EQ(r.lineas, 5);
    EXPECT_EQ(r.omitidos, 0);

    // Header: operator name, warehouse, remarks, state, delivery place, shipping, card and cash
    // mark, and the posted flag take the receiving constants; everything else is the branch's.
    std::vector<QStringList> esperadas(enviadasC.begin(), enviadasC.begin() + 2);
    for (QStringList& c : esperadas) {
        for (ColCabecera k :
             {ColCabecera::nombre_operador, ColCabecera::observaciones, ColCabecera::lugar_envio,
              ColCabecera::forma_envio, ColCabecera::tarjeta, ColCabecera::nombre_tarjeta,
              ColCabecera::numero_tarjeta, ColCabecera::contado})
            c[Col(k)] = QString();
        c[Col(ColCabecera::almacen)] = QStringLiteral("1");
        c[Col(ColCabecera::estado)] = QStringLiteral("E");
        c[Col(ColCabecera::contabilizada)] = QStringLiteral("0");
    }
    EXPECT_EQ(Cabeceras(), esperadas)
        << "A header column the receive does not take from the branch (its rule in ReglaCabecera, "
           "note_exchange/recepcion.cpp) gets its constant here.";
    EXPECT_EQ(Cabeceras()[0][Col(ColCabecera::nombre_fiscal)],
              QStringLiteral("reformas l'henares"));
    // Lines: as sent, a missing price now 0.
    std::vector<QStringList> lineas = enviadasD;
    ASSERT_EQ(lineas[1][Col(ColLinea::pvp_neto)], QStringLiteral("<null>"));
    lineas[1][Col(ColLinea::pvp_neto)] = QStringLiteral("0");
    EXPECT_EQ(Detalles(), lineas);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 2)), 9);

    // What was unpacked stays in the receive folder beside the package.
    for (const char* f : {"pedidoC.zip", "pedidoD.zip", "pedidoC.txt", "pedidoD.txt"})
        EXPECT_TRUE(QFileInfo::exists(FilePath(QStringLiteral("recibir/") + QLatin1String(f))))
            << f;
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("recibir/pedidoD.txt"))),
              LeerFichero(sucursal.Ruta(QStringLiteral("enviar/pedidoD.txt"))));

    // The same package again: nothing stored twice, the user told why.
    const ResultadoRecepcion otra = Recibir();
    EXPECT_EQ(otra.recibidos, 0);
    EXPECT_EQ(otra.omitidos, 2);
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 2);
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 5);
    EXPECT_EQ(TextoRecepcion(otra),
              QStringLiteral("No se ha recibido ningún albarán nuevo. 2 albaranes del paquete ya "
                             "estaban guardados y no se han vuelto a guardar."));
    EXPECT_EQ(r.tiendas, std::vector<int>({2}));
    EXPECT_TRUE(otra.tiendas.empty());
    EXPECT_EQ(TextoRecepcion(r), QStringLiteral("Se han recibido 2 albaranes con 5 líneas."));
    // Where the received notes are listed: under their shops, with the filter Enviados.
    const struct {
        ResultadoRecepcion r;
        QStringList tiendas;
        const char* texto;
    } textos[] = {
        {{1, 1, 1, {2}},
         {"ALCALA"},
         "Se ha recibido 1 albarán con 1 línea. 1 albarán del paquete ya estaba guardado y no "
         "se ha vuelto a guardar. Para verlo, elija la tienda ALCALA con el filtro Enviados."},
        {{3, 4, 0, {2, 5, 3}},
         {"ALCALA", "GETAFE", "TOLEDO"},
         "Se han recibido 3 albaranes con 4 líneas. Para verlos, elija con el filtro Enviados "
         "la tienda que los envió: ALCALA, GETAFE o TOLEDO."},
        {{0, 0, 2, {}},
         {},
         "No se ha recibido ningún albarán nuevo. 2 albaranes del paquete "
         "ya estaban guardados y no se han vuelto a guardar."},
    };
    for (const auto& t : textos)
        EXPECT_EQ(TextoRecepcion(t.r, t.tiendas), QString::fromUtf8(t.texto));
}

// How values are read: whole text lines, leading numbers with blanks skipped (" .5 " of an
// older writer), empty number lines 0, dates put into dd/mm/yyyy; the counter raised to the
// highest number whatever the order, and never lowered.
TEST_F(IntercambioTest, ReadingValuesAndCounters) {
    QVariantList c = CabeceraCruda(4, 2026, 15, "P");
    c[Col(ColCabecera::nombre_fiscal)] = QStringLiteral("  con blancos  ");
    c[Col(ColCabecera::total_bruto)] = QVariant();
    std::vector<QVariantList> cabeceras{c};
    c[Col(ColCabecera::numero)] = 12;
    c[Col(ColCabecera::total_bruto)] = 121.82;
    cabeceras.push_back(c);
    QByteArray textoC = TextoPedido(cabeceras, kFormasCabecera);
    // As an older writer may have left them.
    textoC.replace("\r\n 121.82 \r\n", "\r\n .5 \r\n");
    textoC.replace("\r\n09/03/2025\r\n", "\r\n1/2/26\r\n");
    PaqueteARecibir(textoC, QByteArray());
    {
        Transaction t(Db());
        ElevarContador(ContadorAlbaran(2026, 5), 50);
        t.Commit();
    }
    EXPECT_EQ(Recibir().recibidos, 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT numero_cabecera_albaran_venta, "
                                  "fecha_cabecera_albaran_venta, "
                                  "nombre_fiscal_cabecera_albaran_venta, "
                                  "total_bruto_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta ORDER BY 1")),
              std::vector<QStringList>({{"12", "01/02/2026", "  con blancos  ", "0.5"},
                                        {"15", "01/02/2026", "  con blancos  ", "0"}}));
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 4)), 15);

    cabeceras = {CabeceraCruda(5, 2026, 12, "P")};
    PaqueteARecibir(TextoPedido(cabeceras, kFormasCabecera), QByteArray());
    EXPECT_EQ(Recibir().recibidos, 1);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 5)), 50);
}

// A package mixing notes new and already stored, their lines interleaved: the stored note keeps
// its header and lines and leaves its package lines out, yet raises the counter; the shops are
// told in the order of their first note stored.
TEST_F(IntercambioTest, MixedPackageStoresOnlyTheNewNotes) {
    QVariantList guardada = CabeceraCruda(5, 2026, 9, "0");
    guardada[Col(ColCabecera::nombre_fiscal)] = QStringLiteral("ya guardado");
    Insertar("cabecera_albaran_venta", guardada);
    Insertar("detalle_albaran_venta", LineaCruda(5, 2026, 9, "viejo", 1));
    PaqueteARecibir(TextoPedido({CabeceraCruda(5, 2026, 9, "P"), CabeceraCruda(4, 2026, 7, "P"),
                                 CabeceraCruda(5, 2026, 4, "P"), CabeceraCruda(4, 2026, 8, "P")},
                                kFormasCabecera),
                    TextoPedido({LineaCruda(5, 2026, 4, "a", 1), LineaCruda(5, 2026, 9, "x", 1),
                                 LineaCruda(4, 2026, 7, "b", 1), LineaCruda(5, 2026, 4, "c", 1),
                                 LineaCruda(5, 2026, 9, "y", 1)},
                                kFormasLinea));
    const ResultadoRecepcion r = Recibir();
    EXPECT_EQ(r.recibidos, 3);
    EXPECT_EQ(r.lineas, 3);
    EXPECT_EQ(r.omitidos, 1);
    EXPECT_EQ(r.tiendas, std::vector<int>({4, 5}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT tienda_cabecera_albaran_venta, "
                                  "numero_cabecera_albaran_venta, estado_cabecera_albaran_venta, "
                                  "nombre_fiscal_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta ORDER BY 1, 2")),
              std::vector<QStringList>({{"4", "7", "E", "reformas l'henares"},
                                        {"4", "8", "E", "reformas l'henares"},
                                        {"5", "4", "E", "reformas l'henares"},
                                        {"5", "9", "0", "ya guardado"}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT tienda_detalle_albaran_venta, "
                                  "numero_detalle_albaran_venta, "
                                  "referencia_detalle_albaran_venta FROM detalle_albaran_venta "
                                  "ORDER BY 1, 2, rowid")),
              std::vector<QStringList>(
                  {{"4", "7", "b"}, {"5", "4", "a"}, {"5", "4", "c"}, {"5", "9", "viejo"}}));
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 4)), 8);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 5)), 9);
}

// The store reads the text files again from the copies it made while checking them, held open:
// a copy removed or replaced under its name meanwhile changes nothing, and one changed in its
// place is refused, leaving nothing of the package stored.
TEST_F(IntercambioTest, FilesChangedAfterTheCheckStoreNothingHalf) {
    const QByteArray cabeceras = TextoPedido(
        {CabeceraCruda(3, 2026, 12, "P"), CabeceraCruda(3, 2026, 15, "P")}, kFormasCabecera);
    const QByteArray lineas =
        TextoPedido({LineaCruda(3, 2026, 12, "a", 1), LineaCruda(3, 2026, 15, "b", 1),
                     LineaCruda(3, 2026, 15, "c", 1)},
                    kFormasLinea);
    const auto enSuSitio = [](const QString& ruta, const std::function<void(QByteArray&)>& cambio) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        cambio(bytes);
        f.seek(0);
        f.write(bytes);
        f.resize(bytes.size());
    };
    const struct {
        const char* caso;
        const char* fichero;
        std::function<void(const QString&)> cambio;
        const char* dice; // empty: the package is stored whole
    } casos[] = {
        {"borrado", "pedidoC.txt", [](const QString& ruta) { QFile::remove(ruta); }, ""},
        {"sustituido", "pedidoD.txt",
         [](const QString& ruta) {
             WriteWholeFile(ruta, TextoPedido({LineaCruda(3, 2026, 99, "z", 1)}, kFormasLinea));
         },
         ""},
        {"otro número en su sitio", "pedidoC.txt",
         [&](const QString& ruta) {
             enSuSitio(ruta, [](QByteArray& b) { b.replace("\r\n 15 \r\n", "\r\n 16 \r\n"); });
         },
         "pedidoC.txt ha cambiado desde que se comprobó el paquete: el registro 2 es otro"},
        {"otro importe en su sitio", "pedidoD.txt",
         [&](const QString& ruta) {
             enSuSitio(ruta, [](QByteArray& b) { b.replace(" 70.24 ", " 70.25 "); });
         },
         "pedidoD.txt ha cambiado desde que se comprobó el paquete"},
        {"cortado", "pedidoD.txt",
         [&](const QString& ruta) { enSuSitio(ruta, [](QByteArray& b) { b.chop(b.size() / 3); }); },
         "pedidoD.txt ha cambiado desde que se comprobó el paquete"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
        Db().Execute(QStringLiteral("DELETE FROM detalle_albaran_venta"));
        Db().Execute(QStringLiteral("DELETE FROM series"));
        PaqueteARecibir(cabeceras, lineas);
        const PaqueteRecibido p = LeerPaqueteRecibido(CarpetaRecibir());
        DejarFicherosRecibidos(p.contenido, CarpetaRecibir());
        c.cambio(QDir(CarpetaRecibir()).filePath(QLatin1String(c.fichero)));
        try {
            Transaction t(Db());
            const ResultadoRecepcion r = GuardarAlbaranesRecibidos(p);
            t.Commit();
            EXPECT_STREQ(c.dice, "") << "stored";
            EXPECT_EQ(r.recibidos, 2);
            EXPECT_EQ(Rows(QStringLiteral("SELECT numero_detalle_albaran_venta, "
                                          "referencia_detalle_albaran_venta FROM "
                                          "detalle_albaran_venta ORDER BY rowid")),
                      std::vector<QStringList>({{"12", "a"}, {"15", "b"}, {"15", "c"}}));
        } catch (const PaqueteError& e) {
            EXPECT_EQ(e.Number(), kPaqueteDistinto);
            EXPECT_NE(std::string(c.dice), "") << e.Description().toStdString();
            EXPECT_TRUE(e.Description().startsWith(QString::fromUtf8(c.dice)))
                << e.Description().toStdString();
            EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 0);
            EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 0);
            EXPECT_EQ(Count(QStringLiteral("series")), 0);
        }
    }
}

// A copy of the package's files that vanishes from the receive folder while the package is
// checked (someone clearing the folder's hidden files) refuses the receive, naming the package's
// own file, not the hidden name it was unpacked under, and the system's reason in Spanish.
TEST_F(IntercambioTest, ACopyVanishedWhileCheckedIsNamedAsThePackagesFile) {
    const QByteArray cabeceras = TextoPedido({CabeceraCruda(3, 2026, 12, "P")}, kFormasCabecera);
    const QByteArray lineas = TextoPedido({LineaCruda(3, 2026, 12, "a", 1)}, kFormasLinea);
    for (const char* fichero : {"pedidoC.zip", "pedidoD.zip", "pedidoC.txt", "pedidoD.txt"}) {
        SCOPED_TRACE(fichero);
        PaqueteARecibir(cabeceras, lineas);
        const QDir recibir(CarpetaRecibir());
        const PaqueteRecibido p = LeerPaqueteRecibido(CarpetaRecibir());
        const QStringList copias =
            recibir.entryList({QStringLiteral(".") + QLatin1String(fichero) + QStringLiteral(".*")},
                              QDir::Files | QDir::Hidden);
        ASSERT_EQ(copias.size(), 1);
        ASSERT_TRUE(QFile::remove(recibir.filePath(copias.front())));
        try {
            DejarFicherosRecibidos(p.contenido, CarpetaRecibir());
            ADD_FAILURE() << "not refused";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(),
                      QStringLiteral("No se puede escribir el archivo '%1': el archivo nuevo ha "
                                     "desaparecido de la carpeta mientras se escribía")
                          .arg(QDir::toNativeSeparators(recibir.filePath(QLatin1String(fichero)))));
        }
        EXPECT_FALSE(QFileInfo::exists(recibir.filePath(QLatin1String(fichero))));
        for (const char* nombre : {"pedidoC.zip", "pedidoD.zip", "pedidoC.txt", "pedidoD.txt"})
            QFile::remove(recibir.filePath(QLatin1String(nombre)));
    }
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 0);
}

// Packages that are not what a branch sends are refused whole: nothing stored, no counter,
// no file written in the receive folder; the fault named.
TEST_F(IntercambioTest, TamperedPackagesAreRefusedWhole) {
    const QByteArray cabeceraBuena =
        TextoPedido({CabeceraCruda(3, 2026, 12, "P")}, kFormasCabecera);
    const QByteArray lineaBuena =
        TextoPedido({LineaCruda(3, 2026, 12, "torn440", 3.512)}, kFormasLinea);
    const auto zip = [](const QByteArray& nombre, const QByteArray& datos) {
        ZipWriter w;
        w.Add(nombre, datos);
        return w.Bytes();
    };
    const auto paquete = [&](const QByteArray& nombreC, const QByteArray& zipC,
                             const QByteArray& nombreD, const QByteArray& zipD) {
        ZipWriter w;
        w.Add(nombreC, zipC);
        w.Add(nombreD, zipD);
        return w.Bytes();
    };
    const auto normal = [&](const QByteArray& c, const QByteArray& d) {
        return paquete("pedidoC.zip", zip("pedidoC.txt", c), "pedidoD.zip", zip("pedidoD.txt", d));
    };
    // Two entries for one file, told apart only by letter case: which one is taken must not
    // depend on their order.
    const auto dosVeces = [&] {
        QByteArray otra = cabeceraBuena;
        otra.replace("\r\n 12 \r\n", "\r\n 13 \r\n");
        ZipWriter w;
        w.Add("PEDIDOC.ZIP", zip("pedidoC.txt", otra));
        w.Add("pedidoC.zip", zip("pedidoC.txt", cabeceraBuena));
        w.Add("pedidoD.zip", zip("pedidoD.txt", lineaBuena));
        return w.Bytes();
    };
    const auto dosTextos = [&] {
        ZipWriter w;
        w.Add("pedidoC.txt", cabeceraBuena);
        w.Add("PEDIDOC.TXT", QByteArray());
        return w.Bytes();
    };
    QByteArray corto = cabeceraBuena;
    corto.truncate(corto.lastIndexOf("\r\n", corto.size() - 3) + 2); // the last value cut off
    QByteArray noNumero = cabeceraBuena;
    noNumero.replace("\r\n 12 \r\n", "\r\n 12x \r\n");
    QByteArray noFecha = cabeceraBuena;
    noFecha.replace("09/03/2025", "31/02/2025");
    QByteArray otraSerie = cabeceraBuena;
    otraSerie.replace("\r\nAV\r\n", "\r\nFD\r\n");
    QByteArray huerfana = lineaBuena;
    huerfana.replace("\r\n 12 \r\n", "\r\n 13 \r\n");
    QByteArray enorme = cabeceraBuena;
    enorme.replace("\r\n 12 \r\n", "\r\n 99999999999999999999 \r\n");
    const QByteArray bomba(qint64(65) << 20, ' ');
    // Memory and size: a flood of bare line ends, one line far longer than its column.
    const QByteArray saltos(8 << 20, '\n');
    const QByteArray cabeceraUtf8 = DecodeCodePage(CodePage::Cp1252, cabeceraBuena).toUtf8();
    const auto nombre = [&](const QByteArray& valor, bool utf8 = false) {
        QByteArray c = utf8 ? cabeceraUtf8 : cabeceraBuena;
        const qsizetype desde = c.indexOf("reformas");
        return c.replace(desde, c.indexOf("\r\n", desde) - desde, valor);
    };
    QByteArray numeroLargo = cabeceraBuena;
    numeroLargo.replace("\r\n 12 \r\n", "\r\n" + QByteArray(500, ' ') + "12\r\n");
    // Text the code page cannot hold.
    QByteArray nulo = lineaBuena;
    nulo.replace("tornillo", QByteArray("torn\0illo", 9));

    // Where a record's lines are, by the record size of its file.
    const auto registro = [](int n, int lineas) {
        return QStringLiteral("registro %1 (líneas %2 a %3)")
            .arg(n)
            .arg((n - 1) * lineas + 1)
            .arg(n * lineas);
    };
    const QString cabecera1 = QStringLiteral("pedidoC.txt, ") + registro(1, kNumColumnasCabecera);
    const struct {
        const char* caso;
        QByteArray jpg;
        int error;
        QString dice;
    } casos[] = {
        {"../ en el paquete",
         paquete("../pedidoC.zip", zip("pedidoC.txt", cabeceraBuena), "pedidoD.zip",
                 zip("pedidoD.txt", lineaBuena)),
         kZipUnsafeName, "sale de su carpeta"},
        {"ruta absoluta",
         paquete("/tmp/pedidoC.zip", zip("pedidoC.txt", cabeceraBuena), "pedidoD.zip",
                 zip("pedidoD.txt", lineaBuena)),
         kZipUnsafeName, "sale de su carpeta"},
        {"../ dentro del zip",
         paquete("pedidoC.zip", zip("../../pedidoC.txt", cabeceraBuena), "pedidoD.zip",
                 zip("pedidoD.txt", lineaBuena)),
         kZipUnsafeName, "sale de su carpeta"},
        {"bomba", normal(bomba, lineaBuena), kZipTooBig, "más de lo permitido"},
        {"sin pedidoD.zip",
         paquete("pedidoC.zip", zip("pedidoC.txt", cabeceraBuena), "otro.zip",
                 zip("pedidoD.txt", lineaBuena)),
         kPaqueteIncompleto, "no contiene pedidoD.zip"},
        {"no es un zip", QByteArray("PK\3\4 esto no es un paquete"), kZipDamaged, "dañado"},
        {"pedidoC.zip dos veces, en mayúsculas y en minúsculas", dosVeces(), kZipAmbiguous,
         "pedido.jpg tiene dos entradas que pueden ser pedidoC.zip, «PEDIDOC.ZIP» y "
         "«pedidoC.zip»"},
        {"pedidoC.txt dos veces dentro de pedidoC.zip",
         paquete("pedidoC.zip", dosTextos(), "pedidoD.zip", zip("pedidoD.txt", lineaBuena)),
         kZipAmbiguous, "pedidoC.zip tiene dos entradas que pueden ser pedidoC.txt"},
        {"dos veces, hecho por el zipfile de python",
         LeerFichero(QStringLiteral(CORVALENT_TESTS_DIR "/note_exchange/data/ambiguo/pedido.jpg")),
         kZipAmbiguous, "«PEDIDOC.ZIP» y «pedidoC.zip»"},
        {"registro corto", normal(corto, QByteArray()), kRegistroCorto,
         QStringLiteral("pedidoC.txt, registro 1 (desde la línea 1): tiene %1 líneas y debe "
                        "tener %2")
             .arg(kNumColumnasCabecera - 1)
             .arg(kNumColumnasCabecera)},
        {"registro de una línea",
         normal(cabeceraBuena.left(cabeceraBuena.indexOf("\r\n") + 2), QByteArray()),
         kRegistroCorto,
         QStringLiteral("pedidoC.txt, registro 1 (desde la línea 1): tiene 1 línea y debe tener %1")
             .arg(kNumColumnasCabecera)},
        {"no es un número", normal(noNumero, lineaBuena), kValorIncorrecto,
         cabecera1 + QStringLiteral(": el valor « 12x » de la línea 4 (numero) no es un número")},
        {"número desmedido", normal(enorme, lineaBuena), kValorIncorrecto, "de la línea 4"},
        {"no es una fecha", normal(noFecha, lineaBuena), kValorIncorrecto,
         "«31/02/2025» de la línea 5 (fecha) no es una fecha"},
        {"otra serie", normal(otraSerie, lineaBuena), kValorIncorrecto, "(serie)"},
        {"dos veces", normal(cabeceraBuena + cabeceraBuena, lineaBuena), kValorIncorrecto,
         registro(2, kNumColumnasCabecera) +
             QStringLiteral(": el albarán 00012 de la tienda 3 (ejercicio 2026) viene dos veces")},
        {"línea sin albarán", normal(cabeceraBuena, lineaBuena + huerfana), kValorIncorrecto,
         QStringLiteral("pedidoD.txt, ") + registro(2, kNumColumnasLinea) +
             QStringLiteral(": la línea es del albarán 00013 de la tienda 3 (ejercicio 2026), que "
                            "no viene en pedidoC.txt")},
        {"avalancha de saltos de línea", normal(saltos, lineaBuena), kValorIncorrecto,
         cabecera1 + QStringLiteral(": el valor «» de la línea 2 (serie)")},
        {"una línea enorme", normal(nombre(QByteArray(4 << 20, 'A')), lineaBuena), kValorLargo,
         cabecera1 + QStringLiteral(": la línea 13 (nombre_fiscal) es más larga de lo que cabe "
                                    "en su columna (71 caracteres)")},
        {"un nombre de 72", normal(nombre(QByteArray(72, 'N')), lineaBuena), kValorLargo,
         "la línea 13 (nombre_fiscal) tiene 72 caracteres y en su columna caben 71"},
        {"un nombre de 72 en UTF-8", normal(nombre(QByteArray(71, 'N') + "Ñ", true), lineaBuena),
         kValorLargo, "tiene 72 caracteres y en su columna caben 71"},
        {"un número de 500 blancos", normal(numeroLargo, lineaBuena), kValorLargo,
         "la línea 4 (numero) es más larga que cualquier número"},
        {"byte que Windows-1252 no tiene", normal(nombre("JOS\x81"), lineaBuena),
         kCaracterIncorrecto,
         cabecera1 + QStringLiteral(": la línea 13 (nombre_fiscal) tiene el byte 0x81, que no es "
                                    "ningún carácter en Windows-1252")},
        {"NUL en una descripción", normal(cabeceraBuena, nulo), kCaracterIncorrecto,
         QStringLiteral("pedidoD.txt, ") + registro(1, kNumColumnasLinea) +
             QStringLiteral(": la línea 7 (descripcion) tiene un carácter de control (U+0000)")},
        {"retorno de carro suelto", normal(nombre("UNO\rDOS"), lineaBuena), kCaracterIncorrecto,
         "la línea 13 (nombre_fiscal) tiene un carácter de control (U+000D)"},
        {"tabulador", normal(nombre("UNO\tDOS"), lineaBuena), kCaracterIncorrecto, "(U+0009)"},
        {"control C1 en UTF-8", normal(nombre("JOSÉ\xC2\x85", true), lineaBuena),
         kCaracterIncorrecto, "la línea 13 (nombre_fiscal) tiene un carácter de control (U+0085)"},
    };
    const QString recibir = CarpetaRecibir();
    for (const auto& c : casos) {
        WriteFile(QStringLiteral("recibir/pedido.jpg"), c.jpg);
        try {
            LeerPaqueteRecibido(recibir);
            ADD_FAILURE() << c.caso << ": accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.caso << ": " << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(c.dice))
                << c.caso << ": " << e.Description().toStdString();
        }
        EXPECT_EQ(QDir(recibir).entryList(QDir::Files | QDir::Hidden), QStringList({"pedido.jpg"}))
            << c.caso;
    }
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 0);
    EXPECT_EQ(Count(QStringLiteral("series")), 0);

    // No package at all.
    QFile::remove(FilePath(QStringLiteral("recibir/pedido.jpg")));
    try {
        LeerPaqueteRecibido(recibir);
        ADD_FAILURE() << "no package accepted";
    } catch (const PaqueteError& e) {
        EXPECT_EQ(e.Number(), kSinPaquete);
    }

    // Folders inside the package and letters in another case are no fault.
    WriteFile(QStringLiteral("recibir/pedido.jpg"),
              paquete("salida/PEDIDOC.ZIP", zip("x/PedidoC.TXT", cabeceraBuena),
                      "salida/pedidod.zip", zip("pedidoD.txt", lineaBuena)));
    EXPECT_EQ(Recibir().recibidos, 1);
}

// Packages written by other software: the golden files turned into UTF-8 by iconv (with and
// without the mark an editor puts first) read as the Windows-1252 originals; one written by
// python3 in Windows-1252 with bare LF line ends keeps its accented letters.
TEST_F(IntercambioTest, PackagesInUtf8OrWindows1252ReadAsWritten) {
    const auto datos = [](const char* nombre) {
        return LeerFichero(QStringLiteral(CORVALENT_TESTS_DIR "/note_exchange/data/") +
                           QString::fromLatin1(nombre));
    };
    const auto recibidas = [&](const QByteArray& c, const QByteArray& d) {
        Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
        Db().Execute(QStringLiteral("DELETE FROM detalle_albaran_venta"));
        PaqueteARecibir(c, d);
        try {
            Recibir();
        } catch (const AppError& e) {
            ADD_FAILURE() << e.Description().toStdString() << "\n" << kRehacerGolden;
        }
        std::vector<QStringList> filas = Cabeceras();
        for (const QStringList& d : Detalles())
            filas.push_back(d);
        return filas;
    };
    const std::vector<QStringList> originales =
        recibidas(Golden("pedidoC.txt"), Golden("pedidoD.txt"));
    ASSERT_EQ(originales.size(), 4u);
    EXPECT_EQ(originales[1][Col(ColCabecera::nombre_fiscal)], QStringLiteral("JOSÉ ÑÚÑEZ €URO ?"));
    const QByteArray utf8C = datos("utf8/pedidoC.txt");
    ASSERT_TRUE(utf8C.contains("JOS\xC3\x89 \xC3\x91"));
    EXPECT_EQ(recibidas(utf8C, datos("utf8/pedidoD.txt")), originales);
    EXPECT_EQ(recibidas("\xEF\xBB\xBF" + utf8C, "\xEF\xBB\xBF" + datos("utf8/pedidoD.txt")),
              originales);

    const std::vector<QStringList> python =
        recibidas(datos("cp1252/pedidoC.txt"), datos("cp1252/pedidoD.txt"));
    ASSERT_EQ(python.size(), 2u);
    EXPECT_EQ(python[0].mid(Col(ColCabecera::nombre_fiscal), 4),
              QStringList({"JOSÉ MUÑOZ PEÑA", "AVDA. DE LA CONSTITUCIÓN, 3 1º", "ALCALÁ DE HENARES",
                           "28801"}));
    EXPECT_EQ(python[1].mid(Col(ColLinea::referencia), 2),
              QStringList({"CAÑO12", "CAÑERÍA ½\" €"}));
}

// A link where a file of the package goes (as a tool that keeps links leaves one when it
// unpacks a mailed archive) is refused, naming it: the file it points to keeps its text, and
// nothing is stored or marked.
TEST_F(IntercambioTest, LinksInTheFoldersAreNeverWrittenThrough) {
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    const QString ajeno = FilePath(QStringLiteral("ajeno.txt"));
    const auto refusa = [&](const QString& enlace, const std::function<void()>& accion) {
        QFile::remove(enlace); // what an earlier step left
        ASSERT_TRUE(QFile::link(ajeno, enlace));
        try {
            accion();
            ADD_FAILURE() << "written through " << enlace.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(), LinkRefusal(enlace));
        }
        EXPECT_EQ(LeerFichero(ajeno), "del usuario");
        EXPECT_TRUE(QFile::remove(enlace));
    };

    PaqueteARecibir(TextoPedido({CabeceraCruda(3, 2026, 12, "P")}, kFormasCabecera), QByteArray());
    for (const char* nombre : {"pedidoC.zip", "pedidoD.zip", "pedidoC.txt", "pedidoD.txt"}) {
        SCOPED_TRACE(nombre);
        refusa(QDir(CarpetaRecibir()).filePath(QLatin1String(nombre)), [&] { Recibir(); });
        EXPECT_EQ(QDir(CarpetaRecibir()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"pedido.jpg"}));
    }
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 0);

    NotaCruda(3, 2026, 1, "P");
    for (const char* nombre :
         {"pedidoC.txt", "pedidoD.txt", "pedidoC.zip", "pedidoD.zip", "pedido.jpg"}) {
        SCOPED_TRACE(nombre);
        refusa(QDir(CarpetaEnviar()).filePath(QLatin1String(nombre)),
               [&] { EnviarAlbaranes({Clave(3, 2026, 1)}); });
        // Nothing of the send is left once the link is gone: no file written before the step
        // that met it.
        EXPECT_TRUE(
            QDir(CarpetaEnviar()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        EXPECT_EQ(Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                      "cabecera_albaran_venta")),
                  std::vector<QStringList>({{"P"}}));
    }
    EXPECT_EQ(EnviarAlbaranes({Clave(3, 2026, 1)}).enviados, 1);
}

// Only the listed notes still pending go into the package and are marked; one invoiced or
// deleted since the listing stays as it is.
TEST_F(IntercambioTest, SendsOnlyNotesStillPending) {
    NotaCruda(3, 2026, 1, "P", 1);
    NotaCruda(3, 2026, 2, "0", 1); // invoiced since the listing
    NotaCruda(3, 2026, 3, "P", 2);
    const ResultadoEnvio r = EnviarAlbaranes(
        {Clave(3, 2026, 1), Clave(3, 2026, 2), Clave(3, 2026, 3), Clave(3, 2026, 4)});
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(r.lineas, 3);
    EXPECT_EQ(r.omitidos, 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta ORDER BY numero_cabecera_albaran_venta")),
              std::vector<QStringList>({{"E"}, {"0"}, {"E"}}));
    const ContenidoPaquete p = LeerPaquete(FilePath(QStringLiteral("enviar/pedido.jpg")), {});
    const std::vector<AlbaranRecibido> enviados = AlbaranesDelPaquete(p.cabeceras, p.lineas);
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].cabecera.numero, 1);
    EXPECT_EQ(enviados[1].cabecera.numero, 3);

    // Nothing pending left: no package written, the earlier one untouched.
    const QByteArray antes = LeerFichero(FilePath(QStringLiteral("enviar/pedido.jpg")));
    EXPECT_EQ(EnviarAlbaranes({Clave(3, 2026, 1)}).enviados, 0);
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("enviar/pedido.jpg"))), antes);
}

// A package not yet carried is kept under a dated name when the next send writes its own.
TEST_F(IntercambioTest, EarlierPackageKeptUnderADatedName) {
    NotaCruda(3, 2026, 1, "P");
    NotaCruda(3, 2026, 2, "P");
    EnviarAlbaranes({Clave(3, 2026, 1)});
    const QByteArray primero = LeerFichero(FilePath(QStringLiteral("enviar/pedido.jpg")));
    const ResultadoEnvio r = EnviarAlbaranes({Clave(3, 2026, 2)});
    EXPECT_EQ(r.anterior, QStringLiteral("pedido_20260315_103000.jpg"));
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("enviar/pedido_20260315_103000.jpg"))), primero);
    const ContenidoPaquete p = LeerPaquete(FilePath(QStringLiteral("enviar/pedido.jpg")), {});
    EXPECT_EQ(AlbaranesDelPaquete(p.cabeceras, p.lineas).at(0).cabecera.numero, 2);
    EXPECT_EQ(NombreAnterior(FilePath(QStringLiteral("enviar")), Clock::Now()),
              QStringLiteral("pedido_20260315_103000_2.jpg"));
}

// The packing fails: no note is marked, and the package already there stays as it was.
TEST_F(IntercambioTest, FailedPackMarksNothing) {
    NotaCruda(3, 2026, 1, "P", 2);
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("enviar"))));
    WriteFile(QStringLiteral("enviar/pedido.jpg"), "el paquete de antes");
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("enviar/pedidoD.zip"))));
    EXPECT_THROW(EnviarAlbaranes({Clave(3, 2026, 1)}), AppError);
    EXPECT_EQ(Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta")),
              std::vector<QStringList>({{"P"}}));
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("enviar/pedido.jpg"))),
              QByteArray("el paquete de antes"));
    EXPECT_EQ(QDir(FilePath(QStringLiteral("enviar"))).entryList({"pedido*.jpg*"}, QDir::Files),
              QStringList({"pedido.jpg"}));
    // Nor is any file written before the failed step left: the send folder is as it was.
    EXPECT_EQ(QDir(FilePath(QStringLiteral("enviar"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"pedido.jpg"}));
}

// A package read back under the name it is written under is named in the errors by its own
// name, never by the hidden one.
TEST_F(IntercambioTest, PackageReadBackIsNamedByItsOwnName) {
    ZipWriter incompleto;
    incompleto.Add("pedidoC.zip", PackBytes({{kTxtCabeceras, "C"}}, kZipCabeceras));
    const std::pair<const char*, QByteArray> casos[] = {{"incompleto", incompleto.Bytes()},
                                                        {"dañado", "no es un zip"}};
    const QString paquete = QDir(CarpetaEnviar()).filePath(kPaquete);
    for (const auto& [caso, bytes] : casos) {
        SCOPED_TRACE(caso);
        WriteFile(QStringLiteral("enviar/.pedido.jpg.AbCdEf"), bytes);
        try {
            LeerPaquete(FilePath(QStringLiteral("enviar/.pedido.jpg.AbCdEf")), LimitesPaquete(),
                        paquete);
            ADD_FAILURE() << "read";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.Description().contains(kPaquete)) << e.Description().toStdString();
            EXPECT_FALSE(e.Description().contains(u".pedido.jpg."))
                << e.Description().toStdString();
        }
    }
}

// The commit fails after the package is in place (here a constraint checked only at the
// commit; the data file busy past the wait does the same): no note is sent, so no package may
// stand ready to be carried, and the earlier one is back under its name.
TEST_F(IntercambioTest, FailedCommitTakesThePackageBack) {
    Db().ExecuteScript(QStringLiteral(
        "PRAGMA foreign_keys = ON;"
        "CREATE TEMP TABLE padre (id INTEGER PRIMARY KEY);"
        "CREATE TEMP TABLE hijo (id INTEGER REFERENCES padre (id) DEFERRABLE INITIALLY "
        "DEFERRED);"
        "CREATE TEMP TRIGGER falla_al_confirmar AFTER UPDATE ON cabecera_albaran_venta "
        "BEGIN INSERT INTO hijo VALUES (1); END;"));
    NotaCruda(3, 2026, 1, "P", 2);
    const QDir enviar(CarpetaEnviar());
    for (const bool conAnterior : {false, true}) {
        SCOPED_TRACE(conAnterior ? "with an earlier package" : "without");
        if (conAnterior)
            WriteFile(QStringLiteral("enviar/pedido.jpg"), "el paquete de antes");
        EXPECT_THROW(EnviarAlbaranes({Clave(3, 2026, 1)}), AppError);
        EXPECT_EQ(Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                      "cabecera_albaran_venta")),
                  std::vector<QStringList>({{"P"}}));
        EXPECT_EQ(enviar.entryList(QDir::Files | QDir::Hidden),
                  conAnterior ? QStringList({"pedido.jpg"}) : QStringList());
        if (conAnterior) {
            EXPECT_EQ(LeerFichero(enviar.filePath(kPaquete)), QByteArray("el paquete de antes"));
        }
    }
    Db().Execute(QStringLiteral("DROP TRIGGER falla_al_confirmar"));
    EXPECT_EQ(EnviarAlbaranes({Clave(3, 2026, 1)}).enviados, 1);
}

// A loose copy that cannot take its name once the notes are sent (here a folder made in its
// place while the send ran) is told, not taken for a failed send: the package stays.
TEST_F(IntercambioTest, LooseCopyFailingAfterTheCommitIsToldNotFailed) {
    static QString carpeta;
    carpeta = QDir(CarpetaEnviar()).filePath(kZipLineas);
    ASSERT_EQ(sqlite3_create_function(
                  Db().Handle(), "planta_carpeta", 0, SQLITE_UTF8, nullptr,
                  [](sqlite3_context*, int, sqlite3_value**) { QDir().mkpath(carpeta); }, nullptr,
                  nullptr),
              SQLITE_OK);
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER planta AFTER UPDATE ON "
                                "cabecera_albaran_venta BEGIN SELECT planta_carpeta(); END"));
    NotaCruda(3, 2026, 1, "P", 2);
    const ResultadoEnvio r = EnviarAlbaranes({Clave(3, 2026, 1)});
    EXPECT_EQ(r.enviados, 1);
    EXPECT_TRUE(r.sinCopias.contains(kZipLineas)) << r.sinCopias.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                  "cabecera_albaran_venta")),
              std::vector<QStringList>({{"E"}}));
    const ContenidoPaquete p = LeerPaquete(FilePath(QStringLiteral("enviar/pedido.jpg")), {});
    EXPECT_EQ(AlbaranesDelPaquete(p.cabeceras, p.lineas).size(), 1u);
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
}

// A receive or a send stopped half way (a power cut, kill -9) leaves its copies under hidden
// names; the next one clears them, and only them.
TEST_F(IntercambioTest, WhatAStoppedReceiveOrSendLeftIsClearedByTheNext) {
    const auto paradoAMedias = [](const std::function<void()>& paso) {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            paso();
            ::kill(::getpid(), SIGKILL); // with the copies still under their own names
            ::_exit(0);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado));
    };
    const auto ocultos = [](const QString& carpeta) {
        return QDir(carpeta).entryList({QStringLiteral(".*")},
                                       QDir::Files | QDir::Hidden | QDir::System);
    };
    PaqueteARecibir(TextoPedido({CabeceraCruda(3, 2026, 12, "P")}, kFormasCabecera),
                    TextoPedido({LineaCruda(3, 2026, 12, "a", 1)}, kFormasLinea));
    const QString recibir = CarpetaRecibir();
    for (int vez = 0; vez < 3; ++vez)
        paradoAMedias([&] {
            const PaqueteRecibido p = LeerPaqueteRecibido(recibir);
            ::kill(::getpid(), SIGKILL);
        });
    // Each receive cleared what the one before it left: only the last one's copies are there.
    EXPECT_EQ(ocultos(recibir).size(), 4);
    // Hidden files of the user's, and a link under one of the copies' names, stay.
    WriteFile(QStringLiteral("recibir/.pedidoC.txt.bak"), "del usuario");
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    ASSERT_TRUE(QFile::link(FilePath(QStringLiteral("ajeno.txt")),
                            FilePath(QStringLiteral("recibir/.pedidoD.txt.EnLaCe"))));
    EXPECT_EQ(Recibir().recibidos, 1);
    EXPECT_EQ(ocultos(recibir), QStringList({".pedidoC.txt.bak", ".pedidoD.txt.EnLaCe"}));
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("ajeno.txt"))), "del usuario");

    NotaCruda(3, 2026, 1, "P");
    const QString enviar = CarpetaEnviar();
    paradoAMedias([&] {
        PaqueteNuevo nuevo(enviar, "C", "D", QDir(enviar).filePath(kPaquete));
        nuevo.Escrito(); // read back under its own name, as a send does
        ::kill(::getpid(), SIGKILL);
    });
    EXPECT_EQ(ocultos(enviar).size(), 1);
    EXPECT_EQ(EnviarAlbaranes({Clave(3, 2026, 1)}).enviados, 1);
    EXPECT_TRUE(ocultos(enviar).isEmpty());
}

} // namespace
