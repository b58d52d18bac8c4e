/*
 * Wires a document screen's payment-method list, receipt-date list and calendar, and fills the
 * receipt dates from the chosen payment method. Choosing a method runs three checks: the method
 * exists, the document date parses, and every computed date fits the calendar. Only then does it
 * fill the labels, the list and recibos_, and record the code in formaMostrada_. If a check fails,
 * the list is put back on that recorded code with volviendo_ raised, so the Click that this fires
 * returns at once. After that the calendar edits one selected receipt date at a time.
 */
#include "documents/ui/due_dates_panel.h"

#include "common/clock.h"
#include "common/msgbox.h"
#include "common/ui/calendar.h"
#include "common/ui/controls.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "documents/due_dates.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {
// A payment method has at most twelve due dates.
constexpr int kMaxRecibos = 12;

// The document after "de": "de la factura", "del albarán".
QString DeDocumento(const QString& documento) {
    // Only a lowercase "el " with its space matches, and mid(3) drops those three characters; "El
    // albarán" becomes "de El albarán".
    return documento.startsWith(QLatin1String("el ")) ? QStringLiteral("del ") + documento.mid(3)
                                                      : QStringLiteral("de ") + documento;
}
} // namespace

PanelVencimientos::PanelVencimientos(const ControlesVencimientos& controles, QString documento)
    : c_(controles), documento_(std::move(documento)) {
    // The handlers capture this, so the panel must stay alive while these controls can fire;
    // copying is deleted so no second panel holds the same wiring.
    c_.formaPago->Click = [this] { Comboformapagofactura_Click(); };
    // The key code is passed by non-const reference, so the shared helper can change it before the
    // control sees it.
    c_.formaPago->KeyPress = [](int& k) { AvanzaConIntro(k); };
    c_.recibos->GotFocus = [this] { Comborecibosfactura_GotFocus(); };
    c_.recibos->Click = [this] { Comborecibosfactura_Click(); };
    c_.recibos->KeyPress = [](int& k) { AvanzaConIntro(k); };
    c_.calendario->Click = [this] { Calendario_Click(); };
}

bool PanelVencimientos::LlenarFormasPago() {
    const QStringList codigos = CodigosFormaPago();
    // The list is cleared before the emptiness check, so an empty result also removes the codes
    // left from an earlier fill.
    c_.formaPago->Clear();
    c_.formaPago->AddItems(codigos);
    if (codigos.isEmpty()) {
        MsgBox(QStringLiteral("No hay datos de formas de pago disponibles"));
        return false;
    }
    // Selecting the first entry fires the list's Click, which runs the schedule; that same firing
    // is why VolverAFormaMostrada needs the volviendo_ guard.
    c_.formaPago->SetListIndex(0);
    return true;
}

void PanelVencimientos::MostrarFormaPago(const QString& codigo) {
    // With a single entry, a failed schedule can only go back to this same code or, when no method
    // was shown before, empty the block.
    c_.formaPago->Clear();
    c_.formaPago->AddItem(codigo);
    c_.formaPago->SetListIndex(0);
}

void PanelVencimientos::Vaciar() {
    // Clearing the remembered code makes a later failed schedule empty the block rather than go
    // back. recibos_ and the calendar are left as they are.
    formaMostrada_.clear();
    c_.formaPago->Clear();
    c_.descripcion->SetCaption(QString());
    c_.vencimientos->SetCaption(QString());
    c_.recibos->Clear();
}

void PanelVencimientos::Comboformapagofactura_Click() {
    // Without this guard, going back would run the schedule again for the shown method, and with
    // the same bad date it would fail again and re-enter without end.
    if (volviendo_)
        return;
    // The calendar is hidden first so that it is hidden on every path, including the early
    // returns.
    c_.calendario->SetVisible(false);
    const std::optional<FormaPago> forma = LeerFormaPago(c_.formaPago->Text());
    if (!forma) {
        MsgBox(QStringLiteral("No se ha encontrado la forma de pago seleccionada. Por favor, "
                              "revise el código"),
               vbExclamation, QStringLiteral("Aviso"));
        // Another workstation deleted it: the code must not be stored with another method's
        // receipts.
        VolverAFormaMostrada();
        return;
    }
    // An empty date box is filled with today before parsing, so a blank date never reaches the
    // invalid-date message.
    if (c_.fecha->Text().isEmpty())
        c_.fecha->SetText(FormatFecha(Clock::Today()));
    const std::optional<QDate> fecha = ParseFecha(c_.fecha->Text());
    if (!fecha) {
        // The schedule counts from the document date; without one there is nothing to count.
        MsgBox(QStringLiteral("La fecha %1 («%2») no es una fecha válida: no se pueden calcular "
                              "las fechas de los recibos. Escríbala como dd/mm/aaaa y vuelva a "
                              "elegir la forma de pago.")
                   .arg(DeDocumento(documento_), c_.fecha->Text()),
               vbExclamation, QStringLiteral("Aviso"));
        VolverAFormaMostrada();
        return;
    }
    const std::vector<QDate> fechas =
        FechasVencimiento(*forma, c_.fecha->Text(), Val(c_.diaCobro->Text()));
    // Every date shown goes into the calendar at some point: none may pass its last day (a
    // document date is never before its first).
    const QDate hasta = c_.calendario->maximumDate();
    // Every check runs before anything shown is changed, so each failure path leaves the labels,
    // the list and recibos_ as they were.
    if (std::ranges::any_of(fechas, [&](const QDate& d) { return d > hasta; })) {
        MsgBox(QStringLiteral("Las fechas de los recibos pasarían del %1, el último día del "
                              "calendario: revise la fecha %2 («%3») y vuelva a elegir la forma de "
                              "pago.")
                   .arg(FormatFecha(hasta), DeDocumento(documento_), c_.fecha->Text()),
               vbExclamation, QStringLiteral("Aviso"));
        VolverAFormaMostrada();
        return;
    }
    c_.descripcion->SetCaption(forma->nombre);
    // Out-of-range counts are bounded: a negative count becomes 0 and 15 becomes 12.
    recibos_ = std::clamp(forma->vencimientos, 0, kMaxRecibos);
    c_.vencimientos->SetCaption(TextoDiasVencimiento(*forma));

    QStringList textos;
    for (const QDate& d : fechas)
        textos << FormatFecha(d);
    c_.recibos->Clear();
    c_.recibos->AddItems(textos);
    // The calendar was the schedule's date cursor: it stays on the last date computed.
    c_.calendario->SetValue(fechas.empty() ? *fecha : fechas.back());
    if (!textos.isEmpty())
        c_.recibos->SetListIndex(0);
    // The code is recorded last, only once everything shown belongs to it.
    formaMostrada_ = c_.formaPago->Text();
}

void PanelVencimientos::VolverAFormaMostrada() {
    // findText gives -1 when the code is no longer in the list; for example, after
    // MostrarFormaPago only the stored code is there.
    const int mostrada = formaMostrada_.isEmpty() ? -1 : c_.formaPago->findText(formaMostrada_);
    if (mostrada >= 0) {
        // The rollback puts volviendo_ back to false when this scope ends, so the next real choice
        // runs the schedule.
        const QScopedValueRollback<bool> vuelta(volviendo_, true);
        c_.formaPago->SetListIndex(mostrada);
        return;
    }
    // No method's receipts to go back to: none shown for the code chosen either.
    formaMostrada_.clear();
    c_.descripcion->SetCaption(QString());
    c_.vencimientos->SetCaption(QString());
    c_.recibos->Clear();
    recibos_ = 0;
}

void PanelVencimientos::Comborecibosfactura_GotFocus() {
    MostrarCalendario();
}

void PanelVencimientos::Comborecibosfactura_Click() {
    // A text that is not a date leaves the calendar where it was, but it is still shown.
    if (const std::optional<QDate> fecha = ParseFecha(c_.recibos->Text()))
        c_.calendario->SetValue(*fecha);
    MostrarCalendario();
}

void PanelVencimientos::Calendario_Click() {
    const int elegida = c_.recibos->ListIndex();
    if (elegida < 0)
        return;
    QStringList textos;
    // The list is rebuilt from a copy in which only the selected entry changes; reselecting the
    // same index keeps that date selected.
    for (int i = 0; i < c_.recibos->ListCount(); ++i)
        textos << c_.recibos->List(i);
    textos[elegida] = FormatFecha(c_.calendario->Value());
    c_.recibos->Clear();
    c_.recibos->AddItems(textos);
    c_.recibos->SetListIndex(elegida);
}

void PanelVencimientos::MostrarCalendario() {
    c_.calendario->SetVisible(true);
    // It is brought to the front because the floating picker may sit behind other controls.
    c_.calendario->BringToFront();
}
