#include "account_cards/vencimientos_ficha.h"

#include <algorithm>

namespace {

constexpr int kMarzo = 3;
constexpr int kDiasPorMes = 30;

// The cursor on the same day one month back (the last day of that month when shorter). The
// step back is no month change of the walk: it takes one change back.
CursorFecha MesAtras(const CursorFecha& c) {
    CursorFecha atras(c.Fecha().addMonths(-1));
    atras.PonerCambiosDeMes(c.CambiosDeMes() - 1);
    return atras;
}

} // namespace

GeneracionFicha GenerarPlazos(const FormaPago& forma, const QDate& inicio, double diaCobro,
                              Money importe) {
    GeneracionFicha r;
    r.final = inicio;
    if (!inicio.isValid())
        return r;
    const int a = DiaDeCobro(diaCobro, inicio);
    const int n = std::clamp(forma.vencimientos, 0, 12);

    CursorFecha c(inicio);
    for (int k = 0; k < n; ++k) {
        const int paso = k == 0 ? forma.dias[0] : forma.dias[k] - forma.dias[k - 1];
        // Where the next step starts.
        QDate siguiente = c.Fecha();
        if (paso > 0) {
            const int alEmpezar = c.CambiosDeMes();
            const int dado = AvanzarPaso(c, paso, a);
            const QDate alcanzada = c.Fecha();
            const int cambios = c.CambiosDeMes();
            const int anadidos = ReglaFinDeSemana(c);
            // A Saturday or Sunday at the end of the month falls back to the month's last
            // weekday, already before the date reached.
            const bool volvioAlMes = c.Fecha() != alcanzada.addDays(anadidos);
            c.PonerCambiosDeMes(cambios);

            int mesesAtras = 0;
            const int meses = dado / kDiasPorMes;
            while (c.Fecha().month() == kMarzo && meses >= 1 &&
                   c.CambiosDeMes() - alEmpezar > meses) {
                c = MesAtras(c);
                ++mesesAtras;
            }
            siguiente =
                volvioAlMes ? alcanzada.addMonths(-mesesAtras) : c.Fecha().addDays(-anadidos);
        }
        r.plazos.push_back(
            {c.Fecha(), k == 0 ? importe : Money(), CuotaVencimiento(importe, n, k)});
        const int cambios = c.CambiosDeMes();
        c = CursorFecha(siguiente);
        c.PonerCambiosDeMes(cambios);
    }
    r.final = c.Fecha();
    return r;
}
