// The frame of the two sales-document screens, the invoice (FormFacturaVenta) and the delivery
// note (FormAlbaranVenta): the customer chosen in the party search and shown, read-only, on
// four tabs; the document block (year, number, date, payment method, receipt dates); the lines
// grid with the entry row under it; the totals; the mode buttons, Aceptar and Cancelar.
//
// What the two screens do alike is written here once: the controls they share and their input
// rules, the customer tabs, the tab order, the customer display, the load of the customer lists,
// the grid's headings, the line entry (the product look-up, the price step, the commit of the entry
// row into the grid, a grid row taken back and put back, the rules for a row that names no line,
// the totals shown after each step), the replay of a stored document's lines into the grid
// (MostrarLineasGuardadas) and the lines read back from the grid for a save (LineasPantalla), the
// number proposed for a new document, the start of a mode and the way back to idle, Aceptar's
// dispatch, the delete and the change questions, a failed save's report, what the print takes from
// the screen, and the hold of the screen while a print job runs. What tells the screens apart comes
// as data (VarianteDocumento, ReglasLinea, PestanasCliente, the tab order's ends) or stays in each
// screen: the numbers of a year, the reading and writing of its own rows, the resets, the
// invoice's long description and the current cell of its replay, the printing itself.
#pragma once

#include "common/edit_mode.h"
#include "common/ui/form.h"
#include "common/ui/screen_hold.h"
#include "documents/document_rows.h"
#include "documents/documento_impreso.h"
#include "documents/error_log.h"
#include "documents/line_totals.h"
#include "documents/ui/due_dates_panel.h"
#include "parties/ui/party_fields.h"
#include "parties/ui/party_search.h"

#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class Calendar;
class Grid;
class QGridLayout;
class QHBoxLayout;
class QLayout;
struct Contador;
struct ProductoEncontrado;
struct TrabajoImpresionDatos;

struct VarianteDocumento {
    // The caption of the document block and of the number list ("Factura", "Albarán").
    const char* titulo;
    // The document as the messages name it ("la factura", "el albarán"), and as "of" it
    // ("de la factura", "del albarán").
    const char* nombre;
    const char* deNombre;
    // A failed save's log file and the label of the document's number in its report.
    const char* archivoErrores;
    const char* etiquetaNumero;
    // The entry row's and rate boxes' lengths are also the boxes' maximum lengths, which cut
    // what the program writes into them too (a product's description cut to 26 characters);
    // otherwise they only limit typing.
    bool largosMaximos;
};

// How the customer tabs differ between the screens.
struct PestanasCliente {
    // "Datos Personales": the column of the remarks' caption (the box follows it), and a
    // blank column of that many pixels before it (0: none).
    int columnaObservaciones;
    int separacion;
    // A picture right of the remarks, or none.
    QWidget* imagen;
    // The tabs' frames drawn without their border.
    bool planas;
};

// The hourglass over the screen while it works; put away by a SinReloj while a question waits.
class RelojArena {
public:
    RelojArena();
    ~RelojArena();
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

class SinReloj {
public:
    SinReloj();
    ~SinReloj();
    SinReloj(const SinReloj&) = delete;
    SinReloj& operator=(const SinReloj&) = delete;
};

// A control given the name the screen's code and its tests know it by.
template <class T> T* Nombrado(T* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

class FormDocumentoVenta : public Form, public PartyFields, public ModoEdicion {
public:
    // The lines grid's columns; the entry row's controls stand under them.
    enum Columna { cReferencia, cDescripcion, cCantidad, cPrecio, cSubtotal, cDescuento, cTotal };
    static constexpr int kColumnas = 7;
    // The widths of the columns, in twips.
    static constexpr std::array<int, kColumnas> kAnchos = {1500, 4400, 1000, 1150, 1150, 400, 1300};
    // A document number as shown ("00012").
    static const QString kNumero;

    // ---- The state the screen keeps between events.
    // The company code of the installation (config.ini).
    QString CodigoEmpresa;
    // The running totals of the lines.
    TotalesDocumento totales;
    // The grid row taken back into the entry row; 0: the next commit adds a row.
    int FilaEditada = 0;

    // ---- Customer tabs: the party's data controls (PartyFields) on four tabs, the search
    // lists over the NIF, code and name boxes.
    TabStrip* const SSTabclientes;
    Frame* const Frame2; // "Datos Personales", with the search lists
    Frame* const Frame3; // "Contactos"
    Frame* const Frame4; // "Datos Facturación", laid out by each screen
    Frame* const Frame5; // "Datos Comerciales"
    PartySearch search;
    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // ---- The document block.
    Frame* const Frame1;
    ComboBox* const Comboejerciciofactura;
    Label* const Label55; // the caption of the number list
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

    // The date picker floating over the customer tabs, hidden until the receipt dates show it.
    Calendar* const Calendario;

    // ---- The buttons both screens have.
    CommandButton* const Commandnuevo;
    CommandButton* const Commandborrar;
    CommandButton* const Commandconsultar;
    CommandButton* const Commandmodificar;
    CommandButton* const Commandaceptar;
    CommandButton* const Commandcancelar;

    // The payment method and the receipt dates (the due-date count the save stores).
    PanelVencimientos vencimientos;

    // ---- Procedures.
    // Empties the customer tabs.
    virtual void Borrar() = 0;
    // Switches the customer's boxes and check boxes (once, at load: the tabs only show).
    void Texto();
    // Empties the document block, the entry row, the grid and the totals; the VAT and R.E.
    // boxes take the customer's rates ("21" and "0" when it has none).
    virtual void borrarfacturas() = 0;
    // The display of the customer the party search found, which also writes the customer's
    // R.E. rate into the R.E. box.
    void muestradatos();
    // The product look-up of the entry row ("REFERENCIA"): a reference already in the grid
    // takes that row back (the row already in the entry row stays as it is there); else the
    // product of that reference or bar code gives the description and the price without VAT
    // (ProductoLeido adds the screen's own rule). False when it could not run (no VAT rate).
    bool BuscarProducto(const QString& tipo);

    // ---- Handlers.
    virtual void Commandnuevo_Click() = 0;
    virtual void Commandconsultar_Click() = 0;
    virtual void Commandmodificar_Click() = 0;
    virtual void Commandborrar_Click() = 0;
    // Carries out the mode (ModoEdicion): stores a new document ("N"), the changes ("M"),
    // deletes ("B"), or goes back to idle ("O"). Does nothing while the screen is held.
    void Commandaceptar_Click() { AceptarModo(); }
    // Back to idle, the customer chosen shown again; when idle already, closes the screen.
    // Does nothing while the screen is held.
    void Commandcancelar_Click();
    virtual void Comboejerciciofactura_Click() = 0;
    virtual void Combonumerofactura_Click() = 0;
    virtual void Label55_DblClick() = 0;
    void Textfechafactura_GotFocus();
    void Textfechafactura_LostFocus();
    void Textobservaciones_GotFocus();
    // Enter in the reference box: on to the next box when it is empty, else the look-up, then
    // the quantity (a product found) or the description.
    void Textreferencia_KeyPress(int& keyAscii);
    // Enter twice on an empty entry row leaves the lines for Aceptar.
    void Textdescripcion_LostFocus();
    // Entry row. The usual path: reference, Enter (look-up) -> quantity -> price (the price
    // step on leaving it) -> discount, Enter (the commit on leaving it).
    // The price step: the line subtotal from quantity and price, the price box formatted (in
    // the order and with the decimals of the screen's ReglasLinea).
    void Textprecio_LostFocus();
    // The line commit: the entry row into the grid (a new row, or the row taken back), the
    // totals, the entry row emptied, the focus back on the reference box. A row that names no
    // line commits nothing; a line whose amount is beyond any sale is refused there and stays
    // in the entry row.
    void Textdescuento_LostFocus();
    // The row edit: the grid's current row back into the entry row, its amounts off the totals
    // until it is committed again. A row already taken back goes back first.
    void Gridfacturas_DblClick();
    // The VAT and R.E. steps: the amount from the rate and the net, then the total.
    void Textiva_LostFocus();
    void Textrecargo_LostFocus();

    // True while a print job (or an import) of the screen runs: the screen is held (its
    // buttons do nothing, it does not close).
    bool Ocupada() const { return ocupada_ > 0; }

    // The document as the screen shows it now, made into the printed document: here the
    // customer block, the data line, the lines and the totals; each screen adds what its paper
    // shows besides (the note's kind, the invoice's long description and account line).
    virtual DocumentoImpreso DocumentoMostrado() const;

protected:
    FormDocumentoVenta(const VarianteDocumento& variante, const ReglasLinea& reglas,
                       QWidget* parent);

    // ---- Building the window (each screen calls these from its own layout).
    // The four customer tabs: the personal data with the search lists and the remarks, the
    // contacts, the billing data as the screen has laid Frame4 out, the commercial data.
    void ColocarPestanasCliente(const PestanasCliente& p);
    // The totals, each caption over its value, the last one captioned `total`.
    QGridLayout* ColocarTotales(const char* total);
    // The window: the customer tabs, the document block (its data row, the lines with the
    // entry row under them, the totals) and the button row.
    void ColocarVentana(QLayout* datos, QLayout* entrada, QLayout* botones);
    // The tab order: the search lists, the mode buttons, the document block, the entry row,
    // the screen's print controls, Aceptar, Cancelar and the grid; then the customer's
    // controls; last those of `alFinal` (which the customer's controls then leave out).
    void OrdenTabulacion(std::initializer_list<Control*> impresion,
                         std::initializer_list<Control*> alFinal);
    // The grid's headings, the same on both screens: as the reset of the whole document leaves
    // them, and once a year is chosen (a new document, a stored one shown), the quantity and
    // the discount named in full ("Unidades" and "Descuento" for "Cantidad" and "Dto").
    enum class Cabeceras { Vacio, Documento };
    // The grid emptied to its header row under those headings; no row of it is taken back any
    // more.
    void PrepararRejilla(Cabeceras cabeceras);
    // The entry row under the grid, each control as wide as its column; `descripcion` stands in
    // the description's column when the screen puts more there than the box.
    QHBoxLayout* ColocarFilaEntrada(QWidget* descripcion);

    // ---- The common course of the events.
    // Form_Load's customer part: the search lists filled and the first customer shown, the
    // pick lists hidden, the document block off, the calendar on today. With no customer:
    // "No hay datos disponibles", Cancelar (which closes the screen), and false.
    bool CargarClientes();
    // What every mode button does first: the mode, the customer tabs off, the document block
    // on, the rates usable in "N" and "M", the document emptied, the mode buttons off,
    // Aceptar on and the screen's own buttons set for the mode (BotonesModo); then the
    // customer searched again from the code list when that is the list searched.
    void EmpezarModo(Modo letra);
    virtual void BotonesModo() = 0;
    // Cancelar's buttons and frames back to idle (the screen's own).
    virtual void BotonesReposo() = 0;
    // Aceptar: nothing while the screen is held, else the calendar put away first; then the
    // step of the mode, "N" and "M" the screen's own.
    bool AcceptPrelude() override;
    void AcceptDelete() override;
    void AcceptView() override { Commandcancelar_Click(); }
    // "&Aceptar" or a mode button switched off with nothing focused after it ("&Aceptar" after
    // a delete): the year, where every mode puts the user, while it can be used; at rest the
    // screen's first stop (the customer's NIF), as when it opens, not "&Cancelar", which closes
    // the screen. Another control hands it on to the next stop.
    QWidget* FocusAfterSwitchOff(QWidget* switchedOff) override;
    // "B": the document loaded (false: nothing to delete) and its delete, one transaction.
    virtual bool HayCargado() const = 0;
    virtual void BorrarCargado() = 0;
    // The question before a change is stored.
    bool ConfirmaCambios();
    // The VAT and R.E. boxes from the customer's rates; conDefecto: "21" and "0" where the
    // customer has none.
    void TasasCliente(bool conDefecto);
    // The customer the tabs show, into a header's customer columns (all but the NIF).
    void ClienteEnCabecera(CabeceraDocumento& c) const;
    // The document data the screen shows, into a header: date, payment method and number of
    // due dates, gross, discounts, VAT and R.E. rates.
    void DatosEnCabecera(CabeceraDocumento& c) const;
    // The grid's lines for a save, in the grid's order. In Modificar each row that still names
    // its product is read over the stored line of its place (the lines MostrarLineasGuardadas
    // showed), so that the columns of the shared line the screen does not show keep their
    // stored values; a row given another reference (LineaGuardada), a row past them, and every
    // row of a new document, are new lines, read over a line as made, as a typed line is. A
    // row gives its line the reference, description, quantity, price, subtotal, discount and
    // total of its cells; a screen's own columns (the invoice's long description) are the
    // screen's to fill.
    template <class Linea> std::vector<Linea> LineasPantalla() const {
        const bool cambio = modo == Modo::Modificar;
        std::vector<Linea> lineas;
        for (int fila = 1; fila <= LineasEnRejilla(); ++fila) {
            Linea l;
            if (const LineaDocumento* guardada = cambio ? LineaGuardada(fila) : nullptr)
                static_cast<LineaDocumento&>(l) = *guardada;
            LineaDeRejilla(fila, l);
            lineas.push_back(std::move(l));
        }
        return lineas;
    }
    // What a failed save's log shows of the screen.
    RegistroErrores Registro() const;
    // Enter in a reference box that holds a reference: the look-up, then the focus on the
    // quantity (a product found) or on the description. False when the look-up could not run.
    bool EntrarReferencia();
    // Whether a line of that subtotal (quantity times price) may go in: one whose amount passes
    // kImporteLineaMaximo either way is refused with a message, and the focus goes to the
    // quantity. Both screens refuse with these words.
    bool LineaAdmitida(Money subtotal);
    // Whether anything is typed into the entry row: a line the save or the print must not drop.
    bool FilaEntradaTecleada() const;
    // Whether the entry row names a line: a reference or a description (blanks alone name
    // nothing). A row that names none is never committed: leaving its discount box (Shift+Tab
    // back through it, a change of window) commits nothing, and a save or a print drops it when
    // it holds no amount (FilaEntradaConImportes) and is refused otherwise
    // (RechazarFilaSinNombre).
    bool FilaEntradaNombrada() const;
    // Whether the entry row's quantity, price or discount is other than 0: what a user typed
    // for a line, not the "0.00" the price step writes into a price box passed through.
    bool FilaEntradaConImportes() const;
    // The refusal of a save or a print whose entry row holds amounts but names no line: the
    // message, and the focus on the reference box. Returns false, the save's or the print's
    // answer.
    bool RechazarFilaSinNombre();
    // What a screen adds to the look-up of a product found, once the description and the price
    // are in the entry row (the invoice's "MS" references).
    virtual void ProductoLeido(const ProductoEncontrado& producto) { (void)producto; }

    // ---- The line entry.
    // The commit of the entry row (Textdescuento_LostFocus past its checks; the replay of a
    // stored line). `foco`: the grid scrolled to its end and the focus on the reference box.
    void ConfirmarLinea(bool foco);
    // Whether the entry row's line, priced as its commit would price it, may go in; otherwise
    // says so.
    bool EntradaAdmitida();
    // A row taken back, and (conTecleada) a line typed into the entry row and never left at
    // its discount box, is committed before the document is saved or printed: without it, the
    // lines and totals would lack it. False when its amount is refused (the save or the print
    // then stops).
    bool ConfirmarEntrada(bool conTecleada);
    // The entry row emptied, its line labels at zero.
    void VaciarFilaEntrada();
    // A stored document's lines shown again, in their order, each typed into the entry row,
    // priced and committed (ConfirmarLinea), so that the grid and every total are those the
    // line entry gives. A line stored without a price shows the price 0; where the screen's
    // ReglasLinea take the subtotal from the price as typed, a line keeps the subtotal it was
    // stored with (SubtotalGuardado). The grid is painted once, when they are all in. The lines
    // are kept, row by row, for LineasPantalla.
    template <class Linea> void MostrarLineasGuardadas(const std::vector<Linea>& lineas) {
        lineasCargadas_.clear();
        PintarRejilla(false);
        for (const LineaDocumento& l : lineas)
            MostrarLineaGuardada(l);
        PintarRejilla(true);
    }
    // The totals labels from the running totals.
    void MostrarTotales();
    // A line amount as the line labels and cells show it.
    QString FormatoLinea(Money importe) const;
    // The number the counter proposes for a new document (::ProponerNumero), added last to the
    // number list and chosen. The delivery note's list keeps each note's shop as item data, and
    // the number proposed gets the counter's shop there; the invoice's list, filled with
    // SetItems, holds texts only, so the shop is not kept (nor read) there.
    void MostrarNumeroPropuesto(const Contador& contador);

    // ---- Printing.
    // The grid's lines, seven cells each, as shown.
    std::vector<std::array<QString, kColumnas>> LineasRejilla() const;
    // Runs the print job with the screen held; the dialog's parent and the calendar hidden are
    // the screen's.
    void Imprimir(TrabajoImpresionDatos datos);

    // While alive the screen is held (Ocupada): its input swallowed, its buttons idle, its
    // close refused.
    class Retencion;

    void Form_QueryUnload(int& cancel, int unloadMode) override;

    const VarianteDocumento variante_;

private:
    // A row taken back and not committed goes back into the totals as it stands in the grid.
    void DevolverFila();
    // One stored line through the entry row into the grid, and kept for its row
    // (MostrarLineasGuardadas).
    void MostrarLineaGuardada(const LineaDocumento& l);
    // The grid's rows but its header, and one row's cells into a line (LineasPantalla).
    int LineasEnRejilla() const;
    void LineaDeRejilla(int fila, LineaDocumento& l) const;
    // The stored line a grid row is read over in Modificar: the one the replay put in its
    // place, while the row's reference is still the one the replay showed (compared as the
    // database compares references: letter case and trailing blanks aside). None for a row
    // past them, or one given another reference: its product's columns the screen does not
    // show (offer, kit, weight, guarantee, structure codes, warehouse...) were the old
    // product's, so it is a new line.
    const LineaDocumento* LineaGuardada(int fila) const;
    // Whether the lines grid is repainted as it changes.
    void PintarRejilla(bool pinta);
    // The deduction is the line total of the last "DSC" row of the grid.
    void FijarDeduccion();
    // The price step again when the quantity or the price changed since the last one.
    void PasoPrecioAlDia();

    // The grid row taken back: what was taken off the totals.
    struct Retirada {
        QString referencia;
        Money subtotal;
        QString descuento;
    };
    std::optional<Retirada> retirada_;
    // A stored line of the document shown and the reference its row showed when it was
    // replayed (the delivery note's reference box cuts a longer one to its 13 characters).
    struct LineaCargada {
        LineaDocumento linea;
        QString referencia;
    };
    // The stored lines of the document shown, one for each row the replay put in the grid
    // (MostrarLineasGuardadas), forgotten with those rows (PrepararRejilla).
    std::vector<LineaCargada> lineasCargadas_;
    // The quantity and price the last price step computed the subtotal from.
    QString pasoCantidad_, pasoPrecio_;
    int ocupada_ = 0;
};

class FormDocumentoVenta::Retencion {
public:
    explicit Retencion(FormDocumentoVenta* f);
    ~Retencion();
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

private:
    QPointer<FormDocumentoVenta> f_;
    ScreenHold hold_;
};
