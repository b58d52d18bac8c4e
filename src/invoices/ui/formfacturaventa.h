// The direct sales invoice ("Factura de venta directa"): the customer chosen through the party
// search and shown, read-only, on four tabs; the document data (year, number, date, payment
// method, receipt dates); the lines grid with its entry row; the totals; and the edit modes
// Nuevo, Consultar, Modificar and Borrar carried out by Aceptar and left by Cancelar.
//
// Every amount lives in the text of a box, label or grid cell, as the user sees it; the line
// arithmetic and the running totals are documents/line_totals, the receipt dates the due-date
// block, the rows invoices/facturas_table, the number the invoice counter. A save (counter,
// lines, header; or the delete and the rewrite of a changed invoice) is one transaction: it
// stores everything or nothing, and a failed save leaves the screen as it was.
#pragma once

#include "documents/ui/documento_venta.h"
#include "invoices/facturas_table.h"
#include "invoices/recibo_print.h"

#include <optional>
#include <vector>

struct FilaImportacion;

class FormFacturaVenta : public FormDocumentoVenta {
public:
    explicit FormFacturaVenta(QWidget* parent = nullptr);

    // ---- The state the screen keeps between events (the mode, the company and the totals
    // are the frame's, and so is the row taken back, FilaEditada). The company is compared
    // exactly: TORVELANDI shows line amounts and prices with three decimals, KOVA has the
    // account-line check box, the "MS" references and the import only for a new invoice.
    // The invoice shown as it is stored (modes "O", "M", "B"), from the moment its number is
    // chosen until the screen is cleared: what Modificar and Borrar act on.
    const std::optional<CabeceraFactura>& Cargada() const { return cargada_; }

    // The picture of the customer tabs.
    Label* const ImageLogo;
    // The long description of the lines, opened over them from the "+" of the entry row.
    CommandButton* const CommandDescripcionLarga;
    MemoBox* const TextDescripcionLarga;

    // ---- The invoice's own buttons.
    CommandButton* const CommandImportar;
    CheckBox* const CheckCuenta;
    CommandButton* const Commandfactura;
    CommandButton* const Commandrecibos;

    // ---- Procedures.
    // Empties the customer tab (the VAT rate label, the tariff and the search lists stay).
    void Borrar() override;
    // Switches the buttons (Cancelar's way back to idle).
    void Botones();
    // Empties the whole invoice part, the year and number lists included, sets the grid up and
    // gives the VAT and R.E. boxes the customer's rates ("21" and "0" when it has none).
    void borrarfacturas() override;
    // The same for the invoice shown, the two lists kept, with the rates exactly as the
    // customer's labels show them.
    void LimpiarDatosFactura();
    // Fills the year list with the years of the customer's invoices and shows the first
    // invoice of the current (or else the last) year; then today's date and every payment
    // method, for the mode buttons to replace by the stored ones.
    void CargarDatos();

    // ---- Handlers (public: the import drives the entry row through them).
    void Form_Load() override;
    void Commandnuevo_Click() override;
    void Commandconsultar_Click() override;
    void Commandmodificar_Click() override;
    void Commandborrar_Click() override;
    // Printing: the invoice in two copies under a job named after it, or the receipt of the
    // due date selected, through the print dialog. A row taken back or a line still in the
    // entry row is committed first, so that what is printed has it in its lines and totals.
    void Commandfactura_Click();
    void Commandrecibos_Click();
    // The spreadsheet import: a workbook chosen in the folder "importacion" of the program
    // folder; each row of its first sheet entered through the entry row as a user would type
    // it, asking when the file's description or price differ from the catalogue's. A row whose
    // numbers the boxes would not take stops the import there; the rows before stay.
    void CommandImportar_Click();
    // What the printed invoice and receipt show: the screen as it is (the invoice: the frame's,
    // with the long description and the account line).
    DocumentoImpreso DocumentoMostrado() const override;
    ReciboImpreso ReciboMostrado() const;

    void Comboejerciciofactura_Click() override;
    void Combonumerofactura_Click() override;
    void Label55_DblClick() override;

    // The long description, opened over the lines by the "+" of the entry row.
    void CommandDescripcionLarga_Click();
    void TextDescripcionLarga_LostFocus();

protected:
    // Called once a new invoice has been stored and committed, while the screen still shows
    // it under its stored number and before the next invoice is started: the two print
    // questions ("¿Desea imprimir ahora la factura?", then the receipt of the selected due
    // date), which print what the screen shows. Nothing done here can undo the stored
    // invoice: a failed print is told and the screen goes on to the next invoice.
    virtual void PreguntarImpresion();

    void resizeEvent(QResizeEvent* event) override;

    void BotonesModo() override;
    void BotonesReposo() override;
    void AcceptNew() override;
    void AcceptChange() override;
    bool HayCargado() const override { return cargada_.has_value(); }
    void BorrarCargado() override;
    // KOVA: "MS" found becomes "MS" and the year and month, its description naming the month
    // before.
    void ProductoLeido(const ProductoEncontrado& producto) override;

private:
    void BuildLayout();
    void WireEvents();

    // The invoice part emptied; conListas: the year and number lists too, with the rates'
    // defaults and the headers "Cantidad" and "Dto".
    void VaciarFactura(bool conListas);
    // One row of a workbook through the entry row; false when the look-up could not run or the
    // row's amount was refused (both said why).
    bool ImportarFila(const FilaImportacion& fila);
    void Importar(const QString& fichero);
    // Modificar and Borrar: the customer's invoices listed and the first one loaded.
    void CargarFacturas();
    // Loads the invoice of the year and number shown (the replay of its lines).
    void MostrarFactura();
    // The customer's invoice numbers of a year as the number list shows them ("00000").
    // Starting a mode lists them twice, in CargarDatos and in the year list's Click the mode
    // button runs after it: while a mode starts they are read and formatted once and kept
    // (numeros_), and dropped when it has started, so that a year picked later is read again.
    QStringList NumerosDelAno(int ejercicio);
    // The number list filled with them, unless it holds them already.
    void LlenarNumeros(const QStringList& numeros);
    struct NumerosLeidos {
        QString nif;
        int ejercicio;
        QStringList textos;
    };
    std::optional<NumerosLeidos> numeros_;
    bool guardaNumeros_ = false;
    class ArranqueNumeros;

    // Saving.
    bool FechaValida();
    bool ClientePropioMostrado() const;
    CabeceraFactura CabeceraPantalla() const;
    // The frame's lines of the grid (LineasPantalla), each with the long description the box
    // holds: the invoice's one long description is stored on every line.
    std::vector<LineaFactura> LineasConDescripcionLarga() const;

    std::optional<CabeceraFactura> cargada_;
    // While the year list's Click fills the number list: the selection of its first entry
    // loads nothing, since the invoice part is emptied and loaded right after.
    bool llenandoNumeros_ = false;
};
