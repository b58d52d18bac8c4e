// The price changes of the products screen, driven by a user in modify mode: the rise of the
// chosen node and of every product, their questions, and a run the database refuses halfway.
#include "catalogue/productos_table.h"
#include "catalogue/ui/farticulos.h"
#include "common/values.h"

#include "catalogue_support.h"

#include <map>

namespace {

class PreciosTest : public ProgramFolderTest {
protected:
    PreciosTest() : ProgramFolderTest(true) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // A node of its own, third division by description: "7", "1", "2", "3".
        AddOneCharacterNode();
        // Two rows share the reference B: each must be raised once.
        const std::pair<const char*, double> products[] = {{"A", 12.1}, {"B", 10}, {"B", 10},
                                                           {"C", 0},    {"D", -4}, {"", 5}};
        for (const auto& [reference, pvp] : products) {
            Producto p;
            p.division = QStringLiteral("7 ");
            p.gfamilia = QStringLiteral("1 ");
            p.familia = QStringLiteral("2 ");
            p.articulo = QStringLiteral("3 ");
            p.referencia = QString::fromLatin1(reference);
            p.pvp = pvp;
            InsertarProducto(p);
        }
        form = OpenScreen<Farticulos>();
        form->Commandmodificar->Press();
        PickNode(
            {form->Combodivision, form->Combogfamilia, form->Combofamilia, form->Comboarticulo},
            {2, 0, 0, 0});
    }
    // Every price by rowid, as stored.
    std::map<qint64, double> Prices() {
        std::map<qint64, double> prices;
        for (Recordset rs = Db().OpenRecordset(
                 QStringLiteral("SELECT rowid AS fila, pvp_neto_productos FROM productos"));
             !rs.Eof(); rs.MoveNext())
            prices[rs.Field(QStringLiteral("fila")).toLongLong()] =
                rs.Num(QStringLiteral("pvp_neto_productos"));
        return prices;
    }
    std::vector<double> NodePrices() {
        std::vector<double> prices;
        for (Recordset rs = Db().OpenRecordset(
                 QStringLiteral("SELECT pvp_neto_productos FROM productos WHERE "
                                "division_productos = '7 ' ORDER BY referencia_productos, rowid"));
             !rs.Eof(); rs.MoveNext())
            prices.push_back(rs.Num(QStringLiteral("pvp_neto_productos")));
        return prices;
    }
    Farticulos* form = nullptr;
};

TEST_F(PreciosTest, NodeRiseAsksThenRaisesEachRowOnce) {
    const std::map<qint64, double> before = Prices();
    TypeInto(form->TextAumentar, QStringLiteral("10%")); // the box takes an amount only
    EXPECT_EQ(form->TextAumentar->Text(), QStringLiteral("10"));
    boxes.Answer(vbNo);
    form->CommandCambiar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea modificar el precio de TODOS los artículos?\n\nSe AUMENTARÁ "
                             "el importe en 10 % a TODOS los artículos del grupo:\n\n"
                             "   División:        7 /Siete\n\n"
                             "   Gran Familia: 1 /Uno\n\n"
                             "   Familia:          2 /Dos\n\n"
                             "   Artículo:         3 /Tres\n\n"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(Prices(), before);
    EXPECT_EQ(form->TextAumentar->Text(), QStringLiteral("10"));

    boxes.Answer(vbYes);
    form->CommandCambiar->Press();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // In reference order: the empty one, A, B twice, C, D. Exactly 13.31, no binary noise.
    EXPECT_EQ(NodePrices(), (std::vector<double>{5.5, 13.31, 11, 11, 0, -4.4}));
    // Nothing outside the node moved.
    const std::map<qint64, double> after = Prices();
    int changed = 0;
    for (const auto& [row, pvp] : before)
        changed += after.at(row) != pvp;
    EXPECT_EQ(changed, 5);

    // The node is listed again with the new prices; both boxes are empty; still in "M".
    ASSERT_EQ(form->ListArticulos->ListCount(), 6);
    EXPECT_TRUE(form->ListArticulos->List(1).endsWith(QStringLiteral("13.310")));
    EXPECT_TRUE(form->ListArticulos->List(2).endsWith(QStringLiteral("11.000")));
    EXPECT_EQ(form->TextAumentar->Text(), QString());
    EXPECT_EQ(form->modo, Modo::Modificar);

    // A fall of 50 halves them.
    TypeInto(form->TextAumentar, QStringLiteral("-50"));
    boxes.Answer(vbYes);
    form->CommandCambiar->Press();
    EXPECT_EQ(NodePrices(), (std::vector<double>{2.75, 6.655, 5.5, 5.5, 0, -2.2}));
}

// Only products with a reference and a positive price, each row once; the node's box is ignored.
TEST_F(PreciosTest, AllRiseSkipsEmptyReferencesAndPricesNotAboveZero) {
    const std::map<qint64, double> before = Prices();
    TypeInto(form->TextAumentar, QStringLiteral("50"));
    TypeInto(form->TextAumentarTodo, QStringLiteral("2.5"));
    boxes.Answer(vbYes);
    form->CommandCambiarTodo->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea modificar el precio de TODOS los artículos del "
                             "programa?\n\nSe AUMENTARÁ el importe en 2.5 % a TODOS los artículos "
                             "del programa."));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));

    std::map<qint64, double> expected = before;
    for (Recordset rs = Db().OpenRecordset(QStringLiteral(
             "SELECT rowid AS fila FROM productos WHERE referencia_productos <> ''"));
         !rs.Eof(); rs.MoveNext()) {
        double& pvp = expected[rs.Field(QStringLiteral("fila")).toLongLong()];
        if (pvp > 0)
            pvp = Val(NumStr(pvp * 1.025));
    }
    EXPECT_EQ(Prices(), expected);
    EXPECT_EQ(NodePrices(), (std::vector<double>{5, 12.4025, 10.25, 10.25, 0, -4}));
    EXPECT_EQ(form->TextAumentar->Text(), QString());
    EXPECT_EQ(form->TextAumentarTodo->Text(), QString());
    ASSERT_EQ(form->ListArticulos->ListCount(), 6); // the chosen node, listed again
    EXPECT_TRUE(form->ListArticulos->List(2).endsWith(QStringLiteral("10.250")));
}

TEST_F(PreciosTest, EmptyPercentageEndsTheModifyMode) {
    for (CommandButton* cambiar : {form->CommandCambiar, form->CommandCambiarTodo}) {
        const std::map<qint64, double> before = Prices();
        cambiar->Press();
        EXPECT_EQ(form->modo, Modo::Ninguno);
        EXPECT_FALSE(form->CommandCambiar->isEnabled());
        EXPECT_FALSE(form->CommandCambiarTodo->isEnabled());
        EXPECT_FALSE(form->FrameDatos->isEnabled());
        EXPECT_TRUE(form->Commandmodificar->isEnabled());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(Prices(), before);
        form->Commandmodificar->Press();
    }
}

// A rewrite the database refuses undoes the run: every price stays as it was, and the user is
// told which product stopped it. The screen goes on working.
TEST_F(PreciosTest, RefusedRewriteRollsBackTheWholeRun) {
    Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER bloqueo BEFORE UPDATE OF pvp_neto_productos ON productos WHEN "
        "OLD.referencia_productos = 'LECHES1' BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"));
    const std::map<qint64, double> before = Prices();
    TypeInto(form->TextAumentarTodo, QStringLiteral("10"));
    boxes.Answer(vbYes);
    form->CommandCambiarTodo->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const QString aviso = boxes.Shown()[1].text;
    EXPECT_TRUE(aviso.startsWith(
        QStringLiteral("No se ha podido cambiar el precio del artículo LECHES1:\n")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("bloqueado")));
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\n\nNo se ha modificado ningún precio.")));
    EXPECT_EQ(boxes.Shown()[1].style, vbCritical);
    EXPECT_EQ(Prices(), before); // LECHEE1, raised before it, too
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(form->TextAumentarTodo->Text(), QStringLiteral("10"));

    Db().ExecuteScript(QStringLiteral("DROP TRIGGER bloqueo;"));
    boxes.Answer(vbYes);
    form->CommandCambiarTodo->Press();
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT pvp_neto_productos FROM productos WHERE "
                                  "referencia_productos IN ('LECHEE1', 'LECHES1') ORDER BY 1")),
              (std::vector<QStringList>{{"1.045"}, {"1.089"}}));
}

} // namespace
