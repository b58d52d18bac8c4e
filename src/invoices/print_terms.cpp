#include "invoices/print_terms.h"

#include "common/money.h"

QString FormaPagoImpresa(const QString& vencimientos) {
    // "1/30,0,0,...": the count is what stands before the slash, the first offset what stands
    // between the slash and the first comma.
    const qsizetype barra = vencimientos.indexOf(u'/');
    const qsizetype coma = vencimientos.indexOf(u',', barra + 1);
    if (barra < 0 || coma < 0 || vencimientos.left(barra) != QLatin1String("1"))
        return vencimientos;
    const QString primero = vencimientos.mid(barra + 1, coma - barra - 1);
    if (primero == QLatin1String("0"))
        return QStringLiteral("CONTADO");
    if (primero == QLatin1String("30") || primero == QLatin1String("60") ||
        primero == QLatin1String("90"))
        return primero + QStringLiteral(" Días");
    return vencimientos;
}

QString ImporteImpreso(const QString& caption) {
    // The caption is held in thousandths: the last digit decides, a 5 going to the even
    // hundredth.
    const qint64 milesimas = Money::FromText(caption).Thousandths();
    qint64 centesimas = milesimas / 10;
    const qint64 resto = milesimas % 10; // carries the sign of the amount
    const auto par = [](qint64 n) { return n % 2 == 0; };
    if (resto > 5 || (resto == 5 && !par(centesimas)))
        ++centesimas;
    else if (resto < -5 || (resto == -5 && !par(centesimas)))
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
