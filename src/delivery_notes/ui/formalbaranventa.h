// The delivery note of the configured shop ("Albarán de Venta Directa"): the customer chosen in
// the four search lists and shown read-only on four tabs; the note's year, number, date,
// payment method and receipt dates; its lines entered by reference or bar code, taken back
// from the grid for a change, and the totals after each line; the modes Nuevo, Consultar,
// Modificar and Borrar acted on by Aceptar; the print as delivery note, proforma or quotation.
//
// A note is its shop, series, year and number. New notes are numbered and stored under the
// configured shop; a stored note is loaded, changed and deleted under its own shop, which each
// entry of the number list carries (the central shop lists the notes its branches sent beside
// its own, with the same numbers). A save is one transaction: counter, lines and header all
// stored, or nothing and the screen kept as it was.
#pragma once

#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "delivery_notes/albaranes_table.h"
#include "invoices/error_log.h"
#include "invoices/line_totals.h"
#include "invoices/ui/due_dates_panel.h"
#include "parties/ui/party_fields.h"
#include "parties/ui/party_search.h"

#include <optional>

class Calendar;
class Grid;
struct ImpresoAlbaran;

class FormAlbaranVenta : public Form, public PartyFields {
public:
    explicit FormAlbaranVenta(QWidget* parent = nullptr);

    // ---- Screen state
    // The company code, read at load: the letterhead and footer of the print.
    QString CodigoEmpresa;
    // The configured shop (its code as text, "1" for the central shop): new notes are numbered
    // and stored under it.
    QString TiendaActual;
    // "N", "O", "M", "B", or empty while idle.
    QString modo;
    // The grid row taken back into the entry row; 0 when the entry row holds a new line.
    int filaeditada = 0;

    // ---- Customer panel: the four tabs, the search lists over their boxes.
    TabStrip* const SSTabclientes;
    Frame* const Frame2;
    Frame* const Frame3;
    Frame* const Frame4;
    Frame* const Frame5;
    PartySearch search;
    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // ---- Document frame
    Frame* const Frame1;
    Label* const Label54;
    ComboBox* const Comboejerciciofactura;
    Label* const Label55;
    ComboBox* const Combonumerofactura;
    Label* const LabelEstado;
    TextBox* const Textfechafactura;
    ComboBox* const Comboformapagofactura;
    Label* const Labelformapagofacturadescripcion;
    Label* const Labelformapagofacturavencimientos;
    ComboBox* const Comborecibosfactura;
    // Lines grid and entry row.
    Frame* const Frame7;
    Grid* const Gridfacturas;
    TextBox* const Textreferencia;
    TextBox* const Textdescripcion;
    TextBox* const Textcantidad;
    TextBox* const Textprecio;
    Label* const Labelsubtotal;
    TextBox* const Textdescuento;
    Label* const Labeltotal;
    // Totals.
    Frame* const Frame8;
    Label* const Labelbruto;
    Label* const Labeldescuento;
    Label* const Labelneto;
    Label* const Labelbase;
    TextBox* const Textiva;
    Label* const Labelimporteiva;
    TextBox* const Textrecargo;
    Label* const Labelimporterecargo;
    Label* const Labeltotalfactura;

    // ---- Button row
    CommandButton* const Commandnuevo;
    CommandButton* const Commandborrar;
    CommandButton* const Commandconsultar;
    CommandButton* const Commandmodificar;
    ComboBox* const ComboProforma;
    CommandButton* const CommandImprimir;
    CommandButton* const CommandEnviar;
    CommandButton* const Commandaceptar;
    CommandButton* const Commandcancelar;

    // The date picker over the customer panel, hidden until the receipt dates show it.
    Calendar* const Calendario;
    // The payment method and the receipt dates.
    PanelVencimientos vencimientos;

    // ---- Procedures
    // Empties the customer fields and their look-up labels.
    void Borrar();
    // Disables the customer fields for the screen's life: they only show the customer.
    void Texto();
    // Empties the document block, the entry row, the grid and the totals; the rates from the
    // customer's VAT type ("21" and "0" without one).
    void borrarfacturas();
    // Shows the customer the search found, and its surcharge rate in the surcharge box.
    void muestradatos();
    // Fills the year list with the customer's years and loads the first note of the year
    // chosen (today's, or the latest).
    void CargarDatos();
    // The product look-up of the entry row: the row of the grid with that reference is taken
    // back, or the product found by reference or bar code gives description and price.
    void BuscarProducto(const QString& tipo);

    // ---- Handlers
    void Commandnuevo_Click();
    void Commandconsultar_Click() { EnterListMode(QStringLiteral("O")); }
    void Commandmodificar_Click() { EnterListMode(QStringLiteral("M")); }
    void Commandborrar_Click() { EnterListMode(QStringLiteral("B")); }
    void Commandaceptar_Click();
    void Commandcancelar_Click();
    void CommandImprimir_Click();
    void Comboejerciciofactura_Click();
    void Combonumerofactura_Click();
    void Label55_DblClick();
    void Textreferencia_KeyPress(int& keyAscii);
    void Textdescripcion_LostFocus();
    void Textprecio_LostFocus();
    void Textdescuento_LostFocus();
    void Gridfacturas_DblClick();
    void Textiva_LostFocus();
    void Textrecargo_LostFocus();
    void SSTabclientes_KeyPress(int& keyAscii);

    // The key of the note shown, once one is loaded.
    const std::optional<ClaveAlbaran>& NotaCargada() const { return cargada_; }
    // What the print shows, read from the screen now.
    ImpresoAlbaran Impreso() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout();
    void WireEvents();
    void SetTabOrder();

    // The common start of the four mode buttons.
    void ModeStart(const QString& mode);
    // "O", "M", "B".
    void EnterListMode(const QString& mode);

    // The grid back to its header row only, the totals emptied, the rates from the customer.
    void ResetLines(bool ratesFromCustomer);
    void EmptyEntryRow();
    // The commit of the entry row into the grid and the totals. `interactive`: the user left
    // the discount box (scroll and focus follow); a replayed line only computes.
    void Commit(bool interactive);
    // A row taken back and not committed again is committed before the note is saved or
    // printed, so that every row counts once in the totals.
    void CommitRowInEdit();
    // Puts a taken-back row's amounts back into the totals as the grid holds them.
    void PutBack(int row);
    void ShowLineTotals();
    void ShowVatStep();
    void ShowSurchargeStep();
    // The number list's entry of the proposed number of a new note.
    void ProposeNumber(int ejercicio);

    // The note's key of the number list's selection.
    std::optional<ClaveAlbaran> SelectedKey() const;
    // The date box read as a date; told and focused when it is none.
    bool CheckDate();
    // The header of the note on screen under that key and state.
    CabeceraAlbaran HeaderFromScreen(const ClaveAlbaran& clave, const QString& estado) const;
    std::vector<LineaAlbaran> LinesFromGrid() const;
    // What a failed save's log shows of the screen.
    RegistroErrores Registro() const;
    void SaveNew();
    void SaveChange();
    void Delete();

    const ReglasLinea reglas_;
    TotalesDocumento totales_;
    // The subtotal of the entry row as its label shows it.
    Money subtotal_;
    std::optional<ClaveAlbaran> cargada_;
    std::optional<CabeceraAlbaran> cabeceraCargada_;
};
