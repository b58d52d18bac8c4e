// The payment method and receipt dates of a document screen (invoice, delivery note): the
// payment-method list whose choice looks the method up, shows its name and its due-day terms
// and fills the receipt-date list through the due-date schedule; the receipt-date list, which
// shows the calendar; and the calendar pick that replaces one receipt date.
//
// The screen owns and places the controls (their names are the screen's own) and hands them
// over here; the block wires their events and keeps the receipt count the save stores. The
// calendar is the screen's floating date picker: the block hides it when a method is chosen
// and shows it from the receipt-date list, and the other hiding rules stay the screen's.
#pragma once

#include <QString>

class Calendar;
class ComboBox;
class Label;
class TextBox;

struct ControlesVencimientos {
    ComboBox* formaPago = nullptr;  // Comboformapagofactura: list-only, payment-method codes
    Label* descripcion = nullptr;   // Labelformapagofacturadescripcion: the method's name
    Label* vencimientos = nullptr;  // Labelformapagofacturavencimientos: the due-day terms
    ComboBox* recibos = nullptr;    // Comborecibosfactura: list-only, one date per due date
    Calendar* calendario = nullptr; // Calendario
    TextBox* fecha = nullptr;       // Textfechafactura: the document date
    TextBox* diaCobro = nullptr;    // Textdiacobro1: the customer's first payment day
};

class PanelVencimientos {
public:
    // Wires the payment-method list (Click, KeyPress), the receipt-date list (GotFocus, Click,
    // KeyPress) and the calendar (Click; its change of month does nothing). `documento` names
    // the document in the message about a date that is not one ("la factura", "el albarán").
    PanelVencimientos(const ControlesVencimientos& controles, QString documento);
    PanelVencimientos(const PanelVencimientos&) = delete;
    PanelVencimientos& operator=(const PanelVencimientos&) = delete;

    // Fills the payment-method list with every code, in code order, and selects the first, which
    // computes the receipt dates. With no payment method stored: "No hay datos de formas de
    // pago disponibles" (OK, application title), the list stays empty and false is returned.
    bool LlenarFormasPago();
    // A stored document: its payment-method code as the list's only entry, selected, so the
    // receipt dates are computed again from the date box as it stands.
    void MostrarFormaPago(const QString& codigo);
    // Empties the payment-method list, the name and terms labels and the receipt-date list.
    void Vaciar();

    // The number of due dates of the last method found (0 to 12): what the save stores as the
    // document's number of receipts. A method not found keeps the earlier count.
    int Recibos() const { return recibos_; }

    // ---- The handlers, wired to the controls (callable from the screen).
    // The schedule: hides the calendar, looks the method up ("No se ha encontrado la forma de
    // pago seleccionada. Por favor, revise el código", style 48, "Aviso", when it is not
    // stored), shows its name and terms, writes today's date into an empty date box and
    // fills the receipt-date list, selecting its first date. The calendar is left on the last
    // date computed. A date box that holds no date, or receipt dates the calendar cannot hold
    // (a date near the end of the year 9999), stop the schedule with a message; the labels,
    // the list and the count stay as they were, and the payment-method list goes back to the
    // method they show, so that the code and the count a save stores belong together (with no
    // method shown yet, the code stays and the block is emptied, its count 0).
    void Comboformapagofactura_Click();
    // Shows the calendar at the date it holds.
    void Comborecibosfactura_GotFocus();
    // Sets the calendar to the selected date, shows it and brings it to the front.
    void Comborecibosfactura_Click();
    // Replaces the selected receipt date by the day picked; the other dates stay. With no date
    // selected it does nothing.
    void Calendario_Click();

private:
    void MostrarCalendario();
    // After a schedule that could not run: the payment-method list back on the method whose
    // receipts are shown.
    void VolverAFormaMostrada();

    ControlesVencimientos c_;
    QString documento_;
    int recibos_ = 0;
    // The code of the method whose name, terms and receipt dates are shown; empty for none.
    QString formaMostrada_;
    // While the list is put back on that method: its Click computes nothing.
    bool volviendo_ = false;
};
