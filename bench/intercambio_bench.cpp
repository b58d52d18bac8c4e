// Sending and receiving 1,000 delivery notes of 20 lines each, as the control screen does it.
// Sending: the notes read again, both text files written, packed and the package read back,
// the notes marked sent, in one durable transaction. Receiving: the package read and checked
// whole, its files left in the receive folder, then read again record by record as the notes
// are stored and the counter raised in one durable transaction. Each run is timed on its own (the
// notes are made pending again, or deleted, beforehand, untimed); the median and the 99th
// percentile are reported in milliseconds (median_ms, p99_ms).
//
// Each is also timed beside its raw-SQLite floor, round by round on the same file: the same
// statements prepared once and reused, values bound and read by position and type, and the
// same work on the files (the same text written, packed, read back and checked) done by the
// same code; ratio_min and ratio_med are program / floor.
#include "bench_documents.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/error_log.h"
#include "note_exchange/envio.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include "common/codepages.h"
#include "common/files.h"
#include "common/values.h"

#include <QCoreApplication>
#include <QSet>
#include <chrono>
#include <optional>

namespace {

constexpr int kNotas = 1000;
constexpr int kLineas = 20;

// Every delivery note and its lines deleted.
void BorrarNotas() {
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
    Db().Execute(QStringLiteral("DELETE FROM detalle_albaran_venta"));
}

std::vector<ClaveAlbaran> EscribirNotas() {
    std::vector<ClaveAlbaran> claves;
    const std::vector<LineaAlbaran> lineas = LineasDePrueba(kLineas);
    Transaction t(Db());
    BorrarNotas();
    for (int n = 1; n <= kNotas; ++n) {
        CabeceraAlbaran c = CabeceraEjemplo<CabeceraAlbaran>();
        c.tienda = 2;
        c.numero = n;
        c.pedido = n;
        c.nombreFiscal = QStringLiteral("REFORMAS L'HENARES %1").arg(n);
        EscribirAlbaran(c, lineas);
        claves.push_back(c.Clave());
    }
    t.Commit();
    return claves;
}

// The notes pending again and the package sent before gone.
void PorEnviar() {
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                "estado_cabecera_albaran_venta = 'P'"));
    QFile::remove(QDir(CarpetaEnviar()).filePath(kPaquete));
}

// The notes written and sent, and their package put in the receive folder, whose path it gives.
QString PaqueteEnRecibir() {
    EnviarAlbaranes(EscribirNotas());
    const QString recibir = CarpetaRecibir();
    QFile::remove(QDir(recibir).filePath(kPaquete));
    QFile::copy(QDir(CarpetaEnviar()).filePath(kPaquete), QDir(recibir).filePath(kPaquete));
    return recibir;
}

// The package of the receive folder read and checked whole, and its files left there.
PaqueteRecibido LeerYDejar(const QString& recibir) {
    PaqueteRecibido p = LeerPaqueteRecibido(recibir);
    DejarFicherosRecibidos(p.contenido, recibir);
    return p;
}

// The notes of a package stored as the control screen stores them, through the save frame:
// nothing when the save failed.
std::optional<ResultadoRecepcion> GuardarRecibidos(const PaqueteRecibido& p) {
    GuardarDocumento guardar(RegistroErrores{
        QStringLiteral("erralbar.txt"), QStringLiteral("Recibir albaranes"), {}, {}, {}});
    ResultadoRecepcion r;
    if (!guardar.Ejecutar([&] { r = GuardarAlbaranesRecibidos(p, guardar.Fila()); }))
        return std::nullopt;
    return r;
}

void Enviar(benchmark::State& state) {
    const std::vector<ClaveAlbaran> claves = EscribirNotas();
    std::vector<double> millis;
    for (auto _ : state) {
        PorEnviar();
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoEnvio r = EnviarAlbaranes(claves);
        millis.push_back(MsDesde(inicio));
        if (r.enviados != kNotas || r.lineas != kNotas * kLineas)
            state.SkipWithError("the notes were not all sent");
    }
    Percentiles(state, millis, "ms");
}

void Recibir(benchmark::State& state) {
    const QString recibir = PaqueteEnRecibir();
    std::vector<double> millis;
    for (auto _ : state) {
        BorrarNotas();
        const auto inicio = std::chrono::steady_clock::now();
        const std::optional<ResultadoRecepcion> r = GuardarRecibidos(LeerYDejar(recibir));
        millis.push_back(MsDesde(inicio));
        if (!r || r->recibidos != kNotas || r->lineas != kNotas * kLineas)
            state.SkipWithError("the notes were not all received");
    }
    Percentiles(state, millis, "ms");
}

// ---- The floors

const char* const kClaveCabecera =
    " WHERE tienda_cabecera_albaran_venta = ? AND serie_cabecera_albaran_venta = ? AND "
    "ejercicio_cabecera_albaran_venta = ? AND numero_cabecera_albaran_venta = ?";
const char* const kClaveDetalle =
    " WHERE tienda_detalle_albaran_venta = ? AND serie_detalle_albaran_venta = ? AND "
    "ejercicio_detalle_albaran_venta = ? AND numero_detalle_albaran_venta = ?";

Crudo& Clave(Crudo& q, const ClaveAlbaran& k) {
    return q.Reset().Int(1, k.tienda).Text(2, k.serie).Int(3, k.ejercicio).Int(4, k.numero);
}

// One stored value as its line of a file, read by the kind of its column.
void Linea(QString& texto, const Crudo& q, int i, FormaValor forma) {
    if (!q.ColNull(i)) {
        switch (forma) {
        case FormaValor::Numero:
            texto += NumeroEnFichero(q.ColReal(i));
            break;
        case FormaValor::Fecha:
            if (const std::optional<QDate> f = ParseFecha(q.ColText(i))) {
                texto += FormatFecha(*f);
                break;
            }
            [[fallthrough]];
        case FormaValor::Texto: {
            QString t = q.ColText(i);
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            t.replace(u'\r', u' ');
            t.replace(u'\n', u' ');
            texto += t;
            break;
        }
        }
    }
    texto += QStringLiteral("\r\n");
}

int EnviarCrudo(const std::vector<ClaveAlbaran>& claves) {
    const QDir dir(CarpetaEnviar());
    const QString paquete = dir.filePath(kPaquete);
    const QString nuevo = dir.filePath(kPaquete + QStringLiteral(".nuevo"));
    Transaction t(Db());
    Crudo cabecera((std::string("SELECT * FROM cabecera_albaran_venta") + kClaveCabecera +
                    " AND estado_cabecera_albaran_venta = ?")
                       .c_str());
    Crudo lineas(
        (std::string("SELECT * FROM detalle_albaran_venta") + kClaveDetalle + " ORDER BY rowid")
            .c_str());
    Crudo marca((std::string("UPDATE cabecera_albaran_venta SET estado_cabecera_albaran_venta "
                             "= ?") +
                 kClaveCabecera + " AND estado_cabecera_albaran_venta = ?")
                    .c_str());
    QString c, l;
    std::vector<ClaveAlbaran> enviadas;
    for (const ClaveAlbaran& k : claves) {
        Clave(cabecera, k).Text(5, kEstadoPendiente);
        if (!cabecera.Step())
            continue;
        for (int i = 0; i < kNumColumnasCabecera; ++i)
            Linea(c, cabecera, i, kFormasCabecera[size_t(i)]);
        for (Clave(lineas, k); lineas.Step();)
            for (int i = 0; i < kNumColumnasLinea; ++i)
                Linea(l, lineas, i, kFormasLinea[size_t(i)]);
        enviadas.push_back(k);
    }
    cabecera.Reset();
    lineas.Reset();
    const QByteArray tc = EncodeCodePage(CodePage::Cp1252, c);
    const QByteArray tl = EncodeCodePage(CodePage::Cp1252, l);
    EscribirPaquete(dir.path(), tc, tl, nuevo);
    const ContenidoPaquete leido = LeerPaquete(nuevo, LimitesPaquete());
    if (leido.cabeceras != tc || leido.lineas != tl)
        throw AppError(0, QStringLiteral("distinto"));
    ComprobarPaquete(leido.cabeceras, leido.lineas);
    for (const ClaveAlbaran& k : enviadas) {
        marca.Reset()
            .Text(1, kEstadoEnviado)
            .Int(2, k.tienda)
            .Text(3, k.serie)
            .Int(4, k.ejercicio)
            .Int(5, k.numero)
            .Text(6, kEstadoPendiente)
            .Run();
    }
    ReplaceFile(nuevo, paquete);
    t.Commit();
    return int(enviadas.size());
}

// An insert naming every column, prepared.
std::unique_ptr<Crudo> Insercion(const QString& tabla, const QStringList& columnas) {
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    return std::make_unique<Crudo>(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))
            .toUtf8()
            .constData());
}

// A member bound by its column's kind at its place in the insert, which names the columns in
// table order: typed, as stored (a note received keeps its texts as they came); an empty price
// as no value.
template <TipoColumna tipo, class T> void Ligar(Crudo& s, int i, const T& v) {
    if constexpr (tipo == TipoColumna::Codigo || tipo == TipoColumna::Entero)
        s.Int(i, v);
    else if constexpr (tipo == TipoColumna::Numero || tipo == TipoColumna::Importe)
        s.Real(i, v);
    else if constexpr (tipo == TipoColumna::Precio) {
        if (v.isEmpty())
            s.Null(i);
        else
            s.Real(i, Val(v));
    } else
        s.Text(i, v);
}

// The receive's statements, prepared once.
class GuardaCrudo {
public:
    GuardaCrudo() {
        linea_ = Insercion(QStringLiteral("detalle_albaran_venta"), TablasAlbaran().ColumnasDet());
        cabecera_ =
            Insercion(QStringLiteral("cabecera_albaran_venta"), TablasAlbaran().ColumnasCab());
    }
    // The counter raised; the header stored unless it is there already (false then).
    bool Cabecera(const CabeceraAlbaran& c) {
        contador_.Reset().Int(1, c.ejercicio).Int(2, c.tienda).Text(3, kSerieAlbaran);
        const bool hay = contador_.Step();
        const qint64 guardado = hay ? contador_.ColInt(4) : 0;
        contador_.Reset();
        if (!hay)
            nuevoContador_.Reset()
                .Text(1, QStringLiteral("VN"))
                .Int(2, c.ejercicio)
                .Int(3, c.tienda)
                .Text(4, kSerieAlbaran)
                .Int(5, c.numero)
                .Run();
        else if (guardado < c.numero)
            subeContador_.Reset()
                .Int(1, c.numero)
                .Int(2, c.ejercicio)
                .Int(3, c.tienda)
                .Text(4, kSerieAlbaran)
                .Run();
        const bool yaEsta = Clave(existe_, c.Clave()).Step();
        existe_.Reset();
        if (yaEsta)
            return false;
        Crudo& cabecera = cabecera_->Reset();
#define LIGAR(campo, miembro, tipo, largo)                                                         \
    Ligar<TipoColumna::tipo>(cabecera, int(ColCabecera::campo) + 1, c.miembro);
        CABECERA_DOCUMENTO_COLUMNS(LIGAR)
#undef LIGAR
        cabecera.Run();
        return true;
    }
    void Linea(const LineaAlbaran& l) {
        Crudo& linea = linea_->Reset();
#define LIGAR(campo, miembro, tipo, largo)                                                         \
    Ligar<TipoColumna::tipo>(linea, int(ColLinea::campo) + 1, l.miembro);
        LINEA_DOCUMENTO_COLUMNS(LIGAR)
#undef LIGAR
        linea.Run();
    }

private:
    Crudo contador_{"SELECT * FROM series WHERE tipo_series = 'VN' AND ejercicio_series = ? AND "
                    "tienda_series = ? AND serie_series = ?"};
    Crudo nuevoContador_{"INSERT INTO series (tipo_series, ejercicio_series, tienda_series, "
                         "serie_series, contador_series) VALUES (?, ?, ?, ?, ?)"};
    Crudo subeContador_{"UPDATE series SET contador_series = ? WHERE tipo_series = 'VN' AND "
                        "ejercicio_series = ? AND tienda_series = ? AND serie_series = ?"};
    Crudo existe_{(std::string("SELECT * FROM cabecera_albaran_venta") + kClaveCabecera).c_str()};
    std::unique_ptr<Crudo> linea_, cabecera_;
};

// The package read again by the same code, the notes stored raw in one transaction.
int GuardarCrudo(const PaqueteRecibido& p) {
    Transaction t(Db());
    GuardaCrudo guarda;
    QSet<ClaveRecibida> omitidas;
    int recibidos = 0;
    RecorrerPaquete(
        p,
        [&](const CabeceraAlbaran& c, int) {
            if (guarda.Cabecera(c))
                ++recibidos;
            else
                omitidas.insert({c.tienda, c.ejercicio, c.numero});
        },
        [&](const LineaAlbaran& l, int) {
            if (!omitidas.contains({l.tienda, l.ejercicio, l.numero}))
                guarda.Linea(l);
        });
    t.Commit();
    return recibidos;
}

void EnviarYSuelo(benchmark::State& state) {
    const std::vector<ClaveAlbaran> claves = EscribirNotas();
    int programa = 0, suelo = 0;
    ProgramaYSuelo(
        state, PorEnviar, [&] { programa = EnviarAlbaranes(claves).enviados; },
        [&] { suelo = EnviarCrudo(claves); });
    if (programa != kNotas || suelo != kNotas)
        state.SkipWithError("the notes were not all sent");
}

// The whole receive (package read and checked, files left, notes stored, one durable
// transaction); the floor reads the package with the same code and stores it raw.
void RecibirYSuelo(benchmark::State& state) {
    const QString recibir = PaqueteEnRecibir();
    int programa = 0, suelo = 0;
    ProgramaYSuelo(
        state, BorrarNotas,
        [&] {
            programa =
                GuardarRecibidos(LeerYDejar(recibir)).value_or(ResultadoRecepcion{}).recibidos;
        },
        [&] { suelo = GuardarCrudo(LeerYDejar(recibir)); });
    if (programa != kNotas || suelo != kNotas)
        state.SkipWithError("the notes were not all received");
}

// The store alone, the package already read and checked: its files read again record by record
// and the notes stored, by the program and by the floor alike.
void GuardarRecibidosYSuelo(benchmark::State& state) {
    const PaqueteRecibido p = LeerPaqueteRecibido(PaqueteEnRecibir());
    int programa = 0, suelo = 0;
    ProgramaYSuelo(
        state, BorrarNotas,
        [&] { programa = GuardarRecibidos(p).value_or(ResultadoRecepcion{}).recibidos; },
        [&] { suelo = GuardarCrudo(p); });
    if (programa != kNotas || suelo != kNotas)
        state.SkipWithError("the notes were not all stored");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("Enviar/1000_albaranes_20_lineas", Enviar)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("Recibir/1000_albaranes_20_lineas", Recibir)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("EnviarYSuelo/1000_albaranes_20_lineas", EnviarYSuelo)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RegisterBenchmark("RecibirYSuelo/1000_albaranes_20_lineas", RecibirYSuelo)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RegisterBenchmark("GuardarRecibidosYSuelo/1000_albaranes_20_lineas",
                                 GuardarRecibidosYSuelo)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    return CorrerBenchmarks(argc, argv);
}
