#include "documents/print_terms.h"

#include "common/money.h"
#include "common/values.h"

#include <QStringList>
#include <algorithm>

QString FormaPagoImpresa(const QString& vencimientos) {
    // "1/30,0,...": the count before the slash, the first offset up to the first comma. Both
    // must be whole numbers as the payment-method screen writes them.
    const qsizetype barra = vencimientos.indexOf(u'/');
    const qsizetype coma = vencimientos.indexOf(u',', barra + 1);
    if (barra > 0 && coma > barra + 1) {
        const QString cuenta = vencimientos.left(barra);
        const QString primero = vencimientos.mid(barra + 1, coma - barra - 1);
        bool okCuenta = false, okPrimero = false;
        const int n = cuenta.toInt(&okCuenta);
        const int dias = primero.toInt(&okPrimero);
        if (okCuenta && okPrimero && n == 1) {
            switch (dias) {
            case 0:
                return QStringLiteral("CONTADO");
            case 30:
            case 60:
            case 90:
                return QString::number(dias) + QStringLiteral(" Días");
            default:
                break;
            }
        }
    }
    return vencimientos;
}

QString FormaPagoEnLinea(const QString& antes, const QString& vencimientos, int ancho) {
    const QString terminos = FormaPagoImpresa(vencimientos);
    // "CONTADO" and "30 Días" are the short form already: they print as they are, whatever
    // the title before them (the quotation's is the longest).
    if (terminos != vencimientos || antes.size() + terminos.size() <= ancho)
        return terminos;
    const qsizetype barra = vencimientos.indexOf(u'/');
    bool ok = false;
    const int n = vencimientos.left(std::max<qsizetype>(0, barra)).toInt(&ok);
    const QStringList dias = vencimientos.mid(barra + 1).split(u',');
    if (barra <= 0 || !ok || n < 1 || n >= dias.size())
        return terminos;
    return vencimientos.left(barra + 1) + dias.mid(0, n).join(u',') + u',';
}

QString ImporteImpreso(const QString& caption) {
    // Thousandths to hundredths, a half going to the even digit.
    const qint64 t = Money::FromText(caption).Thousandths();
    qint64 centesimas = t / 10;
    const qint64 resto = t % 10; // same sign as t
    if (resto > 5 || (resto == 5 && (centesimas % 2) != 0))
        ++centesimas;
    else if (resto < -5 || (resto == -5 && (centesimas % 2) != 0))
        --centesimas;
    return Money::FromThousandths(centesimas * 10).Format(QStringLiteral("0.00"));
}

QString EnUnaLinea(const QString& texto) {
    QString t = texto;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return t;
}
