/*
 * Reads the edition data compiled into the program once and serves blocks of it by company code,
 * block name and date. BloqueEdicionJson finds the edition and resolves a "sociedad"/"titular"
 * block to one variant. BloqueEdicion turns that variant's array into LineaEdicion values,
 * checking each line and its colour. ImprimirLineas then prints them in order. Any malformed data
 * ends in an AppError numbered kErrDatosNoValidos.
 */
#include "common/ediciones.h"

#include "common/app_error.h"
#include "common/error_numbers.h"
#include "common/printer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern const char* const kEdicionesJson;

namespace {

AppError BadData(const QString& what) {
    return AppError(kErrDatosNoValidos,
                    QStringLiteral("Datos de edición no válidos: %1").arg(what));
}

const QJsonObject& Ediciones() {
    // Parsed on the first call only. If parsing throws, the static is left uninitialised, so the
    // next call parses again. A root that is not an object, or has no "ediciones" member, gives an
    // empty object, and every code then counts as absent.
    static const QJsonObject ediciones = [] {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(kEdicionesJson), &error);
        if (doc.isNull())
            throw BadData(error.errorString());
        return doc.object().value(QStringLiteral("ediciones")).toObject();
    }();
    return ediciones;
}

std::optional<uint32_t> ColorOf(const QJsonValue& value, const QString& where) {
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble())
        return static_cast<uint32_t>(value.toDouble());
    const QString name = value.toString();
    if (name == QLatin1String("rojo"))
        return vbRed;
    if (name == QLatin1String("verde"))
        return vbGreen;
    if (name == QLatin1String("ventana"))
        return vbWindowText;
    // Any other name, and any other kind of value such as a boolean, is refused here.
    throw BadData(QStringLiteral("color «%1» en %2").arg(name, where));
}

LineaEdicion LineaDe(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        throw BadData(QStringLiteral("línea que no es un objeto en %1").arg(where));
    const QJsonObject o = value.toObject();
    LineaEdicion linea;
    linea.rol = o.value(QStringLiteral("rol")).toString();
    if (o.contains(QStringLiteral("fuente")))
        linea.fuente = o.value(QStringLiteral("fuente")).toString();
    if (o.contains(QStringLiteral("tamano")))
        linea.tamano = o.value(QStringLiteral("tamano")).toDouble();
    if (o.contains(QStringLiteral("negrita")))
        linea.negrita = o.value(QStringLiteral("negrita")).toBool();
    linea.color = ColorOf(o.value(QStringLiteral("color")), where);
    // An absent "blancos" reads as 0. A negative count is refused only after the whole line has
    // been read.
    linea.blancos = o.value(QStringLiteral("blancos")).toInt();
    linea.texto = o.value(QStringLiteral("texto")).toString();
    if (linea.blancos < 0)
        throw BadData(QStringLiteral("blancos negativos en %1").arg(where));
    return linea;
}
} // namespace

bool FechaCambioMembrete(const QDate& today) {
    // Strictly after: on the change day itself this is false, so the "sociedad" variant still
    // prints.
    return today > kFechaCambioMembrete;
}

QString EdicionDe(const QString& codigoEmpresa) {
    // An empty code falls back to the default edition. Any other code is looked up exactly as
    // given.
    return codigoEmpresa.isEmpty() ? QStringLiteral("TORVELANDI") : codigoEmpresa;
}

QJsonValue BloqueEdicionJson(const QString& codigoEmpresa, const QString& bloque,
                             const QDate& today) {
    const QJsonValue edicion = Ediciones().value(EdicionDe(codigoEmpresa));
    if (!edicion.isObject())
        return QJsonValue(QJsonValue::Undefined);
    QJsonValue value = edicion.toObject().value(bloque);
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        const QString sociedad = QStringLiteral("sociedad");
        const QString titular = QStringLiteral("titular");
        // Only an object holding either key is treated as a date variant; any other object is
        // returned whole for its own reader. If the chosen key is missing, the result is undefined
        // and BloqueEdicion gives no lines.
        if (o.contains(sociedad) || o.contains(titular))
            value = o.value(FechaCambioMembrete(today) ? titular : sociedad);
    }
    return value;
}

std::vector<LineaEdicion> BloqueEdicion(const QString& codigoEmpresa, const QString& bloque,
                                        const QDate& today) {
    const QJsonValue value = BloqueEdicionJson(codigoEmpresa, bloque, today);
    std::vector<LineaEdicion> lineas;
    if (value.isUndefined() || value.isNull())
        return lineas;
    // Names the place in error messages, as in "CODE/linea_cuenta".
    const QString where = EdicionDe(codigoEmpresa) + QLatin1Char('/') + bloque;
    if (!value.isArray())
        throw BadData(QStringLiteral("%1 no es una lista de líneas").arg(where));
    for (const QJsonValue& line : value.toArray())
        lineas.push_back(LineaDe(line, where));
    return lineas;
}

QStringList CodigosEdicion() {
    return Ediciones().keys();
}

void ImprimirLineas(Printer& printer, const std::vector<LineaEdicion>& lineas,
                    const QString& prefijo) {
    for (const LineaEdicion& linea : lineas) {
        // A member a line leaves unset keeps whatever the printer had, so the font and colour of
        // one line carry over to the next.
        if (linea.fuente)
            printer.SetFontName(*linea.fuente);
        if (linea.tamano)
            printer.SetFontSize(*linea.tamano);
        if (linea.negrita)
            printer.SetFontBold(*linea.negrita);
        if (linea.color)
            printer.SetForeColor(*linea.color);
        printer.Print(prefijo + linea.Texto());
    }
}
