/*
 * Runs the sales delivery-note screen on top of FormDocumentoVenta: it lays out the customer
 * panel, document row, lines grid and buttons, lists a customer's notes by year and number, loads
 * one note, and saves, deletes or prints it through the albaranes table functions. Control runs
 * down a chain of list clicks: choosing a year fills the number list, each entry carrying its shop
 * as item data, and choosing a number reads that note and keeps its key in cargada_. A change or
 * delete works only on that kept key, and borrarfacturas and every new list reset it. A new note
 * takes its number from the shop's counter inside the save, so the number shown may not be the one
 * stored.
 */
#include "delivery_notes/ui/formalbaranventa.h"

#include "common/clock.h"
#include "common/configuracion.h"
#include "common/database.h"
#include "common/error_numbers.h"
#include "common/errors.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/calendar.h"
#include "common/ui/grid.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "delivery_notes/albaran_print.h"
#include "documents/series_table.h"
#include "documents/ui/trabajo_impresion.h"
#include "parties/ui/party_layout.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace {

// Handed to the base screen's constructor; the error file named here is the one a failed save
// writes to.
const VarianteDocumento kAlbaran = {.titulo = "Albarán",
                                    .nombre = "el albarán",
                                    .deNombre = "del albarán",
                                    .archivoErrores = "erralbar.txt",
                                    .etiquetaNumero = "Número albaran",
                                    .largosMaximos = true};

// Copies the widget's palette, recolours one role and sets it back. The default role colours a
// label's text; Text colours what an edit box shows.
void Rojo(QWidget* w, QPalette::ColorRole role = QPalette::WindowText) {
    QPalette red = w->palette();
    red.setColor(role, Qt::red);
    w->setPalette(red);
}

// Enter on the tab strip of the customer panel moves on as Tab does.
class FiltroIntro : public QObject {
public:
    // The form is the filter's parent, so the filter is deleted with it.
    FiltroIntro(QObject* parent, std::function<void(int&)> keyPress)
        : QObject(parent), keyPress_(std::move(keyPress)) {}

protected:
    // Return and Enter both reach the handler as vbKeyReturn. If the handler sets the code to 0
    // the key is swallowed; otherwise the tab bar still gets it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int ascii = vbKeyReturn;
                RunHandler([&] { keyPress_(ascii); });
                return ascii == 0;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int&)> keyPress_;
};

} // namespace

// Every widget is created before WireEvents and BuildLayout run, since both use them. The tab
// order is set only after the layout has placed its widgets.
FormAlbaranVenta::FormAlbaranVenta(QWidget* parent)
    : FormDocumentoVenta(kAlbaran, ReglasAlbaran(), parent),
      Label54(Nombrado(new Label(QStringLiteral("Ejercicio")), "Label54")),
      LabelEstado(Nombrado(new Label, "LabelEstado")),
      ComboProforma(Nombrado(new ComboBox(ComboBox::DropdownList), "ComboProforma")),
      CommandImprimir(
          Nombrado(new CommandButton(QStringLiteral("Imprimir A&lbarán")), "CommandImprimir")),
      CommandEnviar(
          Nombrado(new CommandButton(QStringLiteral("&Enviar Albarán")), "CommandEnviar")) {
    SetCaption(QStringLiteral("Albarán de Venta Directa"));
    for (Label* l :
         {LabelEstado, Labelformapagofacturadescripcion, Labelformapagofacturavencimientos})
        Rojo(l);
    Labelformapagofacturadescripcion->SetCaption(QStringLiteral("Descripción"));
    Labelformapagofacturavencimientos->SetCaption(QStringLiteral("Días vencimientos"));
    // Printing and sending stay off until a mode is chosen. BotonesModo enables printing in every
    // mode but Borrar, and nothing here ever enables sending.
    for (CommandButton* b : {CommandImprimir, CommandEnviar})
        b->SetEnabled(false);

    WireEvents();
    BuildLayout();
    OrdenTabulacion({CommandImprimir, CommandEnviar},
                    {Textobservaciones, Textiva, Textrecargo, ComboProforma});
}

// ---- Layout

void FormAlbaranVenta::BuildLayout() {
    // The customer panel: four tabs, the search lists over their boxes. Its fields only show
    // the customer; the pick lists of the party screens are never shown here.
    Rojo(Textobservaciones, QPalette::Text);
    // Each of these labels shares a cell with a combo through an Overlay. The minimum width keeps
    // that cell at least 160 pixels wide even when the label is empty.
    for (Label* label : {Labelbanco, Labelsucursal, Labelformapago, Labeltienda, Labelcomercial}) {
        Rojo(label);
        label->setMinimumWidth(160);
    }
    for (Label* rate : {Labelivaiva, Labelivare, Labelivaret}) {
        Rojo(rate);
        // Wide enough for a rate written with two digits on each side of the point, plus 12 pixels
        // of margin.
        rate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
    }
    {
        // Three rows, each group a caption, a code box and a label or combo column. Only the label
        // and combo columns (2, 5, 8) stretch, so the code boxes keep their width.
        auto* g = new QGridLayout(Frame4);
        g->addWidget(CaptionOf("Banco", Textbanco), 0, 0);
        g->addWidget(Textbanco, 0, 1);
        g->addWidget(new Overlay({Labelbanco, Combobanco}), 0, 2);
        g->addWidget(CaptionOf("Sucursal", Textsucursal), 1, 0);
        g->addWidget(Textsucursal, 1, 1);
        g->addWidget(new Overlay({Labelsucursal, Combosucursal}), 1, 2);
        auto* cuenta = new QHBoxLayout;
        cuenta->addWidget(Textdigitocontrol);
        cuenta->addWidget(CaptionOf("Nº Cuenta", Textnumerocuenta));
        cuenta->addWidget(Textnumerocuenta);
        cuenta->addWidget(CaptionOf("IBAN", TextIban));
        cuenta->addWidget(TextIban);
        cuenta->addStretch();
        // The DC caption sits in column 0, but its box opens the row layout that spans columns 1
        // and 2, ahead of the account and IBAN boxes.
        g->addWidget(CaptionOf("DC", Textdigitocontrol), 2, 0);
        g->addLayout(cuenta, 2, 1, 1, 2);
        auto* dias = new QHBoxLayout;
        dias->addWidget(Textdiacobro1);
        dias->addWidget(new Label(QStringLiteral("/")));
        dias->addWidget(Textdiacobro2);
        dias->addStretch();
        g->addWidget(CaptionOf("Días de Cobro", Textdiacobro1), 0, 3);
        g->addLayout(dias, 0, 4);
        g->addWidget(CaptionOf("Forma de Pago", Textformapago), 1, 3);
        g->addWidget(Textformapago, 1, 4);
        g->addWidget(new Overlay({Labelformapago, Comboformapago}), 1, 5);
        auto* dto = new QHBoxLayout;
        dto->addWidget(Textdescuentoarticulo);
        dto->addWidget(new Label(QStringLiteral("%")));
        dto->addSpacing(12);
        dto->addWidget(CaptionOf("Dto. Facturas", Textdescuentofactura));
        dto->addWidget(Textdescuentofactura);
        dto->addStretch();
        g->addWidget(CaptionOf("Dto. Artículos", Textdescuentoarticulo), 2, 3);
        g->addLayout(dto, 2, 4, 1, 2);
        g->addWidget(CaptionOf("IVA", Textcodigoiva), 0, 6);
        g->addWidget(Textcodigoiva, 0, 7);
        g->addWidget(RatesOverlay(), 0, 8);
        g->addWidget(CaptionOf("Tarifa", Combotarifa), 1, 6);
        g->addWidget(Combotarifa, 1, 7);
        g->addWidget(Checkfacturable, 1, 8);
        g->addWidget(CaptionOf("Límite facturación", Textlimitefacturacion), 2, 6);
        g->addWidget(Textlimitefacturacion, 2, 7, 1, 2);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(5, 1);
        g->setColumnStretch(8, 1);
    }
    // The remarks after a narrow blank column.
    ColocarPestanasCliente({8, 12, nullptr, false});

    // The document row.
    auto* documento = new QHBoxLayout;
    documento->addWidget(Label54);
    // Making the combo the label's buddy sends a mnemonic typed on the label to the combo.
    Label54->setBuddy(Comboejerciciofactura);
    documento->addWidget(Comboejerciciofactura);
    documento->addWidget(Label55);
    Label55->setBuddy(Combonumerofactura);
    // Room for six digits plus 40 pixels.
    Combonumerofactura->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                                        40);
    documento->addWidget(Combonumerofactura);
    // Sized to the longest state text plus 8 pixels, so showing another state does not shift the
    // row.
    LabelEstado->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("FACTURADO")) + 8);
    documento->addWidget(LabelEstado);
    documento->addWidget(CaptionOf("Fecha", Textfechafactura));
    Textfechafactura->SetAlignment(Qt::AlignHCenter);
    // Fixed width: the box never grows with the row.
    Textfechafactura->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                                    12);
    documento->addWidget(Textfechafactura);
    documento->addWidget(CaptionOf("F.Pago", Comboformapagofactura));
    Comboformapagofactura->setMinimumWidth(80);
    documento->addWidget(Comboformapagofactura);
    auto* etiquetas = new QVBoxLayout;
    etiquetas->setSpacing(0);
    etiquetas->addWidget(Labelformapagofacturadescripcion);
    etiquetas->addWidget(Labelformapagofacturavencimientos);
    // Stretch 1 gives the payment-method description labels the row's spare width.
    documento->addLayout(etiquetas, 1);
    documento->addWidget(CaptionOf("Fechas Recibos", Comborecibosfactura));
    Comborecibosfactura->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    documento->addWidget(Comborecibosfactura);

    // The lines grid and, under it, the entry row in the grid's columns.
    QFont courier(PrinterFontFamily(QStringLiteral("Courier New")));
    // The grid uses the family PrinterFontFamily returns for Courier New, at 8.25 points.
    courier.setPointSizeF(8.25);
    Gridfacturas->setFont(courier);
    // The entry row's layout is added to the window only later, by ColocarVentana.
    QHBoxLayout* entrada = ColocarFilaEntrada(Textdescripcion);
    ComboProforma->setAccessibleName(QStringLiteral("Tipo de documento"));

    // The totals, each value under its heading.
    Textiva->SetAlignment(Qt::AlignHCenter);
    Textrecargo->SetAlignment(Qt::AlignHCenter);
    QGridLayout* totales = ColocarTotales("Total Albarán");
    // The rate boxes keep their width; the amounts share the rest.
    for (int col = 0; col < totales->columnCount(); ++col)
        totales->setColumnStretch(col, col == 4 || col == 6 ? 0 : 1);
    // These fixed widths are what columns 4 and 6, held at stretch 0 above, keep.
    Textiva->setFixedWidth(40);
    Textrecargo->setFixedWidth(56);

    auto* botones = new QHBoxLayout;
    // Left to right in this order. The kind-of-document combo sits among the buttons, next to the
    // print button whose job it names.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar, ComboProforma,
             CommandImprimir, CommandEnviar, Commandaceptar, Commandcancelar})
        botones->addWidget(w);

    // Stacks the document row, the entry row and the buttons with the parts the base screen
    // places.
    ColocarVentana(documento, entrada, botones);
}

void FormAlbaranVenta::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The calendar floats over the right half of the customer panel.
    const QSize size = Calendario->sizeHint();
    // The calendar keeps its size hint. It starts at half the form's width and at the top of the
    // customer tabs, so it moves with the form on every resize.
    Calendario->setGeometry(width() / 2, SSTabclientes->y(), size.width(), size.height());
}

// ---- Events

void FormAlbaranVenta::WireEvents() {
    // The tab bar's Enter goes through the filter, so setting keyAscii to 0 below swallows the
    // key.
    SSTabclientes->tabBar()->installEventFilter(
        new FiltroIntro(this, [this](int& k) { SSTabclientes_KeyPress(k); }));
    CommandImprimir->Click = [this] { CommandImprimir_Click(); };
}

void FormAlbaranVenta::SSTabclientes_KeyPress(int& keyAscii) {
    if (keyAscii == vbKeyReturn) {
        // Zeroing the code makes the filter return true, so the tab bar never sees the Enter.
        keyAscii = 0;
        FocusNext(SSTabclientes->tabBar(), true);
    }
}

// ---- Load

void FormAlbaranVenta::Form_Load() {
    // Clears the customer fields, then the note lists and lines, before the customer list loads.
    // The kind combo is refilled with Albarán first, selected, and is left disabled until a mode
    // enables it.
    Borrar();
    borrarfacturas();
    Texto();
    ComboProforma->Clear();
    ComboProforma->AddItems(
        {QStringLiteral("Albarán"), QStringLiteral("Proforma"), QStringLiteral("Presupuesto")});
    ComboProforma->SetListIndex(0);
    ComboProforma->SetEnabled(false);
    // On a failed customer load the configuration is not read, and CodigoEmpresa and TiendaActual
    // keep whatever values they held.
    if (!CargarClientes())
        return;

    const Configuracion config = LeerConfiguracion(2, ConfigFailure::Silent, true);
    CodigoEmpresa = config.CodigoEmpresa;
    TiendaActual = config.TiendaActual;
}

// ---- The customer panel

void FormAlbaranVenta::Borrar() {
    EmptyFields();
}

// ---- Lines and totals

void FormAlbaranVenta::VaciarLineas(Cabeceras cabeceras, bool conDefecto) {
    // Resets the grid to the given headings with the current cell on row 0 in the reference
    // column. It then blanks the seven total labels, resets the rates from the customer (defaults
    // only when conDefecto) and clears the totals.
    PrepararRejilla(cabeceras);
    Gridfacturas->SetRow(0);
    Gridfacturas->SetCol(cReferencia);
    for (Label* l : {Labelbruto, Labeldescuento, Labelneto, Labelbase, Labelimporteiva,
                     Labelimporterecargo, Labeltotalfactura})
        l->SetCaption(QString());
    TasasCliente(conDefecto);
    totales.Vaciar();
}

void FormAlbaranVenta::borrarfacturas() {
    Comboejerciciofactura->Clear();
    Combonumerofactura->Clear();
    LabelEstado->SetCaption(QString());
    Textfechafactura->SetText(QString());
    vencimientos.Vaciar();
    VaciarFilaEntrada();
    VaciarLineas(Cabeceras::Vacio, true);
    // With no key kept, AcceptChange returns at once until a number is chosen again.
    cargada_.reset();
}

// ---- Modes

void FormAlbaranVenta::BotonesModo() {
    CommandEnviar->SetEnabled(false);
    CommandImprimir->SetEnabled(modo != Modo::Borrar);
    ComboProforma->SetEnabled(modo != Modo::Borrar);
    // The number list is enabled in every mode. Commandnuevo_Click disables it again after calling
    // EmpezarModo.
    Combonumerofactura->SetEnabled(true);
}

// The calendar is set to today first, so the only year offered is the current one.
void FormAlbaranVenta::Commandnuevo_Click() {
    EmpezarModo(Modo::Nuevo);
    Calendario->SetValue(Clock::Today());
    Comboejerciciofactura->Clear();
    Combonumerofactura->Clear();
    // The year of the shop's counter of the calendar's year: that year.
    Comboejerciciofactura->AddItem(QString::number(Calendario->Year()));
    // Choosing the year lists the customer's notes of that year and proposes the number.
    Comboejerciciofactura->SetListIndex(0);
    Textfechafactura->SetText(FormatFecha(Clock::Today()));
    vencimientos.LlenarFormasPago();
    // The number comes from the counter, so it cannot be picked.
    Combonumerofactura->SetEnabled(false);
    Comboejerciciofactura->SetFocus();
}

void FormAlbaranVenta::CargarAlbaranes(Modo elegido) {
    EmpezarModo(elegido);
    CargarDatos();
    if (elegido == Modo::Consultar) {
        // A lookup with no notes to show falls back out of the mode.
        if (Combonumerofactura->ListCount() == 0) {
            Commandcancelar_Click();
            return;
        }
        Combonumerofactura->SetFocus();
    } else {
        Comboejerciciofactura->SetFocus();
    }
}

void FormAlbaranVenta::CargarDatos() {
    RelojArena reloj;
    Calendario->SetValue(Clock::Today());
    Comboejerciciofactura->Clear();
    int elegido = -1;
    // Picks the calendar's year when the customer has notes in it, otherwise the last year listed,
    // which is the highest since the list ascends. With years A < B and the current year absent, B
    // is chosen.
    const std::vector<int> ejercicios = EjerciciosAlbaranCliente(Combonif->Text());
    for (int e : ejercicios) {
        Comboejerciciofactura->AddItem(QString::number(e));
        if (e == Calendario->Year())
            elegido = Comboejerciciofactura->ListCount() - 1;
    }
    if (elegido < 0)
        elegido = Comboejerciciofactura->ListCount() - 1;
    Combonumerofactura->Clear();
    // With no years at all, year 0's counter is checked, and the year list stays empty with
    // nothing loaded.
    const int ejercicio = elegido < 0 ? 0 : ejercicios[static_cast<size_t>(elegido)];
    // The warning depends only on the counter of the shop in TiendaActual for the chosen year. It
    // does not depend on the customer's notes.
    if (!ExisteContador(ContadorAlbaran(ejercicio, static_cast<int>(Val(TiendaActual)))))
        MsgBox(QStringLiteral("No se encuentran albaranes disponibles"));
    Textfechafactura->SetText(FormatFecha(Clock::Today()));
    vencimientos.LlenarFormasPago();
    // Choosing the year lists its notes and loads the first one, over the date and the payment
    // method just set.
    if (elegido >= 0)
        Comboejerciciofactura->SetListIndex(elegido);
}

void FormAlbaranVenta::Comboejerciciofactura_Click() {
    Calendario->SetVisible(false);
    if (Comboejerciciofactura->Text().isEmpty())
        return;
    const int ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
    Combonumerofactura->Clear();
    // Two shops may share a number, so each entry stores its shop as item data; ClaveElegida
    // rebuilds the full key from it.
    for (const ClaveAlbaran& k : AlbaranesCliente(Combonif->Text(), ejercicio)) {
        Combonumerofactura->AddItem(Format(static_cast<double>(k.numero), kNumero));
        Combonumerofactura->SetItemData(Combonumerofactura->ListCount() - 1, k.tienda);
    }
    if (Combonumerofactura->ListCount() == 0)
        MsgBox(QStringLiteral("El cliente seleccionado no tiene ningún albarán"));
    // Clears the lines with the customer's default rates. Any earlier loaded key is dropped
    // because that note is no longer selected.
    VaciarLineas(Cabeceras::Documento, true);
    totales.QuitarDeduccion();
    cargada_.reset();
    if (modo == Modo::Nuevo) {
        // A new note is stored under the number the counter gives; the list shows it last.
        MostrarNumeroPropuesto(ContadorAlbaran(ejercicio, static_cast<int>(Val(TiendaActual))));
    } else if (Combonumerofactura->ListCount() > 0) {
        // The note of the year is shown with its own stored rates.
        Combonumerofactura->SetListIndex(0);
    }
}

// Builds the key from the selected entry: the shop from its item data, the number parsed back from
// the shown text, and the year from the year combo. The series stays kSerieAlbaran. Returns none
// when no entry is selected.
std::optional<ClaveAlbaran> FormAlbaranVenta::ClaveElegida() const {
    const int i = Combonumerofactura->ListIndex();
    if (i < 0)
        return std::nullopt;
    ClaveAlbaran k;
    k.tienda = static_cast<int>(Combonumerofactura->ItemData(i));
    k.ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
    k.numero = static_cast<qint64>(Val(Combonumerofactura->Text()));
    return k;
}

// In Nuevo mode the entry is the proposed number, and there is nothing stored to read.
void FormAlbaranVenta::Combonumerofactura_Click() {
    Calendario->SetVisible(false);
    if (modo == Modo::Nuevo) {
        Gridfacturas->ScrollToLastRow();
        return;
    }
    const std::optional<ClaveAlbaran> clave = ClaveElegida();
    if (!clave)
        return;
    // Everything is cleared, and the kept key dropped, before the read. If the note is gone, the
    // screen stays empty and a change has no key to save under.
    Textfechafactura->SetText(QString());
    vencimientos.Vaciar();
    VaciarFilaEntrada();
    // No default rates here: the stored header's rates are filled in just below.
    VaciarLineas(Cabeceras::Documento, false);
    totales.QuitarDeduccion();
    cargada_.reset();

    const std::optional<CabeceraAlbaran> cabecera = LeerCabeceraAlbaran(*clave);
    if (!cabecera) {
        MsgBox(QStringLiteral("No se encuentra el albarán %1/%2: puede que se haya borrado "
                              "desde otro puesto.")
                   .arg(Combonumerofactura->Text(), Comboejerciciofactura->Text()));
        return;
    }
    // A state this program does not write (Null, from another tool) shows empty, never the
    // state of the note shown before.
    LabelEstado->SetCaption(TextoEstadoAlbaran(cabecera->estado));
    // Only a warning: the delete or change can still go ahead.
    if (modo == Modo::Borrar || modo == Modo::Modificar) {
        if (cabecera->estado == kEstadoEnviado)
            MsgBox(QStringLiteral(
                "El pedido está preparándose en el almacén. No debería modificarlo."));
        else if (cabecera->estado == kEstadoFacturado)
            MsgBox(QStringLiteral("El pedido ya está facturado. No debería modificarlo."));
    }
    Textfechafactura->SetText(cabecera->fecha);
    vencimientos.MostrarFormaPago(cabecera->formaPago);
    Textiva->SetText(NumStr(cabecera->iva));
    Textrecargo->SetText(NumStr(cabecera->recargo));

    MostrarLineasGuardadas(LeerLineasAlbaran(*clave));
    // The key is kept only after the header and lines are on screen.
    cargada_ = clave;
    Gridfacturas->ScrollToLastRow();
}

void FormAlbaranVenta::Label55_DblClick() {
    const std::optional<ClaveAlbaran> clave = ClaveElegida();
    const std::optional<CabeceraAlbaran> cabecera =
        clave ? LeerCabeceraAlbaran(*clave) : std::nullopt;
    if (!cabecera) {
        MsgBox(QStringLiteral("No se encuentra el cliente del albarán"));
        return;
    }
    // The last entry with the note's NIF, or the first entry when none has it; chosen in the
    // NIF list, which shows that customer.
    const int elegida = search.LastIndexOf(PartySearch::Nif, cabecera->nif);
    search.tipobusqueda = QStringLiteral("NIF");
    // A NIF not found (negative index) falls back to the first entry.
    Combonif->SetListIndex(std::max(elegida, 0));
}

void FormAlbaranVenta::BotonesReposo() {
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(true);
    for (CommandButton* b : {CommandImprimir, CommandEnviar, Commandaceptar})
        b->SetEnabled(false);
    ComboProforma->SetEnabled(false);
    Frame8->setEnabled(true);
    Combonumerofactura->SetEnabled(true);
}

// ---- Saving

bool FormAlbaranVenta::FechaValida() {
    // Rewrites the accepted date in FormatFecha's form, so the header stores that text and not the
    // user's spelling.
    const std::optional<QDate> fecha = ParseFecha(Textfechafactura->Text());
    if (!fecha) {
        MsgBox(QStringLiteral("La fecha del albarán («%1») no es una fecha válida. Escríbala "
                              "como dd/mm/aaaa.")
                   .arg(Textfechafactura->Text()),
               vbExclamation, QStringLiteral("Aviso"));
        Textfechafactura->SetFocus();
        return false;
    }
    Textfechafactura->SetText(FormatFecha(*fecha));
    return true;
}

// The order number (pedido) is the note's own number. The customer columns come from the screen,
// then the rest of the shown data.
CabeceraAlbaran FormAlbaranVenta::CabeceraPantalla(const ClaveAlbaran& clave,
                                                   const QString& estado) const {
    CabeceraAlbaran c;
    c.tienda = clave.tienda;
    c.serie = clave.serie;
    c.ejercicio = clave.ejercicio;
    c.numero = clave.numero;
    c.pedido = clave.numero;
    c.estado = estado;
    c.nif = Combonif->Text();
    ClienteEnCabecera(c);
    DatosEnCabecera(c);
    return c;
}

// Checks the date and the entry before anything is written. It then takes the selected key but
// puts the configured shop in it.
void FormAlbaranVenta::AcceptNew() {
    if (!FechaValida())
        return;
    if (!ConfirmarEntrada(true))
        return;
    const std::optional<ClaveAlbaran> propuesta = ClaveElegida();
    if (!propuesta)
        return;
    // A new note is always the configured shop's.
    ClaveAlbaran clave = *propuesta;
    clave.tienda = static_cast<int>(Val(TiendaActual));
    const qint64 mostrado = clave.numero;
    CabeceraAlbaran cabecera = CabeceraPantalla(clave, kEstadoPendiente);
    const std::vector<LineaAlbaran> lineas = LineasPantalla<LineaAlbaran>();
    GuardarDocumento guardado(Registro());
    qint64 numero = mostrado;
    if (!guardado.Ejecutar([&] {
            // Runs inside the save. RegistrarNumero is given the shown number and returns the one
            // actually taken, and the header is updated to match. EscribirAlbaran then keys every
            // line from that header.
            numero = RegistrarNumero(ContadorAlbaran(clave.ejercicio, clave.tienda), mostrado);
            cabecera.numero = numero;
            cabecera.pedido = numero;
            EscribirAlbaran(cabecera, lineas, guardado.Fila());
        }))
        return;
    // For example, if shown 120 but taken 121, the user is told the note went in as 121.
    if (numero != mostrado)
        MsgBox(AvisoNumeroAsignado(mostrado, numero, kNumero), vbInformation,
               QStringLiteral("Información"));
    // After a save the screen starts a fresh new note with the next proposed number. A failed save
    // returns earlier and leaves the entry as typed.
    Commandnuevo_Click();
    Comboejerciciofactura->SetFocus();
}

// Works only on the note kept by the last number choice. If the user declines the confirmation
// nothing is written, but the modify command still runs again.
void FormAlbaranVenta::AcceptChange() {
    if (!cargada_)
        return;
    if (!FechaValida())
        return;
    if (!ConfirmarEntrada(true))
        return;
    if (ConfirmaCambios()) {
        const ClaveAlbaran clave = *cargada_;
        const std::vector<LineaAlbaran> lineas = LineasPantalla<LineaAlbaran>();
        GuardarDocumento guardado(Registro());
        const bool guardada = guardado.Ejecutar([&] {
            // The header is read again inside the save. It keeps the stored state and the columns
            // the screen does not show, and a note deleted meanwhile ends the save before anything
            // is removed. The shop is shown as two digits: shop 3 appears as 03.
            const std::optional<CabeceraAlbaran> guardada = LeerCabeceraAlbaran(clave);
            if (!guardada)
                throw AppError(kErrSinRegistroActual,
                               QStringLiteral("No se encuentra el albarán %1/%2 de la "
                                              "tienda %3: puede que se haya borrado desde "
                                              "otro puesto.")
                                   .arg(Format(static_cast<double>(clave.numero), kNumero))
                                   .arg(clave.ejercicio)
                                   .arg(Format(clave.tienda, QStringLiteral("00"))));
            // The state stays, and so does what the screen does not show. Another customer on
            // screen (the "*" entry stands for them all) does not take over the note: its own
            // customer's columns stay.
            CabeceraAlbaran cabecera = *guardada;
            cabecera.pedido = clave.numero;
            // A case-only difference counts as the same customer: x1 against X1 takes the screen's
            // spelling and customer data.
            if (UCase(Combonif->Text()) == UCase(guardada->nif)) {
                cabecera.nif = Combonif->Text();
                ClienteEnCabecera(cabecera);
            }
            DatosEnCabecera(cabecera);
            // The lines carry no line number, so the whole note is removed and written again under
            // the same key, with the lines in screen order.
            BorrarAlbaran(clave);
            EscribirAlbaran(cabecera, lineas, guardado.Fila());
        });
        if (!guardada)
            return;
    }
    Commandmodificar_Click();
}

void FormAlbaranVenta::BorrarCargado() {
    // Expects a loaded note, since cargada_ is dereferenced as it stands.
    BorrarAlbaran(*cargada_);
}

// ---- Printing

DocumentoImpreso FormAlbaranVenta::DocumentoMostrado() const {
    // The kind chosen in the combo (Albarán, Proforma or Presupuesto) becomes the printed
    // document's kind.
    DocumentoImpreso a = FormDocumentoVenta::DocumentoMostrado();
    a.tipo = ComboProforma->Text();
    return a;
}

void FormAlbaranVenta::CommandImprimir_Click() {
    if (Ocupada())
        return;
    if (!ConfirmarEntrada(true))
        return;
    TrabajoImpresionDatos trabajo;
    // The name is the kind, a space, the number as shown, a slash and the year.
    trabajo.nombre = ComboProforma->Text() + u' ' + Combonumerofactura->Text() + u'/' +
                     Comboejerciciofactura->Text();
    // The job (and so its PDF) goes by the document's kind and number.
    trabajo.nombraTrabajo = true;
    trabajo.copias = 2;
    // Three parts: header, lines, footer. Each builds DocumentoMostrado when it runs, so a kind
    // changed between parts would show in the later ones.
    trabajo.partes = {[this](Printer& p) { cabeceraalbaran(p, DocumentoMostrado()); },
                      [this](Printer& p) {
                          detallealbaran(p, DocumentoMostrado());
                          // The lines were read by moving the current cell along them.
                          if (Gridfacturas->Rows() > 1) {
                              // This leaves the current cell on the last line's total column after
                              // printing the lines.
                              Gridfacturas->SetRow(Gridfacturas->Rows() - 1);
                              Gridfacturas->SetCol(cTotal);
                          }
                      },
                      [this](Printer& p) { piealbaran(p, DocumentoMostrado()); }};
    // Each part prints the screen as it is when the part runs; held, the screen stays as the
    // job found it.
    Imprimir(trabajo);
}
