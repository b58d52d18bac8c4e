// The account listings: an extract of the account cards of one party or of every party for a
// financial year and a period, the entries chosen by their paid mark, with a running balance
// and, when asked, a subtotal per party. Each entry is one line of 80 fixed columns (number and
// date, description, mark, the two amounts and the balance), each party opens with a heading.
//
// The customer and supplier listings are one build; what tells them apart is data
// (VarianteListado). Their amount columns hold the card's main amount first (customer debe,
// supplier haber) and the other one second, and the balance grows by the other amount.
//
// Amounts are money (thousandths), the balances kept at two decimals after each addition, so
// the lines of a long listing show the same cents a sum by hand gives.
#pragma once

#include "account_cards/fichas_table.h"
#include "common/money.h"
#include "parties/party_table.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

struct VarianteListado {
    const TablasFicha* tablas;
    const PartyTable* partes;
    // The order of the party lists (customers by NIF, suppliers by code).
    PartyField orden;
    // Column 50 of an entry marked "C".
    QChar marca;
    // The amount columns in "0.00" (customers) or as the plain number text (suppliers).
    bool importesConDecimales;
    // A year without any entry is told with "nada" (customers); suppliers say nothing.
    bool avisaSinApuntes;
    // ---- The print.
    // The title line, its blanks included.
    QString titulo;
    // The party line after its 42 blanks, the code following.
    QString etiquetaParte;
    // Company codes whose listing letterhead this listing does not print.
    QStringList sinMembrete;
};
const VarianteListado& ListadoClientes();
const VarianteListado& ListadoProveedores();

// Which entries a listing takes by their paid mark.
enum class EstadoPago {
    Todos,    // every entry; the marked ones leave the balance as it is
    Pagados,  // only the marked ones
    NoPagados // only the others
};

// The period as its six boxes hold it (texts as typed).
struct PeriodoListado {
    QString diaIni, mesIni, anoIni;
    QString diaFin, mesFin, anoFin;
};

struct OpcionesListado {
    PeriodoListado periodo;
    EstadoPago estado = EstadoPago::Todos;
    bool subtotales = false;
};

// Places a text to end in a column: the line, blank-padded to at least that many characters,
// is cut to the column less the text's length and the text appended (a text longer than its
// room overwrites the columns to its left).
QString ColocaHasta(const QString& linea, const QString& texto, int columna);
// The line blank-padded to at least that many characters.
QString Rellena(const QString& linea, int ancho);

// A period end as a number: the year, month and day texts joined in that order and read as a
// number (the value of the text), so an empty year leaves only the month and the day.
double ClavePeriodo(const QString& ano, const QString& mes, const QString& dia);
// An entry date dd/mm/yyyy as the number yyyymmdd.
double ClaveFecha(const QString& fecha);

// Builds an extract entry by entry, in the order they are read (by NIF).
class ConstructorListado {
public:
    // partes: the party lists as the screen holds them, index-aligned; seleccionada: the index
    // selected in them now (-1: none).
    ConstructorListado(const VarianteListado& variante, const std::vector<ClavesParte>& partes,
                       const OpcionesListado& opciones, int seleccionada);

    // One entry. Outside the period, or of the other paid state, it is passed over. Otherwise
    // its party is looked for in the lists (the selected one first, then from the top) and
    // becomes the selected party; a party other than the last one headed gets its heading
    // (the subtotal of the previous one first, when asked), an entry whose NIF is in no list
    // a heading with its NIF and no name; the balance grows; the line is added.
    void Apunte(const ApunteFicha& apunte);
    // After the last entry: the last party's subtotal, when asked.
    void Terminar();

    const QStringList& Lineas() const { return lineas_; }
    Money Saldo() const { return saldo_; }
    // The index of the party of the lists the last entry listed belongs to (the lists follow
    // it); the one given at the start until an entry of a listed party comes.
    int Seleccionada() const { return seleccionada_; }

private:
    void CambioDeParte(const ApunteFicha& apunte);
    QString Importe(Money importe) const;

    const VarianteListado& variante_;
    const std::vector<ClavesParte>& partes_;
    QHash<QString, int> indice_; // NIF -> first index with it
    OpcionesListado opciones_;
    double desde_;
    double hasta_;
    int seleccionada_;
    std::optional<QString> ultimoNif_;
    Money saldo_;
    Money subtotal_;
    QStringList lineas_;
};

// The whole build over entries already read (tests and benchmarks; the screen feeds the
// constructor itself, with a turn of the event loop after each entry).
struct ResultadoListado {
    QStringList lineas;
    Money saldo;
    int seleccionada;
};
ResultadoListado ConstruirListado(const VarianteListado& variante,
                                  const std::vector<ClavesParte>& partes,
                                  const OpcionesListado& opciones, int seleccionada,
                                  const std::vector<ApunteFicha>& apuntes);
// The entries of a listing's year (of one party when `nif` is given) read in parts of
// `porTramo`, in the order of the whole read (by NIF, then number), each part added before the
// next is read: a year of every party is long, and only its lines stay. Each part is a short
// statement of its own, so no read lock is held while a part is built (the screen turns the
// event loop meanwhile) and another program can write between two parts.
class LecturaListado {
public:
    static constexpr int kPorTramo = 1000;
    LecturaListado(const VarianteListado& variante, int ejercicio, std::optional<QString> nif,
                   int porTramo = kPorTramo);
    // The next part; empty once every entry has been read.
    const std::vector<ApunteFicha>& Siguiente();

private:
    const TablasFicha& tablas_;
    int ejercicio_;
    std::optional<QString> nif_;
    int porTramo_;
    std::optional<PosicionApunte> posicion_;
    std::vector<ApunteFicha> tramo_;
    bool fin_ = false;
};

// The whole build over the entries of a year read in parts (LecturaListado).
ResultadoListado ConstruirListado(const VarianteListado& variante,
                                  const std::vector<ClavesParte>& partes,
                                  const OpcionesListado& opciones, int seleccionada, int ejercicio,
                                  const std::optional<QString>& nif = std::nullopt,
                                  int porTramo = LecturaListado::kPorTramo);
