#include "note_exchange/recepcion.h"

#include "common/codepages.h"
#include "common/database.h"
#include "common/values.h"
#include "documents/series_table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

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

QString Clave(const ClaveAlbaran& k) {
    return QStringLiteral("%1|%2|%3|%4").arg(k.tienda).arg(k.serie).arg(k.ejercicio).arg(k.numero);
}

QString Nombrado(const ClaveAlbaran& k) {
    return QStringLiteral("albarán %1 de la tienda %2 (ejercicio %3)")
        .arg(Format(static_cast<double>(k.numero), QStringLiteral("00000")))
        .arg(k.tienda)
        .arg(k.ejercicio);
}

CabeceraAlbaran LeerCabecera(const Registro& r) {
    CabeceraAlbaran c;
    c.tienda = static_cast<int>(r.Entero(0, 0));
    c.serie = r.Serie(1);
    c.ejercicio = static_cast<int>(r.Entero(2, 1000, 9999));
    c.numero = r.Entero(3, 1);
    c.fecha = r.Fecha(4);
    c.operador = static_cast<int>(r.Entero(5));
    c.nombreOperador.clear(); // 7: read and not used
    c.almacen = 1;            // 8: likewise
    c.documentoOrigen = r.Texto(8);
    c.observaciones.clear();
    c.estado = kEstadoEnviado;
    c.nif = r.Texto(11);
    c.nombreFiscal = r.Texto(12);
    c.domicilio = r.Texto(13);
    c.poblacion = r.Texto(14);
    c.codigoPostal = r.Texto(15);
    c.provincia = r.Texto(16);
    c.nacionalidad = r.Texto(17);
    c.formaPago = r.Texto(18);
    c.recibos = static_cast<int>(r.Entero(19));
    c.banco = r.Texto(20);
    c.sucursal = r.Texto(21);
    c.digitoControl = r.Texto(22);
    c.numeroCuenta = r.Texto(23);
    c.pedido = r.Entero(24);
    // 26 to 31 (delivery place, shipping, card, card holder, card number, cash): empty.
    c.numeroBultos = static_cast<int>(r.Entero(31));
    c.peso = r.Numero(32);
    c.totalBruto = r.Numero(33);
    c.descuento = r.Numero(34);
    c.portes = r.Numero(35);
    c.recFinanc = r.Texto(36);
    c.iva = r.Numero(37);
    c.recargo = r.Numero(38);
    c.retencion = r.Numero(39);
    c.contabilizada = QStringLiteral("0");
    c.iban = r.Texto(41);
    return c;
}

LineaAlbaran LeerLinea(const Registro& r) {
    LineaAlbaran l;
    l.tienda = static_cast<int>(r.Entero(0, 0));
    l.serie = r.Serie(1);
    l.ejercicio = static_cast<int>(r.Entero(2, 1000, 9999));
    l.numero = r.Entero(3, 1);
    l.tipoLinea = r.Texto(4);
    l.referencia = r.Texto(5);
    l.descripcion = r.Texto(6);
    l.unidades = r.Numero(7);
    l.precio = NumStr(r.Numero(8)); // an empty price line is 0
    l.oferta = r.Texto(9);
    l.kit = r.Texto(10);
    l.importe = r.Numero(11);
    l.descuento = r.Numero(12);
    l.descuentoCliente = r.Numero(13);
    l.neto = r.Numero(14);
    l.impresion = r.Texto(15);
    l.peso = r.Numero(16);
    l.garantia = static_cast<int>(r.Entero(17));
    l.division = r.Texto(18);
    l.granFamilia = r.Texto(19);
    l.familia = r.Texto(20);
    l.articulo = r.Texto(21);
    l.pedido = r.Entero(22);
    l.almacen = static_cast<int>(r.Entero(23));
    l.tratado = r.Texto(24);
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

// A text file of an inner archive, read record by record into `destino` and copied beside the
// package under a name of its own.
std::unique_ptr<NewFile> LeerTexto(const NewFile& zip, const QString& nombreZip,
                                   const QString& nombre, const QString& carpeta,
                                   const ArchiveLimits& limites,
                                   const LectorPedido::Destino& destino) {
    const ZipArchive archivo = ZipArchive::Open(zip.TemporaryPath(), limites, nombreZip);
    const int i = EntradaPaquete(archivo, nombre);
    Utf8Detector utf8;
    archivo.Stream(i, [&](const char* datos, qint64 n) { utf8.Feed(QByteArrayView(datos, n)); });
    auto copia = std::make_unique<NewFile>(QDir(carpeta).filePath(nombre));
    LectorPedido lector = LectorDe(nombre, utf8.IsUtf8(), destino);
    archivo.Stream(i, [&](const char* datos, qint64 n) {
        lector.Datos(datos, n);
        copia->Write(datos, n);
    });
    lector.Fin();
    return copia;
}

// The notes of a package, gathered as its records come: the headers first, then the lines,
// each of a note already read.
class Recogida {
public:
    void Cabecera(const QStringList& valores, int n) {
        const Registro r(valores, kTxtCabeceras, n, kCamposCabecera);
        AlbaranRecibido a;
        a.cabecera = LeerCabecera(r);
        a.registro = n;
        const QString clave = Clave(a.cabecera.Clave());
        if (indice_.contains(clave))
            r.Falla(QStringLiteral("el ") + Nombrado(a.cabecera.Clave()) +
                    QStringLiteral(" viene dos veces"));
        indice_.insert(clave, albaranes_.size());
        albaranes_.push_back(std::move(a));
    }
    void Linea(const QStringList& valores, int n) {
        const Registro r(valores, kTxtLineas, n, kCamposLinea);
        LineaAlbaran l = LeerLinea(r);
        const ClaveAlbaran clave{l.tienda, l.serie, l.ejercicio, l.numero};
        const auto it = indice_.constFind(Clave(clave));
        if (it == indice_.constEnd())
            r.Falla(QStringLiteral("la línea es del ") + Nombrado(clave) +
                    QStringLiteral(", que no viene en %1").arg(kTxtCabeceras));
        albaranes_[*it].lineas.push_back(std::move(l));
    }
    LectorPedido::Destino Cabeceras() {
        return [this](const QStringList& v, int n) { Cabecera(v, n); };
    }
    LectorPedido::Destino Lineas() {
        return [this](const QStringList& v, int n) { Linea(v, n); };
    }
    std::vector<AlbaranRecibido> Albaranes() { return std::move(albaranes_); }

private:
    std::vector<AlbaranRecibido> albaranes_;
    QHash<QString, size_t> indice_;
};

} // namespace

std::vector<AlbaranRecibido> AlbaranesDelPaquete(const QByteArray& cabeceras,
                                                 const QByteArray& lineas) {
    Recogida recogida;
    LeerRegistros(cabeceras, kTxtCabeceras, recogida.Cabeceras());
    LeerRegistros(lineas, kTxtLineas, recogida.Lineas());
    return recogida.Albaranes();
}

PaqueteRecibido LeerPaqueteRecibido(const QString& carpeta, const ArchiveLimits& limites) {
    PaqueteRecibido p;
    FicherosRecibidos& f = p.contenido;
    const ZipArchive paquete = ZipArchive::Open(BuscarPaquete(carpeta), limites);
    f.zipCabeceras = Copiar(paquete, kZipCabeceras, carpeta);
    f.zipLineas = Copiar(paquete, kZipLineas, carpeta);
    Recogida recogida;
    f.cabeceras = LeerTexto(*f.zipCabeceras, kZipCabeceras, kTxtCabeceras, carpeta, limites,
                            recogida.Cabeceras());
    f.lineas = LeerTexto(*f.zipLineas, kZipLineas, kTxtLineas, carpeta, limites, recogida.Lineas());
    p.albaranes = recogida.Albaranes();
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

void ComprobarRemitentes(const std::vector<AlbaranRecibido>& albaranes) {
    QHash<int, bool> conocida;
    for (const AlbaranRecibido& a : albaranes) {
        const int tienda = a.cabecera.tienda;
        if (!conocida.contains(tienda))
            conocida[tienda] =
                !Db().OpenRecordset(
                         QStringLiteral("SELECT codigo_tienda FROM tienda WHERE codigo_tienda = ?"),
                         {tienda})
                     .Eof();
        QString motivo;
        if (tienda == 1)
            motivo = QStringLiteral("la tienda central no envía albaranes");
        else if (!conocida[tienda])
            motivo = QStringLiteral("esa tienda no está en la tabla de tiendas");
        if (!motivo.isEmpty())
            throw PaqueteError(kRemitenteDesconocido,
                               QStringLiteral("%1, registro %2: el %3 no se puede recibir: %4")
                                   .arg(kTxtCabeceras)
                                   .arg(a.registro)
                                   .arg(Nombrado(a.cabecera.Clave()), motivo));
    }
}

ResultadoRecepcion GuardarAlbaranesRecibidos(const std::vector<AlbaranRecibido>& albaranes,
                                             const std::function<void(int)>& registro) {
    ResultadoRecepcion r;
    for (const AlbaranRecibido& a : albaranes) {
        if (registro)
            registro(a.registro);
        const CabeceraAlbaran& c = a.cabecera;
        ElevarContador(ContadorAlbaran(c.ejercicio, c.tienda), c.numero);
        if (LeerCabeceraAlbaran(c.Clave())) {
            ++r.omitidos;
            continue;
        }
        for (const LineaAlbaran& l : a.lineas)
            InsertarLineaAlbaran(l, false);
        InsertarCabeceraAlbaran(c, false);
        if (std::find(r.tiendas.begin(), r.tiendas.end(), c.tienda) == r.tiendas.end())
            r.tiendas.push_back(c.tienda);
        ++r.recibidos;
        r.lineas += static_cast<int>(a.lineas.size());
    }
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
