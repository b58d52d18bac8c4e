// The direct sales invoice ("Factura de venta directa"): the customer chosen through the party
// search and shown, read-only, on four tabs; the document data (year, number, date, payment
// method, receipt dates); the lines grid with its entry row; the totals; and the edit modes
// Nuevo, Consultar, Modificar and Borrar carried out by Aceptar and left by Cancelar.
//
// Every amount lives in the text of a box, label or grid cell, as the user sees it; the line
// arithmetic and the running totals are invoices/line_totals, the receipt dates the due-date
// block, the rows invoices/facturas_table, the number the invoice counter. A save (counter,
// lines, header; or the delete and the rewrite of a changed invoice) is one transaction: it
// stores everything or nothing, and a failed save leaves the screen as it was.
#pragma once

#include "common/ui/form.h"
#include "invoices/factura_print.h"
#include "invoices/facturas_table.h"
#include "invoices/line_totals.h"
#include "invoices/recibo_print.h"
#include "invoices/ui/due_dates_panel.h"
#include "parties/ui/party_fields.h"
#include "parties/ui/party_search.h"

#include <optional>
#include <vector>

class Calendar;
class Grid;
struct FilaImportacion;
struct RegistroErrores;

class FormFacturaVenta : public Form, public PartyFields {
public:
    explicit FormFacturaVenta(QWidget* parent = nullptr);

    // ---- The state the screen keeps between events.
    // Edit mode: "N", "O", "M", "B", or empty while idle.
    QString modo;
    // The company of the installation (config.ini), compared exactly: TORVELANDI shows line
    // amounts and prices with three decimals, KOVA has the account-line check box, the "MS"
    // references and the import only for a new invoice.
    QString CodigoEmpresa;
    // The grid row taken back into the entry row; 0: the next commit adds a row.
    int FilaEditada = 0;
    // The running totals; the deduction (ImporteDeduccion) is that of the last "DSC" line of
    // the grid.
    TotalesDocumento totales{ReglasFactura(QString())};
    // The invoice shown as it is stored (modes "O", "M", "B"), from the moment its number is
    // chosen until the screen is cleared: what Modificar and Borrar act on.
    const std::optional<CabeceraFactura>& Cargada() const { return cargada_; }

    // ---- Customer tab: the party's data controls (PartyFields) on four tabs, the search lists
    // over the NIF, code and name boxes.
    TabStrip* const SSTabclientes;
    Frame* const Frame2; // "Datos Personales", with the search lists
    Frame* const Frame3; // "Contactos"
    Frame* const Frame4; // "Datos Facturación"
    Frame* const Frame5; // "Datos Comerciales"
    Label* const ImageLogo;
    PartySearch search;
    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // ---- "Factura": the document data.
    Frame* const Frame1;
    ComboBox* const Comboejerciciofactura;
    Label* const Label55; // the caption "Factura" of the number list
    ComboBox* const Combonumerofactura;
    TextBox* const Textfechafactura;
    ComboBox* const Comboformapagofactura;
    Label* const Labelformapagofacturadescripcion;
    Label* const Labelformapagofacturavencimientos;
    ComboBox* const Comborecibosfactura;

    // ---- The lines and the entry row.
    Frame* const Frame7;
    Grid* const Gridfacturas;
    TextBox* const Textreferencia;
    TextBox* const Textdescripcion;
    TextBox* const Textcantidad;
    TextBox* const Textprecio;
    TextBox* const Textdescuento;
    Label* const Labelsubtotal;
    Label* const Labeltotal;
    CommandButton* const CommandDescripcionLarga;
    MemoBox* const TextDescripcionLarga;

    // ---- The totals.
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

    // The date picker floating over the customer tab, and the date cursor of the receipt dates.
    Calendar* const Calendario;

    // ---- Buttons.
    CommandButton* const Commandnuevo;
    CommandButton* const Commandborrar;
    CommandButton* const Commandconsultar;
    CommandButton* const Commandmodificar;
    CommandButton* const CommandImportar;
    CheckBox* const CheckCuenta;
    CommandButton* const Commandfactura;
    CommandButton* const Commandrecibos;
    CommandButton* const Commandaceptar;
    CommandButton* const Commandcancelar;

    // The payment method and the receipt dates (the due-date count the save stores).
    PanelVencimientos vencimientos;

    // ---- Procedures.
    // Empties the customer tab (the VAT rate label, the tariff and the search lists stay).
    void Borrar();
    // Switches the customer's boxes and check boxes (once, at load: the tab is read-only).
    void Texto();
    // Switches the buttons (Cancelar's way back to idle).
    void Botones();
    // Empties the whole invoice part, the year and number lists included, sets the grid up and
    // gives the VAT and R.E. boxes the customer's rates ("21" and "0" when it has none).
    void borrarfacturas();
    // The same for the invoice shown, the two lists kept, with the rates exactly as the
    // customer's labels show them.
    void LimpiarDatosFactura();
    // The party search and the display of the customer found (which also writes the
    // customer's R.E. rate into the R.E. box).
    void buscanif() { search.buscanif(); }
    void muestradatos();
    // Fills the year list with the years of the customer's invoices and shows the first
    // invoice of the current (or else the last) year; then today's date and every payment
    // method, for the mode buttons to replace by the stored ones.
    void CargarDatos();
    // The product look-up of the entry row ("REFERENCIA"): a reference already in the grid
    // takes that row back; else the product of that reference or bar code gives the
    // description and the price without VAT. False when it could not run (no VAT rate).
    bool BuscarProducto(const QString& tipo);

    // ---- Handlers (public: the import drives the entry row through them).
    void Form_Load() override;
    void Commandnuevo_Click();
    void Commandconsultar_Click();
    void Commandmodificar_Click();
    void Commandborrar_Click();
    void Commandcancelar_Click();
    void Commandaceptar_Click();
    // Printing: the invoice in two copies under a job named after it, or the receipt of the
    // due date selected, through the print dialog. A row taken back is committed first, so
    // that what is printed has it in its lines and totals.
    void Commandfactura_Click();
    void Commandrecibos_Click();
    // The spreadsheet import: a workbook chosen in the folder "importacion" of the program
    // folder; each row of its first sheet entered through the entry row as a user would type
    // it, asking when the file's description or price differ from the catalogue's. A row whose
    // numbers the boxes would not take stops the import there; the rows before stay.
    void CommandImportar_Click();
    // What the printed invoice and receipt show: the screen as it is.
    FacturaImpresa FacturaMostrada() const;
    ReciboImpreso ReciboMostrado() const;
    // True while a print job or an import of the screen runs: the screen is held (its
    // buttons do nothing, it does not close).
    bool Ocupada() const { return ocupada_ > 0; }

    void Comboejerciciofactura_Click();
    void Combonumerofactura_Click();
    void Comboejerciciofactura_KeyPress(int& keyAscii);
    void Label55_DblClick();

    void Textfechafactura_GotFocus();
    void Textfechafactura_LostFocus();
    void Textobservaciones_GotFocus();

    // Entry row. The usual path: reference, Enter (look-up) -> quantity -> price (the price
    // step on leaving it) -> discount, Enter (the commit on leaving it).
    void Textreferencia_KeyPress(int& keyAscii);
    void Textdescripcion_LostFocus();
    // The price step: the line subtotal from quantity and price as typed, then the price box
    // formatted ("0.000" with TORVELANDI, else "0.00").
    void Textprecio_LostFocus();
    // The line commit: the entry row into the grid (a new row, or the row taken back), the
    // totals, the entry row emptied, the focus back on the reference box.
    void Textdescuento_LostFocus() { ConfirmarLinea(true); }
    // The row edit: the grid's current row back into the entry row, its amounts off the
    // totals until it is committed again.
    void Gridfacturas_DblClick();
    void CommandDescripcionLarga_Click();
    void TextDescripcionLarga_LostFocus();
    // The VAT and R.E. steps: the amount from the rate and the net, then the total.
    void Textiva_LostFocus();
    void Textrecargo_LostFocus();

protected:
    // Called once a new invoice has been stored and committed, while the screen still shows
    // it under its stored number and before the next invoice is started: the two print
    // questions ("¿Desea imprimir ahora la factura?", then the receipt of the selected due
    // date), which print what the screen shows. Nothing done here can undo the stored
    // invoice: a failed print is told and the screen goes on to the next invoice.
    virtual void PreguntarImpresion();

    void Form_QueryUnload(int& cancel, int unloadMode) override;

    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout();
    void WireEvents();
    void SetTabOrder();

    // The invoice part emptied; conListas: the year and number lists too, with the rates'
    // defaults and the headers "Cantidad" and "Dto".
    void VaciarFactura(bool conListas);
    void VaciarFilaEntrada();
    void PrepararRejilla(bool unidades);
    // The totals labels from the running totals.
    void MostrarTotales();
    // The deduction is the line total of the last "DSC" row of the grid.
    void FijarDeduccion();
    // The line amounts as the line labels show them.
    QString FormatoLinea(Money importe) const;
    void ReformatearLinea(Label* label);
    void ReformatearTotal(Label* label);

    void ConfirmarLinea(bool foco);
    // Enter in a reference box that holds a reference: the look-up, then the focus on the
    // quantity (a product found) or on the description. False when the look-up could not run.
    bool EntrarReferencia();
    // One row of a workbook through the entry row; false when the look-up could not run.
    bool ImportarFila(const FilaImportacion& fila);
    void Importar(const QString& fichero);
    // While alive the screen is held (Ocupada).
    class Retencion;
    int ocupada_ = 0;
    // A row taken back is committed before the invoice is saved or printed: without it, the
    // lines and totals would lack it.
    void ConfirmarFilaEditada();
    // A row taken back and not committed goes back into the totals as it stands in the grid.
    void DevolverFila();
    // The grid row taken back: what was taken off the totals.
    struct Retirada {
        QString referencia;
        Money subtotal;
        QString descuento;
    };
    std::optional<Retirada> retirada_;
    // The quantity and price the last price step computed the subtotal from.
    QString pasoCantidad_, pasoPrecio_;

    // What every mode button does first: the mode, the frames, the invoice part emptied, the
    // buttons; conTotales: the rate boxes usable; imprime: the printing buttons on.
    void EmpezarModo(const QString& letra, bool conTotales, bool imprime);
    // Modificar and Borrar: the customer's invoices listed and the first one loaded.
    void CargarFacturas();
    // Mode "N": the customer's numbers of the year and the number the counter proposes,
    // selected.
    void ProponerNumero();
    // Loads the invoice of the year and number shown (the replay of its lines).
    void MostrarFactura();
    bool ModoBotonesActivos() const;

    // Saving.
    bool FechaValida();
    bool ClientePropioMostrado() const;
    CabeceraFactura CabeceraPantalla() const;
    std::vector<LineaFactura> LineasPantalla() const;
    RegistroErrores Registro() const;
    void GuardarNueva();
    void GuardarCambios();
    void BorrarCargada();

    std::optional<CabeceraFactura> cargada_;
    // The stored lines of the invoice shown, row by row: the columns the screen does not show
    // (the delivery note a line came from, its shop) are kept when the invoice is changed.
    std::vector<LineaFactura> lineasCargadas_;
    // While the year list's Click fills the number list: the selection of its first entry
    // loads nothing, since the invoice part is emptied and loaded right after.
    bool llenandoNumeros_ = false;
};
