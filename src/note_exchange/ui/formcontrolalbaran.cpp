/*
 * Lists one shop's delivery notes for one year, filtered by state, and runs the three actions that
 * move them on: invoicing the selected note, sending the listed pending notes and receiving a
 * package. Form_Load fills the year and shop lists and reads the configured shop, then runs a
 * single search. CommandBuscar_Click turns the chosen option into `filtro` and fills the grid,
 * keeping `claves_` aligned with its data rows. The actions read `filtro`, `claves_` and the
 * current row. Retencion sets `ocupada_` for the length of an action, which blocks re-entry and
 * closing, while Estado, Listo and Timer1 keep the status line.
 */
#include "note_exchange/ui/formcontrolalbaran.h"

#include "common/configuracion.h"
#include "common/database.h"
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "common/values.h"
#include "documents/error_log.h"
#include "note_exchange/envio.h"
#include "note_exchange/facturar_albaran.h"
#include "note_exchange/recepcion.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Builds one filter option with its caption, object name and tab index, parented to the given
// widget (the filter frame here).
OptionButton* Option(const char* name, const char* caption, int tabIndex, QWidget* parent) {
    auto* option = new OptionButton(Str(caption), parent);
    option->setObjectName(Str(name));
    option->TabIndex = tabIndex;
    return option;
}

// The list's columns: caption and width in twips.
struct Columna {
    const char* titulo;
    int ancho;
};
// Also the headings and starting widths that Borrar writes on each search, in the same order as
// the cells Celdas returns; AjustarColumnas only widens them from here.
constexpr Columna kColumnas[12] = {{"Tienda", 600}, {"Serie", 600},          {"Ejercicio", 850},
                                   {"Número", 800}, {"Fecha", 1000},         {"Est.", 400},
                                   {"Nif", 1105},   {"Nombre Fiscal", 3600}, {"Iva", 500},
                                   {"Ret.", 500},   {"Rec.", 500},           {"Total", 1100}};
// Indexes into kColumnas: "Est." is the state read before invoicing, and "Número" is the padded
// number shown in messages.
constexpr int kColEstado = 5;
constexpr int kColNumero = 3;

// The 12 cells of a note's row: the stored values as they are, the number with five digits
// and the gross amount with two decimals.
QStringList Celdas(const CabeceraAlbaran& c) {
    // For example, note 42 shows as "00042", and the order of the cells must match kColumnas.
    return {QString::number(c.tienda),
            c.serie,
            QString::number(c.ejercicio),
            Format(static_cast<double>(c.numero), QStringLiteral("00000")),
            c.fecha,
            c.estado,
            c.nif,
            c.nombreFiscal,
            NumStr(c.iva),
            NumStr(c.retencion),
            NumStr(c.recargo),
            Format(c.totalBruto, QStringLiteral("0.00"))};
}

// Title of every invoicing message box.
const QString kTituloFacturar = QStringLiteral("Facturar Albaranes");

// The hourglass over the screen while it works; the pointer it had comes back afterwards.
class Reloj {
public:
    // Records whether the widget had a cursor of its own (WA_SetCursor) and which one, before
    // putting the wait cursor over it.
    explicit Reloj(QWidget* w)
        : w_(w), propio_(w->testAttribute(Qt::WA_SetCursor)), antes_(w->cursor()) {
        w_->setCursor(Qt::WaitCursor);
    }
    // A widget with no cursor of its own is unset rather than given the copied cursor, so it goes
    // on inheriting its parent's cursor as before.
    ~Reloj() {
        if (propio_)
            w_->setCursor(antes_);
        else
            w_->unsetCursor();
    }
    // Not copyable, so the cursor is restored exactly once.
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;

private:
    QWidget* w_;
    bool propio_;
    QCursor antes_;
};

} // namespace

// Holds the screen while an action works: every control disabled, closing refused, the
// hourglass over the screen. The status line stays as it is, readable: it tells how the
// action goes. The focus goes back where it was afterwards.
class Retencion {
public:
    // The focus widget is captured before anything is disabled, because disabling moves the focus
    // away. `reloj_` is declared last, so its destructor restores the cursor only after this
    // destructor's body has re-enabled the controls.
    explicit Retencion(FormControlAlbaran& f)
        : f_(f), foco_(QApplication::focusWidget()), reloj_(&f) {
        // Every action handler returns early while this is set, and Form_QueryUnload refuses to
        // close. This matters because Estado's DoEvents can deliver clicks in the middle of an
        // action.
        f_.ocupada_ = true;
        for (QWidget* w : f_.Retenidos())
            w->setEnabled(false);
    }
    // Runs on every exit from the holding scope, including returns and exceptions, so the screen
    // is never left disabled.
    ~Retencion() {
        for (QWidget* w : f_.Retenidos())
            w->setEnabled(true);
        f_.ocupada_ = false;
        // The QPointer is null if the widget was destroyed during the action; a hidden or disabled
        // widget is not given the focus.
        if (foco_ && foco_->isEnabled() && foco_->isVisible())
            foco_->setFocus();
    }
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

private:
    FormControlAlbaran& f_;
    QPointer<QWidget> foco_;
    Reloj reloj_;
};

// Members are built in their declaration order, so each combo exists before the label made for it.
// The action buttons have no parent until the form's layout is installed, which reparents them.
// Tab indexes follow the header's order.
FormControlAlbaran::FormControlAlbaran(QWidget* parent)
    : Form(parent), Frame1(new Frame(QStringLiteral(" Filtro de Albaranes "))),
      OptionPendientes(Option("OptionPendientes", "Pendientes", 1, Frame1)),
      OptionEnviados(Option("OptionEnviados", "Enviados", 2, Frame1)),
      OptionFacturados(Option("OptionFacturados", "Facturados", 3, Frame1)),
      OptionTodos(Option("OptionTodos", "Todos", 4, Frame1)),
      ComboEjercicio(MakeList("ComboEjercicio", 6, Frame1)),
      Label1(MakeLabel("Ejercicio", ComboEjercicio, Frame1)),
      ComboTienda(MakeList("ComboTienda", 8, Frame1)),
      Label2(MakeLabel("Tienda", ComboTienda, Frame1)),
      CommandBuscar(MakeButton("CommandBuscar", "&Buscar", 9, Frame1)), GridAlbaranes(new Grid),
      LabelEstado(new Label), CommandEnviar(MakeButton("CommandEnviar", "&Enviar", 12, nullptr)),
      CommandRecibir(MakeButton("CommandRecibir", "&Recibir", 13, nullptr)),
      CommandFacturar(MakeButton("CommandFacturar", "&Facturar", 14, nullptr)),
      CommandCerrar(MakeButton("CommandCerrar", "&Cerrar", 15, nullptr)), Timer1(new Timer(this)) {
    SetCaption(QStringLiteral("Control de Albaranes"));
    SetDesignSize(12000, 7800);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    GridAlbaranes->setObjectName(QStringLiteral("GridAlbaranes"));
    GridAlbaranes->setAccessibleName(QStringLiteral("Albaranes"));
    GridAlbaranes->TabIndex = 10;
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    LabelEstado->setAccessibleName(QStringLiteral("Estado"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Three seconds. The timer only starts at the end of Form_Load and in Listo.
    Timer1->SetInterval(3000);

    // The list's look: navy headings, grey selection, white lines.
    const QColor textoResaltado = palette().color(QPalette::HighlightedText);
    GridAlbaranes->SetBackColorFixed(ColorFromBgr(0x800000));
    GridAlbaranes->SetForeColorFixed(textoResaltado);
    GridAlbaranes->SetBackColorSel(ColorFromBgr(0x808080));
    GridAlbaranes->SetForeColorSel(textoResaltado);
    GridAlbaranes->SetGridColor(ColorFromBgr(0xFFFFFF));
    GridAlbaranes->SetCols(12);
    // Only columns 0 to 10 are set to the left; the Total column keeps the grid's own alignment.
    for (int c = 0; c < 11; ++c)
        GridAlbaranes->SetColAlignment(c, flexAlignLeftTop);

    // The filter frame across the top: options, year, shop, Buscar.
    auto* filtroLayout = new QHBoxLayout(Frame1);
    for (OptionButton* o : {OptionPendientes, OptionEnviados, OptionFacturados, OptionTodos})
        filtroLayout->addWidget(o);
    filtroLayout->addSpacing(16);
    filtroLayout->addWidget(Label1);
    filtroLayout->addWidget(ComboEjercicio);
    ComboEjercicio->setMinimumContentsLength(6);
    filtroLayout->addSpacing(16);
    filtroLayout->addWidget(Label2);
    // Stretch factor 1: the shop combo takes whatever width the frame has left.
    filtroLayout->addWidget(ComboTienda, 1);
    ComboTienda->setMinimumContentsLength(20);
    filtroLayout->addSpacing(16);
    filtroLayout->addWidget(CommandBuscar);

    auto* botones = new QHBoxLayout;
    // The stretch pushes the four action buttons to the right edge.
    botones->addStretch(1);
    for (CommandButton* b : {CommandEnviar, CommandRecibir, CommandFacturar, CommandCerrar})
        botones->addWidget(b);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    // The list takes all the vertical space the frame, status line and buttons leave.
    todo->addWidget(GridAlbaranes, 1);
    LabelEstado->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    todo->addWidget(LabelEstado);
    todo->addLayout(botones);

    CommandBuscar->Click = [this] { CommandBuscar_Click(); };
    OptionPendientes->Click = [this] { OptionPendientes_Click(); };
    OptionEnviados->Click = [this] { OptionEnviados_Click(); };
    OptionFacturados->Click = [this] { OptionFacturados_Click(); };
    OptionTodos->Click = [this] { OptionTodos_Click(); };
    // All four options share one KeyPress handler, so Enter moves on from any of them.
    for (OptionButton* o : {OptionPendientes, OptionEnviados, OptionFacturados, OptionTodos})
        o->KeyPress = [this](int& k) { Option_KeyPress(k); };
    ComboEjercicio->Click = [this] { ComboEjercicio_Click(); };
    ComboTienda->Click = [this] { ComboTienda_Click(); };
    CommandCerrar->Click = [this] { CommandCerrar_Click(); };
    CommandEnviar->Click = [this] { CommandEnviar_Click(); };
    CommandRecibir->Click = [this] { CommandRecibir_Click(); };
    CommandFacturar->Click = [this] { CommandFacturar_Click(); };
    Timer1->OnTimer = [this] { Timer1_Timer(); };
}

// For each code, the first shop entry whose ItemData equals it gives the name. A code no entry has
// stays as its number; for example, code 9 with no shop 9 listed gives "9".
QStringList FormControlAlbaran::NombresTiendas(const std::vector<int>& codigos) const {
    QStringList nombres;
    for (int codigo : codigos) {
        QString nombre = QString::number(codigo);
        for (int i = 0; i < ComboTienda->ListCount(); ++i)
            if (ComboTienda->ItemData(i) == codigo) {
                nombre = ComboTienda->List(i);
                break;
            }
        nombres << nombre;
    }
    return nombres;
}

// Disabling Frame1 also disables the options, combos and Buscar inside it. LabelEstado is left out
// so progress stays readable.
std::array<QWidget*, 6> FormControlAlbaran::Retenidos() const {
    return {Frame1, GridAlbaranes, CommandEnviar, CommandRecibir, CommandFacturar, CommandCerrar};
}

// ---- The list

void FormControlAlbaran::Borrar() {
    // Clear is followed by resetting the columns and the single heading row, and the widths go
    // back to kColumnas so that AjustarColumnas starts from them on each search.
    GridAlbaranes->Clear();
    GridAlbaranes->SetCols(12);
    GridAlbaranes->SetRows(1);
    GridAlbaranes->SetRow(0);
    for (int c = 0; c < 12; ++c) {
        GridAlbaranes->SetCol(c);
        GridAlbaranes->SetColWidth(c, kColumnas[c].ancho);
        GridAlbaranes->SetText(Str(kColumnas[c].titulo));
    }
    // The keys are dropped with the rows, so no key is left for a row that no longer exists.
    claves_.clear();
}

void FormControlAlbaran::CommandBuscar_Click() {
    // While Form_Load runs, the handlers fired by its selections land here and return; the one
    // search comes at its end.
    if (cargando_)
        return;
    Reloj reloj(this);
    if (OptionPendientes->Value())
        filtro = kEstadoPendiente;
    else if (OptionEnviados->Value())
        filtro = kEstadoEnviado;
    else if (OptionFacturados->Value())
        filtro = kEstadoFacturado;
    else
        filtro = QStringLiteral("*");
    Borrar();

    // The notes are read one by one and only what the list shows is kept of each (its 12
    // texts and its key): a year's headers are thousands of rows of every header column. The list
    // is filled once the read is over, at its final size. The keys are kept only with the rows: a
    // read that fails part way leaves the list empty and no note to send or invoice.
    QStringList textos;
    std::vector<ClaveAlbaran> claves;
    // The shop code and year are converted from their texts with Val.
    RecorrerListaAlbaranes(static_cast<int>(Val(tienda)),
                           static_cast<int>(Val(ComboEjercicio->Text())), filtro,
                           [&](const CabeceraAlbaran& c) {
                               textos << Celdas(c);
                               claves.push_back(c.Clave());
                           });
    Grid* g = GridAlbaranes;
    const int filas = static_cast<int>(claves.size());
    // For example, 3 notes give 4 rows and 36 texts; row r, column col reads text (r − 1) × 12 +
    // col.
    g->SetRows(filas + 1);
    claves_ = std::move(claves);
    // Each QString starts empty, so any text longer than nothing replaces it.
    std::array<QString, 12> largos; // the longest text of each column
    for (int r = 1, i = 0; r <= filas; ++r)
        for (int col = 0; col < 12; ++col, ++i) {
            g->SetTextMatrix(r, col, textos[i]);
            if (textos[i].size() > largos[size_t(col)].size())
                largos[size_t(col)] = textos[i];
        }
    AjustarColumnas(largos);

    // Headings in bold.
    g->SetRow(0);
    g->SetCol(0);
    g->SetRowSel(0);
    g->SetColSel(11);
    g->SetFillStyle(flexFillRepeat);
    g->SetCellFontBold(true);
    // Every second data row shaded, from the second on.
    const QColor gris = ColorFromBgr(0xE0E0E0);
    // Rows 2, 4, 6 and so on are shaded; with 5 notes (6 rows), rows 2 and 4 are.
    for (int fila = 2; fila < g->Rows(); fila += 2) {
        g->SetRow(fila);
        g->SetCol(0);
        g->SetColSel(11);
        g->SetCellBackColor(gris);
    }
    // Back to single-cell filling, so later cell formatting touches only the current cell.
    g->SetFillStyle(flexFillSingle);
    g->ScrollToLastRow();
    // No note is chosen after a search: the user picks one by clicking its row.
    g->SetRow(0);
}

// Widths are compared in twips, converted from pixels with PxToTwips. For example, if the longest
// text measures 88 px, the column needs 100 px and is widened only when that exceeds its current
// width.
void FormControlAlbaran::AjustarColumnas(const std::array<QString, 12>& largos) {
    // The widths were made for a smaller screen font than this platform's: a column whose
    // heading or longest text does not fit is widened, so that no date, number or heading is
    // cut. None gets narrower.
    QFont negrita = GridAlbaranes->font();
    negrita.setBold(true);
    // Headings are measured in bold because row 0 is shown in bold; cells are measured in the
    // grid's normal font.
    const QFontMetrics texto(GridAlbaranes->font());
    const QFontMetrics titulo(negrita);
    constexpr int kMargen = 12; // the cell's padding and its line, in pixels
    for (int c = 0; c < 12; ++c) {
        const int px = std::max(titulo.horizontalAdvance(Str(kColumnas[c].titulo)),
                                texto.horizontalAdvance(largos[size_t(c)])) +
                       kMargen;
        if (PxToTwips(px) > GridAlbaranes->ColWidth(c))
            GridAlbaranes->SetColWidth(c, PxToTwips(px));
    }
}

void FormControlAlbaran::Option_KeyPress(int& keyAscii) {
    // Setting keyAscii to 0 swallows Enter, so the option does not act on it, and SendTab moves
    // the focus on as Tab would.
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        SendTab();
    }
}

// ItemData holds the shop's code. With no entry selected, the central shop "1" is assumed before
// the search runs.
void FormControlAlbaran::ComboTienda_Click() {
    const int i = ComboTienda->ListIndex();
    tienda = i >= 0 ? QString::number(ComboTienda->ItemData(i)) : QStringLiteral("1");
    CommandBuscar_Click();
}

// ---- Opening and closing

void FormControlAlbaran::Form_Load() {
    // The options, the year and the shop are chosen in turn below; their handlers would each
    // search, and only the last search counts: it runs once, at the end.
    cargando_ = true;
    // The guard clears `cargando_` on any exit from Form_Load, including an exception thrown by a
    // read.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{cargando_};
    // A starting value for the handlers that fire before the configured shop is read.
    if (tienda.isEmpty())
        tienda = QStringLiteral("1");

    // Setting the option fires its handler, whose search is skipped while `cargando_` is set.
    OptionPendientes->SetValue(true);
    Borrar();

    ComboEjercicio->Clear();
    QStringList ejercicios;
    for (int e : EjerciciosAlbaranes())
        ejercicios << QString::number(e);
    ComboEjercicio->AddItems(ejercicios);
    // The last year returned is selected; with none, the user is told and the year stays empty.
    if (ComboEjercicio->ListCount() > 0)
        ComboEjercicio->SetListIndex(ComboEjercicio->ListCount() - 1);
    else
        MsgBox(QStringLiteral("No se encuentran albaranes de venta"), vbOKOnly);

    ComboTienda->Clear();
    // Shops are added in code order, each name paired with its code as ItemData, which is how
    // NombresTiendas and ComboTienda_Click map back to codes.
    for (Recordset rs = Db().OpenRecordset(QStringLiteral(
             "SELECT codigo_tienda, nombre_tienda FROM tienda ORDER BY codigo_tienda"));
         !rs.Eof(); rs.MoveNext()) {
        ComboTienda->AddItem(rs.Text(QStringLiteral("nombre_tienda")));
        ComboTienda->SetItemData(ComboTienda->ListCount() - 1,
                                 static_cast<qlonglong>(rs.Num(QStringLiteral("codigo_tienda"))));
    }
    if (ComboTienda->ListCount() == 0)
        MsgBox(QStringLiteral("No se ha creado ninguna tienda."), vbOKOnly);

    // The shop is the one the delivery-note screen works as, so that the notes listed and sent
    // here are those that screen saves: the configured name looked up as it looks it up (letter
    // case ignored; a name not found is the central shop, and the user is told unless there is
    // no shop at all).
    const Configuracion config =
        LeerConfiguracion(2, ConfigFailure::Silent, ComboTienda->ListCount() > 0);
    CodigoEmpresa = config.CodigoEmpresa;
    tienda = config.TiendaActual;
    // A branch shop's entry is selected by comparing codes as text. If no entry matches, the
    // selection stays as it was and `tienda` keeps the configured value.
    if (tienda != u"1") {
        for (int i = 0; i < ComboTienda->ListCount(); ++i)
            if (QString::number(ComboTienda->ItemData(i)) == tienda) {
                ComboTienda->SetListIndex(i);
                break;
            }
    }

    CommandEnviar->SetEnabled(true);
    CommandRecibir->SetEnabled(true);
    CommandFacturar->SetEnabled(true);
    // For the central shop the first entry is selected, which is the lowest code.
    if (tienda == u"1")
        ComboTienda->SetListIndex(0);

    // Cleared before the search so that it runs; the guard clears it again harmlessly.
    cargando_ = false;
    CommandBuscar_Click();
    Timer1->SetEnabled(true);
}

// Setting `cancel` to 1 refuses the close.
void FormControlAlbaran::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)unloadMode;
    // An action under way ends by itself; closing in the middle could leave it half done.
    if (ocupada_)
        cancel = 1;
}

void FormControlAlbaran::CommandCerrar_Click() {
    Unload();
}

// ---- Status line

void FormControlAlbaran::Estado(const QString& texto) {
    // DoEvents lets the label repaint while the action keeps working on the same thread, but it
    // also delivers queued clicks, which the `ocupada_` checks turn away.
    LabelEstado->SetCaption(texto);
    DoEvents();
}

// Three seconds later Timer1_Timer clears "Listo".
void FormControlAlbaran::Listo() {
    LabelEstado->SetCaption(QStringLiteral("Listo"));
    Timer1->SetEnabled(true);
    DoEvents();
}

void FormControlAlbaran::Timer1_Timer() {
    // If another text has replaced "Listo", the timer keeps running and leaves it alone until a
    // later Listo.
    if (LabelEstado->Caption() == u"Listo") {
        LabelEstado->SetCaption(QString());
        Timer1->SetEnabled(false);
    }
}

// ---- Invoicing a note

void FormControlAlbaran::CommandFacturar_Click() {
    // Returns during an action, since DoEvents can deliver this click then.
    if (ocupada_)
        return;
    Grid* g = GridAlbaranes;
    g->SetCol(kColEstado);
    if (MsgBox(QStringLiteral("¿Desea facturar el albarán?"), vbYesNo + vbQuestion,
               QStringLiteral("Pregunta")) != vbYes)
        return;
    const int fila = g->Row();
    // DecidirFacturar receives the current row, that row's state text and whether the Enviados
    // filter is on, and decides whether to go ahead or which refusal to show.
    switch (DecidirFacturar(fila, g->TextMatrix(fila, kColEstado), OptionEnviados->Value())) {
    case DecisionFacturar::RechazoFacturado:
        MsgBox(QStringLiteral(" No se puede facturar nada porque el albarán seleccionado ya está "
                              "facturado. Revise el filtro."),
               vbOKCancel + vbExclamation, kTituloFacturar);
        return;
    case DecisionFacturar::RechazoSinAlbaran:
        MsgBox(QStringLiteral(" No se puede facturar nada. Revise el filtro. Debe seleccionar el "
                              "albarán que desea facturar."),
               vbOKCancel + vbExclamation, kTituloFacturar);
        return;
    case DecisionFacturar::Nada:
        return;
    case DecisionFacturar::Facturar:
        break;
    }

    // Data row 1 maps to `claves_[0]`; the number text is kept for the messages below.
    const ClaveAlbaran clave = ClaveFila(fila);
    const QString numero = g->TextMatrix(fila, kColNumero);
    ResultadoFacturacion r;
    // `guardado` stays false unless Ejecutar reports the work stored. Failures are logged in
    // errores.txt with the shop (3 becomes "03"), series, year and number.
    bool guardado = false;
    {
        // The inner block releases the screen before the result messages and the new search.
        Retencion retencion(*this);
        GuardarDocumento guardar(
            RegistroErrores{QStringLiteral("errores.txt"),
                            QStringLiteral("Facturar albarán"),
                            {{QStringLiteral("Tienda"), Format(clave.tienda, QStringLiteral("00"))},
                             {QStringLiteral("Serie"), clave.serie},
                             {QStringLiteral("Ejercicio"), QString::number(clave.ejercicio)},
                             {QStringLiteral("Número albarán"), numero}},
                            {},
                            {}});
        guardado = guardar.Ejecutar([&] { r = FacturarAlbaran(clave, guardar.Fila()); });
    }
    if (!guardado)
        return; // nothing stored; the notice and the report said why

    // A note missing or no longer invoiceable is reported from the stored state, not from the
    // list, which may be out of date.
    switch (r.estado) {
    case ResultadoFacturacion::Facturado:
        MsgBox(QStringLiteral(" Albarán nº ") + numero +
                   QStringLiteral(" facturado con el nº de factura ") + QString::number(r.factura),
               vbOKCancel + vbInformation, kTituloFacturar);
        break;
    case ResultadoFacturacion::NoEncontrado:
        MsgBox(QStringLiteral(" No se encuentra el albarán nº %1 de la tienda %2: puede que se "
                              "haya borrado desde otro puesto. No se ha facturado nada.")
                   .arg(numero, QString::number(clave.tienda)),
               vbExclamation, kTituloFacturar);
        break;
    case ResultadoFacturacion::NoFacturable:
        if (r.estadoAlbaran == kEstadoFacturado)
            MsgBox(QStringLiteral(" No se puede facturar nada porque el albarán seleccionado ya "
                                  "está facturado. Revise el filtro."),
                   vbOKCancel + vbExclamation, kTituloFacturar);
        else
            MsgBox(QStringLiteral(" El albarán nº %1 no está pendiente ni enviado: no se puede "
                                  "facturar.")
                       .arg(numero),
                   vbExclamation, kTituloFacturar);
        break;
    }
    // Searches again in every case so that the list shows the note's current state.
    CommandBuscar_Click();
}

// ---- Exchange between shops

namespace {

const QString kTituloEnviar = QStringLiteral("Enviar Albaranes");
const QString kTituloRecibir = QStringLiteral("Recibir Albaranes");
const QString kConectado =
    QStringLiteral(" Asegurese de estar conectado a Internet antes de continuar");
const QString kYaEnviados = QStringLiteral(" Los albaranes seleccionados ya han sido enviados "
                                           "anteriormente. Por favor, revise las condiciones "
                                           "del filtro");
const QString kYaFacturados = QStringLiteral(" Los albaranes seleccionados ya han sido "
                                             "facturados anteriormente. Por favor, revise las "
                                             "condiciones del filtro");
const QString kEntreTodos = QStringLiteral(" Entre los albaranes seleccionados se encuentran "
                                           "albaranes enviados anteriormente y facturados. Por "
                                           "favor, revise las condiciones del filtro");
const QString kASiMismos = QStringLiteral(" Los albaranes seleccionados no se pueden enviar a "
                                          "si mismos. Por favor, revise las condiciones del "
                                          "filtro");

// "1 albarán", "3 albaranes".
QString Albaranes(int n) {
    // For example, 1 gives "1 albarán" and 3 gives "3 albaranes".
    return n == 1 ? QStringLiteral("1 albarán") : QStringLiteral("%1 albaranes").arg(n);
}

} // namespace

void FormControlAlbaran::CommandEnviar_Click() {
    if (ocupada_)
        return;
    // Sending needs the Pendientes filter and at least one listed note. Each other filter gets its
    // own explanation, and an empty Pendientes list returns silently.
    if (filtro != kEstadoPendiente || GridAlbaranes->Rows() <= 1) {
        const QString texto = filtro == kEstadoEnviado     ? kYaEnviados
                              : filtro == kEstadoFacturado ? kYaFacturados
                              : filtro == u"*"             ? kEntreTodos
                                                           : QString(); // Pendientes, empty
        if (!texto.isEmpty())
            MsgBox(texto, vbInformation, kTituloEnviar);
        return;
    }
    // Held until Listo, so the screen stays disabled through every message below.
    Retencion retencion(*this);
    Estado(QStringLiteral("Iniciando proceso de datos ..."));
    // The central shop sends nothing.
    if (tienda != u"1" && MsgBox(kConectado, vbOKCancel + vbExclamation, kTituloEnviar) == vbOK) {
        Estado(QStringLiteral("Comprimiendo datos para el envío ..."));
        // Stays empty when EnviarAlbaranes throws, so neither branch below runs.
        std::optional<ResultadoEnvio> hecho;
        try {
            // Every listed note's key is handed over.
            hecho = EnviarAlbaranes(claves_);
        } catch (const AppError& e) {
            MsgBox(QStringLiteral("No se ha podido enviar el paquete y no se ha marcado ningún "
                                  "albarán como enviado.\n\n") +
                       e.Description(),
                   vbExclamation, kTituloEnviar);
        }
        // Nothing was still pending, so the list is searched again to show the current states.
        if (hecho && hecho->enviados == 0) {
            MsgBox(QStringLiteral("Ninguno de los albaranes de la lista sigue pendiente: no se "
                                  "ha enviado nada."),
                   vbInformation, kTituloEnviar);
            CommandBuscar_Click();
        } else if (hecho) {
            if (!hecho->sinCopias.isEmpty())
                MsgBox(QStringLiteral("Los albaranes se han enviado, pero no se han podido dejar "
                                      "en la carpeta de envío las copias sueltas de los "
                                      "ficheros del paquete.\n\n") +
                           hecho->sinCopias,
                       vbExclamation, kTituloEnviar);
            if (hecho->omitidos > 0)
                MsgBox((hecho->omitidos == 1
                            ? QStringLiteral("1 albarán de la lista ya no estaba pendiente y no "
                                             "se ha enviado.")
                            : QStringLiteral("%1 albaranes de la lista ya no estaban pendientes "
                                             "y no se han enviado.")
                                  .arg(hecho->omitidos)) +
                           QStringLiteral(" Enviados: %1.").arg(Albaranes(hecho->enviados)),
                       vbInformation, kTituloEnviar);
            // As at load, setting the option fires its handler, which searches again with the
            // Enviados filter.
            OptionEnviados->SetValue(true);
        }
    }
    Listo();
}

void FormControlAlbaran::CommandRecibir_Click() {
    if (ocupada_)
        return;
    // Receiving needs the Enviados filter; each other filter gets its own explanation.
    if (filtro != kEstadoEnviado) {
        MsgBox(filtro == kEstadoPendiente   ? kASiMismos
               : filtro == kEstadoFacturado ? kYaFacturados
                                            : kEntreTodos,
               vbInformation, kTituloRecibir);
        return;
    }
    Retencion retencion(*this);
    Estado(QStringLiteral("Iniciando descarga de datos ..."));
    // Only the central shop receives.
    if (tienda == u"1" && MsgBox(kConectado, vbOKCancel + vbExclamation, kTituloRecibir) == vbOK) {
        Estado(QStringLiteral("Leyendo datos del correo ..."));
        Estado(QStringLiteral("Descomprimiendo los datos recibidos ..."));
        std::optional<PaqueteRecibido> paquete;
        QString carpeta;
        // An AppError from any step drops the package, so nothing is saved. The senders are
        // checked before the received files are left in the folder.
        try {
            carpeta = CarpetaRecibir();
            paquete = LeerPaqueteRecibido(carpeta);
            ComprobarRemitentes(paquete->albaranes);
            DejarFicherosRecibidos(paquete->contenido, carpeta);
        } catch (const AppError& e) {
            paquete.reset();
            // The kSinPaquete error's own description is shown alone; any other error is prefixed
            // to say that nothing was saved.
            MsgBox(e.Number() == kSinPaquete
                       ? e.Description()
                       : QStringLiteral("El paquete recibido no se puede guardar y no se ha "
                                        "guardado nada.\n\n") +
                             e.Description(),
                   vbExclamation, kTituloRecibir);
        }
        if (paquete) {
            Estado(QStringLiteral("Guardando los datos de los albaranes recibidos ..."));
            // Failures are logged in erralbar.txt with the package's path in native form.
            GuardarDocumento guardar(
                RegistroErrores{QStringLiteral("erralbar.txt"),
                                QStringLiteral("Recibir albaranes"),
                                {{QStringLiteral("Paquete"),
                                  QDir::toNativeSeparators(QDir(carpeta).filePath(kPaquete))}},
                                {},
                                {}});
            ResultadoRecepcion r;
            // Only a stored package reloads the screen and reports what arrived, with the shop
            // codes in `r.tiendas` shown by their listed names.
            if (guardar.Ejecutar(
                    [&] { r = GuardarAlbaranesRecibidos(*paquete, guardar.Fila()); })) {
                // Set up again as at opening, then the notes in state "E".
                Form_Load();
                // Fires the Enviados search, as at send.
                OptionEnviados->SetValue(true);
                MsgBox(TextoRecepcion(r, NombresTiendas(r.tiendas)), vbInformation, kTituloRecibir);
            }
        }
    }
    Listo();
}
