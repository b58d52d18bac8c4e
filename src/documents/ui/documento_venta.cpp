/*
 * Builds and runs the sales document window that its variants share, laid out by the Colocar
 * methods they call. A line typed in the entry row is committed by ConfirmarLinea, which adds its
 * amounts to totales and writes it to the grid. Double-clicking a row takes it back: its amounts
 * come off through totales.Recuperar and are kept in retirada_, with FilaEditada naming the row,
 * until it is committed again or DevolverFila restores them. Grid row 0 holds headings, so line i
 * sits in row i. A Retencion held while printing counts the screen as busy through ocupada_.
 */
#include "documents/ui/documento_venta.h"

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/collation.h"
#include "common/msgbox.h"
#include "common/ui/calendar.h"
#include "common/ui/grid.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "documents/series_table.h"
#include "documents/ui/registro_cliente.h"
#include "documents/ui/trabajo_impresion.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Small builders: each new control gets its object name through Nombrado, and its caption through
// Str where it has one.
Label* NamedLabel(const char* name, const char* caption = "") {
    return Nombrado(new Label(Str(caption)), name);
}

ComboBox* NamedList(const char* name) {
    return Nombrado(new ComboBox(ComboBox::DropdownList), name);
}

TextBox* NamedBox(const char* name) {
    return Nombrado(new TextBox, name);
}

CommandButton* NamedButton(const char* name, const char* caption) {
    return Nombrado(new CommandButton(Str(caption)), name);
}

Frame* NamedFrame(const char* name, const char* caption = "") {
    return Nombrado(new Frame(Str(caption)), name);
}

// Every total is shown with two decimals.
const QString kTotal = QStringLiteral("0.00");

using TextosCabecera = std::array<const char*, FormDocumentoVenta::kColumnas>;
// Headings of an empty grid. The document headings below differ only in columns 2 and 5 (Unidades,
// Descuento), and PrepararRejilla chooses between the two sets.
constexpr TextosCabecera kCabecerasVacio = {"Referencia", "Descripción", "Cantidad", "Precio",
                                            "Subtotal",   "Dto",         "Total"};
constexpr TextosCabecera kCabecerasDocumento = {"Referencia", "Descripción", "Unidades", "Precio",
                                                "Subtotal",   "Descuento",   "Total"};

} // namespace

// Picture of the document number, so a proposed 42 shows as 00042.
const QString FormDocumentoVenta::kNumero = QStringLiteral("00000");

// Shows the wait cursor for the object's lifetime. Qt keeps override cursors on a stack, so nested
// guards restore each other in reverse order.
RelojArena::RelojArena() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

RelojArena::~RelojArena() {
    QApplication::restoreOverrideCursor();
}

// Puts the arrow on top of whatever override cursor is active, and pops it again when destroyed.
SinReloj::SinReloj() {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

SinReloj::~SinReloj() {
    QApplication::restoreOverrideCursor();
}

// Members are built in declaration order: the four customer combo members are read from search
// after it is built, and vencimientos receives controls already created above it.
FormDocumentoVenta::FormDocumentoVenta(const VarianteDocumento& variante, const ReglasLinea& reglas,
                                       QWidget* parent)
    : Form(parent), totales(reglas), SSTabclientes(Nombrado(new TabStrip, "SSTabclientes")),
      Frame2(NamedFrame("Frame2")), Frame3(NamedFrame("Frame3")), Frame4(NamedFrame("Frame4")),
      Frame5(NamedFrame("Frame5")),
      search(Clientes(), this, Textnif, Textcodigo, Textnombrefiscal, Textnombrecomercial, false),
      Combonif(search.Combonif), Combocodigo(search.Combocodigo),
      Combonombrefiscal(search.Combonombrefiscal),
      Combonombrecomercial(search.Combonombrecomercial),
      Frame1(NamedFrame("Frame1", variante.titulo)),
      Comboejerciciofactura(NamedList("Comboejerciciofactura")),
      Label55(NamedLabel("Label55", variante.titulo)),
      Combonumerofactura(NamedList("Combonumerofactura")),
      Textfechafactura(NamedBox("Textfechafactura")),
      Comboformapagofactura(NamedList("Comboformapagofactura")),
      Labelformapagofacturadescripcion(NamedLabel("Labelformapagofacturadescripcion")),
      Labelformapagofacturavencimientos(NamedLabel("Labelformapagofacturavencimientos")),
      Comborecibosfactura(NamedList("Comborecibosfactura")), Frame7(NamedFrame("Frame7")),
      Gridfacturas(Nombrado(new Grid, "Gridfacturas")), Textreferencia(NamedBox("Textreferencia")),
      Textdescripcion(NamedBox("Textdescripcion")), Textcantidad(NamedBox("Textcantidad")),
      Textprecio(NamedBox("Textprecio")), Textdescuento(NamedBox("Textdescuento")),
      Labelsubtotal(NamedLabel("Labelsubtotal")), Labeltotal(NamedLabel("Labeltotal")),
      Frame8(NamedFrame("Frame8")), Labelbruto(NamedLabel("Labelbruto")),
      Labeldescuento(NamedLabel("Labeldescuento")), Labelneto(NamedLabel("Labelneto")),
      Labelbase(NamedLabel("Labelbase")), Textiva(NamedBox("Textiva")),
      Labelimporteiva(NamedLabel("Labelimporteiva")), Textrecargo(NamedBox("Textrecargo")),
      Labelimporterecargo(NamedLabel("Labelimporterecargo")),
      Labeltotalfactura(NamedLabel("Labeltotalfactura")),
      Calendario(Nombrado(new Calendar(this), "Calendario")),
      Commandnuevo(NamedButton("Commandnuevo", "&Nuevo")),
      Commandborrar(NamedButton("Commandborrar", "&Borrar")),
      Commandconsultar(NamedButton("Commandconsultar", "C&onsultar")),
      Commandmodificar(NamedButton("Commandmodificar", "&Modificar")),
      Commandaceptar(NamedButton("Commandaceptar", "&Aceptar")),
      Commandcancelar(NamedButton("Commandcancelar", "&Cancelar")),
      vencimientos({Comboformapagofactura, Labelformapagofacturadescripcion,
                    Labelformapagofacturavencimientos, Comborecibosfactura, Calendario,
                    Textfechafactura, Textdiacobro1},
                   Str(variante.nombre)),
      variante_(variante) {
    SetDesignSize(15000, 10500);
    // The search helper calls back here each time it has a customer to show.
    search.muestradatos = [this] { muestradatos(); };
    WireBoxes(15);

    Textobservaciones->GotFocus = [this] { Textobservaciones_GotFocus(); };
    Textobservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Comboejerciciofactura->Click = [this] { Comboejerciciofactura_Click(); };
    // The year combo lets only digits through, and Enter moves on.
    Comboejerciciofactura->KeyPress = [](int& k) {
        AvanzaConIntro(k);
        FiltraDigitos(k);
    };
    Combonumerofactura->Click = [this] { Combonumerofactura_Click(); };
    Combonumerofactura->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Label55->DblClick = [this] { Label55_DblClick(); };
    Textfechafactura->SetMaxLength(10);
    Textfechafactura->SetAlignment(Qt::AlignHCenter);
    Textfechafactura->GotFocus = [this] { Textfechafactura_GotFocus(); };
    Textfechafactura->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Textfechafactura->LostFocus = [this] { Textfechafactura_LostFocus(); };

    // The entry row and the rate boxes: the whole text selected on entry (the calendar put
    // away, but from the price and the discount), Enter moving on, the filters and the typing
    // limits.
    const struct {
        TextBox* caja;
        int largo;
        void (*filtro)(int&);
        bool ocultaCalendario;
        const char* nombre; // for screen readers: the grid's heading above the box
    } entrada[] = {{Textreferencia, 13, nullptr, true, "Referencia"},
                   {Textdescripcion, 26, nullptr, true, "Descripción"},
                   {Textcantidad, 6, FiltraDigitos, true, "Cantidad"},
                   {Textprecio, 10, FiltraImporte, false, "Precio"},
                   {Textdescuento, 2, FiltraDigitos, false, "Descuento"},
                   {Textiva, 2, FiltraDigitos, true, nullptr},
                   {Textrecargo, 4, FiltraImporte, true, nullptr}};
    // largosMaximos decides only whether the limit also becomes the box's MaxLength. LimitaTecleo
    // in the KeyPress handler applies the same length either way.
    for (const auto& e : entrada) {
        TextBox* box = e.caja;
        if (variante.largosMaximos)
            box->SetMaxLength(e.largo);
        // The flag and the box are captured by value because the array is local to the constructor
        // and gone once it returns.
        box->GotFocus = [this, box, oculta = e.ocultaCalendario] {
            if (oculta)
                Calendario->SetVisible(false);
            SeleccionaTodo(box);
        };
        box->KeyPress = [box, largo = e.largo, filtro = e.filtro](int& k) {
            AvanzaConIntro(k);
            if (filtro)
                filtro(k);
            LimitaTecleo(box, largo, k);
        };
        if (e.nombre)
            box->setAccessibleName(Str(e.nombre));
    }
    // Replaces the KeyPress handler the loop gave the reference box. Textreferencia_KeyPress
    // applies the 13-character limit itself, and Enter does the product lookup.
    Textreferencia->KeyPress = [this](int& k) { Textreferencia_KeyPress(k); };
    Textdescripcion->LostFocus = [this] { Textdescripcion_LostFocus(); };
    Textprecio->LostFocus = [this] { Textprecio_LostFocus(); };
    Textdescuento->LostFocus = [this] { Textdescuento_LostFocus(); };
    Textiva->LostFocus = [this] { Textiva_LostFocus(); };
    Textrecargo->LostFocus = [this] { Textrecargo_LostFocus(); };
    Gridfacturas->DblClick = [this] { Gridfacturas_DblClick(); };
    // An amount label writes its caption back in its own format whenever it changes: a running
    // amount is rounded to the decimals it shows, and clearing one that had a value leaves its
    // zero in it.
    for (Label* linea : {Labelsubtotal, Labeltotal})
        linea->Change = [this, linea] {
            linea->SetCaption(FormatoLinea(Money::FromText(linea->Caption())));
        };
    for (Label* total :
         {Labelbruto, Labeldescuento, Labelimporteiva, Labelimporterecargo, Labeltotalfactura})
        total->Change = [total] {
            total->SetCaption(Money::FromText(total->Caption()).Format(kTotal));
        };

    Commandnuevo->Click = [this] { Commandnuevo_Click(); };
    Commandborrar->Click = [this] { Commandborrar_Click(); };
    Commandconsultar->Click = [this] { Commandconsultar_Click(); };
    Commandmodificar->Click = [this] { Commandmodificar_Click(); };
    Commandaceptar->Click = [this] { Commandaceptar_Click(); };
    Commandcancelar->Click = [this] { Commandcancelar_Click(); };

    // Design-time state.
    Commandaceptar->SetEnabled(false);
    Calendario->SetVisible(false);
}

// ---- Building the window

void FormDocumentoVenta::ColocarPestanasCliente(const PestanasCliente& p) {
    {
        auto* g = new QGridLayout(Frame2);
        LayPersonalFields(g, Combonif, Combocodigo, Combonombrefiscal, Combonombrecomercial);
        // columnaObservaciones is the column of the Observaciones caption. The box sits one column
        // to its right, spanning five rows, and the image two to its right. A positive separacion
        // gives the column before the caption that minimum width.
        const int c = p.columnaObservaciones;
        if (p.separacion > 0)
            g->setColumnMinimumWidth(c - 1, p.separacion);
        g->addWidget(CaptionOf("Observaciones", Textobservaciones), 0, c, Qt::AlignTop);
        g->addWidget(Textobservaciones, 0, c + 1, 5, 1);
        if (p.imagen)
            g->addWidget(p.imagen, 0, c + 2, 5, 1, Qt::AlignCenter);
        g->setColumnStretch(c + 1, 1);
    }
    LayContactFields(new QGridLayout(Frame3), "Contacto 3");
    {
        auto* g = new QGridLayout(Frame5);
        const std::pair<const char*, QWidget*> filas[] = {{"Tienda", Textcodigotienda},
                                                          {"Comercial", Textcodigocomercial},
                                                          {"Fecha Alta", Textalta}};
        // Tienda and Comercial each get a name overlay in column 2. Fecha Alta has none, hence the
        // nullptr that the loop skips.
        QWidget* const nombres[] = {new Overlay({Labeltienda, ComboTienda}),
                                    new Overlay({Labelcomercial, Combocomercial}), nullptr};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(CaptionOf(filas[r].first, filas[r].second), r, 0);
            g->addWidget(filas[r].second, r, 1);
            if (nombres[r])
                g->addWidget(nombres[r], r, 2);
        }
        // Column 3 and row 3 are empty stretch that keeps the three rows packed at the top left.
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }
    const std::pair<const char*, Frame*> pages[] = {{"Datos Personales", Frame2},
                                                    {"Contactos", Frame3},
                                                    {"Datos Facturación", Frame4},
                                                    {"Datos Comerciales", Frame5}};
    // Each frame becomes the only child of its tab page, in the order of the pages array. p.planas
    // flattens all four.
    for (const auto& [caption, frame] : pages) {
        auto* page = SSTabclientes->AddTab(Str(caption));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(2, 2, 2, 2);
        if (p.planas)
            frame->setFlat(true);
        v->addWidget(frame);
    }
    search.SetVisible(true);
}

// Builds a two-row grid in Frame8, captions on row 0 and fields on row 1, one column per entry.
// The last caption is the caller's total text. The grid is returned to the caller.
QGridLayout* FormDocumentoVenta::ColocarTotales(const char* total) {
    auto* t = new QGridLayout(Frame8);
    const std::pair<const char*, QWidget*> columnas[] = {{"Importe Bruto", Labelbruto},
                                                         {"Descuentos", Labeldescuento},
                                                         {"Importe Neto", Labelneto},
                                                         {"Base Imponible", Labelbase},
                                                         {"IVA", Textiva},
                                                         {"Importe IVA", Labelimporteiva},
                                                         {"Recargo", Textrecargo},
                                                         {"Importe Recargo", Labelimporterecargo},
                                                         {total, Labeltotalfactura}};
    int col = 0;
    for (const auto& [caption, field] : columnas) {
        auto* label = CaptionOf(caption, field);
        label->setAlignment(Qt::AlignCenter);
        t->addWidget(label, 0, col);
        t->addWidget(field, 1, col);
        // Only the QLabel amounts get the sunken panel and right alignment, so the IVA and Recargo
        // text boxes keep their own look.
        if (auto* importe = qobject_cast<QLabel*>(field)) {
            importe->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            importe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        ++col;
    }
    return t;
}

// Lines grid and entry row go into Frame7. That frame, the data block and the totals go into
// Frame1, and then the window stacks the tabs, Frame1 and the buttons. A stretch of 1 gives the
// grid and Frame1 the spare height.
void FormDocumentoVenta::ColocarVentana(QLayout* datos, QLayout* entrada, QLayout* botones) {
    auto* lineas = new QVBoxLayout(Frame7);
    lineas->addWidget(Gridfacturas, 1);
    lineas->addLayout(entrada);

    auto* documento = new QVBoxLayout(Frame1);
    documento->addLayout(datos);
    documento->addWidget(Frame7, 1);
    documento->addWidget(Frame8);

    auto* main = new QVBoxLayout(this);
    main->addWidget(SSTabclientes);
    main->addWidget(Frame1, 1);
    main->addLayout(botones);
}

// The tab order is built as one list and numbered 0 to n-1. It runs: customer lists, mode buttons,
// document fields, entry row, the caller's print controls, Aceptar, Cancelar, the grid, the other
// data controls, and alFinal last.
void FormDocumentoVenta::OrdenTabulacion(std::initializer_list<Control*> impresion,
                                         std::initializer_list<Control*> alFinal) {
    std::vector<Control*> orden = {Combonif,
                                   Combocodigo,
                                   Combonombrefiscal,
                                   Combonombrecomercial,
                                   Commandnuevo,
                                   Commandborrar,
                                   Commandconsultar,
                                   Commandmodificar,
                                   Comboejerciciofactura,
                                   Combonumerofactura,
                                   Textfechafactura,
                                   Comboformapagofactura,
                                   Comborecibosfactura,
                                   Textreferencia,
                                   Textdescripcion,
                                   Textcantidad,
                                   Textprecio,
                                   Textdescuento};
    orden.insert(orden.end(), impresion);
    orden.insert(orden.end(), {Commandaceptar, Commandcancelar, Gridfacturas});
    // The customer's controls of the four tabs (switched off), but those placed last.
    for (const DataControl& d : DataControls())
        if (std::find(alFinal.begin(), alFinal.end(), d.control) == alFinal.end())
            orden.push_back(d.control);
    orden.insert(orden.end(), alFinal);
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i]->TabIndex = static_cast<int>(i);
}

void FormDocumentoVenta::PrepararRejilla(Cabeceras cabeceras) {
    const TextosCabecera& textos =
        cabeceras == Cabeceras::Documento ? kCabecerasDocumento : kCabecerasVacio;
    // The grid is rebuilt to the heading row alone, so every line is dropped and line numbering
    // restarts at row 1.
    Gridfacturas->Clear();
    Gridfacturas->SetCols(kColumnas);
    Gridfacturas->SetRows(1);
    for (int c = 0; c < kColumnas; ++c) {
        Gridfacturas->SetColWidth(c, kAnchos[static_cast<size_t>(c)]);
        Gridfacturas->SetTextMatrix(0, c, Str(textos[static_cast<size_t>(c)]));
    }
    // A row taken back belongs to the lines just emptied: the next commit adds a row. So do
    // the stored lines of the rows.
    FilaEditada = 0;
    retirada_.reset();
    lineasCargadas_.clear();
}

// Each entry cell takes the width of its grid column (kAnchos, converted from twips), so the row
// lines up under the grid. Column 1 is the widget the caller passes in.
QHBoxLayout* FormDocumentoVenta::ColocarFilaEntrada(QWidget* descripcion) {
    auto* entrada = new QHBoxLayout;
    entrada->setSpacing(0);
    QWidget* const celdas[kColumnas] = {Textreferencia, descripcion,   Textcantidad, Textprecio,
                                        Labelsubtotal,  Textdescuento, Labeltotal};
    for (int c = 0; c < kColumnas; ++c) {
        celdas[c]->setFixedWidth(TwipsToPx(kAnchos[static_cast<size_t>(c)]));
        entrada->addWidget(celdas[c]);
    }
    for (Label* l : {Labelsubtotal, Labeltotal}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Trailing stretch keeps the cells at their fixed widths instead of spreading them.
    entrada->addStretch();
    return entrada;
}

// ---- Loading and the customer

bool FormDocumentoVenta::CargarClientes() {
    // Puts the window in its idle state before loading: lists empty, calendar hidden, unused
    // customer controls hidden, tariff and document block off, calendar set to today.
    for (ComboBox* list : {Combonif, Combocodigo, Combonombrefiscal, Combonombrecomercial})
        list->Clear();
    Calendario->SetVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Combobanco, Combosucursal, Comboformapago, Comboiva,
                                         Labeliva, ComboTienda, Combocomercial})
        w->setVisible(false);
    Combotarifa->SetEnabled(false);
    Frame1->setEnabled(false);
    Calendario->SetValue(Clock::Today());

    search.cargalistas();
    // With no customer to show the screen cannot run. It says so, runs Cancelar, and returns false
    // so the caller stops.
    if (!search.MostrarPrimero(false)) {
        MsgBox(QStringLiteral("No hay datos disponibles"));
        Commandcancelar_Click();
        return false;
    }
    return true;
}

void FormDocumentoVenta::Texto() {
    // Only text boxes and check boxes among the data controls are passed to InvertEnabled. Other
    // data controls keep their state.
    for (const DataControl& d : DataControls())
        if (dynamic_cast<TextBox*>(d.control) || dynamic_cast<CheckBox*>(d.control))
            InvertEnabled(d.control->Widget());
}

void FormDocumentoVenta::muestradatos() {
    const std::optional<Party> row = search.ReadFound();
    if (!row) // deleted meanwhile through the customer screen
        return;
    ShowParty(*row, Clientes());
    // The customer's surcharge goes straight into the document's R.E. box.
    if (IvaFound())
        Textrecargo->SetText(Labelivare->Caption());
}

void FormDocumentoVenta::Textobservaciones_GotFocus() {
    // Shown only: the focus passes on, so nothing can be typed into it.
    SaltaCampo(Textobservaciones);
}

// ---- The document block and the entry row

void FormDocumentoVenta::Textfechafactura_GotFocus() {
    Calendario->SetVisible(false);
    SeleccionaTodo(Textfechafactura);
}

void FormDocumentoVenta::Textfechafactura_LostFocus() {
    FormateaFecha(Textfechafactura);
}

// Enter is swallowed by setting keyAscii to 0. An empty reference just moves on, and a typed one
// is looked up.
void FormDocumentoVenta::Textreferencia_KeyPress(int& keyAscii) {
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        if (Textreferencia->Text().isEmpty())
            SendTab();
        else
            EntrarReferencia();
        return;
    }
    LimitaTecleo(Textreferencia, 13, keyAscii);
}

bool FormDocumentoVenta::EntrarReferencia() {
    if (!BuscarProducto(QStringLiteral("REFERENCIA")))
        return false;
    (Textdescripcion->Text().isEmpty() ? Textdescripcion : Textcantidad)->SetFocus();
    return true;
}

bool FormDocumentoVenta::LineaAdmitida(Money subtotal) {
    // Both limits are inclusive: a subtotal of exactly ±kImporteLineaMaximo is accepted.
    if (subtotal <= kImporteLineaMaximo && subtotal >= -kImporteLineaMaximo)
        return true;
    MsgBox(QStringLiteral("El importe de la línea es demasiado grande: la cantidad por el precio "
                          "no puede pasar de %1. Revise la cantidad y el precio.")
               .arg(kImporteLineaMaximo.Format(QStringLiteral("0.000"))),
           vbExclamation, QStringLiteral("Aviso"));
    Textcantidad->SetFocus();
    return false;
}

// True for any text at all, even blanks or "0". This is wider than the two tests below.
bool FormDocumentoVenta::FilaEntradaTecleada() const {
    return std::ranges::any_of(std::initializer_list<const TextBox*>{Textreferencia,
                                                                     Textdescripcion, Textcantidad,
                                                                     Textprecio, Textdescuento},
                               [](const TextBox* box) { return !box->Text().isEmpty(); });
}

// Blanks alone do not name a line: "   " in the reference counts as empty here.
bool FormDocumentoVenta::FilaEntradaNombrada() const {
    return !Textreferencia->Text().trimmed().isEmpty() ||
           !Textdescripcion->Text().trimmed().isEmpty();
}

// Nonzero values only, so a quantity typed as "0" counts as no amount.
bool FormDocumentoVenta::FilaEntradaConImportes() const {
    return std::ranges::any_of(
        std::initializer_list<const TextBox*>{Textcantidad, Textprecio, Textdescuento},
        [](const TextBox* box) { return Val(box->Text()) != 0; });
}

// Always returns false, so callers can return its result as their refusal.
bool FormDocumentoVenta::RechazarFilaSinNombre() {
    MsgBox(QStringLiteral("La línea que está escribiendo no tiene referencia ni descripción. "
                          "Escriba una de las dos, o borre lo escrito en la línea."),
           vbExclamation, QStringLiteral("Atención"));
    Textreferencia->SetFocus();
    return false;
}

void FormDocumentoVenta::Textdescripcion_LostFocus() {
    // An entry row with neither reference nor description hands the focus to Aceptar.
    if (Textreferencia->Text().isEmpty() && Textdescripcion->Text().isEmpty())
        Commandaceptar->SetFocus();
}

bool FormDocumentoVenta::BuscarProducto(const QString& tipo) {
    // Only the REFERENCIA lookup does anything. Any other tipo succeeds at once.
    if (tipo != QLatin1String("REFERENCIA"))
        return true;
    const QString codigo = Textreferencia->Text();
    // A line of the grid with this reference, as typed, is taken back instead of a second one.
    // The row already in the entry row stays there as the user has it: taken back again, it
    // would lose what was typed into it.
    for (int r = 1; r < Gridfacturas->Rows(); ++r) {
        if (Gridfacturas->TextMatrix(r, cReferencia) == codigo) {
            if (r != FilaEditada) {
                Gridfacturas->SetCol(cReferencia);
                Gridfacturas->SetRow(r);
                // Gridfacturas_DblClick works on the grid's current row, so column and row are set
                // first.
                Gridfacturas_DblClick();
            }
            return true;
        }
    }
    // The catalogue lookup, not this method. An unknown reference leaves the row as typed and
    // still succeeds.
    const std::optional<ProductoEncontrado> producto = ::BuscarProducto(codigo);
    if (!producto)
        return true;
    if (Textiva->Text().trimmed().isEmpty()) {
        // The price without VAT needs the document's rate: none would give the price with VAT.
        MsgBox(QStringLiteral("Escriba el tipo de IVA %1 en la casilla IVA: sin él no se puede "
                              "calcular el precio sin IVA.")
                   .arg(Str(variante_.deNombre)),
               vbExclamation, QStringLiteral("Atención"));
        Textiva->SetFocus();
        return false;
    }
    Textdescripcion->SetText(producto->descripcion);
    // PrecioSinIva converts the catalogue pvp using the rate in Textiva, which the check above
    // guarantees is not blank.
    Textprecio->SetText(PrecioSinIva(producto->pvp, Textiva->Text()));
    ProductoLeido(*producto);
    return true;
}

// ---- The line entry: commit, take-back and totals

QString FormDocumentoVenta::FormatoLinea(Money importe) const {
    // Three decimals when decimalesLinea is 3 or more, two otherwise.
    return importe.Format(totales.Reglas().decimalesLinea >= 3 ? QStringLiteral("0.000")
                                                               : QStringLiteral("0.00"));
}

void FormDocumentoVenta::MostrarTotales() {
    Labelbruto->SetCaption(totales.Bruto().Format(kTotal));
    Labeldescuento->SetCaption(totales.Descuentos().Format(kTotal));
    // An absent Neto shows both neto and base blank. Neither label has a Change handler, so the
    // blank is not turned into 0.00.
    const QString neto = totales.Neto() ? totales.Neto()->Format(kTotal) : QString();
    Labelneto->SetCaption(neto);
    Labelbase->SetCaption(neto);
    Labelimporteiva->SetCaption(totales.ImporteIva().Format(kTotal));
    Labelimporterecargo->SetCaption(totales.ImporteRecargo().Format(kTotal));
    Labeltotalfactura->SetCaption(totales.Total().Format(kTotal));
}

void FormDocumentoVenta::FijarDeduccion() {
    Money deduccion;
    // Scans upward from the last row and stops at the first deduction row, so only the bottom-most
    // deduction counts. With none, Money() is set, which is zero.
    for (int r = Gridfacturas->Rows() - 1; r >= 1; --r) {
        if (EsDeduccion(Gridfacturas->TextMatrix(r, cReferencia))) {
            deduccion = Money::FromText(Gridfacturas->TextMatrix(r, cTotal));
            break;
        }
    }
    totales.PonerDeduccion(deduccion);
}

void FormDocumentoVenta::Textiva_LostFocus() {
    // totales takes the rate as typed, and the totals are shown again at once.
    totales.PasoIva(Textiva->Text());
    MostrarTotales();
}

void FormDocumentoVenta::Textrecargo_LostFocus() {
    totales.PasoRecargo(Textrecargo->Text());
    MostrarTotales();
}

void FormDocumentoVenta::VaciarFilaEntrada() {
    for (TextBox* box : {Textreferencia, Textdescripcion, Textcantidad, Textprecio, Textdescuento})
        box->SetText(QString());
    // An emptied line label shows its zero.
    Labelsubtotal->SetCaption(FormatoLinea(Money()));
    Labeltotal->SetCaption(FormatoLinea(Money()));
    // Clearing the remembered step together with the boxes keeps them equal (both empty), so
    // PasoPrecioAlDia leaves an empty row alone.
    pasoCantidad_.clear();
    pasoPrecio_.clear();
}

void FormDocumentoVenta::Textprecio_LostFocus() {
    // The price step gives the subtotal under the line rules and may rewrite the price box in its
    // shown form. The quantity and price it used are remembered so PasoPrecioAlDia can tell
    // whether they changed since.
    const PasoPrecio paso =
        CalcularPasoPrecio(totales.Reglas(), Textcantidad->Text(), Textprecio->Text());
    Labelsubtotal->SetCaption(FormatoLinea(paso.subtotal));
    Textprecio->SetText(paso.precio);
    pasoCantidad_ = Textcantidad->Text();
    pasoPrecio_ = Textprecio->Text();
}

void FormDocumentoVenta::PasoPrecioAlDia() {
    // A quantity (or price) changed since the price step, say by a click from the quantity
    // box straight into the discount box, is priced again before the line is committed.
    if (Textcantidad->Text() != pasoCantidad_ || Textprecio->Text() != pasoPrecio_)
        Textprecio_LostFocus();
}

bool FormDocumentoVenta::EntradaAdmitida() {
    // Reprices if the boxes changed, then checks the subtotal limit. A refusal leaves the row
    // uncommitted with the focus on the quantity.
    PasoPrecioAlDia();
    return LineaAdmitida(Money::FromText(Labelsubtotal->Caption()));
}

void FormDocumentoVenta::Textdescuento_LostFocus() {
    // An entry row that names no line is left as it is: the focus leaving it commits nothing.
    if (FilaEntradaNombrada() && EntradaAdmitida())
        ConfirmarLinea(true);
}

void FormDocumentoVenta::ConfirmarLinea(bool foco) {
    PasoPrecioAlDia();
    const Money subtotal = Money::FromText(Labelsubtotal->Caption());
    // totales adds the line and returns its total after discount, which the grid's Total cell
    // receives.
    const Money total = totales.Confirmar(Textreferencia->Text(), subtotal, Textdescuento->Text(),
                                          Textiva->Text(), Textrecargo->Text());
    Labeltotal->SetCaption(FormatoLinea(total));

    int fila = FilaEditada;
    // FilaEditada of 0 or out of range means a new line. Rows() is one past the last line, so with
    // headings and 3 lines Rows is 4: the line goes to row 4 and Rows becomes 5.
    if (fila <= 0 || fila >= Gridfacturas->Rows()) {
        fila = Gridfacturas->Rows();
        Gridfacturas->SetRows(fila + 1);
    }
    Gridfacturas->SetRow(fila);
    // Clearing here marks the taken-back amounts as re-added by Confirmar above, so a later
    // DevolverFila cannot add them again.
    FilaEditada = 0;
    retirada_.reset();
    const QString celdas[kColumnas] = {
        Textreferencia->Text(),   Textdescripcion->Text(), Textcantidad->Text(), Textprecio->Text(),
        Labelsubtotal->Caption(), Textdescuento->Text(),   Labeltotal->Caption()};
    for (int c = 0; c < kColumnas; ++c)
        Gridfacturas->SetTextMatrix(fila, c, celdas[c]);
    // Taken again from the grid after the write, because the committed row may be the deduction
    // row.
    FijarDeduccion();
    MostrarTotales();

    VaciarFilaEntrada();
    // Bulk loading and commits made before saving pass false, so the grid does not scroll and the
    // focus does not move.
    if (foco) {
        Gridfacturas->ScrollToLastRow();
        Textreferencia->SetFocus();
    }
}

void FormDocumentoVenta::Gridfacturas_DblClick() {
    const int fila = Gridfacturas->Row();
    // The heading row and rows out of range are ignored.
    if (fila < 1 || fila >= Gridfacturas->Rows())
        return;
    // A row already taken back goes back first, so that its amounts are never off twice.
    if (FilaEditada != 0)
        DevolverFila();
    FilaEditada = fila;
    const QString referencia = Gridfacturas->TextMatrix(fila, cReferencia);
    const QString descuento = Gridfacturas->TextMatrix(fila, cDescuento);
    Textreferencia->SetText(referencia);
    Textdescripcion->SetText(Gridfacturas->TextMatrix(fila, cDescripcion));
    Textcantidad->SetText(Gridfacturas->TextMatrix(fila, cCantidad));
    Textprecio->SetText(Gridfacturas->TextMatrix(fila, cPrecio));
    // Refreshes the price box and the remembered step from the row's quantity and price. The
    // subtotal it gives is then replaced by the stored one.
    Textprecio_LostFocus();
    // What comes off is what the row's commit added, its own subtotal: the price step on the
    // price as shown (rounded) can give a cent less or more where the subtotal came from the
    // price as typed. It stays in the entry row, so the row committed again unchanged is the
    // same row.
    const Money subtotal = Money::FromText(Gridfacturas->TextMatrix(fila, cSubtotal));
    Labelsubtotal->SetCaption(FormatoLinea(subtotal));
    Textdescuento->SetText(descuento);
    // Recuperar takes the row's amounts off the totals and returns its total. retirada_ keeps
    // exactly what came off, for DevolverFila.
    const Money total =
        totales.Recuperar(referencia, subtotal, descuento, Textiva->Text(), Textrecargo->Text());
    Labeltotal->SetCaption(FormatoLinea(total));
    retirada_ = Retirada{referencia, subtotal, descuento};
    MostrarTotales();
    Textreferencia->SetFocus();
}

void FormDocumentoVenta::DevolverFila() {
    // The take-back never changed the grid row, so only the amounts go back. The row is freed, and
    // the deduction and totals are read again.
    if (retirada_)
        totales.Confirmar(retirada_->referencia, retirada_->subtotal, retirada_->descuento,
                          Textiva->Text(), Textrecargo->Text());
    FilaEditada = 0;
    retirada_.reset();
    FijarDeduccion();
    MostrarTotales();
}

void FormDocumentoVenta::MostrarLineaGuardada(const LineaDocumento& l) {
    Textreferencia->SetText(l.referencia);
    // The kept reference is the text the box ends up holding, which LineaGuardada later compares
    // with the grid.
    const QString referencia = Textreferencia->Text();
    Textdescripcion->SetText(l.descripcion);
    Textcantidad->SetText(NumStr(l.unidades));
    // A line stored without a price shows its zero. The delivery note's price step leaves an
    // empty box empty; the invoice's writes the zero for it anyway.
    Textprecio->SetText(l.precio.isEmpty() ? QStringLiteral("0") : l.precio);
    Textprecio_LostFocus();
    // The line as it was committed: its stored subtotal, which the price as shown may no longer
    // give exactly (the invoice's subtotal comes from the price as typed).
    if (const std::optional<Money> s = SubtotalGuardado(
            totales.Reglas(), Money::FromText(Labelsubtotal->Caption()), l.unidades, l.importe))
        Labelsubtotal->SetCaption(FormatoLinea(*s));
    Textdescuento->SetText(NumStr(l.descuento));
    ConfirmarLinea(false);
    // Index i pairs with grid row i + 1 only while lines load in order into a grid just emptied by
    // PrepararRejilla, which also empties this list.
    lineasCargadas_.push_back({l, referencia});
}

void FormDocumentoVenta::PintarRejilla(bool pinta) {
    // Turning updates off around a bulk load avoids a repaint per line. Passing true turns them
    // back on.
    Gridfacturas->setUpdatesEnabled(pinta);
}

bool FormDocumentoVenta::ConfirmarEntrada(bool conTecleada) {
    // Nothing to commit when no row is taken back and typed text either does not count or is
    // absent.
    if (FilaEditada == 0 && !(conTecleada && FilaEntradaTecleada()))
        return true;
    // An unnamed row carrying amounts is refused. One without amounts is dropped, after any
    // taken-back row has been returned.
    if (!FilaEntradaNombrada()) {
        if (FilaEntradaConImportes())
            return RechazarFilaSinNombre();
        // No line: a line taken back and emptied goes back as the grid holds it.
        if (FilaEditada != 0)
            DevolverFila();
        VaciarFilaEntrada();
        return true;
    }
    if (!EntradaAdmitida())
        return false;
    ConfirmarLinea(false);
    return true;
}

// ---- The number of a new document

void FormDocumentoVenta::MostrarNumeroPropuesto(const Contador& contador) {
    // Stored 41 adds 00042 as the last item and selects it. Its item data holds the counter's
    // shop, which is 0 for the invoice counter.
    Combonumerofactura->AddItem(Format(static_cast<double>(::ProponerNumero(contador)), kNumero));
    const int ultima = Combonumerofactura->ListCount() - 1;
    Combonumerofactura->SetItemData(ultima, contador.tienda);
    Combonumerofactura->SetListIndex(ultima);
}

// ---- Modes

void FormDocumentoVenta::EmpezarModo(Modo letra) {
    // Every mode starts with no deduction, the customer block locked, the document block open and
    // an empty grid. The totals frame opens only for Nuevo and Modificar. The four mode buttons go
    // off and Aceptar on.
    modo = letra;
    totales.QuitarDeduccion();
    Frame2->setEnabled(false);
    Frame1->setEnabled(true);
    // The rates can be changed while a document is typed or changed.
    Frame8->setEnabled(letra == Modo::Nuevo || letra == Modo::Modificar);
    borrarfacturas();
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    BotonesModo();
    // The customer is searched again from the code list when that is the list searched.
    search.Combocodigo_Click();
}

void FormDocumentoVenta::Commandcancelar_Click() {
    // Does nothing while the screen is held, as during printing.
    if (Ocupada())
        return;
    Calendario->SetVisible(false);
    totales.QuitarDeduccion();
    // Idle: Cancelar closes the screen.
    for (const CommandButton* b :
         {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar}) {
        // A mode button still on means no mode is running, so Cancelar closes the window instead.
        if (OwnEnabled(b)) {
            Unload();
            return;
        }
    }
    Frame2->setEnabled(true);
    Frame1->setEnabled(false);
    borrarfacturas();
    Borrar();
    BotonesReposo();
    // The customer chosen is shown again, whatever list it was chosen in.
    muestradatos();
    modo = Modo::Ninguno;
}

QWidget* FormDocumentoVenta::FocusAfterSwitchOff(QWidget* switchedOff) {
    // Another control switched off (a box of the entry row) hands it on to the next stop.
    const QWidget* buttons[] = {Commandaceptar, Commandnuevo, Commandborrar, Commandconsultar,
                                Commandmodificar};
    // Only a mode button, Aceptar or null gets a choice here. Any other control returns nullptr.
    if (switchedOff &&
        std::find(std::begin(buttons), std::end(buttons), switchedOff) == std::end(buttons))
        return nullptr;
    // The year combo counts only when it is both enabled and visible. Otherwise the first stop in
    // tab order is taken.
    if (Comboejerciciofactura->isEnabled() && Comboejerciciofactura->isVisible())
        return Comboejerciciofactura;
    return FirstInTabOrder(this);
}

bool FormDocumentoVenta::AcceptPrelude() {
    // Aceptar's work is refused while the screen is held. Otherwise the calendar is hidden first.
    if (Ocupada())
        return false;
    Calendario->SetVisible(false);
    return true;
}

// ---- Saving

bool FormDocumentoVenta::ConfirmaCambios() {
    // vbDefaultButton2 makes No the default, so Enter declines. Only Yes returns true.
    return MsgBox(QStringLiteral(" ¿Desea guardar las modificaciones efectuadas en %1?")
                      .arg(Str(variante_.nombre)),
                  vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Advertencia")) == vbYes;
}

void FormDocumentoVenta::AcceptDelete() {
    // Without a loaded document the question is never asked.
    if (!HayCargado()) // nothing loaded: nothing to delete
        return;
    if (MsgBox(QStringLiteral(" ¿Desea eliminar definitivamente el registro?"),
               vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Advertencia")) != vbYes) {
        Commandcancelar_Click();
        return;
    }
    // The delete runs inside GuardarDocumento with the error-log fields of Registro.
    // Commandborrar_Click follows only when Ejecutar succeeded.
    GuardarDocumento guardado(Registro());
    if (!guardado.Ejecutar([this] { BorrarCargado(); }))
        return; // nothing deleted: the document stays on the screen
    Commandborrar_Click();
}

void FormDocumentoVenta::TasasCliente(bool conDefecto) {
    const QString iva = Labelivaiva->Caption();
    const QString recargo = Labelivare->Caption();
    if (conDefecto) {
        // With conDefecto, a customer without rates gets 21 and 0. Without it, the boxes copy the
        // customer's captions even when empty.
        Textiva->SetText(iva.isEmpty() ? QStringLiteral("21") : iva);
        Textrecargo->SetText(recargo.isEmpty() ? QStringLiteral("0") : recargo);
    } else {
        Textiva->SetText(iva);
        Textrecargo->SetText(recargo);
    }
}

void FormDocumentoVenta::ClienteEnCabecera(CabeceraDocumento& c) const {
    // First name, a space and surnames. With both empty the name is a single space.
    c.nombreFiscal = Textnombre->Text() + u' ' + Textapellidos->Text();
    c.domicilio = Textdomicilio->Text();
    c.poblacion = Textpoblacion->Text();
    c.codigoPostal = Textcodigopostal->Text();
    c.provincia = Textprovincia->Text();
    c.nacionalidad = Textnacionalidad->Text();
    c.banco = Textbanco->Text();
    c.sucursal = Textsucursal->Text();
    c.digitoControl = Textdigitocontrol->Text();
    c.numeroCuenta = Textnumerocuenta->Text();
    c.iban = TextIban->Text();
}

void FormDocumentoVenta::DatosEnCabecera(CabeceraDocumento& c) const {
    c.fecha = Textfechafactura->Text();
    c.formaPago = Comboformapagofactura->Text();
    c.recibos = vencimientos.Recibos();
    // Amounts come from the captions as shown, not from totales, so they hold the rounded figures
    // on the screen.
    c.totalBruto = Val(Labelbruto->Caption());
    c.descuento = Val(Labeldescuento->Caption());
    c.iva = Val(Textiva->Text());
    c.recargo = Val(Textrecargo->Text());
}

int FormDocumentoVenta::LineasEnRejilla() const {
    // Row 0 holds the headings, so 4 rows mean 3 lines.
    return Gridfacturas->Rows() - 1;
}

void FormDocumentoVenta::LineaDeRejilla(int fila, LineaDocumento& l) const {
    l.referencia = Gridfacturas->TextMatrix(fila, cReferencia);
    l.descripcion = Gridfacturas->TextMatrix(fila, cDescripcion);
    l.unidades = Val(Gridfacturas->TextMatrix(fila, cCantidad));
    // The price is kept as the grid's text. The other amounts go through Val.
    l.precio = Gridfacturas->TextMatrix(fila, cPrecio);
    l.importe = Val(Gridfacturas->TextMatrix(fila, cSubtotal));
    l.descuento = Val(Gridfacturas->TextMatrix(fila, cDescuento));
    l.neto = Val(Gridfacturas->TextMatrix(fila, cTotal));
}

const LineaDocumento* FormDocumentoVenta::LineaGuardada(int fila) const {
    const auto i = static_cast<size_t>(fila - 1);
    // Row 1 pairs with index 0. fila 0 casts to a huge size_t, but the fila < 1 test refuses it
    // first.
    if (fila < 1 || i >= lineasCargadas_.size())
        return nullptr;
    const LineaCargada& cargada = lineasCargadas_[i];
    // A row whose reference no longer matches the loaded one (added, moved or retyped) has no
    // stored line.
    if (EsCompare(Gridfacturas->TextMatrix(fila, cReferencia), cargada.referencia) != 0)
        return nullptr;
    return &cargada.linea;
}

RegistroErrores FormDocumentoVenta::Registro() const {
    // The log identifies the document by year and number under the variant's label, followed by
    // the customer fields and the mode letter.
    std::vector<CampoRegistro> campos = {
        {QStringLiteral("Ejercicio"), Comboejerciciofactura->Text()},
        {Str(variante_.etiquetaNumero), Combonumerofactura->Text()}};
    for (CampoRegistro& c : CamposClienteRegistro(search, Textapellidos, Textnombre))
        campos.push_back(std::move(c));
    return {Str(variante_.archivoErrores), Letra(modo), std::move(campos), {}, {}};
}

// ---- Printing and holding the screen

std::vector<std::array<QString, FormDocumentoVenta::kColumnas>>
FormDocumentoVenta::LineasRejilla() const {
    std::vector<std::array<QString, kColumnas>> lineas;
    // One array of seven texts per line, rows 1 to Rows() - 1, copied as the grid shows them.
    for (int r = 1; r < Gridfacturas->Rows(); ++r) {
        std::array<QString, kColumnas> celdas;
        for (int c = 0; c < kColumnas; ++c)
            celdas[static_cast<size_t>(c)] = Gridfacturas->TextMatrix(r, c);
        lineas.push_back(std::move(celdas));
    }
    return lineas;
}

DocumentoImpreso FormDocumentoVenta::DocumentoMostrado() const {
    // Everything printed is read from the screen as shown, not from stored values, so the printout
    // carries the screen's texts and rounding.
    DocumentoImpreso d;
    d.codigoEmpresa = CodigoEmpresa;
    d.nombreComercial = Combonombrecomercial->Text();
    d.nombreFiscal = Combonombrefiscal->Text();
    d.domicilio = Textdomicilio->Text();
    d.codigoPostal = Textcodigopostal->Text();
    d.poblacion = Textpoblacion->Text();
    d.provincia = Textprovincia->Text();
    d.nif = Combonif->Text();
    d.numero = Combonumerofactura->Text();
    d.ejercicio = Comboejerciciofactura->Text();
    d.fecha = Textfechafactura->Text();
    d.vencimientos = Labelformapagofacturavencimientos->Caption();
    d.lineas = LineasRejilla();
    d.bruto = Labelbruto->Caption();
    d.descuento = Labeldescuento->Caption();
    d.neto = Labelneto->Caption();
    d.base = Labelbase->Caption();
    d.iva = Textiva->Text();
    d.importeIva = Labelimporteiva->Caption();
    d.recargo = Textrecargo->Text();
    d.importeRecargo = Labelimporterecargo->Caption();
    d.total = Labeltotalfactura->Caption();
    return d;
}

FormDocumentoVenta::Retencion::Retencion(FormDocumentoVenta* f) : f_(f), hold_(f) {
    // A counter rather than a flag, so holds can nest. Each Retencion adds one and its destructor
    // removes it.
    ++f_->ocupada_;
}

FormDocumentoVenta::Retencion::~Retencion() {
    if (f_)
        --f_->ocupada_;
}

void FormDocumentoVenta::Imprimir(TrabajoImpresionDatos datos) {
    datos.calendario = Calendario;
    datos.ventana = this;
    // The hold lasts until TrabajoImpresion returns, and its destructor releases it even if the
    // job throws.
    Retencion retencion(this);
    TrabajoImpresion(datos);
}

void FormDocumentoVenta::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)unloadMode;
    // Closing in the middle of a print job (or an import) would pull the screen from under it.
    if (Ocupada())
        cancel = 1;
}
