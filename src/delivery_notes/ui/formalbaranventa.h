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

#include "delivery_notes/albaranes_table.h"
#include "documents/ui/documento_venta.h"

#include <optional>

class FormAlbaranVenta : public FormDocumentoVenta {
public:
    explicit FormAlbaranVenta(QWidget* parent = nullptr);

    // ---- Screen state (the mode, the company code, read at load for the letterhead and
    // footer of the print, the totals and the row taken back, FilaEditada, are the frame's).
    // The configured shop (its code as text, "1" for the central shop): new notes are numbered
    // and stored under it.
    QString TiendaActual;

    // ---- Document frame: the year's caption and the note's state.
    Label* const Label54;
    Label* const LabelEstado;

    // ---- The note's own buttons: the type printed, the print and the send.
    ComboBox* const ComboProforma;
    CommandButton* const CommandImprimir;
    CommandButton* const CommandEnviar;

    // ---- Procedures
    // Empties the customer fields and their look-up labels.
    void Borrar() override;
    // Empties the document block, the entry row, the grid and the totals; the rates from the
    // customer's VAT type ("21" and "0" without one).
    void borrarfacturas() override;
    // Fills the year list with the customer's years and loads the first note of the year
    // chosen (today's, or the latest).
    void CargarDatos();

    // ---- Handlers
    void Commandnuevo_Click() override;
    void Commandconsultar_Click() override { CargarAlbaranes(Modo::Consultar); }
    void Commandmodificar_Click() override { CargarAlbaranes(Modo::Modificar); }
    void Commandborrar_Click() override { CargarAlbaranes(Modo::Borrar); }
    // Prints the note shown as the type chosen, with the screen held while the job runs.
    void CommandImprimir_Click();
    void Comboejerciciofactura_Click() override;
    void Combonumerofactura_Click() override;
    void Label55_DblClick() override;
    void SSTabclientes_KeyPress(int& keyAscii);

    // The key of the note shown, once one is loaded.
    const std::optional<ClaveAlbaran>& Cargada() const { return cargada_; }
    // What the print shows, read from the screen now: the frame's, as the kind chosen.
    DocumentoImpreso DocumentoMostrado() const override;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

    void BotonesModo() override;
    void BotonesReposo() override;
    void AcceptNew() override;
    void AcceptChange() override;
    bool HayCargado() const override { return cargada_.has_value(); }
    void BorrarCargado() override;

private:
    void BuildLayout();
    void WireEvents();

    // Consultar, Modificar and Borrar: the mode started, the customer's notes listed and the
    // first one loaded (Consultar goes back to idle when there is none).
    void CargarAlbaranes(Modo elegido);

    // The grid back to its header row only, under those headings, the totals emptied, the
    // rates from the customer (conDefecto as in TasasCliente).
    void VaciarLineas(Cabeceras cabeceras, bool conDefecto);

    // The note's key of the number list's selection.
    std::optional<ClaveAlbaran> ClaveElegida() const;
    // The date box read as a date; told and focused when it is none.
    bool FechaValida();
    // The header of the note on screen under that key and state.
    CabeceraAlbaran CabeceraPantalla(const ClaveAlbaran& clave, const QString& estado) const;

    std::optional<ClaveAlbaran> cargada_;
};
