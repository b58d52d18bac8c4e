// The counter sale: the shop, warehouse and operator, the proposed ticket number, an entry row
// that takes one line at a time by reference, bar code or description, the ticket list, the
// amounts by VAT group, the amount tendered and the change. Charging stores the ticket under
// the next ticket number of the shop and prints it on the ticket printer.
//
// Keys: Page Down charges the ticket and F5 to F9 run their (empty) buttons, whatever control
// has the focus, on the key's release. Enter moves along the entry row and from an empty entry
// row of a ticket with lines to the amount tendered.
#pragma once

#include "catalogue/productos_table.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "documents/line_totals.h"

#include <functional>
#include <optional>

struct TicketImpreso;

class FTpv : public Form {
public:
    explicit FTpv(QWidget* parent = nullptr);

    // The company code read at load: it chooses the ticket's letterhead. Empty when config.ini
    // could not be read.
    QString CodigoEmpresa;
    // The VAT rate of the product in the entry row. None until the reference box first gets
    // the focus (21 then), so that a product at 0 % keeps its 0.
    std::optional<float> IvaActual;

    // Frame "Datos T.P.V."
    ComboBox* ComboTienda;
    ComboBox* ComboAlmacen;
    ComboBox* ComboOperador;
    ComboBox* ComboTicket;
    // Frame "Artículos": the entry row.
    TextBox* Textreferencia;
    TextBox* Textdescripcion;
    TextBox* TextUnidades;
    TextBox* TextImporte;
    CommandButton* CommandAnadir; // "&Añadir"
    CommandButton* Commandborrar;
    CommandButton* CommandAnular;
    // Frame "Ticket"
    ListBox* ListTicket;
    // Frame "Importes"
    Label* LabelImporte;
    Label* LabelIva1;
    Label* LabelIva2;
    Label* LabelIva3;
    Label* LabelIva1Total;
    Label* LabelIva2Total;
    Label* LabelIva3Total;
    // The VAT of the lines at any other rate (10, 5, 0...): the rates used, joined by "/", and
    // their VAT, so that the net and the VAT shown always make the total.
    Label* LabelIva4;
    Label* LabelIva4Total;
    TextBox* TextDescuentoPorcien;
    TextBox* TextDescuentoTotal;
    Label* Labeltotal;
    TextBox* TextEntregado;
    Label* LabelCambio;
    CommandButton* CommandCobrar;
    // The function keys and the close button.
    CommandButton* CommandCobros;
    CommandButton* CommandPagos;
    CommandButton* CommandCambio;
    CommandButton* CommandCajon;
    CommandButton* CommandConfig;
    CommandButton* CommandSuspender;
    CommandButton* CommandCerrar;
    // The screen's status text: where the last ticket's PDF went when there is no printer (a
    // notice box would take the focus and catch the next scanned code).
    Label* LabelEstado;

    // The sound of a refused tendered amount (tests count it).
    std::function<void()> Beep;

    void CargarTienda();
    void CargarAlmacen();
    void CargarOperador();
    // The next number of the selected shop's tickets this year, proposed in ComboTicket.
    void CargarNumeroTicket();
    // Clears the ticket: list, entry row, discounts, tendered amount, net and VAT groups. The
    // total and the change stay shown until the next ticket's first line.
    void Borrar();
    // A function key released in any control: Page Down charges, F5 to F9 press their buttons.
    void Pulsar(int keyCode);
    // Looks the entry row's product up: "REFERENCIA" by the reference box (reference or any bar
    // code), "DESCRIPCION" by the description box (contains).
    void BuscarProducto(const QString& modo);

    void CommandAnadir_Click();
    void Commandborrar_Click();
    void ListTicket_Click() { Commandborrar_Click(); }
    void ListTicket_DblClick();
    void CommandAnular_Click();
    void CommandCobrar_Click();
    void CommandCobros_Click() {}
    void CommandPagos_Click() {}
    void CommandCambio_Click() {}
    void CommandCajon_Click() {}
    void CommandConfig_Click() {}
    void CommandSuspender_Click() {}
    void CommandCerrar_Click() { Unload(); }

    void Textreferencia_KeyPress(int& keyAscii);
    void Textdescripcion_KeyPress(int& keyAscii);
    void TextUnidades_KeyPress(int& keyAscii);
    void TextEntregado_KeyPress(int& keyAscii);
    void Textreferencia_GotFocus();
    void TextUnidades_GotFocus();

    // The running amounts as the labels show them.
    const TotalesTicket& Totales() const { return totales_; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Construir();
    void Conectar();
    // Writes the amounts into their labels.
    void MostrarImportes();
    // The group's rate label gets its rate when it is blank.
    void MarcarGrupo(double tipo);
    // Fills the entry row from a product found.
    void Rellenar(const ProductoEncontrado& producto);
    // Prints a stored ticket; after a failure the user may try once more.
    void Imprimir(const TicketImpreso& ticket);
    // Whether the key event comes from this screen while it is the one in use.
    bool EsTeclaDeLaPantalla(QObject* watched) const;
    // The ticket list's font, as large as its width allows for the 80 columns of an item.
    void AjustarLetra();

    Label* encabezados_ = nullptr; // the column headings over the ticket list

    TotalesTicket totales_;
};
