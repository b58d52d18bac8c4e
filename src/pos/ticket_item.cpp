/*
 * Writes and reads the fixed-column ticket item. ElementoTicket cuts and pads each part to its
 * column, then right-aligns the total at column 80. LeerElemento takes the parts back from the
 * same positions. PrecioUnidad derives the unit price from the total and the units.
 */
#include "pos/ticket_item.h"

namespace {
// Left(text + blanks, width): the text cut or padded to exactly that width.
QString Ajustado(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}
} // namespace

QString TextoTipoIva(float tipo) {
    // Seven significant digits: a single-precision 5.5 is "5.5", not its double neighbour.
    return QString::number(static_cast<double>(tipo), 'g', 7);
}

QString ElementoTicket(const QString& referencia, const QString& descripcion, float tipo,
                       const QString& unidades, Money total) {
    const QString f = total.Rounded(2).Format(QStringLiteral("0.00"));
    QString s = Ajustado(referencia.left(14), 14);
    s = Ajustado(s + descripcion.left(47), 62);
    s = Ajustado(s + TextoTipoIva(tipo), 65);
    // With at least 65 characters plus 17 blanks, the text is always long enough to cut at the
    // next step.
    s += unidades + QString(17, u' ');
    // Example: a total of "12.50" keeps the first 75 characters and appends the 5, ending at
    // column 80.
    return s.left(kLargoElementoTicket - f.size()) + f;
}

bool LineaCabeEnTicket(Money total) {
    return total.Rounded(2).Format(QStringLiteral("0.00")).size() <= kLargoTotalLinea;
}

Exact ElementoLeido::NumUnidades() const {
    return Exact::FromText(unidades);
}

Money ElementoLeido::PrecioUnidad() const {
    return (Exact(total) / NumUnidades()).Rounded(2);
}

ElementoLeido LeerElemento(const QString& elemento) {
    ElementoLeido e;
    e.referencia = elemento.mid(0, 13);
    e.descripcion = elemento.mid(14, 47);
    e.tipo = Exact::FromText(elemento.mid(62, 2)).ToDouble();
    e.unidades = elemento.mid(65, 5);
    e.total = Money::FromText(elemento.right(kLargoTotalLinea));
    return e;
}
