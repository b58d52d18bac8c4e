#include "note_exchange/recepcion.h"

#include "common/codepages.h"
#include "common/database.h"
#include "common/error_numbers.h"
#include "common/system_errors.h"
#include "common/values.h"
#include "documents/series_table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Numbers beyond these cannot be a note's: a file that holds one is not a package.
constexpr double kMaximo = 1e15;
constexpr double kMaximoEntero = 2147483647;

// One record of a file, read value by value: each value checked for what its column holds, a
// fault named by file, record, line and column.
class Registro {
public:
    // `campos`: the field words of the file's columns, one per line of a record.
    Registro(const QStringList& valores, const QString& fichero, int numero,
             std::span<const char* const> campos)
        : valores_(valores), fichero_(fichero), numero_(numero),
          lineas_(static_cast<int>(campos.size())), campos_(campos) {}

    // A text: the whole line.
    QString Texto(int k) const { return valores_[k]; }
    // A number: its leading number, blanks skipped; an empty line is 0.
    double Numero(int k) const {
        const QString& v = valores_[k];
        if (v.trimmed().isEmpty())
            return 0;
        if (!IsNumeric(v))
            Falla(k, QStringLiteral("no es un número"));
        const double n = Val(v);
        if (!std::isfinite(n) || std::abs(n) >= kMaximo)
            Falla(k, QStringLiteral("no es un número válido"));
        return n;
    }
    // A whole number of an integer column.
    qint64 Entero(int k, double minimo = -kMaximoEntero, double maximo = kMaximoEntero) const {
        const double n = Numero(k);
        if (n != std::floor(n) || n < minimo || n > maximo)
            Falla(k, QStringLiteral("no es un número entero válido"));
        return static_cast<qint64>(n);
    }
    QString Fecha(int k) const {
        const std::optional<QDate> fecha = ParseFecha(valores_[k]);
        if (!fecha)
            Falla(k, QStringLiteral("no es una fecha"));
        return FormatFecha(*fecha);
    }
    QString Serie(int k) const {
        if (valores_[k] != kSerieAlbaran)
            Falla(k, QStringLiteral("no es la serie de los albaranes (AV)"));
        return valores_[k];
    }
    QString Donde() const {
        const int desde = (numero_ - 1) * lineas_ + 1;
        return QStringLiteral("%1, registro %2 (líneas %3 a %4)")
            .arg(fichero_)
            .arg(numero_)
            .arg(desde)
            .arg(desde + lineas_ - 1);
    }
    [[noreturn]] void Falla(const QString& que) const {
        throw PaqueteError(kValorIncorrecto, Donde() + QStringLiteral(": ") + que);
    }

private:
    [[noreturn]] void Falla(int k, const QString& que) const {
        const char* campo = campos_[size_t(k)];
        Falla(QStringLiteral("el valor «%1» de la línea %2 (%3) %4")
                  .arg(valores_[k])
                  .arg((numero_ - 1) * lineas_ + k + 1)
                  .arg(QString::fromLatin1(campo), que));
    }

    const QStringList& valores_;
    QString fichero_;
    int numero_;
    int lineas_;
    std::span<const char* const> campos_;
};

// The series needs no place in the key: a record of another is refused as it is read.
ClaveRecibida Clave(const ClaveAlbaran& k) {
    return {k.tienda, k.ejercicio, k.numero};
}

ClaveAlbaran Completa(const ClaveRecibida& k) {
    return {k.tienda, kSerieAlbaran, k.ejercicio, k.numero};
}

QString Nombrado(const ClaveAlbaran& k) {
    return QStringLiteral("albarán %1 de la tienda %2 (ejercicio %3)")
        .arg(Format(static_cast<double>(k.numero), QStringLiteral("00000")))
        .arg(k.tienda)
        .arg(k.ejercicio);
}

// What a receive does with a value of a record besides reading it as its column's kind: the
// key is checked (a shop, the series "AV", a year of four digits, a number from 1), and the
// header's columns that no branch's value reaches are left as a new row has them (no operator
// name, warehouse 01, no remarks, no delivery place, shipping, card or cash mark, posted "0";
// the state is "E").
enum class Regla { Valor, Tienda, Serie, Ejercicio, Numero, Fija };

constexpr Regla ReglaClave(std::string_view campo) {
    return campo == "tienda"      ? Regla::Tienda
           : campo == "serie"     ? Regla::Serie
           : campo == "ejercicio" ? Regla::Ejercicio
           : campo == "numero"    ? Regla::Numero
                                  : Regla::Valor;
}

constexpr Regla ReglaCabecera(ColCabecera k) {
    switch (k) {
    case ColCabecera::nombre_operador:
    case ColCabecera::almacen:
    case ColCabecera::observaciones:
    case ColCabecera::estado:
    case ColCabecera::lugar_envio:
    case ColCabecera::forma_envio:
    case ColCabecera::tarjeta:
    case ColCabecera::nombre_tarjeta:
    case ColCabecera::numero_tarjeta:
    case ColCabecera::contado:
    case ColCabecera::contabilizada:
        return Regla::Fija;
    default:
        return ReglaClave(kCamposCabecera[size_t(k)]);
    }
}

constexpr Regla ReglaLinea(ColLinea k) {
    return ReglaClave(kCamposLinea[size_t(k)]);
}

// The value of column k into its member, by its rule and kind.
template <Regla regla, TipoColumna tipo, class T>
void Recibir([[maybe_unused]] const Registro& r, [[maybe_unused]] int k, [[maybe_unused]] T& m) {
    if constexpr (regla == Regla::Fija)
        return;
    else if constexpr (regla == Regla::Tienda)
        m = static_cast<T>(r.Entero(k, 0));
    else if constexpr (regla == Regla::Serie)
        m = r.Serie(k);
    else if constexpr (regla == Regla::Ejercicio)
        m = static_cast<T>(r.Entero(k, 1000, 9999));
    else if constexpr (regla == Regla::Numero)
        m = static_cast<T>(r.Entero(k, 1));
    else if constexpr (tipo == TipoColumna::Codigo || tipo == TipoColumna::Entero)
        m = static_cast<T>(r.Entero(k));
    else if constexpr (tipo == TipoColumna::Numero || tipo == TipoColumna::Importe)
        m = r.Numero(k);
    else if constexpr (tipo == TipoColumna::Fecha)
        m = r.Fecha(k);
    else if constexpr (tipo == TipoColumna::Precio)
        m = NumStr(r.Numero(k)); // an empty price line is 0
    else
        m = r.Texto(k);
}

CabeceraAlbaran LeerCabecera(const Registro& r) {
    CabeceraAlbaran c;
#define RECIBIR(campo, miembro, tipo, largo)                                                       \
    Recibir<ReglaCabecera(ColCabecera::campo), TipoColumna::tipo>(r, int(ColCabecera::campo),      \
                                                                  c.miembro);
    CABECERA_DOCUMENTO_COLUMNS(RECIBIR)
#undef RECIBIR
    c.estado = kEstadoEnviado;
    return c;
}

LineaAlbaran LeerLinea(const Registro& r) {
    LineaAlbaran l;
#define RECIBIR(campo, miembro, tipo, largo)                                                       \
    Recibir<ReglaLinea(ColLinea::campo), TipoColumna::tipo>(r, int(ColLinea::campo), l.miembro);
    LINEA_DOCUMENTO_COLUMNS(RECIBIR)
#undef RECIBIR
    return l;
}

// The package file of the folder, its name's letter case ignored (a file carried from another
// system may come as PEDIDO.JPG); the exact name first.
QString BuscarPaquete(const QString& carpeta) {
    const QDir dir(carpeta);
    if (QFileInfo(dir.filePath(kPaquete)).isFile())
        return dir.filePath(kPaquete);
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden))
        if (nombre.compare(kPaquete, Qt::CaseInsensitive) == 0)
            return dir.filePath(nombre);
    throw PaqueteError(kSinPaquete,
                       QStringLiteral("No hay ningún paquete que recibir: falta el fichero %1 en "
                                      "la carpeta %2.")
                           .arg(kPaquete, QDir::toNativeSeparators(carpeta)));
}

// An inner archive of the package, copied beside it under a name of its own.
std::unique_ptr<NewFile> Copiar(const ZipArchive& paquete, const QString& nombre,
                                const QString& carpeta) {
    const int i = EntradaPaquete(paquete, nombre);
    auto copia = std::make_unique<NewFile>(QDir(carpeta).filePath(nombre));
    paquete.Stream(i, [&](const char* datos, qint64 n) { copia->Write(datos, n); });
    return copia;
}

// The digest that tells a text file read again from the one checked.
constexpr auto kHuella = QCryptographicHash::Sha1;

// A text file of an inner archive, read record by record into `destino` and copied beside the
// package under a name of its own, which is kept open for reading it again.
std::unique_ptr<NewFile> LeerTexto(const NewFile& zip, const QString& nombreZip,
                                   const QString& nombre, const QString& carpeta,
                                   const ArchiveLimits& limites,
                                   const LectorPedido::Destino& destino, TextoRecibido& texto) {
    const ZipArchive archivo = ZipArchive::Open(zip.TemporaryPath(), limites, nombreZip);
    const int i = EntradaPaquete(archivo, nombre);
    Utf8Detector utf8;
    archivo.Stream(i, [&](const char* datos, qint64 n) { utf8.Feed(QByteArrayView(datos, n)); });
    texto.utf8 = utf8.IsUtf8();
    auto copia = std::make_unique<NewFile>(QDir(carpeta).filePath(nombre));
    // Held open from the start: the copy read again is the one written and checked, whatever is
    // done meanwhile to its name.
    texto.fichero = std::make_unique<QFile>(copia->TemporaryPath());
    if (!texto.fichero->open(QIODevice::ReadOnly))
        throw AppError(kErrAccesoArchivo, QStringLiteral("No se puede leer %1: %2")
                                              .arg(QDir::toNativeSeparators(copia->Path()),
                                                   FileErrorText(*texto.fichero)));
    QCryptographicHash huella(kHuella);
    LectorPedido lector = LectorDe(nombre, texto.utf8, destino);
    archivo.Stream(i, [&](const char* datos, qint64 n) {
        lector.Datos(datos, n);
        copia->Write(datos, n);
        huella.addData(QByteArrayView(datos, n));
    });
    lector.Fin();
    texto.huella = huella.result();
    copia->TemporaryPath(); // what was written flushed, for reading it again
    return copia;
}

// The checks of a package, made as its records come: the headers first, then the lines, each of
// a note already read. Of each note only its key and record are kept.
class Comprobacion {
public:
    explicit Comprobacion(IndiceRecibido& indice) : indice_(indice) {}

    CabeceraAlbaran Cabecera(const QStringList& valores, int n) {
        const Registro r(valores, kTxtCabeceras, n, kCamposCabecera);
        CabeceraAlbaran c = LeerCabecera(r);
        const ClaveRecibida clave = Clave(c.Clave());
        const qsizetype antes = indice_.registros.size();
        int& registro = indice_.registros[clave];
        if (indice_.registros.size() == antes)
            r.Falla(QStringLiteral("el ") + Nombrado(c.Clave()) +
                    QStringLiteral(" viene dos veces"));
        registro = n;
        if (!tiendas_.contains(c.tienda)) {
            tiendas_.insert(c.tienda);
            indice_.remitentes.push_back({clave, n});
        }
        return c;
    }
    // With the record of its note.
    std::pair<LineaAlbaran, int> Linea(const QStringList& valores, int n) {
        const Registro r(valores, kTxtLineas, n, kCamposLinea);
        LineaAlbaran l = LeerLinea(r);
        const ClaveAlbaran clave{l.tienda, l.serie, l.ejercicio, l.numero};
        const int registro = indice_.registros.value(Clave(clave));
        if (registro == 0)
            r.Falla(QStringLiteral("la línea es del ") + Nombrado(clave) +
                    QStringLiteral(", que no viene en %1").arg(kTxtCabeceras));
        return {std::move(l), registro};
    }
    LectorPedido::Destino Cabeceras() {
        return [this](const QStringList& v, int n) { Cabecera(v, n); };
    }
    LectorPedido::Destino Lineas() {
        return [this](const QStringList& v, int n) { Linea(v, n); };
    }

private:
    IndiceRecibido& indice_;
    QSet<int> tiendas_;
};

// The notes of a package gathered whole, for those that hold both files in memory anyway.
class Recogida {
public:
    LectorPedido::Destino Cabeceras() {
        return [this](const QStringList& v, int n) {
            albaranes_.push_back({comprobacion_.Cabecera(v, n), {}, n});
        };
    }
    LectorPedido::Destino Lineas() {
        return [this](const QStringList& v, int n) {
            auto [linea, registro] = comprobacion_.Linea(v, n);
            albaranes_[size_t(registro - 1)].lineas.push_back(std::move(linea));
        };
    }
    std::vector<AlbaranRecibido> Albaranes() { return std::move(albaranes_); }

private:
    IndiceRecibido indice_;
    Comprobacion comprobacion_{indice_};
    std::vector<AlbaranRecibido> albaranes_;
};

// A text file read again that is not the one checked; `como` says how, after ": ".
PaqueteError Cambiado(const QString& nombre, const QString& como = {}) {
    return PaqueteError(kPaqueteDistinto,
                        QStringLiteral("%1 ha cambiado desde que se comprobó el paquete%2")
                            .arg(nombre, como.isEmpty() ? QString() : QStringLiteral(": ") + como));
}

// A text file of the package read again from its copy, as it was checked.
void Releer(const TextoRecibido& texto, const QString& nombre,
            const LectorPedido::Destino& destino) {
    const auto cambiado = [&](const QString& como = {}) { return Cambiado(nombre, como); };
    QFile& fichero = *texto.fichero;
    if (!fichero.seek(0))
        throw cambiado(
            QStringLiteral("no se puede volver a leer (%1)").arg(FileErrorText(fichero)));
    QCryptographicHash huella(kHuella);
    try {
        LectorPedido lector = LectorDe(nombre, texto.utf8, destino);
        QByteArray trozo(256 << 10, Qt::Uninitialized);
        for (;;) {
            const qint64 n = fichero.read(trozo.data(), trozo.size());
            if (n < 0)
                throw cambiado(
                    QStringLiteral("no se puede volver a leer (%1)").arg(FileErrorText(fichero)));
            if (n == 0)
                break;
            huella.addData(QByteArrayView(trozo.constData(), n));
            lector.Datos(trozo.constData(), n);
        }
        lector.Fin();
    } catch (const PaqueteError& e) {
        if (e.Number() == kPaqueteDistinto)
            throw;
        throw cambiado(e.Description());
    }
    // The same bytes through the same reader: the same records.
    if (huella.result() != texto.huella)
        throw cambiado();
}

} // namespace

std::vector<AlbaranRecibido> AlbaranesDelPaquete(const QByteArray& cabeceras,
                                                 const QByteArray& lineas) {
    Recogida recogida;
    LeerRegistros(cabeceras, kTxtCabeceras, recogida.Cabeceras());
    LeerRegistros(lineas, kTxtLineas, recogida.Lineas());
    return recogida.Albaranes();
}

void ComprobarPaquete(const QByteArray& cabeceras, const QByteArray& lineas) {
    IndiceRecibido indice;
    Comprobacion comprobacion(indice);
    LeerRegistros(cabeceras, kTxtCabeceras, comprobacion.Cabeceras());
    LeerRegistros(lineas, kTxtLineas, comprobacion.Lineas());
}

size_t qHash(const ClaveRecibida& k, size_t seed) noexcept {
    return qHashMulti(seed, k.tienda, k.ejercicio, k.numero);
}

TextoRecibido::TextoRecibido() = default;
TextoRecibido::TextoRecibido(TextoRecibido&&) noexcept = default;
TextoRecibido& TextoRecibido::operator=(TextoRecibido&&) noexcept = default;
TextoRecibido::~TextoRecibido() = default;

PaqueteRecibido LeerPaqueteRecibido(const QString& carpeta, const ArchiveLimits& limites) {
    PaqueteRecibido p;
    p.carpeta = std::make_unique<FolderHold>(
        carpeta, QStringList{kZipCabeceras, kZipLineas, kTxtCabeceras, kTxtLineas});
    FicherosRecibidos& f = p.contenido;
    const ZipArchive paquete = ZipArchive::Open(BuscarPaquete(carpeta), limites);
    f.zipCabeceras = Copiar(paquete, kZipCabeceras, carpeta);
    f.zipLineas = Copiar(paquete, kZipLineas, carpeta);
    Comprobacion comprobacion(p.albaranes);
    f.cabeceras = LeerTexto(*f.zipCabeceras, kZipCabeceras, kTxtCabeceras, carpeta, limites,
                            comprobacion.Cabeceras(), p.cabeceras);
    f.lineas = LeerTexto(*f.zipLineas, kZipLineas, kTxtLineas, carpeta, limites,
                         comprobacion.Lineas(), p.lineas);
    return p;
}

void DejarFicherosRecibidos(const FicherosRecibidos& contenido, const QString& carpeta) {
    const QString destino = QFileInfo(carpeta).absoluteFilePath();
    for (NewFile* f : {contenido.zipCabeceras.get(), contenido.zipLineas.get(),
                       contenido.cabeceras.get(), contenido.lineas.get()}) {
        if (!f)
            continue;
        if (QFileInfo(f->Path()).absolutePath() != destino)
            throw AppError(kZipCannotWrite,
                           QStringLiteral("Los ficheros del paquete se leyeron en otra carpeta, "
                                          "no en %1")
                               .arg(QDir::toNativeSeparators(carpeta)));
        f->Commit();
    }
}

void ComprobarRemitentes(const IndiceRecibido& albaranes) {
    // Each shop by its first note: the first note of the first shop refused is the package's
    // first note refused.
    for (const IndiceRecibido::Remitente& a : albaranes.remitentes) {
        const int tienda = a.clave.tienda;
        QString motivo;
        if (tienda == 1)
            motivo = QStringLiteral("la tienda central no envía albaranes");
        else if (Db().OpenRecordset(
                         QStringLiteral("SELECT codigo_tienda FROM tienda WHERE codigo_tienda = ?"),
                         {tienda})
                     .Eof())
            motivo = QStringLiteral("esa tienda no está en la tabla de tiendas");
        if (!motivo.isEmpty())
            throw PaqueteError(kRemitenteDesconocido,
                               QStringLiteral("%1, registro %2: el %3 no se puede recibir: %4")
                                   .arg(kTxtCabeceras)
                                   .arg(a.registro)
                                   .arg(Nombrado(Completa(a.clave)), motivo));
    }
}

void RecorrerPaquete(const PaqueteRecibido& paquete,
                     const std::function<void(const CabeceraAlbaran&, int)>& cabecera,
                     const std::function<void(const LineaAlbaran&, int)>& linea) {
    const IndiceRecibido& indice = paquete.albaranes;
    Releer(paquete.cabeceras, kTxtCabeceras, [&](const QStringList& v, int n) {
        const CabeceraAlbaran c = LeerCabecera(Registro(v, kTxtCabeceras, n, kCamposCabecera));
        // Each note where it was checked, so that a note put in or moved is not stored.
        if (indice.registros.value(Clave(c.Clave())) != n)
            throw Cambiado(kTxtCabeceras, QStringLiteral("el registro %1 es otro").arg(n));
        cabecera(c, n);
    });
    Releer(paquete.lineas, kTxtLineas, [&](const QStringList& v, int n) {
        const LineaAlbaran l = LeerLinea(Registro(v, kTxtLineas, n, kCamposLinea));
        const int registro =
            indice.registros.value(Clave({l.tienda, l.serie, l.ejercicio, l.numero}));
        if (registro == 0)
            throw Cambiado(kTxtLineas,
                           QStringLiteral("el registro %1 es de un albarán que no viene").arg(n));
        linea(l, registro);
    });
}

ResultadoRecepcion GuardarAlbaranesRecibidos(const PaqueteRecibido& paquete,
                                             const std::function<void(int)>& registro) {
    ResultadoRecepcion r;
    // The notes already stored, whose lines are left out too: most packages have none.
    QSet<ClaveRecibida> omitidas;
    int contado = 0; // the record last told
    const auto cuenta = [&](int n) {
        if (registro && n != contado)
            registro(n);
        contado = n;
    };
    RecorrerPaquete(
        paquete,
        [&](const CabeceraAlbaran& c, int n) {
            cuenta(n);
            ElevarContador(ContadorAlbaran(c.ejercicio, c.tienda), c.numero);
            if (LeerCabeceraAlbaran(c.Clave())) {
                omitidas.insert(Clave(c.Clave()));
                ++r.omitidos;
                return;
            }
            InsertarCabeceraAlbaran(c, false);
            if (std::find(r.tiendas.begin(), r.tiendas.end(), c.tienda) == r.tiendas.end())
                r.tiendas.push_back(c.tienda);
            ++r.recibidos;
        },
        [&](const LineaAlbaran& l, int n) {
            if (omitidas.contains(Clave({l.tienda, l.serie, l.ejercicio, l.numero})))
                return;
            cuenta(n);
            InsertarLineaAlbaran(l, false);
            ++r.lineas;
        });
    return r;
}

QString TextoRecepcion(const ResultadoRecepcion& r, const QStringList& tiendas) {
    const QString lineas =
        r.lineas == 1 ? QStringLiteral("1 línea") : QStringLiteral("%1 líneas").arg(r.lineas);
    QString texto =
        r.recibidos == 0 ? QStringLiteral("No se ha recibido ningún albarán nuevo.")
        : r.recibidos == 1
            ? QStringLiteral("Se ha recibido 1 albarán con %1.").arg(lineas)
            : QStringLiteral("Se han recibido %1 albaranes con %2.").arg(r.recibidos).arg(lineas);
    if (r.omitidos == 1)
        texto += QStringLiteral(" 1 albarán del paquete ya estaba guardado y no se ha vuelto a "
                                "guardar.");
    else if (r.omitidos > 1)
        texto += QStringLiteral(" %1 albaranes del paquete ya estaban guardados y no se han "
                                "vuelto a guardar.")
                     .arg(r.omitidos);
    if (r.recibidos > 0 && !tiendas.isEmpty()) {
        const QString verlos =
            r.recibidos == 1 ? QStringLiteral(" Para verlo,") : QStringLiteral(" Para verlos,");
        if (tiendas.size() == 1)
            texto +=
                verlos +
                QStringLiteral(" elija la tienda %1 con el filtro Enviados.").arg(tiendas.front());
        else
            texto +=
                verlos + QStringLiteral(" elija con el filtro Enviados la tienda que los "
                                        "envió: %1 o %2.")
                             .arg(tiendas.mid(0, tiendas.size() - 1).join(QStringLiteral(", ")),
                                  tiendas.back());
    }
    return texto;
}
