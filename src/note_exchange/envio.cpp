#include "note_exchange/envio.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/files.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace {

QString Clave(const ClaveAlbaran& k) {
    return QStringLiteral("%1|%2|%3|%4").arg(k.tienda).arg(k.serie).arg(k.ejercicio).arg(k.numero);
}

} // namespace

QString NombreAnterior(const QString& carpeta, const QDateTime& cuando) {
    const QDir dir(carpeta);
    const QString base =
        QStringLiteral("pedido_") + cuando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString nombre = base + QStringLiteral(".jpg");
    for (int n = 2; QFileInfo::exists(dir.filePath(nombre)); ++n)
        nombre = base + QStringLiteral("_%1.jpg").arg(n);
    return nombre;
}

ResultadoEnvio EnviarAlbaranes(const std::vector<ClaveAlbaran>& listadas) {
    ResultadoEnvio r;
    const QString carpeta = CarpetaEnviar();
    const QDir dir(carpeta);
    const QString paquete = dir.filePath(kPaquete);
    // What a send stopped half way (a power cut) left here under the files' own hidden names
    // is cleared, unless another send is writing them now.
    const FolderHold hold(carpeta,
                          {kTxtCabeceras, kTxtLineas, kZipCabeceras, kZipLineas, kPaquete});

    // Nothing changes a note's state from here to the commit.
    Transaction transaccion(Db());
    std::vector<QVariantList> cabeceras;
    std::vector<QVariantList> lineas;
    std::vector<ClaveAlbaran> enviadas;
    QSet<QString> vistas;
    for (const ClaveAlbaran& k : listadas) {
        if (vistas.contains(Clave(k)))
            continue;
        vistas.insert(Clave(k));
        std::optional<QVariantList> cabecera = ValoresGuardadosCabecera(k, kEstadoPendiente);
        if (!cabecera) {
            ++r.omitidos;
            continue;
        }
        cabeceras.push_back(std::move(*cabecera));
        for (QVariantList& linea : ValoresGuardadosLineas(k))
            lineas.push_back(std::move(linea));
        enviadas.push_back(k);
    }
    if (enviadas.empty())
        return r;

    const QByteArray textoCabeceras = TextoPedido(cabeceras, kFormasCabecera);
    const QByteArray textoLineas = TextoPedido(lineas, kFormasLinea);
    QString anterior;
    bool colocado = false; // the new package stands at pedido.jpg
    std::optional<PaqueteNuevo> nuevo;
    try {
        // A link standing for the package would be moved aside below as if it were one.
        RefuseLink(paquete);
        // Every file is written under a name of its own; the package takes its name only once
        // it reads back whole and the notes are marked, the loose files only once the notes
        // are sent.
        nuevo.emplace(carpeta, textoCabeceras, textoLineas, paquete);
        // Read back as the central shop reads it: the same bytes, and notes it will take.
        const ContenidoPaquete leido = LeerPaquete(nuevo->Escrito(), LimitesPaquete(), paquete);
        if (leido.cabeceras != textoCabeceras || leido.lineas != textoLineas)
            throw PaqueteError(kPaqueteDistinto,
                               QStringLiteral("El paquete escrito en %1 no se lee igual que se "
                                              "ha escrito")
                                   .arg(QDir::toNativeSeparators(paquete)));
        ComprobarPaquete(leido.cabeceras, leido.lineas);
        for (const ClaveAlbaran& k : enviadas)
            CambiarEstadoAlbaran(k, kEstadoEnviado, kEstadoPendiente);
        if (QFileInfo::exists(paquete)) {
            const QString fechado = NombreAnterior(carpeta, Clock::Now());
            ReplaceFile(paquete, dir.filePath(fechado));
            anterior = fechado;
        }
        nuevo->ConfirmarPaquete();
        colocado = true;
        // The notes are sent only if this holds (the data file busy past the wait, or a disk
        // error, fail it): until then the package may yet be taken back.
        transaccion.Commit();
    } catch (...) {
        // Nothing was marked: the send folder goes back to what it held, so that no package
        // leaves with notes still pending.
        try {
            if (!anterior.isEmpty())
                ReplaceFile(dir.filePath(anterior), paquete); // over the new one, if placed
            else if (colocado)
                QFile::remove(paquete);
        } catch (const AppError&) {
            // The earlier package keeps its dated name; the error below says what failed.
        }
        throw;
    }
    r.enviados = static_cast<int>(enviadas.size());
    r.lineas = static_cast<int>(lineas.size());
    r.anterior = anterior;
    // The notes are sent and their package is in place: the loose copies beside it are not
    // what the central shop reads, and failing to leave them sends nothing back.
    try {
        nuevo->ConfirmarFicheros();
    } catch (const AppError& e) {
        r.sinCopias = e.Description();
    }
    return r;
}
