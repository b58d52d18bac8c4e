// The data of the listing benchmarks: 2,000 customers with 50 card entries each in 2026
// (100,000 entries): charges and payments of varied amounts over the whole year, every fourth
// entry marked collected.
#pragma once

#include "account_cards/fichas_table.h"
#include "bench_support.h"
#include "common/statement.h"

#include <QDate>
#include <QString>

// Fills the listing benchmarks' database. It deletes the customers, card entries and card headers,
// then writes 2,000 customers with 50 entries each in 2026, all in one transaction. CarpetaListado
// runs this when it is built, so the benchmarks start from exactly kPartesListado ×
// kApuntesPorParte entries.
inline constexpr int kPartesListado = 2000;
inline constexpr int kApuntesPorParte = 50;

inline void LlenarListado() {
    Db().ExecuteScript(QStringLiteral("DELETE FROM clientes; DELETE FROM detalle_fichas_clientes;"
                                      "DELETE FROM cabecera_fichas_clientes;"));
    const QString apunte =
        InsertInto(FichasClientes().Detalle(), FichasClientes().ColumnasDetalle()) +
        QStringLiteral("(2026, ?, ?, ?, '1', 'FC', '', '306', ?, ?, ?, ?, ?)");
    // Without this single transaction, each of the 102,000 inserts would be committed on its own.
    Transaction tx(Db());
    for (int p = 0; p < kPartesListado; ++p) {
        // The NIF is 10000000 + p × 37: from 10000000 up to 10073963 for p = 1999. So it always
        // has eight digits, and each customer gets a different one.
        const QString nif = QStringLiteral("B%1").arg(10000000 + p * 37, 8, 10, QLatin1Char('0'));
        const QString codigo = QStringLiteral("C%1").arg(p, 5, 10, QLatin1Char('0'));
        Db().Execute(QStringLiteral("INSERT INTO clientes (codigo_cliente, nif_cliente, "
                                    "nombrefiscal_cliente, nombrecomercial_cliente, "
                                    "domicilio_cliente, poblacion_cliente) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {codigo, nif, QStringLiteral("CLIENTE NÚMERO %1, S.L.").arg(p),
                      QStringLiteral("COMERCIAL %1").arg(p),
                      QStringLiteral("C/ MAYOR, %1").arg(p % 200), QStringLiteral("SOTOREAL")});
        for (int n = 1; n <= kApuntesPorParte; ++n) {
            // The offset (p + n × 7) % 365 runs from 0 to 364, so every date stays within 2026.
            const QDate fecha = QDate(2026, 1, 1).addDays((p + n * 7) % 365);
            const bool cargo = n % 2 == 1;
            // The modulo is applied before the division. For p = 0 and n = 1, the amount is 10 +
            // 17 / 100.0 = 10.17. Amounts range from 10 to 999.99. Odd entries are charges, and
            // even ones are payments of half the amount.
            const double importe = 10 + (p * 131 + n * 17) % 99000 / 100.0;
            Db().Execute(apunte,
                         {nif, codigo, n,
                          QStringLiteral("FRA. %1/%2 MATERIAL DE OBRA").arg(p).arg(n),
                          fecha.toString(QStringLiteral("dd/MM/yyyy")), cargo ? importe : 0.0,
                          cargo ? 0.0 : importe / 2, n % 4 == 0 ? QStringLiteral("C") : QString()});
        }
    }
    tx.Commit();
}

// A program folder of the benchmarks with the data above in its datos.mdb.
class CarpetaListado : public CarpetaBench {
public:
    CarpetaListado() { LlenarListado(); }
};
