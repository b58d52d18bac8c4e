/*
 * Turns the entries of party cards, customers or suppliers, into the fixed-column text lines of a
 * statement. ConstructorListado takes the entries one by one through Apunte: it drops those
 * outside the period or the chosen paid state, writes a heading whenever the party changes, keeps
 * a running balance and per-party subtotals, and Terminar closes the last subtotal. The two
 * ConstruirListado feed it either a vector held whole or parts read in turn through
 * LecturaListado. The two variants fix the tables, the mark letter and whether amounts show two
 * decimals.
 */
#include "listings/listado.h"

#include "common/values.h"

namespace {
constexpr int kAncho = 90;    // every line is padded this far before a column is placed
constexpr int kColMarca = 49; // the mark follows column 49

// Places a text to end in a column of a line of kAncho characters, as ColocaHasta does: the
// columns after it become blanks.
void Coloca(QString& linea, const QString& texto, int columna) {
    // A text longer than the column starts at column 0 and replaces the line, which is then padded
    // back to kAncho so later placements still find their columns.
    if (texto.size() > columna) {
        linea = Rellena(ColocaHasta(linea, texto, columna), kAncho);
        return;
    }
    // Example: "12.50" placed at column 60 takes positions 55 to 59, and positions 60 to 89 are
    // then blanked.
    const qsizetype desde = columna - texto.size();
    linea.replace(desde, texto.size(), texto);
    linea.replace(columna, kAncho - columna, QString(kAncho - columna, QLatin1Char(' ')));
}

// A party's subtotal ends in column 51.
QString LineaSubtotal(const QString& importe) {
    // The prefix is 52 characters, so the amount cuts into its last blank: "12.5" keeps the first
    // 47 characters and the line ends at 51.
    return ColocaHasta(QString(30, QLatin1Char(' ')) + QStringLiteral("Subtotal... ") +
                           QString(10, QLatin1Char(' ')),
                       importe, 51);
}
} // namespace

const VarianteListado& ListadoClientes() {
    static const VarianteListado v{
        .tablas = &FichasClientes(),
        .partes = &Clientes(),
        .orden = &Party::nif,
        .marca = QLatin1Char('C'),
        .importesConDecimales = true,
        .avisaSinApuntes = true,
        .titulo = QString(25, QLatin1Char(' ')) + QStringLiteral("EXTRACTO DE FICHAS DE CLIENTES"),
        .etiquetaParte = QStringLiteral("Cód. Cliente: "),
        .sinMembrete = {},
    };
    return v;
}

const VarianteListado& ListadoProveedores() {
    static const VarianteListado v{
        .tablas = &FichasProveedores(),
        .partes = &Proveedores(),
        .orden = &Party::codigo,
        .marca = QLatin1Char('P'),
        .importesConDecimales = false,
        .avisaSinApuntes = false,
        .titulo =
            QString(23, QLatin1Char(' ')) + QStringLiteral("EXTRACTO DE FICHAS DE proveedores"),
        .etiquetaParte = QStringLiteral("Cód. proveedordor: "),
        .sinMembrete = {QStringLiteral("KOVA")},
    };
    return v;
}

QString Rellena(const QString& linea, int ancho) {
    // Never shortens: a line as long as ancho or longer comes back unchanged.
    return linea.size() >= ancho ? linea : linea + QString(ancho - linea.size(), QLatin1Char(' '));
}

QString ColocaHasta(const QString& linea, const QString& texto, int columna) {
    // Example: "AB", "12", column 5: padded to "AB   ", cut to "AB " and ending as "AB 12";
    // whatever lay past the column is dropped.
    const int sitio = std::max(0, columna - static_cast<int>(texto.size()));
    return Rellena(linea, columna).left(sitio) + texto;
}

double ClavePeriodo(const QString& ano, const QString& mes, const QString& dia) {
    // The parts are run together as digits, so the keys order like dates only when month and day
    // come with two digits each.
    return Val(ano + mes + dia);
}

double ClaveFecha(const QString& fecha) {
    // Takes the year from characters 6 to 9, the month from 3 to 4 and the day from 0 to 1, giving
    // the same kind of key as ClavePeriodo for the comparison with desde_ and hasta_.
    return Val(fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.mid(0, 2));
}

ConstructorListado::ConstructorListado(const VarianteListado& variante,
                                       const std::vector<ClavesParte>& partes,
                                       const OpcionesListado& opciones, int seleccionada)
    : variante_(variante), partes_(partes), opciones_(opciones),
      desde_(
          ClavePeriodo(opciones.periodo.anoIni, opciones.periodo.mesIni, opciones.periodo.diaIni)),
      hasta_(
          ClavePeriodo(opciones.periodo.anoFin, opciones.periodo.mesFin, opciones.periodo.diaFin)),
      seleccionada_(seleccionada) {
    indice_.reserve(static_cast<qsizetype>(partes.size()));
    // For a nif listed twice the first index stays: value() returns the one already stored and
    // insert writes it back.
    for (int i = 0; i < static_cast<int>(partes.size()); ++i)
        indice_.insert(partes[i].nif, indice_.value(partes[i].nif, i));
}

QString ConstructorListado::Importe(Money importe) const {
    return variante_.importesConDecimales ? importe.Format(QStringLiteral("0.00")) : importe.Str();
}

void ConstructorListado::Apunte(const ApunteFicha& apunte) {
    const double clave = ClaveFecha(apunte.fecha);
    // Both ends of the period are included.
    if (clave < desde_ || clave > hasta_)
        return;
    const bool marcado = apunte.Marcado();
    bool suma = true;
    switch (opciones_.estado) {
    case EstadoPago::Todos:
        suma = !marcado;
        break;
    case EstadoPago::Pagados:
        if (!marcado)
            return;
        break;
    case EstadoPago::NoPagados:
        if (marcado)
            return;
        break;
    }

    const TablasFicha& t = *variante_.tablas;
    const Money principal = Principal(t, apunte);
    const Money otro = Otro(t, apunte);
    // Built in place on a line of blanks: every field has its columns.
    QString linea(kAncho, QLatin1Char(' '));
    const QString numeroFecha =
        QString::number(apunte.numero) + QStringLiteral("   ") + apunte.fecha;
    // Number and date share columns 0 to 17; the description fills 18 to 47 and the mark sits at
    // 49.
    linea.replace(0, std::min<qsizetype>(numeroFecha.size(), 18), numeroFecha.left(18));
    const QString descripcion = apunte.descripcion.left(30);
    linea.replace(18, descripcion.size(), descripcion);
    if (marcado)
        linea[kColMarca] = variante_.marca;
    Coloca(linea, Importe(principal), 60);
    Coloca(linea, Importe(otro), 70);
    // Runs before the line is stored, so the heading and the previous party's subtotal come ahead
    // of it; entries dropped above head no party.
    CambioDeParte(apunte);
    if (suma) {
        // The balance runs across every party; only the subtotal restarts at a new party.
        saldo_ = (saldo_ + otro).Rounded(2);
        subtotal_ = (subtotal_ + otro).Rounded(2);
    }
    Coloca(linea, saldo_.Format(QStringLiteral("0.00")), 80);
    // Drops the padding after the balance, which ends at column 80.
    linea.truncate(80);

    // Under a paid-state choice an entry of the main amount alone (a charge, no payment) is
    // not shown; its party has been headed all the same.
    if (opciones_.estado != EstadoPago::Todos && principal != Money() && otro == Money())
        return;
    lineas_ << linea;
}

void ConstructorListado::CambioDeParte(const ApunteFicha& apunte) {
    int indice = -1;
    // The selected party is tried first, so the index is searched only for another party's entry;
    // the index found becomes the selection the result reports.
    if (seleccionada_ >= 0 && seleccionada_ < static_cast<int>(partes_.size()) &&
        partes_[seleccionada_].nif == apunte.nif)
        indice = seleccionada_;
    else
        indice = indice_.value(apunte.nif, -1);
    if (indice >= 0)
        seleccionada_ = indice;
    // A heading is written each time the nif differs from the previous entry's, so one heading per
    // party needs the entries grouped by nif.
    if (ultimoNif_ && *ultimoNif_ == apunte.nif)
        return;
    // No subtotal comes before the first heading.
    if (opciones_.subtotales && ultimoNif_)
        lineas_ << LineaSubtotal(subtotal_.Str());
    const QString blancos(10, QLatin1Char(' '));
    if (indice >= 0)
        lineas_ << blancos + partes_[indice].codigo + QStringLiteral(" / ") +
                       partes_[indice].nombrecomercial;
    else
        lineas_ << blancos + apunte.nif + QStringLiteral(" / ");
    subtotal_ = Money();
    ultimoNif_ = apunte.nif;
}

void ConstructorListado::Terminar() {
    // Writes the last party's subtotal; nothing when no entry passed the filters.
    if (opciones_.subtotales && ultimoNif_)
        lineas_ << LineaSubtotal(subtotal_.Format(QStringLiteral("0.00")));
}

ResultadoListado ConstruirListado(const VarianteListado& variante,
                                  const std::vector<ClavesParte>& partes,
                                  const OpcionesListado& opciones, int seleccionada,
                                  const std::vector<ApunteFicha>& apuntes) {
    // Entries go to Apunte in their order, then Terminar runs once.
    ConstructorListado c(variante, partes, opciones, seleccionada);
    for (const ApunteFicha& a : apuntes)
        c.Apunte(a);
    c.Terminar();
    return {c.Lineas(), c.Saldo(), c.Seleccionada()};
}

LecturaListado::LecturaListado(const VarianteListado& variante, int ejercicio,
                               std::optional<QString> nif, int porTramo)
    : tablas_(*variante.tablas), ejercicio_(ejercicio), nif_(std::move(nif)),
      porTramo_(std::max(porTramo, 1)) {}

const std::vector<ApunteFicha>& LecturaListado::Siguiente() {
    // Once the last part has been read, every call returns an empty part, which ends the reading
    // loop.
    if (fin_) {
        tramo_.clear();
        return tramo_;
    }
    // A part shorter than asked for is the last: no further statement is needed to know it.
    fin_ = TramoApuntesListado(tablas_, ejercicio_, nif_, posicion_, porTramo_, tramo_) < porTramo_;
    return tramo_;
}

ResultadoListado ConstruirListado(const VarianteListado& variante,
                                  const std::vector<ClavesParte>& partes,
                                  const OpcionesListado& opciones, int seleccionada, int ejercicio,
                                  const std::optional<QString>& nif, int porTramo) {
    ConstructorListado c(variante, partes, opciones, seleccionada);
    LecturaListado lectura(variante, ejercicio, nif, porTramo);
    // Each call refills the same tramo_, so a part is fully used before the next one is read.
    for (const std::vector<ApunteFicha>* tramo = &lectura.Siguiente(); !tramo->empty();
         tramo = &lectura.Siguiente())
        for (const ApunteFicha& a : *tramo)
            c.Apunte(a);
    c.Terminar();
    return {c.Lineas(), c.Saldo(), c.Seleccionada()};
}
