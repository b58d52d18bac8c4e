// The account cards: per party and financial year one header (the year's totals, the number of
// the last entry given, the date of the last movement) and numbered entries, each with a debe
// and a haber amount and a paid mark. Customer cards live in cabecera_fichas_clientes and
// detalle_fichas_clientes, supplier cards in cabecera_fichas_proveedores and
// detalle_fichas_proveedores; the supplier tables hold haber before debe. In both shapes the
// party's main amount (customer debe, supplier haber) comes first, so one set of statements
// serves both, the variant naming the columns.
//
// What the tables keep (every writer here keeps it, inside the caller's transaction):
//  - entry numbers run from 1 within (NIF, year) and are never given twice: a new entry takes
//    one more than the highest number stored, or than the header's count when that is higher
//    (deleted entries leave gaps);
//  - the header's main total is the sum of its entries' main amounts, and its collected total
//    the sum of the other amounts of the entries marked "C" (only "C" is a mark);
//  - every change is made on the stored rows, read again inside the save, so two
//    workstations saving the same card keep both their entries and both their totals; a
//    header missing for a year that has entries is made from those entries.
// The writers run only inside a transaction (a save of the screen); the reads anywhere.
#pragma once

#include "common/error_numbers.h"
#include "common/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The tables of one kind of card.
struct TablasFicha {
    // "clientes" or "proveedores".
    QString sufijo;
    // The main amount is debe (customers) or haber (suppliers).
    bool principalDebe;

    QString Cabecera() const { return QStringLiteral("cabecera_fichas_") + sufijo; }
    QString Detalle() const { return QStringLiteral("detalle_fichas_") + sufijo; }
    // A column by its field word: "debe" -> "debe_cabecera_fichas_clientes".
    QString ColumnaCabecera(const QString& campo) const;
    QString ColumnaDetalle(const QString& campo) const;
    // Every column of a header and of an entry, in table order (the main amount before the other
    // one): the inserts here name them from these lists, and so do the rows tests and
    // benchmarks write by hand (common/statement.h InsertInto).
    QStringList ColumnasCabecera() const;
    QStringList ColumnasDetalle() const;
    // The field words of the main amount and of the other one.
    QString Principal() const;
    QString Otro() const;
};
const TablasFicha& FichasClientes();
const TablasFicha& FichasProveedores();

// The mark of an entry collected (customer) or paid (supplier).
inline const char* const kMarcaCobrado = "C";

// A header row.
struct CabeceraFicha {
    int ejercicio = 0;
    QString nif;
    QString codigo;
    // The number of the last entry given in the card.
    qint64 apuntes = 0;
    Money debe;
    Money haber;
    // The previous year's balance (main total less collected total) when an entry was last
    // added.
    Money anterior;
    // The date of the last movement, dd/mm/yyyy.
    QString ultimo;
};

// An entry row.
struct ApunteFicha {
    int ejercicio = 0;
    QString nif;
    QString codigo;
    qint64 numero = 0;
    QString tienda;
    QString serie;
    QString documento;
    QString formapago;
    QString descripcion;
    QString fecha;
    Money debe;
    Money haber;
    QString marca;

    bool Marcado() const { return marca == QLatin1String(kMarcaCobrado); }
};

// The main amount of an entry or a header (customer debe, supplier haber), and the other one.
Money Principal(const TablasFicha& t, const ApunteFicha& a);
Money Otro(const TablasFicha& t, const ApunteFicha& a);
Money Principal(const TablasFicha& t, const CabeceraFicha& c);
Money Otro(const TablasFicha& t, const CabeceraFicha& c);
// The balance of a header: main total less collected total.
Money Saldo(const TablasFicha& t, const CabeceraFicha& c);

// ---- Reads.

// The years of a party's cards, ascending.
QList<int> EjerciciosFicha(const TablasFicha& t, const QString& nif);
// The header of a party's year; none when the year has no header.
std::optional<CabeceraFicha> LeerCabeceraFicha(const TablasFicha& t, const QString& nif,
                                               int ejercicio);
// The entries of a party's year, by entry number (the order they were given in).
std::vector<ApunteFicha> ApuntesFicha(const TablasFicha& t, const QString& nif, int ejercicio);
// One entry; none when it is not stored.
std::optional<ApunteFicha> LeerApunteFicha(const TablasFicha& t, const QString& nif, int ejercicio,
                                           qint64 numero);
// The entries of a year for the account listings: of one party, or of every party when `nif`
// is none; by NIF, and within a party by entry number. Only the columns a listing shows are
// read (NIF, number, date, description, debe, haber, mark); the others stay empty.
std::vector<ApunteFicha> ApuntesListado(const TablasFicha& t, int ejercicio,
                                        const std::optional<QString>& nif = std::nullopt);
// Where a read of those entries in parts has got to: the key of the last entry read (a year
// holds one entry per NIF and number).
struct PosicionApunte {
    QString nif;
    qint64 numero = 0;
};
// One part of that read: the next entries after `despues` (from the first when none), at most
// `maximo`, in the same order, into `apuntes`; `despues` moves to the last one. Each part is a
// statement of its own, ended before this returns: no read lock is held between two parts, so
// another program can write meanwhile (an entry written behind the position is not seen, one
// written ahead of it is). Returns the entries read (0 at the end).
int TramoApuntesListado(const TablasFicha& t, int ejercicio, const std::optional<QString>& nif,
                        std::optional<PosicionApunte>& despues, int maximo,
                        std::vector<ApunteFicha>& apuntes);

// ---- Writers: each runs inside the caller's transaction (refused outside one).

// An entry to add; the number is given by the save. Texts are stored upper-cased, the
// document reference and the mark empty, the amounts to the cent.
struct ApunteNuevo {
    QString tienda;
    QString serie;
    QString formapago;
    QString descripcion;
    QString fecha; // dd/mm/yyyy
    Money debe;
    Money haber;
};

// Adds entries to the card of (nif, year): numbered from one above the highest number given,
// in order, then the header brought up to date (made when missing): the count to the last
// number, the main total grown by the entries' main amounts, the balance of the previous year
// as stored now, and `ultimo` as the last movement. Returns the first number. `fila`, when
// given, hears the index of each entry before it is written (a failed save's report names it).
qint64 GuardarApuntes(const TablasFicha& t, int ejercicio, const QString& nif,
                      const QString& codigo, const std::vector<ApunteNuevo>& apuntes,
                      const QString& ultimo, const std::function<void(int)>& fila = {});

// The key of a stored entry.
struct ClaveApunte {
    int ejercicio = 0;
    QString nif;
    qint64 numero = 0;
};

// Rewrites an entry's shop, series, payment method, description, date and amounts; the
// number, the document reference and the mark stay as stored. The header's main total follows
// the change and its last movement becomes the new date. An entry no longer stored, or marked
// meanwhile, is refused (AppError): it cannot be changed.
void ModificarApunte(const TablasFicha& t, const ClaveApunte& clave, const ApunteNuevo& nuevo);

// Deletes an entry; the header's main total loses its main amount, its count stays, and its
// last movement becomes `ultimo`. An entry no longer stored, or marked, is refused (AppError).
void BorrarApunte(const TablasFicha& t, const ClaveApunte& clave, const QString& ultimo);

// Gives an entry a new date, which becomes the header's last movement too. An entry no longer
// stored is refused (AppError).
void CambiarFechaApunte(const TablasFicha& t, const ClaveApunte& clave, const QString& fecha);

// Switches an entry's mark as stored: a marked entry ("C") loses it, any other gets it. The
// header's collected total follows by the entry's other amount and its last movement becomes
// the entry's date. Returns true when the entry is marked now. An entry no longer stored is
// refused (AppError).
bool MarcarApunte(const TablasFicha& t, const ClaveApunte& clave);

// Error numbers of the refusals above.
enum ErrorFicha {
    kApunteNoExiste = kErrSinRegistroActual,
    kApunteMarcado = kErrRegistroCambiado,
};
