#include "invoices/ui/formfacturaventa.h"

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/configuracion.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/spreadsheet.h"
#include "common/ui/calendar.h"
#include "common/ui/file_dialog.h"
#include "common/ui/grid.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "documents/due_dates.h"
#include "documents/error_log.h"
#include "documents/series_table.h"
#include "documents/ui/trabajo_impresion.h"
#include "invoices/factura_print.h"
#include "invoices/importacion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const VarianteDocumento kFactura = {.titulo = "Factura",
                                    .nombre = "la factura",
                                    .deNombre = "de la factura",
                                    .archivoErrores = "errores.txt",
                                    .etiquetaNumero = "Número factura",
                                    .largosMaximos = false};

// The year list keeps at most a hundred years.
constexpr int kMaxEjercicios = 100;

// Names of the month before the current one, for the "MS" references of KOVA.
constexpr const char* kMesAnterior[12] = {" DICIEMBRE", " ENERO",      " FEBRERO", " MARZO",
                                          " ABRIL",     " MAYO",       " JUNIO",   " JULIO",
                                          " AGOSTO",    " SEPTIEMBRE", " OCTUBRE", " NOVIEMBRE"};

// The little picture of the customer tab.
QPixmap Logo() {
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(pixmap.rect().adjusted(2, 2, -2, -2), 12, 12);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("C"));
    return pixmap;
}

} // namespace

FormFacturaVenta::FormFacturaVenta(QWidget* parent)
    : FormDocumentoVenta(kFactura, ReglasFactura(QString()), parent),
      ImageLogo(Nombrado(new Label, "ImageLogo")),
      CommandDescripcionLarga(
          Nombrado(new CommandButton(QStringLiteral("+")), "CommandDescripcionLarga")),
      TextDescripcionLarga(Nombrado(new MemoBox, "TextDescripcionLarga")),
      CommandImportar(Nombrado(new CommandButton(QStringLiteral("&Importar")), "CommandImportar")),
      CheckCuenta(Nombrado(new CheckBox(QStringLiteral("Impr. NCB Empresa")), "CheckCuenta")),
      Commandfactura(
          Nombrado(new CommandButton(QStringLiteral("Impr &Factura")), "Commandfactura")),
      Commandrecibos(
          Nombrado(new CommandButton(QStringLiteral("Impr &Recibos")), "Commandrecibos")) {
    SetCaption(QStringLiteral("Factura de venta directa"));
    WireEvents();
    BuildLayout();
    OrdenTabulacion({Commandfactura, Commandrecibos},
                    {Textobservaciones, Calendario, Textiva, Textrecargo, CheckCuenta,
                     CommandImportar, CommandDescripcionLarga, TextDescripcionLarga, TextIban});

    // Design-time state.
    for (QWidget* w : {static_cast<QWidget*>(Commandfactura), static_cast<QWidget*>(Commandrecibos),
                       static_cast<QWidget*>(CheckCuenta)})
        w->setEnabled(false);
    TextDescripcionLarga->SetVisible(false);
}

// ---- Building the window

void FormFacturaVenta::WireEvents() {
    Textalta->LostFocus = [this] { FormateaFecha(Textalta); };

    CommandDescripcionLarga->Click = [this] { CommandDescripcionLarga_Click(); };
    TextDescripcionLarga->LostFocus = [this] { TextDescripcionLarga_LostFocus(); };

    Commandfactura->Click = [this] { Commandfactura_Click(); };
    Commandrecibos->Click = [this] { Commandrecibos_Click(); };
    CommandImportar->Click = [this] { CommandImportar_Click(); };
}

void FormFacturaVenta::BuildLayout() {
    // A row of captions, each before its field; a field laid out with others (a widget of
    // its own) still has its caption naming it.
    struct Celda {
        const char* caption;
        QWidget* widget;
        QWidget* field = nullptr;
    };
    const auto fila = [](QGridLayout* g, int row, std::initializer_list<Celda> celdas) {
        int col = 0;
        for (const Celda& c : celdas) {
            if (c.caption)
                g->addWidget(CaptionOf(c.caption, c.field ? c.field : c.widget), row, col);
            g->addWidget(c.widget, row, col + 1);
            col += 2;
        }
    };

    // The name and rate labels show red text; the payment method's in small Arial.
    for (Label* l : {Labelbanco, Labelsucursal, Labelformapago, Labelivaiva, Labelivare,
                     Labelivaret, Labeltienda, Labelcomercial})
        l->setStyleSheet(QStringLiteral("color: red;"));
    for (Label* l : {Labelformapagofacturadescripcion, Labelformapagofacturavencimientos}) {
        l->setStyleSheet(QStringLiteral("color: red; font-family: Arial; font-size: 8pt;"));
        l->setMinimumWidth(150);
    }
    ImageLogo->setPixmap(Logo());

    // "Datos Facturación": the hidden pick lists over their labels.
    {
        auto* g = new QGridLayout(Frame4);
        auto* cuenta = new QWidget;
        auto* c = new QHBoxLayout(cuenta);
        c->setContentsMargins(0, 0, 0, 0);
        for (auto [caption, field] : {std::pair<const char*, QWidget*>{"DC", Textdigitocontrol},
                                      {"Nº Cuenta", Textnumerocuenta},
                                      {"IBAN", TextIban}}) {
            c->addWidget(CaptionOf(caption, field));
            c->addWidget(field);
        }
        c->addStretch();
        auto* dias = new QWidget;
        auto* d = new QHBoxLayout(dias);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(Textdiacobro1);
        d->addWidget(new Label(QStringLiteral("/")));
        d->addWidget(Textdiacobro2);
        d->addStretch();
        auto* tasas = new QWidget;
        auto* t = new QHBoxLayout(tasas);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(new Overlay({Labelivaiva, Labeliva, Comboiva}));
        t->addWidget(new Label(QStringLiteral("R.E.")));
        t->addWidget(Labelivare);
        t->addWidget(new Label(QStringLiteral("Ret.")));
        t->addWidget(Labelivaret);
        t->addStretch();
        auto* dto = new QWidget;
        auto* dl = new QHBoxLayout(dto);
        dl->setContentsMargins(0, 0, 0, 0);
        dl->addWidget(Textdescuentoarticulo);
        dl->addWidget(new Label(QStringLiteral("%")));
        dl->addStretch();
        fila(g, 0,
             {{"Banco", Textbanco},
              {nullptr, new Overlay({Labelbanco, Combobanco})},
              {"Días de Cobro", dias, Textdiacobro1},
              {"Dto. Artículos", dto, Textdescuentoarticulo}});
        fila(g, 1,
             {{"Sucursal", Textsucursal},
              {nullptr, new Overlay({Labelsucursal, Combosucursal})},
              {"Forma de Pago", Textformapago},
              {nullptr, new Overlay({Labelformapago, Comboformapago})}});
        g->addWidget(cuenta, 2, 0, 1, 4);
        fila(g, 3,
             {{"Dto. Facturas", Textdescuentofactura},
              {"IVA", Textcodigoiva},
              {nullptr, tasas},
              {"Tarifa", Combotarifa}});
        fila(g, 4, {{nullptr, Checkfacturable}, {"Límite facturación", Textlimitefacturacion}});
        g->setColumnStretch(3, 1);
        g->setColumnStretch(7, 1);
    }
    // The personal data with the remarks and the picture at the right; the tabs' frames flat.
    ColocarPestanasCliente({7, 0, ImageLogo, true});

    // "Factura": the document data.
    auto* datos = new QHBoxLayout;
    const auto dato = [&](const char* caption, QWidget* field, QWidget* caption_ = nullptr) {
        datos->addWidget(caption_ ? caption_ : CaptionOf(caption, field));
        datos->addWidget(field);
        datos->addSpacing(8);
    };
    Label55->setBuddy(Combonumerofactura);
    Comboejerciciofactura->setMinimumWidth(80);
    Combonumerofactura->setMinimumWidth(90);
    Textfechafactura->setFixedWidth(
        Textfechafactura->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    Comboformapagofactura->setMinimumWidth(70);
    Comborecibosfactura->setMinimumWidth(110);
    dato("Ejercicio", Comboejerciciofactura);
    dato(nullptr, Combonumerofactura, Label55);
    dato("Fecha", Textfechafactura);
    dato("Forma de Pago", Comboformapagofactura);
    auto* etiquetas = new QVBoxLayout;
    etiquetas->setSpacing(0);
    etiquetas->addWidget(Labelformapagofacturadescripcion);
    etiquetas->addWidget(Labelformapagofacturavencimientos);
    datos->addLayout(etiquetas);
    datos->addSpacing(8);
    dato("Fechas Recibos", Comborecibosfactura);
    datos->addStretch();

    // The lines and, under them, the entry row, each box under its column.
    QFont fija(QStringLiteral("Courier New"));
    fija.setStyleHint(QFont::TypeWriter);
    Gridfacturas->setFont(fija);
    // The description shares its column with the "+" of the long description.
    auto* descripcion = new QWidget;
    auto* dh = new QHBoxLayout(descripcion);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(0);
    dh->addWidget(Textdescripcion);
    CommandDescripcionLarga->setFixedWidth(Textdescripcion->sizeHint().height());
    dh->addWidget(CommandDescripcionLarga);
    QHBoxLayout* entrada = ColocarFilaEntrada(descripcion);
    // The discount box is at least 28 pixels wide, wider than its column if need be.
    Textdescuento->setFixedWidth(std::max(Textdescuento->minimumWidth(), 28));
    for (TextBox* box : {Textcantidad, Textprecio, Textdescuento})
        box->SetAlignment(Qt::AlignRight);
    for (const auto& [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {CommandDescripcionLarga, "Descripción larga"},
             {TextDescripcionLarga, "Descripción larga"},
             {Gridfacturas, "Líneas de la factura"},
             {Calendario, "Calendario"}})
        control->setAccessibleName(Str(name));
    TextDescripcionLarga->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The totals, each caption over its value.
    ColocarTotales("Total Factura");
    for (Label* l : {Labelbruto, Labeldescuento, Labelneto, Labelbase, Labelimporteiva,
                     Labelimporterecargo, Labeltotalfactura})
        l->setMinimumWidth(90);
    for (TextBox* rate : {Textiva, Textrecargo}) {
        rate->SetAlignment(Qt::AlignHCenter);
        rate->setFixedWidth(rate->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 16);
    }
    QFont negrita = Labeltotalfactura->font();
    negrita.setBold(true);
    Labeltotalfactura->setFont(negrita);

    auto* botones = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar, CommandImportar,
             CheckCuenta, Commandfactura, Commandrecibos, Commandaceptar, Commandcancelar}) {
        botones->addWidget(w);
        if (w == CommandImportar || w == Commandrecibos)
            botones->addStretch();
    }

    ColocarVentana(datos, entrada, botones);
    TextDescripcionLarga->setParent(Frame7);
}

void FormFacturaVenta::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The calendar floats over the right part of the customer tab.
    const QRect tab = SSTabclientes->geometry();
    const QSize cal = Calendario->sizeHint().expandedTo(QSize(260, 180));
    Calendario->setGeometry(tab.right() - cal.width() - 8, tab.top() + 24, cal.width(),
                            std::min(cal.height(), std::max(tab.height() - 28, 150)));
}

// ---- Loading

void FormFacturaVenta::Form_Load() {
    // Read first, so that the line labels show their decimals from the start.
    CodigoEmpresa = LeerConfiguracion(1).CodigoEmpresa;
    totales = TotalesDocumento(ReglasFactura(CodigoEmpresa));

    Borrar();
    borrarfacturas();
    Texto();
    if (!CargarClientes())
        return;

    if (CodigoEmpresa != QLatin1String(kEmpresaKova)) {
        CheckCuenta->SetVisible(false);
    } else {
        CommandImportar->SetEnabled(false);
        CommandImportar->SetVisible(true);
    }
}

// ---- Customer

void FormFacturaVenta::Borrar() {
    const QString iva = Labelivaiva->Caption();
    EmptyFields();
    Labelivaiva->SetCaption(iva);
}

void FormFacturaVenta::Botones() {
    // Each one the other way round from the state it was given.
    for (QWidget* w : std::initializer_list<QWidget*>{Commandnuevo, Commandborrar, Commandconsultar,
                                                      Commandmodificar, Commandfactura,
                                                      Commandrecibos, Commandaceptar, CheckCuenta})
        InvertEnabled(w);
    if (OwnEnabled(CommandImportar) && CodigoEmpresa == QLatin1String(kEmpresaKova))
        CommandImportar->SetEnabled(false);
}

void FormFacturaVenta::Label55_DblClick() {
    const std::optional<QString> nif =
        NifFactura(static_cast<int>(Val(Comboejerciciofactura->Text())),
                   static_cast<qint64>(Val(Combonumerofactura->Text())));
    if (!nif) {
        MsgBox(QStringLiteral("No se encuentra el cliente de la factura"));
        return;
    }
    const int posicion = search.LastIndexOf(PartySearch::Nif, *nif);
    if (posicion < 0) {
        MsgBox(QStringLiteral("El cliente de la factura (NIF %1) no está en la lista de clientes.")
                   .arg(*nif));
        return;
    }
    // One selection, searched and shown through the NIF list whatever list the user searched
    // through last; that list stays the one searched through.
    const QString clave = search.tipobusqueda;
    search.tipobusqueda = QStringLiteral("NIF");
    Combonif->SetListIndex(posicion);
    search.tipobusqueda = clave;
}

// ---- Emptying the invoice part

void FormFacturaVenta::borrarfacturas() {
    VaciarFactura(true);
}

void FormFacturaVenta::LimpiarDatosFactura() {
    VaciarFactura(false);
}

void FormFacturaVenta::VaciarFactura(bool conListas) {
    if (conListas) {
        Comboejerciciofactura->Clear();
        Combonumerofactura->Clear();
    }
    Textfechafactura->SetText(QString());
    vencimientos.Vaciar();
    VaciarFilaEntrada();
    TextDescripcionLarga->SetText(QString());
    PrepararRejilla(conListas ? Cabeceras::Vacio : Cabeceras::Documento);
    cargada_.reset();
    totales.Vaciar();
    // No line left, so no deduction line either.
    totales.QuitarDeduccion();
    MostrarTotales();
    TasasCliente(conListas);
}

// ---- Entry row

void FormFacturaVenta::ProductoLeido(const ProductoEncontrado& producto) {
    if (CodigoEmpresa == QLatin1String(kEmpresaKova) &&
        Textreferencia->Text() == QLatin1String("MS")) {
        const QDate hoy = Clock::Today();
        Textreferencia->SetText(QStringLiteral("MS") + hoy.toString(QStringLiteral("yyMM")));
        Textdescripcion->SetText(producto.descripcion + Str(kMesAnterior[hoy.month() - 1]));
    }
}

void FormFacturaVenta::CommandDescripcionLarga_Click() {
    if (CommandDescripcionLarga->text() != QLatin1String("+"))
        return;
    // It opens over the lines, just above the description box and as wide as it and its
    // button.
    const QPoint caja = Textdescripcion->mapTo(Frame7, QPoint(0, 0));
    const int alto = std::min(160, std::max(caja.y() - Gridfacturas->y() - 24, 60));
    TextDescripcionLarga->setGeometry(caja.x(), caja.y() - alto - 2,
                                      Textdescripcion->width() + CommandDescripcionLarga->width(),
                                      alto);
    TextDescripcionLarga->SetVisible(true);
    TextDescripcionLarga->raise();
    CommandDescripcionLarga->setText(QStringLiteral("-"));
    TextDescripcionLarga->SetFocus();
}

void FormFacturaVenta::TextDescripcionLarga_LostFocus() {
    TextDescripcionLarga->SetVisible(false);
    CommandDescripcionLarga->setText(QStringLiteral("+"));
}

// ---- Edit modes

void FormFacturaVenta::BotonesModo() {
    // Deleting leaves the printing as it was: off. A new invoice is printed once it is
    // stored, under its stored number: not from here.
    if (modo != Modo::Borrar) {
        const bool imprime = modo == Modo::Consultar || modo == Modo::Modificar;
        Commandfactura->SetEnabled(imprime);
        Commandrecibos->SetEnabled(imprime);
        CheckCuenta->SetEnabled(true);
    }
}

// The numbers read once while a mode starts: kept from its CargarDatos to the year list's
// Click that follows, and forgotten however the start ends.
class FormFacturaVenta::ArranqueNumeros {
public:
    explicit ArranqueNumeros(FormFacturaVenta& f) : f_(f) {
        f_.guardaNumeros_ = true;
        f_.numeros_.reset();
    }
    ~ArranqueNumeros() {
        f_.guardaNumeros_ = false;
        f_.numeros_.reset();
    }
    ArranqueNumeros(const ArranqueNumeros&) = delete;
    ArranqueNumeros& operator=(const ArranqueNumeros&) = delete;

private:
    FormFacturaVenta& f_;
};

void FormFacturaVenta::CargarFacturas() {
    const ArranqueNumeros arranque(*this);
    CargarDatos();
    Comboejerciciofactura_Click();
    if (Combonumerofactura->ListCount() > 0)
        Combonumerofactura->SetListIndex(0);
    Comboejerciciofactura->SetFocus();
}

void FormFacturaVenta::Commandnuevo_Click() {
    EmpezarModo(Modo::Nuevo);
    if (CodigoEmpresa == QLatin1String(kEmpresaKova))
        CommandImportar->SetEnabled(true);
    Calendario->SetValue(Clock::Today());
    Comboejerciciofactura->Clear();
    Combonumerofactura->Clear();
    const int ejercicio = Clock::Today().year();
    Comboejerciciofactura->AddItem(QString::number(ejercicio));
    Comboejerciciofactura->SetListIndex(0);
    LimpiarDatosFactura();
    Textfechafactura->SetText(FormatFecha(Clock::Today()));
    vencimientos.LlenarFormasPago();
    Combonumerofactura->SetEnabled(false);
    Comboejerciciofactura->SetFocus();
}

void FormFacturaVenta::Commandconsultar_Click() {
    EmpezarModo(Modo::Consultar);
    const ArranqueNumeros arranque(*this);
    CargarDatos();
    if (Combonumerofactura->ListCount() > 0) {
        Comboejerciciofactura_Click();
        Combonumerofactura->SetListIndex(0);
        Combonumerofactura->SetFocus();
    } else {
        Commandcancelar_Click();
    }
}

void FormFacturaVenta::Commandmodificar_Click() {
    EmpezarModo(Modo::Modificar);
    CargarFacturas();
}

void FormFacturaVenta::Commandborrar_Click() {
    EmpezarModo(Modo::Borrar);
    CargarFacturas();
}

void FormFacturaVenta::BotonesReposo() {
    Botones();
    if (modo == Modo::Nuevo)
        Combonumerofactura->SetEnabled(true);
    if (modo == Modo::Consultar || modo == Modo::Borrar)
        Frame8->setEnabled(true);
    // Idle: nothing to print (a new invoice left its print buttons off as well).
    for (QWidget* w : std::initializer_list<QWidget*>{Commandfactura, Commandrecibos, CheckCuenta})
        w->setEnabled(false);
}

// ---- Stored invoices

void FormFacturaVenta::CargarDatos() {
    RelojArena reloj;
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    Calendario->SetValue(Clock::Today());

    Comboejerciciofactura->Clear();
    std::vector<int> anos = EjerciciosFactura(Combonif->Text());
    if (anos.size() > kMaxEjercicios)
        anos.resize(kMaxEjercicios);
    QStringList textos;
    for (int ano : anos)
        textos << QString::number(ano);
    Comboejerciciofactura->AddItems(textos);
    const int actual = static_cast<int>(textos.indexOf(QString::number(Clock::Today().year())));
    if (!textos.isEmpty())
        Comboejerciciofactura->SetListIndex(actual >= 0 ? actual
                                                        : static_cast<int>(textos.size()) - 1);

    const int ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
    const bool contador = ExisteContador(ContadorFactura(ejercicio));
    const QStringList numeros = contador ? NumerosDelAno(ejercicio) : QStringList();
    if (numeros.isEmpty()) {
        Combonumerofactura->Clear();
        MsgBox(contador ? QStringLiteral("El cliente seleccionado no tiene nada facturado")
                        : QStringLiteral("No se encuentran facturas disponibles"));
    } else {
        LlenarNumeros(numeros);
        Combonumerofactura->SetListIndex(0);
    }
    Textfechafactura->SetText(FormatFecha(Clock::Today()));
    vencimientos.LlenarFormasPago();
}

void FormFacturaVenta::Comboejerciciofactura_Click() {
    Calendario->SetVisible(false);
    if (modo == Modo::Nuevo) {
        // A new invoice keeps what has been typed and always shows the customer's numbers of
        // the year chosen and, last, the number the counter proposes.
        const int ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
        Combonumerofactura->SetItems(NumerosDelAno(ejercicio));
        MostrarNumeroPropuesto(ContadorFactura(ejercicio));
        return;
    }
    if (!Comboejerciciofactura->Text().isEmpty()) {
        const QStringList numeros =
            NumerosDelAno(static_cast<int>(Val(Comboejerciciofactura->Text())));
        if (numeros.isEmpty()) {
            Combonumerofactura->Clear();
            MsgBox(QStringLiteral("El cliente seleccionado no tiene nada facturado"));
        } else {
            LlenarNumeros(numeros);
            llenandoNumeros_ = true;
            Combonumerofactura->SetListIndex(0);
            llenandoNumeros_ = false;
        }
    }
    LimpiarDatosFactura();
    Combonumerofactura_Click();
    if (Combonumerofactura->ListCount() > 0)
        Comboejerciciofactura->SetFocus();
}

QStringList FormFacturaVenta::NumerosDelAno(int ejercicio) {
    const QString nif = Combonif->Text();
    if (guardaNumeros_ && numeros_ && numeros_->nif == nif && numeros_->ejercicio == ejercicio)
        return numeros_->textos;
    QStringList textos;
    for (qint64 n : NumerosFactura(nif, ejercicio))
        textos << Format(static_cast<double>(n), kNumero);
    if (guardaNumeros_)
        numeros_ = NumerosLeidos{nif, ejercicio, textos};
    return textos;
}

void FormFacturaVenta::LlenarNumeros(const QStringList& numeros) {
    bool iguales = Combonumerofactura->ListCount() == numeros.size();
    for (int i = 0; iguales && i < numeros.size(); ++i)
        iguales = Combonumerofactura->List(i) == numeros[i];
    if (!iguales)
        Combonumerofactura->SetItems(numeros);
}

void FormFacturaVenta::Combonumerofactura_Click() {
    if (llenandoNumeros_)
        return;
    Calendario->SetVisible(false);
    if (modo != Modo::Nuevo)
        MostrarFactura();
    Gridfacturas->ScrollToLastRow();
    if (Combonumerofactura->isEnabled())
        Combonumerofactura->SetFocus();
}

void FormFacturaVenta::MostrarFactura() {
    LimpiarDatosFactura();
    totales.QuitarDeduccion();
    const int ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
    const auto numero = static_cast<qint64>(Val(Combonumerofactura->Text()));
    std::optional<CabeceraFactura> cabecera = LeerCabeceraFactura(ejercicio, numero);
    if (!cabecera) {
        Commandcancelar_Click();
        return;
    }
    Textfechafactura->SetText(cabecera->fecha);
    vencimientos.MostrarFormaPago(cabecera->formaPago);
    Textiva->SetText(NumStr(cabecera->iva));
    Textrecargo->SetText(NumStr(cabecera->recargo));
    const std::vector<LineaFactura> lineas = LeerLineasFactura(ejercicio, numero);
    if (!lineas.empty()) {
        // The invoice's lines go in with the description's column current, so the grid's
        // current cell ends on the last line's description; and every line stores the invoice's
        // one long description, which the box shows as the last line has it.
        Gridfacturas->SetCol(cDescripcion);
        TextDescripcionLarga->SetText(lineas.back().descripcionLarga);
    }
    MostrarLineasGuardadas(lineas);
    cargada_ = std::move(cabecera);
}

// ---- Aceptar

bool FormFacturaVenta::FechaValida() {
    const std::optional<QDate> fecha = ParseFecha(Textfechafactura->Text());
    if (fecha) {
        Textfechafactura->SetText(FormatFecha(*fecha));
        return true;
    }
    MsgBox(Textfechafactura->Text().trimmed().isEmpty()
               ? QStringLiteral("Escriba la fecha de la factura (dd/mm/aaaa).")
               : QStringLiteral("La fecha de la factura («%1») no es válida. Escríbala como "
                                "dd/mm/aaaa.")
                     .arg(Textfechafactura->Text()),
           vbExclamation, QStringLiteral("Atención"));
    Textfechafactura->SetFocus();
    return false;
}

bool FormFacturaVenta::ClientePropioMostrado() const {
    return cargada_ && !Textnif->Text().isEmpty() &&
           UCase(Textnif->Text()).trimmed() == UCase(cargada_->nif).trimmed();
}

CabeceraFactura FormFacturaVenta::CabeceraPantalla() const {
    // A changed invoice keeps what the screen does not show (the delivery note it came from,
    // its shop, its order, its posting), and its customer unless that customer is shown.
    const bool cambio = modo == Modo::Modificar && cargada_;
    CabeceraFactura c = cambio ? *cargada_ : CabeceraFactura{};
    if (!cambio) {
        c.ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
        c.numero = static_cast<qint64>(Val(Combonumerofactura->Text()));
    }
    if (!cambio || ClientePropioMostrado()) {
        if (!cambio)
            c.nif = Combonif->Text();
        ClienteEnCabecera(c);
    }
    DatosEnCabecera(c);
    return c;
}

std::vector<LineaFactura> FormFacturaVenta::LineasConDescripcionLarga() const {
    std::vector<LineaFactura> lineas = LineasPantalla<LineaFactura>();
    for (LineaFactura& l : lineas)
        l.descripcionLarga = TextDescripcionLarga->Text();
    return lineas;
}

void FormFacturaVenta::AcceptNew() {
    if (!ConfirmarEntrada(true))
        return;
    if (Gridfacturas->Rows() < 2) {
        Commandcancelar_Click();
        return;
    }
    if (!FechaValida())
        return;
    const CabeceraFactura cabecera = CabeceraPantalla();
    const std::vector<LineaFactura> lineas = LineasConDescripcionLarga();
    const qint64 mostrado = cabecera.numero;
    qint64 numero = mostrado;
    GuardarDocumento guardado(Registro());
    if (!guardado.Ejecutar([&] {
            numero = RegistrarNumero(ContadorFactura(cabecera.ejercicio), mostrado);
            EscribirFactura(cabecera, lineas, numero, guardado.Fila());
        }))
        return; // nothing stored: the invoice stays on the screen as it was
    if (numero != mostrado) {
        // The number shown was taken meanwhile: the screen shows the one it was stored under.
        const QString texto = Format(static_cast<double>(numero), kNumero);
        Combonumerofactura->AddItem(texto);
        Combonumerofactura->SetListIndex(Combonumerofactura->ListCount() - 1);
        MsgBox(AvisoNumeroAsignado(mostrado, numero, kNumero), vbInformation,
               QStringLiteral("Información"));
    }
    PreguntarImpresion();
    Commandnuevo_Click();
    Comboejerciciofactura->SetFocus();
}

void FormFacturaVenta::AcceptChange() {
    if (!ConfirmarEntrada(true))
        return;
    if (!cargada_) // nothing loaded: nothing to change
        return;
    if (!FechaValida())
        return;
    if (ConfirmaCambios()) {
        const CabeceraFactura cabecera = CabeceraPantalla();
        const std::vector<LineaFactura> lineas = LineasConDescripcionLarga();
        GuardarDocumento guardado(Registro());
        if (!guardado.Ejecutar([&] {
                BorrarFactura(cargada_->nif, cargada_->ejercicio, cargada_->numero);
                EscribirFactura(cabecera, lineas, cargada_->numero, guardado.Fila());
            }))
            return; // nothing changed: the changes stay on the screen
    }
    Commandmodificar_Click();
}

void FormFacturaVenta::BorrarCargado() {
    BorrarFactura(cargada_->nif, cargada_->ejercicio, cargada_->numero);
}

// ---- Printing

DocumentoImpreso FormFacturaVenta::DocumentoMostrado() const {
    DocumentoImpreso f = FormDocumentoVenta::DocumentoMostrado();
    f.cuentaEmpresa = CheckCuenta->Value() == 1;
    f.descripcionLarga = TextDescripcionLarga->Text();
    return f;
}

ReciboImpreso FormFacturaVenta::ReciboMostrado() const {
    ReciboImpreso r;
    r.numero = Combonumerofactura->Text();
    // Each due date's receipt asks its share, so that the receipts together ask the total once.
    r.total = CuotaVencimiento(totales.Total(), Comborecibosfactura->ListCount(),
                               Comborecibosfactura->ListIndex())
                  .Format(QStringLiteral("0.00"));
    r.fecha = Textfechafactura->Text();
    r.vencimiento = Comborecibosfactura->Text();
    r.banco = Labelbanco->Caption();
    r.iban = TextIban->Text();
    r.codigoBanco = Textbanco->Text();
    r.sucursal = Textsucursal->Text();
    r.digitoControl = Textdigitocontrol->Text();
    r.numeroCuenta = Textnumerocuenta->Text();
    r.nombreComercial = Combonombrecomercial->Text();
    r.nombreFiscal = Combonombrefiscal->Text();
    r.domicilio = Textdomicilio->Text();
    r.codigoPostal = Textcodigopostal->Text();
    r.poblacion = Textpoblacion->Text();
    r.provincia = Textprovincia->Text();
    return r;
}

void FormFacturaVenta::Commandfactura_Click() {
    if (Ocupada())
        return;
    Calendario->SetVisible(false);
    if (!ConfirmarEntrada(true))
        return;
    // What the screen shows now is what every part prints, whatever happens meanwhile.
    const DocumentoImpreso factura = DocumentoMostrado();
    TrabajoImpresionDatos datos;
    datos.nombre = NombreTrabajoFactura(Combonumerofactura->Text(), Textfechafactura->Text(),
                                        Combocodigo->Text());
    datos.nombraTrabajo = true;
    datos.copias = 2;
    datos.partes = {[factura](Printer& p) { cabecerafactura(p, factura); },
                    [factura](Printer& p) { detallefactura(p, factura); },
                    [factura](Printer& p) { piefactura(p, factura); }};
    Imprimir(datos);
}

void FormFacturaVenta::Commandrecibos_Click() {
    if (Ocupada())
        return;
    Calendario->SetVisible(false);
    if (!ConfirmarEntrada(true))
        return;
    const ReciboImpreso datosRecibo = ReciboMostrado();
    TrabajoImpresionDatos datos;
    datos.nombre = NombreTrabajoRecibo(Combonumerofactura->Text(), Textfechafactura->Text(),
                                       Combocodigo->Text(), Comborecibosfactura->Text());
    datos.nombraTrabajo = true;
    datos.copias = 1;
    datos.partes = {[datosRecibo](Printer& p) { recibo(p, datosRecibo); }};
    Imprimir(datos);
}

void FormFacturaVenta::PreguntarImpresion() {
    // The invoice is stored: whatever happens while printing, the screen goes on to the next
    // invoice afterwards (an error here must not leave the stored invoice on the screen, to be
    // accepted a second time).
    if (MsgBox(QStringLiteral("¿Desea imprimir ahora la factura?"), vbYesNo + vbQuestion,
               QStringLiteral("Pregunta")) == vbYes)
        RunHandlerCatching([this] { Commandfactura_Click(); });
    if (MsgBox(QStringLiteral("¿Desea imprimir ahora los recibos?"), vbYesNo + vbQuestion,
               QStringLiteral("Pregunta")) == vbYes)
        RunHandlerCatching([this] { Commandrecibos_Click(); });
}

// ---- Spreadsheet import

namespace {

const QString kFiltroImportacion =
    QStringLiteral("Archivos de Excel(*.xls,*.xlsx)|*.xls;*.xlsx|Todos los archivos(*.*)|*.*");

} // namespace

void FormFacturaVenta::CommandImportar_Click() {
    if (Ocupada())
        return;
    const QString carpeta = ProgramFolder() + QStringLiteral("/importacion");
    if (!QDir().mkpath(carpeta)) {
        MsgBox(QStringLiteral("Error 75 (No se puede crear la carpeta %1) importando fichero")
                   .arg(QDir::toNativeSeparators(carpeta)));
        return;
    }
    CommonDialog dialogo;
    dialogo.InitDir = carpeta;
    dialogo.Filter = kFiltroImportacion;
    dialogo.FileName.clear();
    dialogo.DialogTitle = QStringLiteral("Seleccionar Hoja Excel");
    // Not choosing a file is no error, whatever a print job did before.
    dialogo.CancelError = false;
    dialogo.ShowOpen(this);
    if (dialogo.FileName.isEmpty())
        return;
    Importar(dialogo.FileName);
}

void FormFacturaVenta::Importar(const QString& fichero) {
    const QPointer<FormFacturaVenta> self(this);
    Retencion retencion(this);
    RelojArena reloj;
    try {
        const FirstSheet hoja = ReadFirstSheet(fichero);
        const int ultima = UltimaFilaImportacion(hoja);
        // Entering the first reference puts the date picker away, as a user's click into the
        // reference box would. A line taken back goes back into the grid first (the first row
        // of the file would take its place), and a line half typed and never committed is
        // dropped (its quantity would be added to the first row's).
        Calendario->SetVisible(false);
        {
            SinReloj flecha;
            if (!ConfirmarEntrada(false))
                return;
        }
        VaciarFilaEntrada();
        for (int fila = 1; fila <= ultima; ++fila) {
            if (!ImportarFila(LeerFilaImportacion(hoja, fila)))
                return; // the look-up has said why
            DoEvents();
            if (!self)
                return;
        }
    } catch (const FilaRechazada& e) {
        SinReloj flecha;
        MsgBox(QStringLiteral("No se puede importar la fila %1 del fichero «%2»: %3.\n\nLas filas "
                              "anteriores ya están en la factura; la importación se ha detenido "
                              "en esta fila.")
                   .arg(e.Fila())
                   .arg(QFileInfo(fichero).fileName(), e.Description()),
               vbExclamation, QStringLiteral("Atención"));
    } catch (const AppError& e) {
        SinReloj flecha;
        MsgBox(QStringLiteral("Error %1 (%2) importando fichero")
                   .arg(e.Number())
                   .arg(e.Description()));
    }
}

bool FormFacturaVenta::ImportarFila(const FilaImportacion& fila) {
    // The reference submitted as Enter would: the look-up fills the description and the
    // price, or takes back the grid's line of that reference.
    Textreferencia->SetText(fila.referencia);
    Textreferencia->SetFocus();
    if (!fila.referencia.isEmpty() && !EntrarReferencia())
        return false;

    const QString d = Textdescripcion->Text();
    const QString& f = fila.descripcion;
    const bool conflicto = (!d.isEmpty() && !f.isEmpty() && d != f) ||
                           (d == f && Val(fila.precio) != Val(Textprecio->Text()));
    bool programa = false;
    if (conflicto) {
        SinReloj flecha;
        const QString cinco(5, u' ');
        programa =
            MsgBox(QStringLiteral("Atención, ya existe un producto con la referencia ") +
                       Textreferencia->Text() + QStringLiteral(" \n\n") +
                       QStringLiteral("¿Desea utilizar los datos del programa y descartar los del "
                                      "fichero de importación?\n\n") +
                       cinco + QStringLiteral("Si: ") + cinco + d + cinco +
                       QStringLiteral("Importe: ") + Textprecio->Text() + QStringLiteral("\n\n") +
                       cinco + QStringLiteral("No: ") + QString(3, u' ') + f + cinco +
                       QStringLiteral("Importe: ") +
                       Format(Val(fila.precio), QStringLiteral("0.000")),
                   vbYesNo, QStringLiteral("Advertencia")) == vbYes;
        if (!programa)
            Textdescripcion->SetText(f);
    } else if (d.isEmpty() || !f.isEmpty()) {
        Textdescripcion->SetText(f);
    }
    // Enter in the description box goes on to the quantity.
    Textcantidad->SetFocus();
    // A line taken back keeps its quantity, and the row's is added to it.
    const double tenia = Val(Textcantidad->Text());
    Textcantidad->SetText(tenia > 0 ? NumStr(tenia + Val(fila.cantidad)) : fila.cantidad);
    if (!programa)
        Textprecio->SetText(fila.precio);
    Textprecio_LostFocus();
    Textdescuento->SetText(fila.descuento);
    {
        // A row beyond any sale stops the import there, told by the refusal.
        SinReloj flecha;
        if (!EntradaAdmitida())
            return false;
    }
    ConfirmarLinea(true);
    if (!fila.descripcionLarga.isEmpty())
        TextDescripcionLarga->SetText(TextDescripcionLarga->Text() + fila.descripcionLarga + u'\n');
    return true;
}
