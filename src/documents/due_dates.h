// The due-date schedule: the receipt dates of a document from its payment method, its date and
// the customer's payment day. One rule for the invoice and the delivery note; the account
// cards build their own generation from the same walk and weekend rule.
#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A payment method as the schedule reads it from formapago.
struct FormaPago {
    QString codigo;
    QString nombre;
    // Number of due dates; the payment-method screen keeps it between 1 and 12.
    int vencimientos = 0;
    // Days from the document date to each due date, counted from the document date.
    std::array<int, 12> dias{};
};

// The row of formapago with that code, or none.
std::optional<FormaPago> LeerFormaPago(const QString& codigo);
// Every payment-method code, in code order: what a document's payment list offers.
QStringList CodigosFormaPago();

// The caption of the due-day terms: the count, "/", then all twelve offsets each followed by
// ",": "3/30,60,90,0,0,0,0,0,0,0,0,0,".
QString TextoDiasVencimiento(const FormaPago& forma);

// The receipt dates of a document. `fecha` is the date box's text (day first); `diaCobro` the
// numeric value of the customer's first payment day, 0 meaning the day of the document date.
// A payment day above 31 counts as 31 and one below 0 as 0; a count above 12 as 12. A text that
// is not a date gives no dates.
std::vector<QDate> FechasVencimiento(const FormaPago& forma, const QString& fecha, double diaCobro);

// The share of an amount that due date `indice` (from 0) of `vencimientos` asks, what a
// receipt prints and an account card's instalment expects: the amount rounded to the cent,
// its cents divided evenly among the due dates and the cents left over on the last one, so
// that the shares of all the due dates add up to the amount exactly (110.21 in three: 36.73,
// 36.73, 36.75). One due date, or none, asks the whole amount. A negative amount shares the
// same way, with its sign.
Money CuotaVencimiento(Money importe, int vencimientos, int indice);

// The payment day the walk aims at: the party's first payment day kept within 0 to 31 (a
// fraction dropped), 0 meaning the day of the start date.
int DiaDeCobro(double diaCobro, const QDate& inicio);

// The date cursor the schedule walks, one day at a time, counting every change of month it
// makes (the account cards' generation looks at that count).
class CursorFecha {
public:
    explicit CursorFecha(QDate fecha) : fecha_(fecha) {}
    QDate Fecha() const { return fecha_; }
    int CambiosDeMes() const { return cambiosDeMes_; }
    void PonerCambiosDeMes(int n) { cambiosDeMes_ = n; }
    void Siguiente() { Mover(1); }
    void Anterior() { Mover(-1); }

private:
    void Mover(int dias);
    QDate fecha_;
    int cambiosDeMes_ = 0;
};

// The days the 30-day rule gives a step of 30 taken from a date of that month: 31 for January,
// March, May, July, August, October and December, 28 for February in every year, 30 for the
// others.
int LargoMes(int mes);

// One step of the schedule on the cursor, for a step greater than 0: the 30-day rule, the move
// of `paso` days, the forward walk to the payment day, the February stop and the backward walk.
// `diaCobro` is the payment day already resolved (1 to 31). Returns the step as the 30-day rule
// left it.
int AvanzarPaso(CursorFecha& cursor, int paso, int diaCobro);

// The weekend rule: a Sunday moves one day on, a Saturday two; when that leaves the month, the
// cursor goes back to the last Monday-to-Friday day of the month it was in. Returns the days
// the rule added (0, 1 or 2) before any going back.
int ReglaFinDeSemana(CursorFecha& cursor);
