// Printing from the invoice screen: the invoice shown and its receipts from their buttons, the
// two questions after a new invoice is stored, a print that fails or is cancelled, and the
// screen held while a job runs.
#include "common/ui/calendar.h"
#include "factura_support.h"

#include <QTimer>
#include <algorithm>

namespace {

// Adds two helpers to the shared invoice fixture: one stores and opens invoice 7 of customer
// 11111111H, and one lists a printed document's texts in order.
class FacturaImprimirTest : public FacturaTest {
protected:
    // A stored invoice of ANA (three due dates), consulted.
    void Consultada() {
        // The numbers used by the expected rows: P10 is 2 x 8.26 = 16.52, and X1 is 3 x 10 = 30.00
        // less 10% = 27.00. Gross is 46.52, discount 3.00 and net 43.52; VAT at 21% is 9.14 and
        // R.E. at 5.2% is 2.26, for a total of 54.92. Payment method 369 gives three due dates.
        Guardada(QStringLiteral("11111111H"), 2026, 7, QStringLiteral("15/03/2026"),
                 {L("P10", 2, "8.26", 0, "PINTURA BLANCA 1 L"), L("X1", 3, "10", 10, "PIEZA")},
                 QStringLiteral("369"));
        Abrir();
        ElegirCliente("11111111H");
        f->Commandconsultar->Press();
        // A failed ASSERT here only returns from this helper, so the calling test still runs and
        // then fails on its own checks.
        ASSERT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00007"));
    }
    // The texts are taken page by page, each page in its own order; the receipt test reads them by
    // position, so the order matters.
    static QStringList Textos(const PrintDocument& doc) {
        QStringList textos;
        for (const PrintPage& page : doc.pages)
            for (const PrintText& t : page.texts)
                textos << t.text;
        return textos;
    }
};

TEST_F(FacturaImprimirTest, TheInvoiceShownInTwoCopiesUnderItsName) {
    Consultada();
    f->Commandfactura->Press();

    const PrintDocument& doc = impresora.Only();
    // The job name is the padded number, the date as yyyymmdd and the customer code.
    EXPECT_EQ(doc.jobName, QStringLiteral("00007 20260315 - C1"));
    ASSERT_EQ(dialogoImpresion.Asked().size(), 1u);
    EXPECT_EQ(dialogoImpresion.Asked()[0].copies, 2);
    EXPECT_EQ(doc.copies, 2);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Only whether each expected row is present is checked, not where it sits; the rows are
    // fixed-width text with leading spaces.
    const QStringList filas = doc.pages[0].Rows();
    for (const char* fila :
         {"                                        ALFA",
          "                                        ANA PÉREZ",
          "                                        CALLE D'ALCALÁ 1",
          "                                        28001 MADRID-MADRID",
          "                                        CIF/NIF: 11111111H",
          " Nº Factura: 00007/2026  Fecha Factura: 15/03/2026     Forma de Pago: "
          "3/30,60,90,",
          " P10           PINTURA BLANCA 1 L              2      8.26     16.52        16.52",
          " X1            PIEZA                           3     10.00     30.00 10     27.00",
          " 46.52         3.00    43.52     43.52    21  9.14      5.2  2.26         54.92 €"})
        EXPECT_TRUE(filas.contains(QString::fromUtf8(fila))) << fila;
    // The calendar is put away and nothing of the screen changed.
    EXPECT_FALSE(f->Calendario->Visible());
    // Printing leaves the screen in consult mode with no message shown.
    EXPECT_EQ(f->modo, Modo::Consultar);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each due date's receipt asks its share of the total, the cents left over on the last one, so
// that the three receipts ask the invoice's 54.92 exactly once; each job is named after the
// invoice and its due date.
TEST_F(FacturaImprimirTest, TheReceiptsOfAThreeDateInvoiceAddUpToItsTotal) {
    // The invoice is stored with payment method 369, so the list holds three due dates, one
    // receipt each.
    Consultada();
    ASSERT_EQ(f->Comborecibosfactura->ListCount(), 3);
    for (int vencimiento : {0, 1, 2}) {
        f->Comborecibosfactura->SetListIndex(vencimiento);
        f->Commandrecibos->Press();
    }
    ASSERT_EQ(impresora.Documents().size(), 3u);
    const char* fechas[] = {"15/04/2026", "15/05/2026", "15/06/2026"};
    // 54.92 / 3 = 18.306..., so the first two receipts ask 18.30 and the last asks 54.92 - 36.60 =
    // 18.32.
    const char* importes[] = {"18.30", "18.30", "18.32"};
    Money suma;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PrintDocument& doc = impresora.Documents()[i];
        const QString fecha = QString::fromUtf8(fechas[i]);
        // The due date is turned to yyyymmdd: 15/04/2026 gives 20260415.
        EXPECT_EQ(doc.jobName, QStringLiteral("Recibo 00007 20260315 - C1 vto ") + fecha.right(4) +
                                   fecha.mid(3, 2) + fecha.left(2));
        EXPECT_EQ(doc.copies, 1);
        EXPECT_EQ(dialogoImpresion.Asked().at(i).copies, 1);
        const QStringList textos = Textos(doc);
        // Text 0 is skipped; texts 1 to 3 are the number, the fixed name and the amount, and text
        // 4 is skipped as well.
        EXPECT_EQ(textos.mid(1, 3),
                  (QStringList{"00007", "VELORIAS", QString::fromUtf8(importes[i])}));
        EXPECT_EQ(textos.mid(5, 2), (QStringList{"15/03/2026", fecha}));
        EXPECT_EQ(textos.mid(8),
                  (QStringList{"BANCO SANTANDER / ES12 0049 1500 12 1234567890", "ALFA",
                               "ANA PÉREZ", "CALLE D'ALCALÁ 1", "28001 MADRID-MADRID"}));
        // The amount at position 3 is added up to compare with the label total.
        suma += Money::FromText(textos.at(3));
    }
    EXPECT_EQ(suma.Format(QStringLiteral("0.00")), f->Labeltotalfactura->Caption());
}

TEST_F(FacturaImprimirTest, ANewInvoiceIsStoredBeforeTheQuestionsToPrintIt) {
    struct Case {
        int factura, recibos;
        size_t documentos;
    };
    // Each case pairs the answers to the two questions with the number of documents expected.
    // Customer 11111111H pays CON, which has a single due date, so "yes" to receipts adds exactly
    // one document.
    for (const Case& c : {Case{vbYes, vbYes, 2}, Case{vbNo, vbYes, 1}, Case{vbNo, vbNo, 0}}) {
        SCOPED_TRACE(c.documentos);
        // The recorder is emptied on each pass, so the count checked covers only this case.
        impresora.Clear();
        Abrir();
        ElegirCliente("11111111H");
        f->Commandnuevo->Press();
        Linea("P10", "2", nullptr, "");
        const int antes = Count(QStringLiteral("cabecera_factura_venta"));
        QStringList preguntas;
        QString vencimiento;
        boxes.Clear();
        // The callback runs as each question appears. At that moment it checks that the header row
        // is already stored, and it saves the due date in the list so the receipt's text can be
        // checked against it.
        boxes.OnShow([&](const ShownBox& b) {
            // What is printed is stored already, under the number shown.
            preguntas << b.text;
            EXPECT_EQ(b.style, vbYesNo + vbQuestion);
            EXPECT_EQ(b.title, QStringLiteral("Pregunta"));
            EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), antes + 1);
            vencimiento = f->Comborecibosfactura->Text();
        });
        // The answers are used in order: the first for the invoice question, the second for the
        // receipts.
        boxes.Answer(c.factura);
        boxes.Answer(c.recibos);
        // The number is read before Aceptar, because after storing the screen moves on to the next
        // number.
        const QString numero = f->Combonumerofactura->Text();
        f->Commandaceptar->Press();
        // The callback is cleared before the loop variables it captured by reference go out of
        // scope.
        boxes.OnShow(nullptr);

        EXPECT_EQ(preguntas, (QStringList{"¿Desea imprimir ahora la factura?",
                                          "¿Desea imprimir ahora los recibos?"}));
        ASSERT_EQ(impresora.Documents().size(), c.documentos);
        if (c.factura == vbYes) {
            EXPECT_EQ(impresora.Documents()[0].jobName, numero + QStringLiteral(" 20260315 - C1"));
            const QString datos =
                QStringLiteral(" Nº Factura: %1/2026  Fecha Factura: 15/03/2026").arg(numero);
            EXPECT_TRUE(std::ranges::any_of(Textos(impresora.Documents()[0]),
                                            [&](const QString& t) { return t.startsWith(datos); }));
        }
        if (c.recibos == vbYes) {
            // The receipt is always the last document, since the invoice is printed first.
            EXPECT_TRUE(Textos(impresora.Documents().back()).contains(vencimiento));
        }
        // The screen has gone on to the next invoice.
        EXPECT_EQ(f->modo, Modo::Nuevo);
        EXPECT_EQ(f->Gridfacturas->Rows(), 1);
        // The numbers are compared as values because the text is zero-padded.
        EXPECT_EQ(Val(f->Combonumerofactura->Text()), Val(numero) + 1);
        CloseAllWindows();
    }
}

TEST_F(FacturaImprimirTest, AFailedOrCancelledPrintNeverUndoesTheStoredInvoice) {
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Linea("P10", "2", nullptr, "");
    // Only the invoice's send fails. Its dialog is accepted and the receipt's dialog is cancelled,
    // so nothing is printed at all.
    impresora.FailNextSend(QStringLiteral("La impresora no tiene papel"));
    dialogoImpresion.Accept();
    dialogoImpresion.Cancel(); // the receipt's dialog
    boxes.Answer(vbYes);
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();

    EXPECT_TRUE(impresora.Documents().empty());
    // The boxes shown are, in order, the invoice question, the print error and then the receipts
    // question.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(
        QStringLiteral("No se ha podido imprimir «00001 20260315 - C1».")));
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("La impresora no tiene papel")));
    EXPECT_EQ(boxes.Shown()[2].text, QStringLiteral("¿Desea imprimir ahora los recibos?"));
    // One header row and one line row remain, and the counter has still advanced to 00002.
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 1);
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00002"));
    EXPECT_EQ(f->Gridfacturas->Rows(), 1);
}

TEST_F(FacturaImprimirTest, TheScreenIsHeldWhileAJobRuns) {
    Consultada();
    bool intentado = false;
    // During the job's turns of the event loop the user presses every button and closes the
    // window; none of it happens.
    QTimer::singleShot(0, f, [&] {
        intentado = true;
        EXPECT_FALSE(PressAllAndClose(f, {f->Commandaceptar, f->Commandcancelar, f->CommandImportar,
                                          f->Commandfactura, f->Commandrecibos}));
    });
    f->Commandfactura->Press();

    EXPECT_TRUE(intentado);
    // One job, one dialog, no file dialog, the same mode and a visible window show that none of
    // the presses or the close had any effect.
    EXPECT_EQ(impresora.Documents().size(), 1u);
    EXPECT_EQ(dialogoImpresion.Asked().size(), 1u);
    EXPECT_TRUE(dialogoFichero.Shown().empty());
    EXPECT_EQ(f->modo, Modo::Consultar);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(boxes.Shown().empty());
    // Once the job is over the screen answers again.
    EXPECT_FALSE(f->Ocupada());
    // Cancelar now takes effect, so the screen is no longer held.
    f->Commandcancelar->Press();
    EXPECT_EQ(f->modo, Modo::Ninguno);
}

} // namespace
