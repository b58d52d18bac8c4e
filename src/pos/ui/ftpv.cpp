/*
 * Runs the point-of-sale screen. Construir builds the controls and Conectar wires their handlers,
 * and Form_Load then fills the shop, warehouse and operator lists and proposes a ticket number.
 * The entry row looks up a product by reference or description, and CommandAnadir_Click turns the
 * row into a fixed-width item in ListTicket while adding its total and rate to totales_, which
 * MostrarImportes copies into the amount labels. The lines in ListTicket and totales_ together are
 * the ticket until CommandCobrar_Click stores the number, header and lines in one transaction,
 * prints, and clears for the next ticket. An application-wide event filter takes Page Down and
 * F5–F9 for the screen and resizes the list's letter.
 */
#include "pos/ui/ftpv.h"

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/configuracion.h"
#include "common/database.h"
#include "common/errors.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/input_rules.h"
#include "common/ui/qt_printer.h"
#include "common/values.h"
#include "documents/error_log.h"
#include "documents/series_table.h"
#include "pos/ticket_item.h"
#include "pos/ticket_print.h"
#include "pos/tickets_table.h"
#include "reference/iva_table.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// The Spanish VAT rate a line takes when no product has set one.
constexpr float kIvaGeneral = 21;

// The ticket list's font: Courier New, from 8 points up to 14 as the list's width allows.
constexpr double kLetraMinima = 8;
constexpr double kLetraMaxima = 14;

// The typewriter style hint and fixed pitch let Qt fall back on another monospaced family when
// Courier New is missing, so the columns still line up.
QFont FixedFont(double points) {
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(points);
    return fixed;
}

// Used for the total and the change: 24 points, bold, in the default family.
QFont BigFont() {
    QFont font;
    font.setPointSize(24);
    font.setBold(true);
    return font;
}

// The column headings of the ticket list, each over its column of the ticket item.
QString Encabezados() {
    // The pieces add up to 14 + 48 + 3 + 8 + 7 = 80 characters. "IVA" and "Unidades" are not
    // padded, so they sit flush against their neighbours, and "Importe" already has 7 letters, so
    // right-justifying it adds nothing.
    return QStringLiteral("Referencia").leftJustified(14) +
           QStringLiteral("Descripción").leftJustified(48) + QStringLiteral("IVA") +
           QStringLiteral("Unidades") + QStringLiteral("Importe").rightJustified(7);
}

// An amount box: right-aligned.
TextBox* MakeAmountBox(const char* name, int maxLength, int tabIndex, QWidget* parent) {
    // The maximum length caps how many characters can be typed; the box is only right-aligned, and
    // what it accepts is left to each box's KeyPress handler.
    TextBox* box = MakeTextBox(QString::fromLatin1(name), maxLength, tabIndex, parent);
    box->SetAlignment(Qt::AlignRight);
    return box;
}

// A read-only amount starts as "0.00" in a sunken panel at least 90 pixels wide, so that the
// column of amounts stays aligned.
Label* MakeAmount(const char* name, QWidget* parent) {
    auto* label = new Label(QStringLiteral("0.00"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(90);
    return label;
}

// The entry of the shop, warehouse and operator lists: the code in two characters ("1 "), "/"
// and the name.
QString Entrada(const Recordset& rs, const QString& code, const QString& name) {
    // For code 1 and name "Centro" this gives "1 /Centro": the name then always starts at index 3,
    // which is what CodigoDe (left 2) and CommandCobrar_Click (mid 3) rely on.
    return FormatText(rs.Text(code), QStringLiteral("!@@")) + u'/' + rs.Text(name);
}

// The list is emptied before it is filled, so calling it again does not duplicate entries; the
// rows come in the query's order, and an empty table leaves the list with no entry selected.
void Llenar(ComboBox* list, const char* sql, const char* code, const char* name) {
    list->Clear();
    QStringList entries;
    for (Recordset rs = Db().OpenRecordset(QString::fromLatin1(sql)); !rs.Eof(); rs.MoveNext())
        entries << Entrada(rs, QString::fromLatin1(code), QString::fromLatin1(name));
    list->AddItems(entries);
    if (list->ListCount() > 0)
        list->SetListIndex(0);
}

// The value of the code in a list entry: the number its first two characters read.
int CodigoDe(const ComboBox* list) {
    // "1 /Centro" gives left(2) = "1 ", which reads as 1; a two-digit code such as "12/Norte"
    // reads as 12.
    return static_cast<int>(Val(list->Text().left(2)));
}

// An amount label shows its value with two decimals, whatever is written into it.
void FormatoImporte(Label* label) {
    // For example, a caption of "12.5" is rewritten as "12.50", because Val reads the number and
    // the "0.00" picture prints it.
    label->SetCaption(Format(Val(label->Caption()), QStringLiteral("0.00")));
}

// The key code of a key the screen keeps for itself, or 0.
int CodigoFuncion(int qtKey) {
    // F5 to F9 are mapped onto vbKeyF1 plus their distance from F1, so F7 becomes vbKeyF1 + 6, the
    // value Pulsar tests for. F1–F4, F12 and every other key give 0 and reach the controls as
    // usual.
    if (qtKey == Qt::Key_PageDown)
        return vbKeyPageDown;
    if (qtKey >= Qt::Key_F5 && qtKey <= Qt::Key_F9)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    return 0;
}

} // namespace

FTpv::FTpv(QWidget* parent) : Form(parent) {
    SetCaption(QStringLiteral("T.P.V."));
    SetDesignSize(11880, 8280);
    // Conectar assigns handlers to the controls that Construir creates, so it must run after
    // Construir.
    Construir();
    Conectar();
    // Beep is a replaceable member; TextEntregado_KeyPress calls it when the amount tendered is
    // too small.
    Beep = [] { QApplication::beep(); };
    // The function keys are the screen's whatever control has the focus, a list's drop-down
    // included: they are taken before any control sees them.
    qApp->installEventFilter(this);
}

// The tab indices give the working order: reference 0, description 1, units 2, price 3, Añadir 4,
// tendered 5, Cobrar 6. The function keys take 7–11, the lists 12–15 and the ticket list 16, so
// typing a ticket never tabs through the lists.
void FTpv::Construir() {
    // ---- Frame "Datos T.P.V.": shop, warehouse, operator and the proposed number.
    auto* datos = new Frame(QStringLiteral("Datos T.P.V."), this);
    ComboTienda = MakeList("ComboTienda", 12, datos);
    ComboAlmacen = MakeList("ComboAlmacen", 13, datos);
    ComboOperador = MakeList("ComboOperador", 14, datos);
    ComboTicket = MakeList("ComboTicket", 15, datos);
    auto* datosGrid = new QGridLayout(datos);
    const std::pair<const char*, ComboBox*> lists[] = {{"Tienda", ComboTienda},
                                                       {"Almacén", ComboAlmacen},
                                                       {"Operador", ComboOperador},
                                                       {"Nº Ticket", ComboTicket}};
    int column = 0;
    for (const auto& [caption, list] : lists) {
        datosGrid->addWidget(MakeLabel(caption, list, datos), 0, column);
        datosGrid->addWidget(list, 1, column);
        // The ticket number column gets half the stretch of the three name lists, since it only
        // shows six digits.
        datosGrid->setColumnStretch(column++, list == ComboTicket ? 1 : 2);
    }

    // ---- Frame "Artículos": the entry row and its buttons.
    auto* articulos = new Frame(QStringLiteral("Artículos"), this);
    // The reference takes up to 13 characters and the description up to 50.
    Textreferencia = MakeTextBox(QStringLiteral("Textreferencia"), 13, 0, articulos);
    Textdescripcion = MakeTextBox(QStringLiteral("Textdescripcion"), 50, 1, articulos);
    TextUnidades = MakeAmountBox("TextUnidades", 5, 2, articulos);
    TextImporte = MakeAmountBox("TextImporte", 8, 3, articulos);
    CommandAnadir = MakeButton("CommandAñadir", "&Añadir", 4, articulos);
    Commandborrar = MakeButton("Commandborrar", "&Borrar", 18, articulos);
    CommandAnular = MakeButton("CommandAnular", "Anular &Ticket", 20, articulos);
    auto* entrada = new QGridLayout(articulos);
    const std::tuple<const char*, TextBox*, int> boxes[] = {{"Referencia", Textreferencia, 2},
                                                            {"Descripción", Textdescripcion, 6},
                                                            {"Unidades", TextUnidades, 1},
                                                            {"Importe", TextImporte, 1}};
    column = 0;
    for (const auto& [caption, box, stretch] : boxes) {
        entrada->addWidget(MakeLabel(caption, box, articulos), 0, column);
        entrada->addWidget(box, 1, column);
        entrada->setColumnStretch(column++, stretch);
    }
    auto* botones = new QHBoxLayout;
    botones->addWidget(CommandAnadir);
    botones->addWidget(Commandborrar);
    botones->addStretch(1);
    botones->addWidget(CommandAnular);
    // After the loop, column is 4, so the buttons row spans all four entry columns.
    entrada->addLayout(botones, 2, 0, 1, column);

    // ---- Frame "Ticket": the lines under their column headings.
    auto* ticket = new Frame(QStringLiteral("Ticket"), this);
    ListTicket = new ListBox(ticket);
    ListTicket->setObjectName(QStringLiteral("ListTicket"));
    ListTicket->setAccessibleName(QStringLiteral("Ticket"));
    ListTicket->TabIndex = 16;
    ListTicket->setFont(FixedFont(kLetraMinima));
    // Every line has the same height in the fixed font, so the view can skip measuring each row.
    ListTicket->setUniformItemSizes(true);
    encabezados_ = new Label(Encabezados(), ticket);
    encabezados_->setFont(FixedFont(kLetraMinima));
    // Shifts the headings right by the list's frame plus 2 pixels so they start over the list's
    // text. The same indent is counted twice in the list's minimum width and in AjustarLetra's
    // available width.
    encabezados_->setIndent(ListTicket->frameWidth() + 2);
    // The headings follow the list's width (AjustarLetra) rather than set it.
    encabezados_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Never narrower than the columns in the smallest letter: on a small display the screen is
    // scrolled to rather than its columns cut.
    ListTicket->setMinimumWidth(qCeil(QFontMetricsF(FixedFont(kLetraMinima))
                                          .horizontalAdvance(QString(kLargoElementoTicket, u'0'))) +
                                2 * encabezados_->indent());
    // With no spacing, the headings sit directly on top of the list's first line.
    auto* lineas = new QVBoxLayout(ticket);
    lineas->setSpacing(0);
    lineas->addWidget(encabezados_);
    lineas->addWidget(ListTicket, 1);

    // ---- Frame "Importes": net, VAT groups, discount, total, tendered, change.
    auto* importes = new Frame(QStringLiteral("Importes"), this);
    LabelImporte = MakeAmount("LabelImporte", importes);
    // The three rate labels start empty and get their group's rate from MarcarGrupo the first time
    // a line of that group is added.
    LabelIva1 = new Label(QString(), importes);
    LabelIva2 = new Label(QString(), importes);
    LabelIva3 = new Label(QString(), importes);
    LabelIva1Total = MakeAmount("LabelIva1Total", importes);
    LabelIva2Total = MakeAmount("LabelIva2Total", importes);
    LabelIva3Total = MakeAmount("LabelIva3Total", importes);
    LabelIva4 = new Label(QString(), importes);
    LabelIva4Total = MakeAmount("LabelIva4Total", importes);
    TextDescuentoPorcien = MakeAmountBox("TextDescuentoPorcien", 5, 21, importes);
    TextDescuentoTotal = MakeAmountBox("TextDescuentoTotal", 8, 22, importes);
    // The discount amount has no label of its own (the "Dto." label points at the percentage box),
    // so it is given an accessible name instead.
    TextDescuentoTotal->setAccessibleName(QStringLiteral("Importe del descuento"));
    Labeltotal = MakeAmount("Labeltotal", importes);
    Labeltotal->setFont(BigFont());
    Labeltotal->setStyleSheet(QStringLiteral("color: #0000ff;"));
    TextEntregado = MakeAmountBox("TextEntregado", 8, 5, importes);
    LabelCambio = MakeAmount("LabelCambio", importes);
    LabelCambio->setFont(BigFont());
    LabelCambio->setStyleSheet(QStringLiteral("color: #008000;"));
    CommandCobrar = MakeButton("CommandCobrar", "&Cobrar", 6, importes);
    // Grid columns: 0 holds "IVA:" or the captions, 1 the rate, 2 "%", and 3 the amounts; column 3
    // alone stretches.
    auto* suma = new QGridLayout(importes);
    suma->addWidget(MakeLabel("Importe Ticket:", nullptr, importes), 0, 0, 1, 3);
    suma->addWidget(LabelImporte, 0, 3);
    int row = 1;
    // The four VAT rows take grid rows 1 to 4, in the order of the three groups and then the row
    // for other rates.
    for (const auto& [rate, amount, name] : {std::tuple{LabelIva1, LabelIva1Total, "LabelIva1"},
                                             std::tuple{LabelIva2, LabelIva2Total, "LabelIva2"},
                                             std::tuple{LabelIva3, LabelIva3Total, "LabelIva3"},
                                             std::tuple{LabelIva4, LabelIva4Total, "LabelIva4"}}) {
        rate->setObjectName(QString::fromLatin1(name));
        rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rate->setMinimumWidth(24);
        suma->addWidget(MakeLabel("IVA:", nullptr, importes), row, 0);
        suma->addWidget(rate, row, 1);
        suma->addWidget(MakeLabel("%", nullptr, importes), row, 2);
        suma->addWidget(amount, row++, 3);
    }
    auto* descuento = new QHBoxLayout;
    descuento->addWidget(TextDescuentoPorcien);
    descuento->addWidget(MakeLabel("%", nullptr, importes));
    suma->addWidget(MakeLabel("Dto.", TextDescuentoPorcien, importes), row, 0);
    suma->addLayout(descuento, row, 1, 1, 2);
    suma->addWidget(TextDescuentoTotal, row++, 3);
    suma->addWidget(MakeLabel("Total a Pagar", nullptr, importes), row++, 0, 1, 4);
    suma->addWidget(Labeltotal, row++, 0, 1, 4);
    suma->addWidget(MakeLabel("Entregado", TextEntregado, importes), row, 0, 1, 3);
    suma->addWidget(TextEntregado, row++, 3);
    suma->addWidget(MakeLabel("Cambio", nullptr, importes), row++, 0, 1, 4);
    suma->addWidget(LabelCambio, row++, 0, 1, 4);
    suma->addWidget(CommandCobrar, row++, 0, 1, 4);
    // An empty stretching row after the last one keeps the amounts packed at the top of the frame.
    suma->setRowStretch(row, 1);
    suma->setColumnStretch(3, 1);

    // ---- The function keys and the close button.
    CommandCobros = MakeButton("CommandCobros", "F5 - COBROS", 7, this);
    CommandPagos = MakeButton("CommandPagos", "F6 - PAGOS", 8, this);
    CommandCambio = MakeButton("CommandCambio", "F7 - CAMBIO", 9, this);
    CommandCajon = MakeButton("CommandCajon", "F8 - CAJON", 10, this);
    CommandConfig = MakeButton("CommandConfig", "F9 - CONFIG.", 11, this);
    CommandSuspender = MakeButton("CommandSuspender", "F12 - SUSPENDER", 17, this);
    // F12 stays disabled; CodigoFuncion does not map it, so neither the button nor the key does
    // anything.
    CommandSuspender->SetEnabled(false);
    CommandCerrar = MakeButton("CommandCerrar", "Cerrar", 19, this);
    auto* teclas = new QHBoxLayout;
    for (CommandButton* b : {CommandCobros, CommandPagos, CommandCambio, CommandCajon,
                             CommandConfig, CommandSuspender})
        teclas->addWidget(b);
    teclas->addStretch(1);
    teclas->addWidget(CommandCerrar);
    LabelEstado = new Label(QString(), this);
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    // The status line can show long file paths, so it wraps; it is not selectable.
    LabelEstado->setTextInteractionFlags(Qt::NoTextInteraction);
    LabelEstado->setWordWrap(true);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    izquierda->addWidget(articulos);
    izquierda->addWidget(ticket, 1);
    auto* centro = new QHBoxLayout;
    // The entry and ticket column takes three parts of the width and the amounts column one.
    centro->addLayout(izquierda, 3);
    centro->addWidget(importes, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(centro, 1);
    todo->addLayout(teclas);
    todo->addWidget(LabelEstado);
}

void FTpv::Conectar() {
    CommandAnadir->Click = [this] { CommandAnadir_Click(); };
    Commandborrar->Click = [this] { Commandborrar_Click(); };
    CommandAnular->Click = [this] { CommandAnular_Click(); };
    CommandCobrar->Click = [this] { CommandCobrar_Click(); };
    CommandCobros->Click = [this] { CommandCobros_Click(); };
    CommandPagos->Click = [this] { CommandPagos_Click(); };
    CommandCambio->Click = [this] { CommandCambio_Click(); };
    CommandCajon->Click = [this] { CommandCajon_Click(); };
    CommandConfig->Click = [this] { CommandConfig_Click(); };
    CommandSuspender->Click = [this] { CommandSuspender_Click(); };
    CommandCerrar->Click = [this] { CommandCerrar_Click(); };
    ListTicket->Click = [this] { ListTicket_Click(); };
    ListTicket->DblClick = [this] { ListTicket_DblClick(); };

    Textreferencia->GotFocus = [this] { Textreferencia_GotFocus(); };
    // KeyPress handlers receive the key by reference; the handlers below set it to 0 to swallow a
    // key they have dealt with.
    Textreferencia->KeyPress = [this](int& k) { Textreferencia_KeyPress(k); };
    Textdescripcion->GotFocus = [this] { SeleccionaTodo(Textdescripcion); };
    Textdescripcion->KeyPress = [this](int& k) { Textdescripcion_KeyPress(k); };
    TextUnidades->GotFocus = [this] { TextUnidades_GotFocus(); };
    TextUnidades->KeyPress = [this](int& k) { TextUnidades_KeyPress(k); };
    TextEntregado->GotFocus = [this] { SeleccionaTodo(TextEntregado); };
    TextEntregado->KeyPress = [this](int& k) { TextEntregado_KeyPress(k); };
    // Each lambda captures its own box by value, so each GotFocus selects the box that raised it.
    for (TextBox* box : {TextImporte, TextDescuentoPorcien, TextDescuentoTotal}) {
        box->GotFocus = [box] { SeleccionaTodo(box); };
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraImporte(k);
        };
    }
    for (ComboBox* list : {ComboTienda, ComboAlmacen, ComboOperador})
        list->KeyPress = [](int& k) { AvanzaConIntro(k); };
    // Enter on the ticket number goes straight back to the reference box instead of on to the
    // ticket list, which is next in tab order.
    ComboTicket->KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            k = 0;
            Textreferencia->SetFocus();
        }
    };
    // Every amount label reformats itself whenever its caption changes, so the amounts always read
    // with two decimals.
    for (Label* amount : {LabelImporte, LabelIva1Total, LabelIva2Total, LabelIva3Total,
                          LabelIva4Total, Labeltotal, LabelCambio})
        amount->Change = [amount] { FormatoImporte(amount); };
}

// The shop list must be filled before CargarNumeroTicket, because the proposed number comes from
// the counter of the shop selected in ComboTienda.
void FTpv::Form_Load() {
    Borrar();
    Labeltotal->SetCaption(QStringLiteral("0"));
    CargarTienda();
    CargarAlmacen();
    CargarOperador();
    CargarNumeroTicket();
    // The code only chooses the ticket's letterhead: a file that cannot be read is reported and
    // the tickets go without one.
    CodigoEmpresa = LeerConfiguracion(1, ConfigFailure::Report).CodigoEmpresa;
}

// ---- Lists and number

void FTpv::CargarTienda() {
    // Ordered by code, so the entry selected by default is the lowest code.
    Llenar(ComboTienda, "SELECT codigo_tienda, nombre_tienda FROM tienda ORDER BY codigo_tienda",
           "codigo_tienda", "nombre_tienda");
}

void FTpv::CargarAlmacen() {
    Llenar(ComboAlmacen,
           "SELECT codigo_almacen, nombre_almacen FROM almacen ORDER BY codigo_almacen",
           "codigo_almacen", "nombre_almacen");
}

void FTpv::CargarOperador() {
    Llenar(ComboOperador,
           "SELECT codigo_operador, nombre_operador FROM operador ORDER BY codigo_operador",
           "codigo_operador", "nombre_operador");
}

// Only proposes a number from the counter for this year and the selected shop; the number is
// recorded only when a ticket is charged. Number 42 shows as "000042".
void FTpv::CargarNumeroTicket() {
    ComboTicket->Clear();
    const qint64 numero =
        ProponerNumero(ContadorTicket(Clock::Today().year(), CodigoDe(ComboTienda)));
    ComboTicket->AddItem(Format(static_cast<double>(numero), QStringLiteral("000000")));
    ComboTicket->SetListIndex(0);
}

// Empties the lines, every entry and payment box, totales_ and the VAT rows. The total and the
// change labels, the lists and the number are left alone, so they keep showing the last ticket
// until the next ticket's first line calls MostrarImportes.
void FTpv::Borrar() {
    ListTicket->Clear();
    for (TextBox* box : {Textreferencia, Textdescripcion, TextUnidades, TextImporte,
                         TextDescuentoPorcien, TextDescuentoTotal, TextEntregado})
        box->SetText(QString());
    totales_.Vaciar();
    for (Label* label : {LabelImporte, LabelIva1, LabelIva2, LabelIva3, LabelIva4, LabelIva1Total,
                         LabelIva2Total, LabelIva3Total, LabelIva4Total})
        label->SetCaption(QString());
}

// ---- Function keys

void FTpv::Pulsar(int keyCode) {
    // keyCode comes from CodigoFuncion: vbKeyF1 + 4 is F5, up to vbKeyF1 + 8 for F9.
    switch (keyCode) {
    case vbKeyPageDown:
        CommandCobrar_Click();
        break;
    case vbKeyF1 + 4:
        CommandCobros_Click();
        break;
    case vbKeyF1 + 5:
        CommandPagos_Click();
        break;
    case vbKeyF1 + 6:
        CommandCambio_Click();
        break;
    case vbKeyF1 + 7:
        CommandCajon_Click();
        break;
    case vbKeyF1 + 8:
        CommandConfig_Click();
        break;
    default:
        break; // F12 and every other key: nothing
    }
}

// A key counts only if it was sent to a control of this form while the form is loaded and no modal
// dialog is open, so F-keys pressed inside a message box do nothing here.
bool FTpv::EsTeclaDeLaPantalla(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || FormOf(widget) != this || !IsLoaded() || QApplication::activeModalWidget())
        return false;
    // A control of the screen, or the drop-down of one of its lists; never a box it shows.
    const QWidget* window = widget->window();
    return window == this->window() || window->windowType() == Qt::Popup;
}

// Tries sizes from 14 points down in steps of 0.5 and stops at the first that fits. For example,
// if 80 columns are too wide at 11 points but fit at 10.5, the list uses 10.5. At 8 points it
// stops whatever the width; the list's minimum width is measured at that size.
void FTpv::AjustarLetra() {
    // Whole columns of the item under their headings, as large as the list's width lets them.
    const int ancho = ListTicket->width() - 2 * encabezados_->indent();
    const QString columnas(kLargoElementoTicket, u'0');
    double puntos = kLetraMaxima;
    while (puntos > kLetraMinima &&
           QFontMetricsF(FixedFont(puntos)).horizontalAdvance(columnas) > ancho)
        puntos -= 0.5;
    // When the size has not changed, setting the same font again is skipped.
    if (ListTicket->font().pointSizeF() == puntos)
        return;
    ListTicket->setFont(FixedFont(puntos));
    encabezados_->setFont(FixedFont(puntos));
}

// The filter is installed on the whole application, so it sees the events of every object, not
// only this form's.
bool FTpv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListTicket && event->type() == QEvent::Resize)
        AjustarLetra();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return Form::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = CodigoFuncion(key->key());
    // Keys the screen does not take, or that are meant for another window, go on to the normal
    // handling untouched.
    if (code == 0 || !EsTeclaDeLaPantalla(watched))
        return Form::eventFilter(watched, event);
    // The key acts once, when it is let go; neither its press nor its repeats reach a control
    // (Page Down would otherwise move a list's selection or change the shop first).
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
        RunHandler([&] { Pulsar(code); });
    return true;
}

// ---- Entry row

void FTpv::Textreferencia_GotFocus() {
    // IvaActual keeps the rate set by the last lookup or taken-back line; this only gives it the
    // general rate when it has none yet.
    SeleccionaTodo(Textreferencia);
    if (!IvaActual)
        IvaActual = kIvaGeneral;
}

// An empty units box is filled with 1 on entry and then selected, so typing replaces it.
void FTpv::TextUnidades_GotFocus() {
    if (TextUnidades->Text().isEmpty())
        TextUnidades->SetText(QStringLiteral("1"));
    SeleccionaTodo(TextUnidades);
}

void FTpv::Textreferencia_KeyPress(int& keyAscii) {
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    // With no reference typed, Enter hands the focus on without searching, so a line can be typed
    // by description.
    if (Textreferencia->Text().isEmpty()) {
        FocusNext(Textreferencia, true);
        return;
    }
    BuscarProducto(QStringLiteral("REFERENCIA"));
    // Only the description decides: a code not found with a description already typed goes
    // on to the units all the same.
    if (Textdescripcion->Text().isEmpty())
        Textdescripcion->SetFocus();
    else
        TextUnidades->SetFocus();
}

// Cases: with only a description, it searches by description and goes to units once the lookup has
// filled the reference; with both empty, it goes to payment if there are lines, else back to the
// reference; with both filled, it moves on. A reference with no description does nothing.
void FTpv::Textdescripcion_KeyPress(int& keyAscii) {
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    const bool referencia = !Textreferencia->Text().isEmpty();
    const bool descripcion = !Textdescripcion->Text().isEmpty();
    if (!referencia && descripcion) {
        BuscarProducto(QStringLiteral("DESCRIPCION"));
        if (!Textreferencia->Text().isEmpty())
            TextUnidades->SetFocus();
    } else if (!referencia) {
        // An empty entry row: on to the payment when the ticket has lines.
        if (ListTicket->ListCount() > 0)
            TextEntregado->SetFocus();
        else
            Textreferencia->SetFocus();
    } else if (descripcion) {
        FocusNext(Textdescripcion, true);
    }
}

// A full row with a price adds the line; a full row without a price moves on to the price box; an
// incomplete row keeps the focus. Any other key goes through the amount filter.
void FTpv::TextUnidades_KeyPress(int& keyAscii) {
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        const bool filaLlena = !Textreferencia->Text().isEmpty() &&
                               !Textdescripcion->Text().isEmpty() &&
                               !TextUnidades->Text().isEmpty();
        // Adding moves the focus to the reference box; a refused line keeps it here.
        if (filaLlena && !TextImporte->Text().isEmpty())
            CommandAnadir_Click();
        else if (filaLlena)
            FocusNext(TextUnidades, true);
        return;
    }
    FiltraImporte(keyAscii);
}

// Any mode other than the two names does nothing. A failed lookup shows a message and leaves the
// boxes as they were.
void FTpv::BuscarProducto(const QString& modo) {
    if (modo == u"REFERENCIA") {
        // The leading :: calls the free function, which this member of the same name would
        // otherwise hide.
        const auto producto = ::BuscarProducto(Textreferencia->Text());
        if (!producto) {
            MsgBox(QStringLiteral("Código no encontrado"));
            return;
        }
        Rellenar(*producto);
    } else if (modo == u"DESCRIPCION") {
        const auto producto = BuscarProductoPorDescripcion(Textdescripcion->Text());
        if (!producto) {
            MsgBox(QStringLiteral("Descripción no encontrada"));
            return;
        }
        Textreferencia->SetText(producto->referencia);
        Rellenar(*producto);
    }
}

void FTpv::Rellenar(const ProductoEncontrado& producto) {
    Textdescripcion->SetText(producto.descripcion);
    // Three decimals when the price box holds them (it takes 8 characters), else two.
    QString precio = Format(producto.pvp, QStringLiteral("0.000"));
    if (precio.size() > TextImporte->maxLength())
        precio = Format(producto.pvp, QStringLiteral("0.00"));
    TextImporte->SetText(precio);
    const std::optional<Iva> iva = LeerIva(producto.codigoIva);
    // A VAT code that is not found gives the general 21 %, while a code found with no rate gives 0
    // %.
    IvaActual = iva ? static_cast<float>(iva->iva.value_or(0)) : kIvaGeneral;
}

// ---- Lines and amounts

void FTpv::MostrarImportes() {
    const QString picture = QStringLiteral("0.00");
    LabelImporte->SetCaption(totales_.importe.Format(picture));
    LabelIva1Total->SetCaption(totales_.ivaGrupo[0].Format(picture));
    LabelIva2Total->SetCaption(totales_.ivaGrupo[1].Format(picture));
    LabelIva3Total->SetCaption(totales_.ivaGrupo[2].Format(picture));
    LabelIva4Total->SetCaption(totales_.ivaOtros.Format(picture));
    Labeltotal->SetCaption(totales_.total.Format(picture));
    LabelCambio->SetCaption(totales_.cambio.Format(picture));
}

// The rate captions are only ever added to, never removed, here. A line taken back also calls
// this, so the row stays marked even when its group's VAT falls back to zero.
void FTpv::MarcarGrupo(double tipo) {
    const int grupo = TotalesTicket::Grupo(tipo);
    if (grupo < 0) {
        // Any other rate: its VAT shows in the fourth row, under the rates it holds. A 0 % line
        // has no VAT to show.
        if (static_cast<float>(tipo) == 0.0f)
            return;
        // Repeated rates are not duplicated: adding a line at rate x and then at rate y gives
        // "x/y", and a second line at x leaves it as it is.
        QStringList tipos = LabelIva4->Caption().split(u'/', Qt::SkipEmptyParts);
        if (!tipos.contains(NumStr(tipo))) {
            tipos << NumStr(tipo);
            LabelIva4->SetCaption(tipos.join(u'/'));
        }
        return;
    }
    // Relies on Grupo returning either -1 or an index of the three group labels.
    Label* rate = std::array{LabelIva1, LabelIva2, LabelIva3}[grupo];
    if (rate->Caption().isEmpty())
        rate->SetCaption(QString::number(TotalesTicket::kTiposGrupo[grupo]));
}

void FTpv::CommandAnadir_Click() {
    // The first line of a ticket resets the totals and their display, which clears the previous
    // ticket's total and change still showing after Borrar.
    if (ListTicket->ListCount() == 0) {
        totales_.Empezar();
        MostrarImportes();
    }
    const QString unidades = TextUnidades->Text();
    if (Textreferencia->Text().isEmpty() || Textdescripcion->Text().isEmpty() ||
        unidades.isEmpty()) {
        // An incomplete row is not an error: it is just cleared, and the focus returns to the
        // reference.
        Commandborrar_Click();
        return;
    }
    // A line the ticket could not carry is refused here, with the row kept for correcting:
    // no units (its unit price would be a division by zero) or a total that does not fit in
    // the item's last 8 characters.
    if (Exact::FromText(unidades).Sign() == 0) {
        MsgBox(QStringLiteral("Las unidades de la línea no pueden ser cero."), vbExclamation,
               QStringLiteral("Aviso"));
        TextUnidades->SetFocus();
        return;
    }
    // The total is units times price, rounded to cents: 2 units at 1.333 give 2.666, stored as
    // 2.67.
    const Money total = TotalesTicket::ImporteLinea(unidades, TextImporte->Text()).Rounded(2);
    if (!LineaCabeEnTicket(total)) {
        MsgBox(QStringLiteral("El importe de la línea, %1, no cabe en el ticket: puede ir de "
                              "-9999.99 a 99999.99. Repártalo en varias líneas.")
                   .arg(total.Format(QStringLiteral("0.00"))),
               vbExclamation, QStringLiteral("Aviso"));
        TextUnidades->SetFocus();
        return;
    }
    // Falls back to the general rate when no lookup or focus event has set one.
    const float tipo = IvaActual.value_or(kIvaGeneral);
    ListTicket->AddItem(
        ElementoTicket(Textreferencia->Text(), Textdescripcion->Text(), tipo, unidades, total));
    // The line counts with the total it shows, so that taking it back leaves nothing behind.
    totales_.Anadir(total, tipo);
    MarcarGrupo(tipo);
    MostrarImportes();
    Commandborrar_Click();
}

// Clears only the entry row; IvaActual and the ticket's lines stay as they are.
void FTpv::Commandborrar_Click() {
    for (TextBox* box : {Textreferencia, Textdescripcion, TextUnidades, TextImporte})
        box->SetText(QString());
    Textreferencia->SetFocus();
}

// Takes a line back into the entry row for editing: its amounts come off the totals and the line
// leaves the list, and adding it again puts it back at the end of the list.
void FTpv::ListTicket_DblClick() {
    const int linea = ListTicket->ListIndex();
    if (linea < 0)
        return; // no line selected: nothing to take back
    // The item is read before the row is cleared and before RemoveItem, which would shift the
    // indices.
    const ElementoLeido e = LeerElemento(ListTicket->List(linea));
    Commandborrar_Click();
    Textreferencia->SetText(e.referencia);
    Textdescripcion->SetText(e.descripcion);
    // The line's own rate becomes the current one, so re-adding it keeps that rate even if the
    // product's rate differs.
    IvaActual = static_cast<float>(e.tipo);
    TextUnidades->SetText(e.unidades.trimmed());
    TextImporte->SetText(e.PrecioUnidad().Format(QStringLiteral("0.00")));
    MarcarGrupo(e.tipo);
    totales_.Quitar(e.total, e.tipo);
    MostrarImportes();
    ListTicket->RemoveItem(linea);
}

// The question defaults to No, and it is only asked when there are lines; either way the focus
// goes back to the reference.
void FTpv::CommandAnular_Click() {
    if (ListTicket->ListCount() > 0 &&
        MsgBox(QStringLiteral(" ¿Desea anular el ticket actual?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Advertencia")) == vbYes)
        Borrar();
    Textreferencia->SetFocus();
}

// An empty amount tendered charges with no change shown. An amount below the total beeps and keeps
// the box selected without charging. An equal or larger amount is recorded in totales_ and shown
// before charging.
void FTpv::TextEntregado_KeyPress(int& keyAscii) {
    if (keyAscii != vbKeyReturn) {
        FiltraImporte(keyAscii);
        return;
    }
    keyAscii = 0;
    const QString texto = TextEntregado->Text();
    if (!texto.isEmpty()) {
        const Exact entregado = Exact::FromText(texto);
        if (Exact(totales_.total) > entregado) {
            Beep();
            SeleccionaTodo(TextEntregado);
            return;
        }
        totales_.Entregar(entregado);
        MostrarImportes();
    }
    CommandCobrar_Click();
}

// ---- Charging

void FTpv::CommandCobrar_Click() {
    // Reproposes the number with the shop chosen at charging time, so the number shown comes from
    // the right counter.
    if (ListTicket->ListCount() == 0)
        return;
    // The counter is read again with the shop now chosen.
    CargarNumeroTicket();
    const QDateTime ahora = Clock::Now();
    const int ejercicio = ahora.date().year();
    const int tienda = CodigoDe(ComboTienda);
    // Reads the six-digit number back: "000042" gives 42.
    const qint64 mostrado = static_cast<qint64>(Val(ComboTicket->Text()));

    FilaCabeceraTicket cabecera;
    cabecera.tienda = QString::number(tienda);
    cabecera.ejercicio = ejercicio;
    cabecera.numero = mostrado;
    // From the entry "1 /Mostrador", operador is "1 " and nombreOperador is "Mostrador".
    cabecera.operador = ComboOperador->Text().left(2);
    cabecera.nombreOperador = ComboOperador->Text().mid(3);
    cabecera.fecha = FormatFecha(ahora.date());
    cabecera.hora = FormatHora(ahora.time());
    cabecera.total = totales_.total;
    cabecera.descuento = Money::FromText(TextDescuentoTotal->Text()).Rounded(2);
    cabecera.iva = totales_.IvaTicket();
    // The items are stored in the list's order, as fixed-width text; EscribirTicket reads their
    // fields by position.
    QStringList elementos;
    for (int i = 0; i < ListTicket->ListCount(); ++i)
        elementos << ListTicket->List(i);

    // Counter, header and lines in one transaction: a failure stores nothing and leaves the
    // ticket on the screen to be charged again.
    GuardarDocumento guardado({QStringLiteral("errores.txt"),
                               QStringLiteral("N"),
                               {{QStringLiteral("Tienda"), ComboTienda->Text()},
                                {QStringLiteral("Nº Ticket"), ComboTicket->Text()},
                                {QStringLiteral("Operador"), ComboOperador->Text()},
                                {QStringLiteral("Total a Pagar"), Labeltotal->Caption()},
                                {QStringLiteral("Líneas"), QString::number(elementos.size())}},
                               {},
                               {}});
    // RegistrarNumero may return a number other than the one shown; the header is written with the
    // number it returns, inside the same transaction.
    qint64 numero = mostrado;
    if (!guardado.Ejecutar([&] {
            numero = RegistrarNumero(ContadorTicket(ejercicio, tienda), mostrado);
            cabecera.numero = numero;
            EscribirTicket(cabecera, elementos, guardado.Fila());
        }))
        return;
    // The printed ticket and the status line read the number from ComboTicket, so the registered
    // number must be shown before Imprimir.
    if (numero != mostrado) {
        ComboTicket->Clear();
        ComboTicket->AddItem(Format(static_cast<double>(numero), QStringLiteral("000000")));
        ComboTicket->SetListIndex(0);
    }

    // From here on the ticket is stored: whatever the printer does, the screen starts the next.
    Imprimir(TicketImpreso{CodigoEmpresa, ahora, ComboOperador->Text(), ComboTienda->Text(),
                           ComboTicket->Text(), elementos, Labeltotal->Caption()});
    // After printing, the F8 drawer action runs, then the screen is cleared and a new number is
    // proposed from the updated counter.
    CommandCajon_Click();
    Borrar();
    CargarNumeroTicket();
    Textreferencia->SetFocus();
}

// Allows at most two attempts: the first failure asks whether to retry, and a second failure only
// reports it. The notice reads like "1/TI/000042", built from the shop's code, the series and the
// number.
void FTpv::Imprimir(const TicketImpreso& ticket) {
    LabelEstado->SetCaption(QString());
    // The callback captures the ticket by reference; this holds because enPdf lives only until
    // Imprimir returns, while the ticket belongs to the caller.
    const PdfNoticeTaker enPdf([this, &ticket](const QString& path) {
        LabelEstado->SetCaption(
            QStringLiteral("Ticket Nº %1/%2/%3 guardado en el archivo PDF: %4")
                .arg(ticket.tienda.left(2).trimmed(), kSerieTicket, ticket.numero, path));
    });
    for (int intento = 1;; ++intento) {
        try {
            ImprimirTicket(ThePrinter(), ticket);
            return;
        } catch (const AppError& error) {
            const QString aviso =
                QStringLiteral("El ticket Nº %1/%2/%3 está guardado, pero no se ha podido "
                               "imprimir.\n\n%4")
                    .arg(ticket.tienda.left(2).trimmed(), kSerieTicket, ticket.numero,
                         error.Description());
            if (intento > 1) {
                MsgBox(aviso, vbExclamation, QStringLiteral("Aviso"));
                return;
            }
            if (MsgBox(aviso + QStringLiteral("\n\n¿Desea intentarlo de nuevo?"),
                       vbYesNo + vbExclamation, QStringLiteral("Aviso")) != vbYes)
                return;
        }
    }
}
