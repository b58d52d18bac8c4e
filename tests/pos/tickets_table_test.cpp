// The ticket tables: their positional layout, the rows a ticket writes, the key that refuses a
// second ticket with the same number, and the demo tickets replayed through the amounts.
#include "documents/line_totals.h"
#include "pos/ticket_item.h"
#include "pos/tickets_table.h"
#include "support/fixture.h"

namespace {

class TicketsTableTest : public ProgramFolderTest {
protected:
    // Builds a header for shop 1, year 2026, with the given number, a total of 2.5 and VAT of
    // 0.43; callers change single fields of the copy to make the other cases.
    static FilaCabeceraTicket Cabecera(qint64 numero) {
        FilaCabeceraTicket c;
        c.tienda = QStringLiteral("1");
        c.ejercicio = 2026;
        c.numero = numero;
        c.operador = QStringLiteral("1 ");
        c.nombreOperador = QStringLiteral("ANA");
        c.fecha = QStringLiteral("15/03/2026");
        c.hora = QStringLiteral("10:30:00");
        c.total = Money::FromText(QStringLiteral("2.5"));
        c.iva = Money::FromText(QStringLiteral("0.43"));
        return c;
    }
};

TEST_F(TicketsTableTest, ColumnOrder) {
    // These names are in positional order, which is the order the SELECT * rows below are compared
    // in.
    EXPECT_EQ(Columns("cabecera_diaria_ticket"),
              Suffixed("_cabecera_diaria_ticket",
                       {"tienda", "serie", "ejercicio", "numero", "operador", "nombre_operador",
                        "fecha", "hora", "total", "descuento", "iva", "campo12", "campo13",
                        "campo14", "campo15"}));
    EXPECT_EQ(Columns("detalle_diaria_ticket"),
              Suffixed("_detalle_diaria_ticket",
                       {"tienda", "serie", "ejercicio", "numero", "campo5", "campo6", "campo7",
                        "campo8", "referencia", "campo10", "campo11", "campo12", "descripcion",
                        "precio", "unidades", "importe", "iva"}));
}

TEST_F(TicketsTableTest, HeaderAndLinesAsStored) {
    const QStringList elementos = {
        ElementoTicket(QStringLiteral("A1"), QStringLiteral("PAN"), 21, QStringLiteral("2"),
                       Money::FromText(QStringLiteral("2.5"))),
        // 3 units with a total of 1.00: the stored unit price is the total divided by them.
        ElementoTicket(QStringLiteral("B2"), QStringLiteral("CARAMELO"), 10, QStringLiteral("3"),
                       Money::FromText(QStringLiteral("1"))),
        ElementoTicket(QStringLiteral("C3"), QStringLiteral("DEVOLUCIÓN"), 4,
                       QStringLiteral("-1.5"), Money::FromText(QStringLiteral("-3"))),
    };
    FilaCabeceraTicket cabecera = Cabecera(1);
    cabecera.descuento = Money::FromText(QStringLiteral("0.5"));
    {
        Transaction t(Db());
        std::vector<int> filas;
        // The callback gets one index per row written: for three items it is called four times,
        // with 0 to 3.
        EscribirTicket(cabecera, elementos, [&](int f) { filas.push_back(f); });
        EXPECT_EQ(filas, (std::vector<int>{0, 1, 2, 3}));
        // Committed before the tables are read, once the transaction's scope has closed.
        t.Commit();
    }
    // The series "TI" and the trailing 0, 0, 1, 0 are stored although Cabecera sets none of them.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM cabecera_diaria_ticket")),
              (std::vector<QStringList>{{"1", "TI", "2026", "1", "1 ", "ANA", "15/03/2026",
                                         "10:30:00", "2.5", "0.5", "0.43", "0", "0", "1", "0"}}));
    // Stored references are padded to 13 characters and descriptions to 47, so the expected values
    // pad the same way.
    const QString a1 = QStringLiteral("A1").leftJustified(13);
    const QString b2 = QStringLiteral("B2").leftJustified(13);
    const QString c3 = QStringLiteral("C3").leftJustified(13);
    // Each price is the line total over its units: 2.5 / 2 = 1.25, 1 / 3 = 0.333 stored as 0.33,
    // and -3 / -1.5 = 2. The last column holds the VAT rate given to each item.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM detalle_diaria_ticket ORDER BY rowid")),
              (std::vector<QStringList>{
                  {"1", "TI", "2026", "1", "", "", "", "", a1, "", "", "",
                   QStringLiteral("PAN").leftJustified(47), "1.25", "2", "2.5", "21"},
                  {"1", "TI", "2026", "1", "", "", "", "", b2, "", "", "",
                   QStringLiteral("CARAMELO").leftJustified(47), "0.33", "3", "1", "10"},
                  {"1", "TI", "2026", "1", "", "", "", "", c3, "", "", "",
                   QStringLiteral("DEVOLUCIÓN").leftJustified(47), "2", "-1.5", "-3", "4"}}));
}

// A ticket number of a shop is stored once: a second header with the same key is refused.
TEST_F(TicketsTableTest, OneHeaderPerTicketNumber) {
    Transaction t(Db());
    InsertarCabeceraTicket(Cabecera(7));
    // The same shop and number again throws DbError.
    EXPECT_THROW(InsertarCabeceraTicket(Cabecera(7)), DbError);
    FilaCabeceraTicket otraTienda = Cabecera(7);
    otraTienda.tienda = QStringLiteral("2");
    // The same number at shop 2 is accepted, so the shop is part of the key.
    EXPECT_NO_THROW(InsertarCabeceraTicket(otraTienda));
    FilaCabeceraTicket sinFecha = Cabecera(8);
    sinFecha.fecha = QStringLiteral("31/02/2026");
    // 31 February is not a real date, and the insert throws DbError.
    EXPECT_THROW(InsertarCabeceraTicket(sinFecha), DbError);
}

class DemoTicketsTest : public ProgramFolderTest {
protected:
    // Passing true gives the folder the demo data, which holds the two tickets this test reads.
    DemoTicketsTest() : ProgramFolderTest(true) {}
};

// Each demo ticket is what the screen would have stored for its lines: the header's total and
// VAT come out of the lines through the ticket's amounts, every line's price from its total.
TEST_F(DemoTicketsTest, DemoTicketsAddUp) {
    const auto headers =
        Rows(QStringLiteral("SELECT numero_cabecera_diaria_ticket, total_cabecera_diaria_ticket, "
                            "iva_cabecera_diaria_ticket FROM cabecera_diaria_ticket ORDER BY 1"));
    ASSERT_EQ(headers.size(), 2u);
    for (const QStringList& h : headers) {
        SCOPED_TRACE(h[0].toStdString());
        TotalesTicket t;
        const auto lines = Rows(QStringLiteral("SELECT unidades_detalle_diaria_ticket, "
                                               "precio_detalle_diaria_ticket, "
                                               "importe_detalle_diaria_ticket, "
                                               "iva_detalle_diaria_ticket FROM "
                                               "detalle_diaria_ticket WHERE "
                                               "numero_detalle_diaria_ticket = ? ORDER BY rowid"),
                                {h[0].toInt()});
        ASSERT_EQ(lines.size(), 3u);
        for (const QStringList& l : lines) {
            // The line total is recomputed from the stored units and price and rounded to cents.
            // It must match the stored amount, so a price such as 0.33 for 1.00 over 3 units still
            // checks out.
            const Money total = TotalesTicket::ImporteLinea(l[0], l[1]).Rounded(2);
            EXPECT_EQ(total, Money::FromText(l[2]));
            // Each line is added with its VAT rate, so the accumulated totals can split the VAT
            // out per rate.
            t.Anadir(total, l[3].toDouble());
        }
        EXPECT_EQ(t.total, Money::FromText(h[1]));
        // The header's VAT has to equal the VAT the accumulated lines produce, not a value stored
        // on its own.
        EXPECT_EQ(t.IvaTicket(), Money::FromText(h[2]));
    }
    // The TI counter stands at 2, the same as the two demo headers read above.
    EXPECT_EQ(Rows(QStringLiteral("SELECT contador_series FROM series WHERE serie_series = 'TI'")),
              (std::vector<QStringList>{{"2"}}));
}

} // namespace
