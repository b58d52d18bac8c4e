// The product look-up that the document screens run on every line, and the product writers.
#include "catalogue/productos_table.h"
#include "support/fixture.h"

namespace {

class ProductosTableTest : public ProgramFolderTest {
protected:
    ProductosTableTest() : ProgramFolderTest(true) {}
};

TEST_F(ProductosTableTest, BuscarProductoByReferenceOrAnyBarCode) {
    // AGUA6X15 carries two bar codes; a third one is added for the third column.
    Db().Execute(QStringLiteral("UPDATE productos SET cod_barras3_productos = 'ean-Tres' WHERE "
                                "referencia_productos = 'AGUA6X15'"));
    const struct {
        const char* code;
        const char* reference; // "" when nothing is found
    } cases[] = {
        {"AGUA6X15", "AGUA6X15"},
        {"agua6x15", "AGUA6X15"}, // letter case does not count
        {"AGUA6X15  ", "AGUA6X15"},
        {"8437006000239", "AGUA6X15"}, // bar code 1
        {"8437006000307", "AGUA6X15"},
        {"EAN-TRES", "AGUA6X15"}, // bar codes 2 and 3
        {"8437006", ""},
        {"AGUA", ""}, // no partial matches
        {"", ""},
        {"   ", ""}, // most bar codes are empty: no product
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto found = BuscarProducto(QString::fromUtf8(c.code));
        if (*c.reference == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->referencia, QString::fromUtf8(c.reference));
    }
    const auto water = BuscarProducto(QStringLiteral("8437006000307"));
    ASSERT_TRUE(water.has_value());
    EXPECT_EQ(water->descripcion, QStringLiteral("AGUA MINERAL NATURAL PACK 6 X 1,5 L"));
    EXPECT_DOUBLE_EQ(water->pvp, 2.45);
    EXPECT_EQ(water->codigoIva, 2);
}

// A code that is one product's reference and an older product's bar code finds the product of
// the reference; between bar codes, the product stored first.
TEST_F(ProductosTableTest, ReferenceWinsOverAnotherProductsBarCode) {
    Db().ExecuteScript(QStringLiteral(
        "UPDATE productos SET cod_barras2_productos = 'TACO6' WHERE referencia_productos = "
        "'MART500';"
        "UPDATE productos SET cod_barras3_productos = '777' WHERE referencia_productos IN "
        "('LEJI2', 'DEST6');"));
    EXPECT_EQ(BuscarProducto(QStringLiteral("taco6"))->referencia, QStringLiteral("TACO6"));
    EXPECT_EQ(BuscarProducto(QStringLiteral("777"))->referencia, QStringLiteral("DEST6"));
}

// The point of sale's search by description: contains, letter case aside, the first product
// stored; the user's "%" and "_" stand for themselves.
TEST_F(ProductosTableTest, BuscarProductoPorDescripcionContains) {
    Db().ExecuteScript(
        QStringLiteral("UPDATE productos SET descripcion_productos = 'DESCUENTO 10% LECHE' WHERE "
                       "referencia_productos = 'LECHES1';"
                       "UPDATE productos SET descripcion_productos = 'TACO_NYLON' WHERE "
                       "referencia_productos = 'TACO6';"));
    const struct {
        const char* text;
        const char* reference; // "" when nothing is found
    } cases[] = {
        {"leche", "LECHEE1"}, // the first of the two milks stored
        {"ENTERA BRIK", "LECHEE1"},
        {"café", "CAFE250"},
        {"10%", "LECHES1"},
        {"%", "LECHES1"}, // not every product
        {"0% L", "LECHES1"},
        {"_", "TACO6"}, // not any character
        {"O_N", "TACO6"},
        {"CARPINTERO_500", ""}, // the blank is not an "_"
        {"\\", ""},
        {"ZZZ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = BuscarProductoPorDescripcion(QString::fromUtf8(c.text));
        if (*c.reference == 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->referencia, QString::fromUtf8(c.reference));
    }
    const auto cafe = BuscarProductoPorDescripcion(QStringLiteral("molido"));
    ASSERT_TRUE(cafe.has_value());
    EXPECT_EQ(cafe->descripcion, QStringLiteral("CAFÉ MOLIDO NATURAL 250 G"));
    EXPECT_DOUBLE_EQ(cafe->pvp, 3.49);
    EXPECT_EQ(cafe->codigoIva, 2);
}

// Every line of a document runs the look-up: it must read the indexes, never the whole table.
TEST_F(ProductosTableTest, LookUpReadsTheIndexesOnly) {
    QStringList plan;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid AS fila, referencia_productos, "
                            "descripcion_productos, pvp_neto_productos, codigo_iva_productos "
                            "FROM productos WHERE referencia_productos = ? OR "
                            "cod_barras1_productos = ? OR cod_barras2_productos = ? OR "
                            "cod_barras3_productos = ?"),
             {"x", "x", "x", "x"});
         !rs.Eof(); rs.MoveNext())
        plan << rs.Text(QStringLiteral("detail"));
    const QString text = plan.join(u'\n');
    EXPECT_FALSE(text.contains(QStringLiteral("SCAN productos"))) << text.toStdString();
    for (const char* index :
         {"productos_referencia", "productos_barras1", "productos_barras2", "productos_barras3"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(index))) << text.toStdString();
}

TEST_F(ProductosTableTest, WritersUpperCaseTheirColumnsAndKeepTheRest) {
    Producto p;
    p.division = QStringLiteral("7 ");
    p.referencia = QStringLiteral("ref'1");
    p.descripcion = QStringLiteral("piña");
    p.marca = QStringLiteral("marca");
    p.barras = {QStringLiteral("abc"), QString(), QString()};
    p.inicioOferta = QStringLiteral("01/04/2026");
    p.unidadesOferta = 3;
    p.codigoIva = 2;
    InsertarProducto(p);
    const auto row = [this] {
        return Rows(QStringLiteral("SELECT division_productos, referencia_productos, "
                                   "descripcion_productos, marca_productos, "
                                   "cod_barras1_productos, unidades_oferta_productos, "
                                   "pvp_neto_productos FROM productos WHERE "
                                   "referencia_productos = 'REF''1'"));
    };
    EXPECT_EQ(row(), (std::vector<QStringList>{{"7 ", "REF'1", "PIÑA", "MARCA", "abc", "3", "0"}}));

    p.descripcion = QStringLiteral("otra");
    p.unidadesOferta = 8;
    EXPECT_EQ(ModificarProducto(p), 1);
    const qint64 fila =
        Db().OpenRecordset(QStringLiteral("SELECT rowid AS fila FROM productos WHERE "
                                          "referencia_productos = 'REF''1'"))
            .Field(QStringLiteral("fila"))
            .toLongLong();
    EXPECT_EQ(CambiarPrecio(fila, 13.31), 1);
    EXPECT_EQ(row(),
              (std::vector<QStringList>{{"7 ", "REF'1", "OTRA", "MARCA", "abc", "8", "13.31"}}));
    BorrarProducto(QStringLiteral("ref'1"));
    EXPECT_EQ(row(), std::vector<QStringList>{});
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);
}

} // namespace
