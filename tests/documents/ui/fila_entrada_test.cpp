// The line entry both document screens share, walked by keyboard on each of them: Nuevo, Enter
// along the document data, a line found in the catalogue and a free one, the first taken back by
// typing its reference again and changed, Enter twice on the empty entry row to Aceptar and
// Enter there; the document is stored with the lines and the gross the screen showed.
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "common/values.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "invoices/ui/formfacturaventa.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QTest>
#include <functional>

namespace {

class FilaEntradaTest : public ProgramFolderTest {
protected:
    FilaEntradaTest() : ProgramFolderTest(true) {}
};

// Types into the box that has the focus (its text is selected on entry) and presses Enter.
void Teclea(const QString& texto) {
    QWidget* w = Focused();
    ASSERT_NE(w, nullptr);
    if (!texto.isEmpty())
        TypeText(w, texto);
    PressKey(w, Qt::Key_Return);
}

TEST_F(FilaEntradaTest, AWholeDocumentByKeyboard) {
    const struct {
        const char* pantalla;
        std::function<FormDocumentoVenta*()> abrir;
        const char* tabla; // the lines' table, also the suffix of its columns
        const char* cabecera;
        int preguntas; // the questions asked once it is stored (answered No)
    } casos[] = {
        {"FormAlbaranVenta", [] { return OpenScreen<FormAlbaranVenta>(); }, "detalle_albaran_venta",
         "cabecera_albaran_venta", 0},
        {"FormFacturaVenta", [] { return OpenScreen<FormFacturaVenta>(); }, "detalle_factura_venta",
         "cabecera_factura_venta", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        FormDocumentoVenta* f = c.abrir();
        f->Combonif->SetFocus();
        f->Combonif->SetListIndex(f->Combonif->findText(QStringLiteral("50734218J")));

        f->Commandnuevo->SetFocus();
        PressKey(f->Commandnuevo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->modo == Modo::Nuevo; }));
        // Enter along the document data reaches the entry row.
        for (int i = 0; i < 6 && Focused() != f->Textreferencia; ++i)
            PressKey(Focused(), Qt::Key_Return);
        ASSERT_EQ(Focused(), f->Textreferencia);

        // A product of the catalogue: Enter on its reference looks it up, on to the quantity.
        Teclea(QStringLiteral("MART500"));
        ASSERT_EQ(Focused(), f->Textcantidad);
        Teclea(QStringLiteral("2"));
        Teclea(QString());
        Teclea(QStringLiteral("10"));
        ASSERT_EQ(Focused(), f->Textreferencia);
        // A free line: not found, its description typed.
        Teclea(QStringLiteral("ZZ9"));
        ASSERT_EQ(Focused(), f->Textdescripcion);
        Teclea(QStringLiteral("Portes"));
        Teclea(QStringLiteral("1"));
        Teclea(QStringLiteral("5"));
        Teclea(QString());
        ASSERT_EQ(f->Gridfacturas->Rows(), 3);
        // The first line again by its reference: taken back and its quantity changed; its
        // reference typed once more keeps what was typed; committed in its place.
        Teclea(QStringLiteral("MART500"));
        EXPECT_EQ(f->FilaEditada, 1);
        ASSERT_EQ(Focused(), f->Textcantidad);
        Teclea(QStringLiteral("3"));
        f->Textreferencia->SetFocus();
        Teclea(QStringLiteral("MART500"));
        ASSERT_EQ(Focused(), f->Textcantidad);
        EXPECT_EQ(f->Textcantidad->Text(), QStringLiteral("3"));
        Teclea(QString());
        Teclea(QString());
        Teclea(QString());
        EXPECT_EQ(f->FilaEditada, 0);
        EXPECT_EQ(f->Gridfacturas->Rows(), 3);
        EXPECT_EQ(f->Gridfacturas->TextMatrix(1, FormDocumentoVenta::cCantidad),
                  QStringLiteral("3"));

        // Enter twice on the empty entry row leaves the lines for Aceptar; Enter stores.
        ASSERT_EQ(Focused(), f->Textreferencia);
        PressKey(f->Textreferencia, Qt::Key_Return);
        PressKey(f->Textdescripcion, Qt::Key_Return);
        ASSERT_EQ(Focused(), f->Commandaceptar);
        const double bruto = Val(f->Labelbruto->Caption());
        EXPECT_GT(bruto, 0);
        for (int i = 0; i < c.preguntas; ++i)
            boxes.Answer(vbNo);
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString cabecera = QString::fromLatin1(c.cabecera);
        // The rows stored before it (the demo shop's documents).
        const auto ultima = [this](const QString& t) {
            return Rows(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(t))[0][0]
                .toLongLong();
        };
        const qint64 lineasAntes = ultima(tabla);
        const qint64 cabecerasAntes = ultima(cabecera);
        PressKey(f->Commandaceptar, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ultima(cabecera) != cabecerasAntes; }));
        EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_%1, unidades_%1 FROM %1 WHERE rowid > ? "
                                      "ORDER BY rowid")
                           .arg(tabla),
                       {lineasAntes}),
                  std::vector<QStringList>({{"MART500", "3"}, {"ZZ9", "1"}}));
        const std::vector<QStringList> guardado = Rows(
            QStringLiteral("SELECT total_bruto_%1, nif_%1 FROM %1 WHERE rowid > ?").arg(cabecera),
            {cabecerasAntes});
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_DOUBLE_EQ(Val(guardado[0][0]), bruto);
        EXPECT_EQ(guardado[0][1], QStringLiteral("50734218J"));
        CloseAllWindows();
    }
}

// What the delivery note took from the invoice when the two line entries became one, on both
// screens: the totals written whole from the first rate box left, the look-up refused while the
// VAT box is empty, and the deduction of the last deduction row of the grid.
TEST_F(FilaEntradaTest, RatesLookUpAndDeductionAlike) {
    const struct {
        const char* pantalla;
        std::function<FormDocumentoVenta*()> abrir;
        const char* deNombre;
    } casos[] = {
        {"FormAlbaranVenta", [] { return OpenScreen<FormAlbaranVenta>(); }, "del albarán"},
        {"FormFacturaVenta", [] { return OpenScreen<FormFacturaVenta>(); }, "de la factura"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        FormDocumentoVenta* f = c.abrir();
        f->Combonif->SetListIndex(f->Combonif->findText(QStringLiteral("50734218J")));
        f->Commandnuevo->Press();
        ASSERT_EQ(f->modo, Modo::Nuevo);

        // The VAT box emptied and left before any line: gross and discounts show their zero.
        f->Textiva->SetFocus();
        PressKey(f->Textiva, Qt::Key_Backspace);
        f->Textrecargo->SetFocus();
        EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("0.00"));
        EXPECT_EQ(f->Labeldescuento->Caption(), QStringLiteral("0.00"));

        // A product looked up with no VAT rate: refused, the focus on the VAT box, no line.
        boxes.Clear();
        f->Textreferencia->SetFocus();
        Teclea(QStringLiteral("MART500"));
        EXPECT_EQ(boxes.Texts(),
                  std::vector<QString>{QStringLiteral("Escriba el tipo de IVA %1 en la casilla "
                                                      "IVA: sin él no se puede calcular el precio "
                                                      "sin IVA.")
                                           .arg(QString::fromUtf8(c.deNombre))});
        EXPECT_EQ(Focused(), f->Textiva);
        EXPECT_EQ(f->Textdescripcion->Text(), QString());
        EXPECT_EQ(f->Gridfacturas->Rows(), 1);

        // Two deduction lines (the second in another letter case, or typing it would take the
        // first back); the first taken back and committed again, changed: the last deduction
        // row of the grid still counts.
        Teclea(QStringLiteral("21"));
        const auto linea = [&](const char* referencia, const char* precio) {
            f->Textreferencia->SetText(QString::fromLatin1(referencia));
            f->Textdescripcion->SetText(QStringLiteral("LÍNEA"));
            f->Textcantidad->SetText(QStringLiteral("1"));
            f->Textprecio->SetText(QString::fromLatin1(precio));
            f->Textdescuento->SetFocus();
            PressKey(f->Textdescuento, Qt::Key_Return);
        };
        linea("A", "100");
        linea("DSC", "10");
        linea("dsc", "3");
        ASSERT_EQ(f->Gridfacturas->Rows(), 4);
        EXPECT_EQ(f->totales.Deduccion().Format(QStringLiteral("0.00")), QStringLiteral("3.00"));
        const QString total = f->Labeltotalfactura->Caption();
        DoubleClickCell(f->Gridfacturas, 2, FormDocumentoVenta::cReferencia);
        ASSERT_EQ(f->FilaEditada, 2);
        f->Textprecio->SetText(QStringLiteral("20"));
        f->Textdescuento->SetFocus();
        PressKey(f->Textdescuento, Qt::Key_Return);
        EXPECT_EQ(f->FilaEditada, 0);
        EXPECT_EQ(Val(f->Gridfacturas->TextMatrix(2, FormDocumentoVenta::cTotal)), 20);
        EXPECT_EQ(f->totales.Deduccion().Format(QStringLiteral("0.00")), QStringLiteral("3.00"));
        EXPECT_EQ(f->Labeltotalfactura->Caption(), total);
        CloseAllWindows();
    }
}

} // namespace
