/*
 * Works out a document's due dates and the share of its amount that each one asks, and reads
 * payment methods from formapago. FechasVencimiento walks a single CursorFecha from the document
 * date. For each due date, AvanzarPaso moves it towards the payment day that DiaDeCobro resolved,
 * and ReglaFinDeSemana then moves it off a weekend. The cursor is never reset, so each step starts
 * from the previous due date as adjusted.
 */
#include "documents/due_dates.h"

#include "common/database.h"
#include "common/values.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFebrero = 2;
constexpr int kMarzo = 3;

bool FinDeSemana(const QDate& d) {
    return d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday;
}

} // namespace

Money CuotaVencimiento(Money importe, int vencimientos, int indice) {
    const Money total = importe.Rounded(2);
    if (vencimientos <= 1)
        return total;
    // Whole cents divide exactly: 10.00 in three is 1000 / 3 = 333 cents twice, and 1000 - 666 =
    // 334 on the last share, which any index past the last also gets.
    const qint64 centimos = total.Thousandths() / 10;
    // Integer division truncates towards zero, so a negative amount shares the same way.
    const qint64 cuota = centimos / vencimientos;
    const qint64 parte = indice >= vencimientos - 1 ? centimos - cuota * (vencimientos - 1) : cuota;
    return Money::FromThousandths(parte * 10);
}

std::optional<FormaPago> LeerFormaPago(const QString& codigo) {
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT * FROM formapago WHERE codigo_formapago = ?"), {codigo});
    if (rs.Eof())
        return std::nullopt;
    FormaPago forma;
    forma.codigo = rs.Text(QStringLiteral("codigo_formapago"));
    forma.nombre = rs.Text(QStringLiteral("nombre_formapago"));
    forma.vencimientos = static_cast<int>(rs.Num(QStringLiteral("vencimientos_formapago")));
    // Reads the columns dias01_formapago to dias12_formapago.
    for (int i = 0; i < 12; ++i)
        forma.dias[i] = static_cast<int>(
            rs.Num(QStringLiteral("dias%1_formapago").arg(i + 1, 2, 10, QLatin1Char('0'))));
    return forma;
}

QStringList CodigosFormaPago() {
    QStringList codigos;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT codigo_formapago FROM formapago ORDER BY codigo_formapago"));
         !rs.Eof(); rs.MoveNext())
        codigos << rs.Text(QStringLiteral("codigo_formapago"));
    return codigos;
}

QString TextoDiasVencimiento(const FormaPago& forma) {
    QString texto = QString::number(forma.vencimientos) + u'/';
    for (int dias : forma.dias)
        texto += QString::number(dias) + u',';
    return texto;
}

void CursorFecha::Mover(int dias) {
    const QDate siguiente = fecha_.addDays(dias);
    // A crossing counts in either direction, so walking back over a month end counts too.
    if (siguiente.month() != fecha_.month())
        ++cambiosDeMes_;
    fecha_ = siguiente;
}

int LargoMes(int mes) {
    switch (mes) {
    case 2:
        return 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int AvanzarPaso(CursorFecha& c, int paso, int a) {
    if (paso == 30)
        paso = LargoMes(c.Fecha().month());
    for (int i = 0; i < paso; ++i)
        c.Siguiente();
    // Only a step still at 30 (taken from a 30-day month) walks forward to the payment day.
    while (c.Fecha().day() < a && paso == 30 && c.Fecha().month() != kFebrero)
        c.Siguiente();
    // In February the forward walk stops at the payment day; if the month runs out first, it steps
    // back from 1 March to the month's last day.
    if (c.Fecha().day() < a && paso == 30 && c.Fecha().month() == kFebrero) {
        while (c.Fecha().day() != a && c.Fecha().month() != kMarzo)
            c.Siguiente();
        if (c.Fecha().month() == kMarzo)
            c.Anterior();
    }
    // Steps of 28 days or more walk back to the payment day outside February. From 20 March with
    // payment day 15, the step of 30 becomes 31, reaches 20 April and walks back to 15 April.
    while (c.Fecha().day() > a && paso > 27 && c.Fecha().month() != kFebrero)
        c.Anterior();
    return paso;
}

int ReglaFinDeSemana(CursorFecha& c) {
    const int mes = c.Fecha().month();
    int anadidos = 0;
    if (c.Fecha().dayOfWeek() == Qt::Sunday)
        anadidos = 1;
    else if (c.Fecha().dayOfWeek() == Qt::Saturday)
        anadidos = 2;
    for (int i = 0; i < anadidos; ++i)
        c.Siguiente();
    // The move only ever lands on a Monday, so the last day reached going back is a Saturday or
    // Sunday, and the do-while's first step back skips no weekday. Saturday 30 of a 31-day month
    // goes to Monday 1, back to Sunday 31, then on to Friday 29.
    if (c.Fecha().month() != mes) {
        while (c.Fecha().month() != mes)
            c.Anterior();
        do {
            c.Anterior();
        } while (FinDeSemana(c.Fecha()));
    }
    return anadidos;
}

int DiaDeCobro(double diaCobro, const QDate& inicio) {
    // A payment day past 31 would walk the first step on to the next February.
    const int a = std::isfinite(diaCobro) ? static_cast<int>(std::clamp(diaCobro, 0.0, 31.0)) : 0;
    // 0, and any value that is not finite, aims at the start date's own day: a document dated 12
    // May aims at the 12th.
    return a == 0 ? inicio.day() : a;
}

std::vector<QDate> FechasVencimiento(const FormaPago& forma, const QString& fecha,
                                     double diaCobro) {
    const std::optional<QDate> inicio = ParseFecha(fecha);
    if (!inicio)
        return {};
    CursorFecha cursor(*inicio);

    const int a = DiaDeCobro(diaCobro, *inicio);
    // The count is one unsigned byte of at most twelve due dates.
    const int n = std::clamp(forma.vencimientos, 0, 12);

    std::vector<QDate> fechas;
    fechas.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Each gap is the difference of consecutive offsets, so 30, 60, 90 give three steps of 30.
        // A gap of 0 or less moves nothing and skips the weekend rule, so the previous date
        // repeats (for the first, the document date).
        const int paso = k == 0 ? forma.dias[0] : forma.dias[k] - forma.dias[k - 1];
        if (paso > 0) {
            AvanzarPaso(cursor, paso, a);
            ReglaFinDeSemana(cursor);
        }
        fechas.push_back(cursor.Fecha());
    }
    return fechas;
}
