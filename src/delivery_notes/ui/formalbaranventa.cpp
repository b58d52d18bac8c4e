#include "delivery_notes/ui/formalbaranventa.h"

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/errors.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/calendar.h"
#include "common/ui/grid.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "delivery_notes/albaran_print.h"
#include "invoices/series_table.h"
#include "invoices/ui/trabajo_impresion.h"
#include "parties/ui/party_layout.h"
#include "shell/configuracion.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString Str(const char* text) {
    return QString::fromUtf8(text);
}

template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(Str(name));
    return widget;
}

TextBox* Caja(const char* name, int length) {
    auto* box = Named(new TextBox, name);
    box->SetMaxLength(length);
    return box;
}

ComboBox* List(const char* name) {
    return Named(new ComboBox(ComboBox::DropdownList), name);
}

CommandButton* Button(const char* name, const char* caption) {
    return Named(new CommandButton(Str(caption)), name);
}

Label* RedLabel(const char* name, const char* caption = "") {
    auto* label = Named(new Label(Str(caption)), name);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    return label;
}

// An amount label that writes its caption back in its own format whenever it changes: a
// running amount is rounded to the decimals it shows, and clearing one that had a value leaves
// "0.00" in it.
Label* AmountLabel(const char* name, const QString& picture) {
    auto* label = Named(new Label, name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->Change = [label, picture] { label->SetCaption(Format(Val(label->Caption()), picture)); };
    return label;
}

const QString k2 = QStringLiteral("0.00");
const QString k3 = QStringLiteral("0.000");
const QString kNumero = QStringLiteral("00000");

// The lines grid: its columns' widths (twips) and headings.
struct Columna {
    int ancho;
    const char* titulo;
};
constexpr Columna kColumnas[7] = {{1500, "Referencia"}, {4400, "Descripción"}, {1000, "Cantidad"},
                                  {1150, "Precio"},     {1150, "Subtotal"},    {400, "Dto"},
                                  {1300, "Total"}};

// Enter on the tab strip of the customer panel moves on as Tab does.
class EnterMovesOn : public QObject {
public:
    EnterMovesOn(QObject* parent, std::function<void(int&)> keyPress)
        : QObject(parent), keyPress_(std::move(keyPress)) {}

protected:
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

FormAlbaranVenta::FormAlbaranVenta(QWidget* parent)
    : Form(parent), SSTabclientes(Named(new TabStrip, "SSTabclientes")),
      Frame2(Named(new Frame, "Frame2")), Frame3(Named(new Frame, "Frame3")),
      Frame4(Named(new Frame, "Frame4")), Frame5(Named(new Frame, "Frame5")),
      search(Clientes(), this, Textnif, Textcodigo, Textnombrefiscal, Textnombrecomercial, false),
      Combonif(search.Combonif), Combocodigo(search.Combocodigo),
      Combonombrefiscal(search.Combonombrefiscal),
      Combonombrecomercial(search.Combonombrecomercial),
      Frame1(Named(new Frame(QStringLiteral("Albarán")), "Frame1")),
      Label54(Named(new Label(QStringLiteral("Ejercicio")), "Label54")),
      Comboejerciciofactura(List("Comboejerciciofactura")),
      Label55(Named(new Label(QStringLiteral("Albarán")), "Label55")),
      Combonumerofactura(List("Combonumerofactura")), LabelEstado(RedLabel("LabelEstado")),
      Textfechafactura(Caja("Textfechafactura", 10)),
      Comboformapagofactura(List("Comboformapagofactura")),
      Labelformapagofacturadescripcion(RedLabel("Labelformapagofacturadescripcion", "Descripción")),
      Labelformapagofacturavencimientos(
          RedLabel("Labelformapagofacturavencimientos", "Días vencimientos")),
      Comborecibosfactura(List("Comborecibosfactura")), Frame7(Named(new Frame, "Frame7")),
      Gridfacturas(Named(new Grid, "Gridfacturas")), Textreferencia(Caja("Textreferencia", 13)),
      Textdescripcion(Caja("Textdescripcion", 26)), Textcantidad(Caja("Textcantidad", 6)),
      Textprecio(Caja("Textprecio", 10)), Labelsubtotal(AmountLabel("Labelsubtotal", k3)),
      Textdescuento(Caja("Textdescuento", 2)), Labeltotal(AmountLabel("Labeltotal", k3)),
      Frame8(Named(new Frame, "Frame8")), Labelbruto(AmountLabel("Labelbruto", k2)),
      Labeldescuento(AmountLabel("Labeldescuento", k2)), Labelneto(Named(new Label, "Labelneto")),
      Labelbase(Named(new Label, "Labelbase")), Textiva(Caja("Textiva", 2)),
      Labelimporteiva(AmountLabel("Labelimporteiva", k2)), Textrecargo(Caja("Textrecargo", 4)),
      Labelimporterecargo(AmountLabel("Labelimporterecargo", k2)),
      Labeltotalfactura(AmountLabel("Labeltotalfactura", k2)),
      Commandnuevo(Button("Commandnuevo", "&Nuevo")),
      Commandborrar(Button("Commandborrar", "&Borrar")),
      Commandconsultar(Button("Commandconsultar", "C&onsultar")),
      Commandmodificar(Button("Commandmodificar", "&Modificar")),
      ComboProforma(List("ComboProforma")),
      CommandImprimir(Button("CommandImprimir", "Imprimir A&lbarán")),
      CommandEnviar(Button("CommandEnviar", "&Enviar Albarán")),
      Commandaceptar(Button("Commandaceptar", "&Aceptar")),
      Commandcancelar(Button("Commandcancelar", "&Cancelar")),
      Calendario(Named(new Calendar(this), "Calendario")),
      vencimientos({Comboformapagofactura, Labelformapagofacturadescripcion,
                    Labelformapagofacturavencimientos, Comborecibosfactura, Calendario,
                    Textfechafactura, Textdiacobro1},
                   QStringLiteral("el albarán")),
      reglas_(ReglasAlbaran()), totales_(reglas_) {
    SetCaption(QStringLiteral("Albarán de Venta Directa"));
    SetDesignSize(15000, 10500);
    search.muestradatos = [this] { muestradatos(); };
    // The entry row's labels show their amount from the start.
    Labelsubtotal->SetCaption(k3);
    Labeltotal->SetCaption(k3);
    for (CommandButton* b : {CommandImprimir, CommandEnviar, Commandaceptar})
        b->SetEnabled(false);

    WireBoxes(15);
    WireEvents();
    BuildLayout();
    SetTabOrder();
}

// ---- Layout

void FormAlbaranVenta::BuildLayout() {
    // The customer panel: four tabs, the search lists over their boxes. Its fields only show
    // the customer; the pick lists of the party screens are never shown here.
    Frame2->setTitle(QString());
    Frame3->setTitle(QString());
    Frame4->setTitle(QString());
    Frame5->setTitle(QString());
    QPalette red = Textobservaciones->palette();
    red.setColor(QPalette::Text, Qt::red);
    Textobservaciones->setPalette(red);
    Textobservaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (Label* label : {Labelbanco, Labelsucursal, Labelformapago, Labeltienda, Labelcomercial}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(p);
        label->setMinimumWidth(160);
    }
    for (Label* rate : {Labelivaiva, Labelivare, Labelivaret}) {
        QPalette p = rate->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        rate->setPalette(p);
        rate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
    }
    {
        auto* g = new QGridLayout(Frame2);
        LayPersonal(g, {Textnif, Combonif, Textcodigo, Combocodigo, Textnombrefiscal,
                        Combonombrefiscal, Textnombrecomercial, Combonombrecomercial, Textapellidos,
                        Textnombre, Textdomicilio, Textpoblacion, Textprovincia, Textnacionalidad,
                        Textcodigopostal});
        g->addWidget(CaptionOf("Observaciones", Textobservaciones), 0, 8, Qt::AlignTop);
        g->addWidget(Textobservaciones, 0, 9, 5, 1);
        g->setColumnMinimumWidth(7, 12);
        g->setColumnStretch(9, 1);
    }
    LayContacts(new QGridLayout(Frame3),
                {Texttelefono1,
                 Texttelefono2,
                 Textmovil1,
                 Textmovil2,
                 Textfax,
                 Textweb,
                 Textemail,
                 Checkmailing,
                 {Textcontacto1, Textcontacto2, Textcontacto3},
                 {Textcontacto1telefono, Textcontacto2telefono, Textcontacto3telefono},
                 {Textcontacto1email, Textcontacto2email, Textcontacto3email},
                 {"Contacto 1", "Contacto 2", "Contacto 3"}});
    {
        auto* g = new QGridLayout(Frame4);
        auto* rates = new QWidget;
        auto* r = new QHBoxLayout(rates);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(Labelivaiva);
        r->addWidget(new Label(QStringLiteral("R.E.")));
        r->addWidget(Labelivare);
        r->addWidget(new Label(QStringLiteral("Ret.")));
        r->addWidget(Labelivaret);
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
        g->addWidget(new Overlay({rates, Labeliva, Comboiva}), 0, 8);
        g->addWidget(CaptionOf("Tarifa", Combotarifa), 1, 6);
        g->addWidget(Combotarifa, 1, 7);
        g->addWidget(Checkfacturable, 1, 8);
        g->addWidget(CaptionOf("Límite facturación", Textlimitefacturacion), 2, 6);
        g->addWidget(Textlimitefacturacion, 2, 7, 1, 2);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(5, 1);
        g->setColumnStretch(8, 1);
    }
    {
        auto* g = new QGridLayout(Frame5);
        g->addWidget(CaptionOf("Tienda", Textcodigotienda), 0, 0);
        g->addWidget(Textcodigotienda, 0, 1);
        g->addWidget(new Overlay({Labeltienda, ComboTienda}), 0, 2);
        g->addWidget(CaptionOf("Comercial", Textcodigocomercial), 1, 0);
        g->addWidget(Textcodigocomercial, 1, 1);
        g->addWidget(new Overlay({Labelcomercial, Combocomercial}), 1, 2);
        g->addWidget(CaptionOf("Fecha Alta", Textalta), 2, 0);
        g->addWidget(Textalta, 2, 1);
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }
    const struct {
        Frame* frame;
        const char* caption;
    } tabs[] = {{Frame2, "Datos Personales"},
                {Frame3, "Contactos"},
                {Frame4, "Datos Facturación"},
                {Frame5, "Datos Comerciales"}};
    for (const auto& t : tabs) {
        QWidget* page = SSTabclientes->AddTab(Str(t.caption));
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(t.frame);
    }

    // The document row.
    auto* documento = new QHBoxLayout;
    documento->addWidget(Label54);
    Label54->setBuddy(Comboejerciciofactura);
    documento->addWidget(Comboejerciciofactura);
    documento->addWidget(Label55);
    Label55->setBuddy(Combonumerofactura);
    Combonumerofactura->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                                        40);
    documento->addWidget(Combonumerofactura);
    LabelEstado->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("FACTURADO")) + 8);
    documento->addWidget(LabelEstado);
    documento->addWidget(CaptionOf("Fecha", Textfechafactura));
    Textfechafactura->SetAlignment(Qt::AlignHCenter);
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
    documento->addLayout(etiquetas, 1);
    documento->addWidget(CaptionOf("Fechas Recibos", Comborecibosfactura));
    Comborecibosfactura->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    documento->addWidget(Comborecibosfactura);

    // The lines grid and, under it, the entry row in the grid's columns.
    QFont courier(PrinterFontFamily(QStringLiteral("Courier New")));
    courier.setPointSizeF(8.25);
    Gridfacturas->setFont(courier);
    auto* entrada = new QHBoxLayout;
    entrada->setSpacing(0);
    QWidget* const celdas[7] = {Textreferencia, Textdescripcion, Textcantidad, Textprecio,
                                Labelsubtotal,  Textdescuento,   Labeltotal};
    for (int c = 0; c < 7; ++c) {
        celdas[c]->setFixedWidth(TwipsToPx(kColumnas[c].ancho));
        entrada->addWidget(celdas[c]);
    }
    // The entry row's boxes have the grid's headings above them for captions.
    for (int c : {0, 1, 2, 3})
        celdas[c]->setAccessibleName(Str(kColumnas[c].titulo));
    Textdescuento->setAccessibleName(QStringLiteral("Descuento"));
    ComboProforma->setAccessibleName(QStringLiteral("Tipo de documento"));
    entrada->addStretch();
    auto* lineas = new QVBoxLayout(Frame7);
    lineas->addWidget(Gridfacturas, 1);
    lineas->addLayout(entrada);

    // The totals, each value under its heading.
    Textiva->SetAlignment(Qt::AlignHCenter);
    Textrecargo->SetAlignment(Qt::AlignHCenter);
    Labelneto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Labelbase->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Labelneto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Labelbase->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totales = new QGridLayout(Frame8);
    const struct {
        const char* heading;
        QWidget* value;
    } columnas[] = {{"Importe Bruto", Labelbruto},
                    {"Descuentos", Labeldescuento},
                    {"Importe Neto", Labelneto},
                    {"Base Imponible", Labelbase},
                    {"IVA", Textiva},
                    {"Importe IVA", Labelimporteiva},
                    {"Recargo", Textrecargo},
                    {"Importe Recargo", Labelimporterecargo},
                    {"Total Albarán", Labeltotalfactura}};
    int col = 0;
    for (const auto& c : columnas) {
        Label* heading = CaptionOf(c.heading, c.value);
        heading->setAlignment(Qt::AlignCenter);
        totales->addWidget(heading, 0, col);
        totales->addWidget(c.value, 1, col);
        totales->setColumnStretch(col, c.value == Textiva || c.value == Textrecargo ? 0 : 1);
        ++col;
    }
    Textiva->setFixedWidth(40);
    Textrecargo->setFixedWidth(56);

    auto* cuerpo = new QVBoxLayout(Frame1);
    cuerpo->addLayout(documento);
    cuerpo->addWidget(Frame7, 1);
    cuerpo->addWidget(Frame8);

    auto* botones = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar, ComboProforma,
             CommandImprimir, CommandEnviar, Commandaceptar, Commandcancelar})
        botones->addWidget(w);

    auto* main = new QVBoxLayout(this);
    main->addWidget(SSTabclientes);
    main->addWidget(Frame1, 1);
    main->addLayout(botones);
}

void FormAlbaranVenta::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The calendar floats over the right half of the customer panel.
    const QSize size = Calendario->sizeHint();
    Calendario->setGeometry(width() / 2, SSTabclientes->y(), size.width(), size.height());
}

void FormAlbaranVenta::SetTabOrder() {
    const std::initializer_list<Control*> order = {Combonif,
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
                                                   Textdescuento,
                                                   CommandImprimir,
                                                   CommandEnviar,
                                                   Commandaceptar,
                                                   Commandcancelar,
                                                   Gridfacturas};
    int i = 0;
    for (Control* c : order)
        c->TabIndex = i++;
    // Then the customer fields (always disabled), the remarks, the rate boxes, the type list.
    for (const DataControl& d : DataControls())
        if (d.control != Textobservaciones)
            d.control->TabIndex = i++;
    for (Control* c :
         std::initializer_list<Control*>{Textobservaciones, Textiva, Textrecargo, ComboProforma})
        c->TabIndex = i++;
}

// ---- Events

void FormAlbaranVenta::WireEvents() {
    SSTabclientes->tabBar()->installEventFilter(
        new EnterMovesOn(this, [this](int& k) { SSTabclientes_KeyPress(k); }));
    Textobservaciones->GotFocus = [this] { SaltaCampo(Textobservaciones); };

    Commandnuevo->Click = [this] { Commandnuevo_Click(); };
    Commandconsultar->Click = [this] { Commandconsultar_Click(); };
    Commandmodificar->Click = [this] { Commandmodificar_Click(); };
    Commandborrar->Click = [this] { Commandborrar_Click(); };
    Commandaceptar->Click = [this] { Commandaceptar_Click(); };
    Commandcancelar->Click = [this] { Commandcancelar_Click(); };
    CommandImprimir->Click = [this] { CommandImprimir_Click(); };

    Comboejerciciofactura->Click = [this] { Comboejerciciofactura_Click(); };
    Comboejerciciofactura->KeyPress = [](int& k) {
        AvanzaConIntro(k);
        FiltraDigitos(k);
    };
    Combonumerofactura->Click = [this] { Combonumerofactura_Click(); };
    Combonumerofactura->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Label55->DblClick = [this] { Label55_DblClick(); };

    const auto hideCalendar = [this] { Calendario->SetVisible(false); };
    Textfechafactura->GotFocus = [this, hideCalendar] {
        SeleccionaTodo(Textfechafactura);
        hideCalendar();
    };
    Textfechafactura->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Textfechafactura->LostFocus = [this] { FormateaFecha(Textfechafactura); };

    for (TextBox* box : {Textreferencia, Textdescripcion, Textcantidad, Textiva, Textrecargo})
        box->GotFocus = [box, hideCalendar] {
            SeleccionaTodo(box);
            hideCalendar();
        };
    for (TextBox* box : {Textprecio, Textdescuento})
        box->GotFocus = [box] { SeleccionaTodo(box); };
    Textreferencia->KeyPress = [this](int& k) { Textreferencia_KeyPress(k); };
    Textdescripcion->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Textdescripcion->LostFocus = [this] { Textdescripcion_LostFocus(); };
    for (TextBox* box : {Textcantidad, Textdescuento, Textiva})
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraDigitos(k);
        };
    for (TextBox* box : {Textprecio, Textrecargo})
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraImporte(k);
        };
    Textprecio->LostFocus = [this] { Textprecio_LostFocus(); };
    Textdescuento->LostFocus = [this] { Textdescuento_LostFocus(); };
    Textiva->LostFocus = [this] { Textiva_LostFocus(); };
    Textrecargo->LostFocus = [this] { Textrecargo_LostFocus(); };
    Gridfacturas->DblClick = [this] { Gridfacturas_DblClick(); };
}

void FormAlbaranVenta::SSTabclientes_KeyPress(int& keyAscii) {
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        FocusNext(SSTabclientes->tabBar(), true);
    }
}

// ---- Load

void FormAlbaranVenta::Form_Load() {
    Borrar();
    borrarfacturas();
    Texto();
    for (ComboBox* list : {Combonif, Combocodigo, Combonombrefiscal, Combonombrecomercial}) {
        list->Clear();
        list->SetVisible(true);
    }
    ComboProforma->Clear();
    ComboProforma->AddItems(
        {QStringLiteral("Albarán"), QStringLiteral("Proforma"), QStringLiteral("Presupuesto")});
    ComboProforma->SetListIndex(0);
    ComboProforma->SetEnabled(false);
    Calendario->SetVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Combobanco, Combosucursal, Comboformapago, Comboiva,
                                         ComboTienda, Combocomercial, Labeliva})
        w->setVisible(false);
    Combotarifa->SetEnabled(false);
    Frame1->setEnabled(false);
    Calendario->SetValue(Clock::Today());

    search.cargalistas();
    if (!search.MostrarPrimero(false)) {
        MsgBox(QStringLiteral("No hay datos disponibles"));
        Commandcancelar_Click();
        return;
    }

    const Configuracion config = LeerConfiguracion(2, ConfigFailure::Silent, true);
    CodigoEmpresa = config.CodigoEmpresa;
    TiendaActual = config.TiendaActual;
}

// ---- The customer panel

void FormAlbaranVenta::Borrar() {
    EmptyFields();
}

void FormAlbaranVenta::Texto() {
    for (const DataControl& d : DataControls()) {
        if (d.control == Textobservaciones || d.control == Combotarifa)
            continue;
        d.control->SetEnabled(!d.control->Enabled());
    }
}

void FormAlbaranVenta::muestradatos() {
    const std::optional<Party> row = search.ReadFound();
    if (!row) // deleted meanwhile through another screen
        return;
    ShowParty(*row, Clientes());
    // The customer's surcharge goes straight into the note's surcharge box.
    if (IvaFound())
        Textrecargo->SetText(Labelivare->Caption());
}

// ---- Lines and totals

void FormAlbaranVenta::EmptyEntryRow() {
    for (TextBox* box : {Textreferencia, Textdescripcion, Textcantidad, Textprecio, Textdescuento})
        box->SetText(QString());
    Labelsubtotal->SetCaption(QString());
    Labeltotal->SetCaption(QString());
    subtotal_ = Money();
}

void FormAlbaranVenta::ResetLines(bool ratesFromCustomer) {
    Gridfacturas->Clear();
    Gridfacturas->SetCols(7);
    Gridfacturas->SetRows(1);
    Gridfacturas->SetRow(0);
    Gridfacturas->SetCol(0);
    for (int c = 0; c < 7; ++c) {
        Gridfacturas->SetColWidth(c, kColumnas[c].ancho);
        Gridfacturas->SetTextMatrix(0, c, Str(kColumnas[c].titulo));
    }
    for (Label* l : {Labelbruto, Labeldescuento, Labelneto, Labelbase, Labelimporteiva,
                     Labelimporterecargo, Labeltotalfactura})
        l->SetCaption(QString());
    if (ratesFromCustomer) {
        Textiva->SetText(Labelivaiva->Caption().isEmpty() ? QStringLiteral("21")
                                                          : Labelivaiva->Caption());
        Textrecargo->SetText(Labelivare->Caption().isEmpty() ? QStringLiteral("0")
                                                             : Labelivare->Caption());
    } else {
        Textiva->SetText(Labelivaiva->Caption());
        Textrecargo->SetText(Labelivare->Caption());
    }
    totales_.Vaciar();
    // No row of the emptied grid is in the entry row any more.
    filaeditada = 0;
}

void FormAlbaranVenta::borrarfacturas() {
    Comboejerciciofactura->Clear();
    Combonumerofactura->Clear();
    LabelEstado->SetCaption(QString());
    Textfechafactura->SetText(QString());
    vencimientos.Vaciar();
    EmptyEntryRow();
    ResetLines(true);
    cargada_.reset();
    cabeceraCargada_.reset();
}

void FormAlbaranVenta::ShowVatStep() {
    Labelimporteiva->SetCaption(totales_.ImporteIva().Format(k2));
    Labeltotalfactura->SetCaption(totales_.Total().Format(k2));
}

void FormAlbaranVenta::ShowSurchargeStep() {
    Labelimporterecargo->SetCaption(totales_.ImporteRecargo().Format(k2));
    Labeltotalfactura->SetCaption(totales_.Total().Format(k2));
}

void FormAlbaranVenta::ShowLineTotals() {
    Labelbruto->SetCaption(totales_.Bruto().Format(k2));
    Labeldescuento->SetCaption(totales_.Descuentos().Format(k2));
}

void FormAlbaranVenta::Textprecio_LostFocus() {
    const PasoPrecio paso = CalcularPasoPrecio(reglas_, Textcantidad->Text(), Textprecio->Text());
    Textprecio->SetText(paso.precio);
    subtotal_ = paso.subtotal;
    Labelsubtotal->SetCaption(paso.subtotal.Format(k3));
}

void FormAlbaranVenta::Textdescuento_LostFocus() {
    Commit(true);
}

void FormAlbaranVenta::Commit(bool interactive) {
    // The subtotal of what the row shows now: a quantity changed after the price was left
    // counts too.
    Textprecio_LostFocus();
    const QString referencia = Textreferencia->Text();
    const Money total = totales_.Confirmar(referencia, subtotal_, Textdescuento->Text(),
                                           Textiva->Text(), Textrecargo->Text());
    Labeltotal->SetCaption(total.Format(k3));
    if (!EsDeduccion(referencia)) {
        ShowLineTotals();
        Labelneto->SetCaption(totales_.Neto()->Format(k2));
        Labelbase->SetCaption(totales_.Neto()->Format(k2));
    }
    ShowVatStep();
    ShowSurchargeStep();

    int fila = filaeditada;
    if (fila == 0) {
        fila = Gridfacturas->Rows();
        Gridfacturas->SetRows(fila + 1);
    }
    filaeditada = 0;
    Gridfacturas->SetRow(fila);
    const QString celdas[7] = {
        referencia,           Textdescripcion->Text(),  Textcantidad->Text(),
        Textprecio->Text(),   Labelsubtotal->Caption(), Textdescuento->Text(),
        Labeltotal->Caption()};
    for (int c = 0; c < 7; ++c)
        Gridfacturas->SetTextMatrix(fila, c, celdas[c]);
    EmptyEntryRow();
    Labelsubtotal->SetCaption(k3);
    Labeltotal->SetCaption(k3);
    if (interactive) {
        Gridfacturas->ScrollToLastRow();
        Textreferencia->SetFocus();
    }
}

void FormAlbaranVenta::PutBack(int row) {
    const QString referencia = Gridfacturas->TextMatrix(row, 0);
    totales_.Confirmar(referencia, Money::FromText(Gridfacturas->TextMatrix(row, 4)),
                       Gridfacturas->TextMatrix(row, 5), Textiva->Text(), Textrecargo->Text());
    if (!EsDeduccion(referencia)) {
        ShowLineTotals();
        Labelneto->SetCaption(totales_.Neto()->Format(k2));
        Labelbase->SetCaption(totales_.Neto()->Format(k2));
    }
    ShowVatStep();
    ShowSurchargeStep();
}

void FormAlbaranVenta::CommitRowInEdit() {
    if (filaeditada != 0)
        Commit(false);
}

void FormAlbaranVenta::Gridfacturas_DblClick() {
    const int fila = Gridfacturas->Row();
    if (fila <= 0)
        return;
    // A row already in the entry row goes back into the totals as the grid holds it first, so
    // that no row is taken out twice.
    if (filaeditada != 0)
        PutBack(filaeditada);
    filaeditada = fila;
    const QString referencia = Gridfacturas->TextMatrix(fila, 0);
    Textreferencia->SetText(referencia);
    Textdescripcion->SetText(Gridfacturas->TextMatrix(fila, 1));
    Textcantidad->SetText(Gridfacturas->TextMatrix(fila, 2));
    Textdescuento->SetText(Gridfacturas->TextMatrix(fila, 5));
    const TotalesDocumento::Recuperada r =
        totales_.Recuperar(referencia, Textcantidad->Text(), Gridfacturas->TextMatrix(fila, 3),
                           Textdescuento->Text(), Textiva->Text(), Textrecargo->Text());
    Textprecio->SetText(r.paso.precio);
    subtotal_ = r.paso.subtotal;
    Labelsubtotal->SetCaption(r.paso.subtotal.Format(k3));
    Labeltotal->SetCaption(r.total.Format(k3));
    if (!EsDeduccion(referencia))
        ShowLineTotals();
    Labelneto->SetCaption(totales_.Neto()->Format(k2));
    Labelbase->SetCaption(totales_.Neto()->Format(k2));
    ShowVatStep();
    ShowSurchargeStep();
    Textreferencia->SetFocus();
}

void FormAlbaranVenta::Textiva_LostFocus() {
    totales_.PasoIva(Textiva->Text());
    ShowVatStep();
}

void FormAlbaranVenta::Textrecargo_LostFocus() {
    totales_.PasoRecargo(Textrecargo->Text());
    ShowSurchargeStep();
}

void FormAlbaranVenta::BuscarProducto(const QString& tipo) {
    if (tipo != u"REFERENCIA")
        return;
    const QString referencia = Textreferencia->Text();
    // A line of the grid with this reference, as typed, is taken back instead of a second one.
    for (int r = 1; r < Gridfacturas->Rows(); ++r) {
        if (Gridfacturas->TextMatrix(r, 0) == referencia) {
            if (r != filaeditada) {
                Gridfacturas->SetRow(r);
                Gridfacturas_DblClick();
            }
            return;
        }
    }
    const std::optional<ProductoEncontrado> producto = ::BuscarProducto(referencia);
    if (!producto)
        return;
    Textdescripcion->SetText(producto->descripcion);
    Textprecio->SetText(PrecioSinIva(producto->pvp, Textiva->Text()));
}

void FormAlbaranVenta::Textreferencia_KeyPress(int& keyAscii) {
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    if (Textreferencia->Text().isEmpty()) {
        SendTab();
        return;
    }
    BuscarProducto(QStringLiteral("REFERENCIA"));
    if (Textdescripcion->Text().isEmpty())
        Textdescripcion->SetFocus();
    else
        Textcantidad->SetFocus();
}

void FormAlbaranVenta::Textdescripcion_LostFocus() {
    if (Textreferencia->Text().isEmpty() && Textdescripcion->Text().isEmpty())
        Commandaceptar->SetFocus();
}

// ---- Modes

void FormAlbaranVenta::ModeStart(const QString& mode) {
    modo = mode;
    totales_.QuitarDeduccion();
    Frame2->setEnabled(false);
    Frame1->setEnabled(true);
    const bool consulta = mode == u"O" || mode == u"B";
    Frame8->setEnabled(!consulta);
    borrarfacturas();
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(false);
    CommandEnviar->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    CommandImprimir->SetEnabled(mode != u"B");
    ComboProforma->SetEnabled(mode != u"B");
    Combonumerofactura->SetEnabled(true);
    search.Combocodigo_Click();
}

void FormAlbaranVenta::ProposeNumber(int ejercicio) {
    const int tienda = static_cast<int>(Val(TiendaActual));
    Combonumerofactura->AddItem(
        Format(static_cast<double>(ProponerNumero(ContadorAlbaran(ejercicio, tienda))), kNumero));
    Combonumerofactura->SetItemData(Combonumerofactura->ListCount() - 1, tienda);
    Combonumerofactura->SetListIndex(Combonumerofactura->ListCount() - 1);
}

void FormAlbaranVenta::Commandnuevo_Click() {
    ModeStart(QStringLiteral("N"));
    Calendario->SetValue(Clock::Today());
    Comboejerciciofactura->Clear();
    Combonumerofactura->Clear();
    // The year of the shop's counter of the calendar's year: that year.
    Comboejerciciofactura->AddItem(QString::number(Calendario->Year()));
    // Choosing the year lists the customer's notes of that year and proposes the number.
    Comboejerciciofactura->SetListIndex(0);
    Textfechafactura->SetText(FormatFecha(Clock::Today()));
    vencimientos.LlenarFormasPago();
    Combonumerofactura->SetEnabled(false);
    Comboejerciciofactura->SetFocus();
}

void FormAlbaranVenta::EnterListMode(const QString& mode) {
    ModeStart(mode);
    CargarDatos();
    if (mode == u"O") {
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    Calendario->SetValue(Clock::Today());
    Comboejerciciofactura->Clear();
    int elegido = -1;
    const std::vector<int> ejercicios = EjerciciosAlbaranCliente(Combonif->Text());
    for (int e : ejercicios) {
        Comboejerciciofactura->AddItem(QString::number(e));
        if (e == Calendario->Year())
            elegido = Comboejerciciofactura->ListCount() - 1;
    }
    if (elegido < 0)
        elegido = Comboejerciciofactura->ListCount() - 1;
    Combonumerofactura->Clear();
    const int ejercicio = elegido < 0 ? 0 : ejercicios[static_cast<size_t>(elegido)];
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
    for (const ClaveAlbaran& k : AlbaranesCliente(Combonif->Text(), ejercicio)) {
        Combonumerofactura->AddItem(Format(static_cast<double>(k.numero), kNumero));
        Combonumerofactura->SetItemData(Combonumerofactura->ListCount() - 1, k.tienda);
    }
    if (Combonumerofactura->ListCount() == 0)
        MsgBox(QStringLiteral("El cliente seleccionado no tiene ningún albarán"));
    ResetLines(true);
    totales_.QuitarDeduccion();
    cargada_.reset();
    cabeceraCargada_.reset();
    if (modo == u"N") {
        // A new note is stored under the number the counter gives; the list shows it last.
        ProposeNumber(ejercicio);
    } else if (Combonumerofactura->ListCount() > 0) {
        // The note of the year is shown with its own stored rates.
        Combonumerofactura->SetListIndex(0);
    }
}

std::optional<ClaveAlbaran> FormAlbaranVenta::SelectedKey() const {
    const int i = Combonumerofactura->ListIndex();
    if (i < 0)
        return std::nullopt;
    ClaveAlbaran k;
    k.tienda = static_cast<int>(Combonumerofactura->ItemData(i));
    k.ejercicio = static_cast<int>(Val(Comboejerciciofactura->Text()));
    k.numero = static_cast<qint64>(Val(Combonumerofactura->Text()));
    return k;
}

void FormAlbaranVenta::Combonumerofactura_Click() {
    Calendario->SetVisible(false);
    if (modo == u"N") {
        Gridfacturas->ScrollToLastRow();
        return;
    }
    const std::optional<ClaveAlbaran> clave = SelectedKey();
    if (!clave)
        return;
    Textfechafactura->SetText(QString());
    vencimientos.Vaciar();
    EmptyEntryRow();
    Labelsubtotal->SetCaption(k3);
    Labeltotal->SetCaption(k3);
    ResetLines(false);
    totales_.QuitarDeduccion();
    cargada_.reset();
    cabeceraCargada_.reset();

    const std::optional<CabeceraAlbaran> cabecera = LeerCabeceraAlbaran(*clave);
    if (!cabecera) {
        MsgBox(QStringLiteral("No se encuentra el albarán %1/%2: puede que se haya borrado "
                              "desde otro puesto.")
                   .arg(Combonumerofactura->Text(), Comboejerciciofactura->Text()));
        return;
    }
    const QString estado = TextoEstadoAlbaran(cabecera->estado);
    if (!estado.isEmpty())
        LabelEstado->SetCaption(estado);
    if (modo == u"B" || modo == u"M") {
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

    // The stored lines go through the entry row as if typed, so the grid and the totals are
    // those the line entry gives.
    for (const LineaAlbaran& l : LeerLineasAlbaran(*clave)) {
        Textreferencia->SetText(l.referencia);
        Textdescripcion->SetText(l.descripcion);
        Textcantidad->SetText(NumStr(l.unidades));
        Textprecio->SetText(l.precio.isEmpty() ? QStringLiteral("0") : l.precio);
        Textprecio_LostFocus();
        Textdescuento->SetText(NumStr(l.descuento));
        Commit(false);
    }
    cargada_ = clave;
    cabeceraCargada_ = cabecera;
    Gridfacturas->ScrollToLastRow();
}

void FormAlbaranVenta::Label55_DblClick() {
    const std::optional<ClaveAlbaran> clave = SelectedKey();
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
    Combonif->SetListIndex(std::max(elegida, 0));
}

void FormAlbaranVenta::Commandcancelar_Click() {
    Calendario->SetVisible(false);
    totales_.QuitarDeduccion();
    const bool underWay = !Commandnuevo->Enabled() && !Commandborrar->Enabled() &&
                          !Commandconsultar->Enabled() && !Commandmodificar->Enabled();
    if (!underWay) {
        Unload();
        return;
    }
    Frame2->setEnabled(true);
    Frame1->setEnabled(false);
    borrarfacturas();
    Borrar();
    for (CommandButton* b : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        b->SetEnabled(true);
    for (CommandButton* b : {CommandImprimir, CommandEnviar, Commandaceptar})
        b->SetEnabled(false);
    ComboProforma->SetEnabled(false);
    Frame8->setEnabled(true);
    Combonumerofactura->SetEnabled(true);
    // The customer chosen in the lists, shown again whichever list chose it.
    muestradatos();
    modo.clear();
}

// ---- Saving

bool FormAlbaranVenta::CheckDate() {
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

RegistroErrores FormAlbaranVenta::Registro() const {
    return {QStringLiteral("erralbar.txt"),
            modo,
            {{QStringLiteral("Ejercicio"), Comboejerciciofactura->Text()},
             {QStringLiteral("Número albaran"), Combonumerofactura->Text()},
             {QStringLiteral("NIF"), Combonif->Text()},
             {QStringLiteral("CODIGO"), Combocodigo->Text()},
             {QStringLiteral("NOMBRE FISCAL"), Combonombrefiscal->Text()},
             {QStringLiteral("NOMBRE COMERCIAL"), Combonombrecomercial->Text()},
             {QStringLiteral("APELLIDOS"), Textapellidos->Text()},
             {QStringLiteral("NOMBRE"), Textnombre->Text()}},
            {},
            {}};
}

CabeceraAlbaran FormAlbaranVenta::HeaderFromScreen(const ClaveAlbaran& clave,
                                                   const QString& estado) const {
    CabeceraAlbaran c;
    c.tienda = clave.tienda;
    c.serie = clave.serie;
    c.ejercicio = clave.ejercicio;
    c.numero = clave.numero;
    c.pedido = clave.numero;
    c.fecha = Textfechafactura->Text();
    c.estado = estado;
    c.nif = Combonif->Text();
    c.nombreFiscal = UCase(Textnombre->Text()) + u' ' + UCase(Textapellidos->Text());
    c.domicilio = Textdomicilio->Text();
    c.poblacion = Textpoblacion->Text();
    c.codigoPostal = Textcodigopostal->Text();
    c.provincia = Textprovincia->Text();
    c.nacionalidad = Textnacionalidad->Text();
    c.formaPago = Comboformapagofactura->Text();
    c.recibos = vencimientos.Recibos();
    c.banco = Textbanco->Text();
    c.sucursal = Textsucursal->Text();
    c.digitoControl = Textdigitocontrol->Text();
    c.numeroCuenta = Textnumerocuenta->Text();
    c.totalBruto = Val(Labelbruto->Caption());
    c.descuento = Val(Labeldescuento->Caption());
    c.iva = Val(Textiva->Text());
    c.recargo = Val(Textrecargo->Text());
    c.iban = TextIban->Text();
    return c;
}

std::vector<LineaAlbaran> FormAlbaranVenta::LinesFromGrid() const {
    std::vector<LineaAlbaran> lineas;
    for (int r = 1; r < Gridfacturas->Rows(); ++r) {
        LineaAlbaran l;
        l.referencia = Gridfacturas->TextMatrix(r, 0);
        l.descripcion = Gridfacturas->TextMatrix(r, 1);
        l.unidades = Val(Gridfacturas->TextMatrix(r, 2));
        l.precio = Gridfacturas->TextMatrix(r, 3);
        l.importe = Val(Gridfacturas->TextMatrix(r, 4));
        l.descuento = Val(Gridfacturas->TextMatrix(r, 5));
        l.neto = Val(Gridfacturas->TextMatrix(r, 6));
        lineas.push_back(std::move(l));
    }
    return lineas;
}

void FormAlbaranVenta::Commandaceptar_Click() {
    Calendario->SetVisible(false);
    if (modo == u"N")
        SaveNew();
    else if (modo == u"B")
        Delete();
    else if (modo == u"O")
        Commandcancelar_Click();
    else if (modo == u"M")
        SaveChange();
}

void FormAlbaranVenta::SaveNew() {
    if (!CheckDate())
        return;
    CommitRowInEdit();
    const std::optional<ClaveAlbaran> propuesta = SelectedKey();
    if (!propuesta)
        return;
    // A new note is always the configured shop's.
    ClaveAlbaran clave = *propuesta;
    clave.tienda = static_cast<int>(Val(TiendaActual));
    const qint64 mostrado = clave.numero;
    CabeceraAlbaran cabecera = HeaderFromScreen(clave, kEstadoPendiente);
    const std::vector<LineaAlbaran> lineas = LinesFromGrid();
    GuardarDocumento guardado(Registro());
    qint64 numero = mostrado;
    if (!guardado.Ejecutar([&] {
            numero = RegistrarNumero(ContadorAlbaran(clave.ejercicio, clave.tienda), mostrado);
            cabecera.numero = numero;
            cabecera.pedido = numero;
            EscribirAlbaran(cabecera, lineas, guardado.Fila());
        }))
        return;
    if (numero != mostrado)
        MsgBox(AvisoNumeroAsignado(mostrado, numero, kNumero), vbInformation,
               QStringLiteral("Información"));
    Commandnuevo_Click();
    Comboejerciciofactura->SetFocus();
}

void FormAlbaranVenta::SaveChange() {
    if (!cargada_)
        return;
    if (!CheckDate())
        return;
    CommitRowInEdit();
    if (MsgBox(QStringLiteral(" ¿Desea guardar las modificaciones efectuadas en el albarán?"),
               vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Advertencia")) == vbYes) {
        const ClaveAlbaran clave = *cargada_;
        const QString mostrado = Combonif->Text();
        CabeceraAlbaran cabecera = HeaderFromScreen(clave, QString());
        const std::vector<LineaAlbaran> lineas = LinesFromGrid();
        GuardarDocumento guardado(Registro());
        const bool guardada = guardado.Ejecutar([&] {
            const std::optional<CabeceraAlbaran> guardada = LeerCabeceraAlbaran(clave);
            if (!guardada)
                throw AppError(3021, QStringLiteral("No se encuentra el albarán %1/%2 de la "
                                                    "tienda %3: puede que se haya borrado desde "
                                                    "otro puesto.")
                                         .arg(Format(static_cast<double>(clave.numero), kNumero))
                                         .arg(clave.ejercicio)
                                         .arg(Format(clave.tienda, QStringLiteral("00"))));
            const CabeceraAlbaran& g = *guardada;
            // The state stays, and so does what the screen does not show.
            cabecera.estado = g.estado;
            cabecera.operador = g.operador;
            cabecera.nombreOperador = g.nombreOperador;
            cabecera.almacen = g.almacen;
            cabecera.documentoOrigen = g.documentoOrigen;
            cabecera.observaciones = g.observaciones;
            cabecera.lugarEnvio = g.lugarEnvio;
            cabecera.formaEnvio = g.formaEnvio;
            cabecera.tarjeta = g.tarjeta;
            cabecera.nombreTarjeta = g.nombreTarjeta;
            cabecera.numeroTarjeta = g.numeroTarjeta;
            cabecera.contado = g.contado;
            cabecera.numeroBultos = g.numeroBultos;
            cabecera.peso = g.peso;
            cabecera.portes = g.portes;
            cabecera.recFinanc = g.recFinanc;
            cabecera.retencion = g.retencion;
            cabecera.contabilizada = g.contabilizada;
            // Another customer on screen (the "*" entry stands for them all) does not take
            // over the note: its own customer's columns stay.
            if (UCase(mostrado) != UCase(g.nif)) {
                cabecera.nif = g.nif;
                cabecera.nombreFiscal = g.nombreFiscal;
                cabecera.domicilio = g.domicilio;
                cabecera.poblacion = g.poblacion;
                cabecera.codigoPostal = g.codigoPostal;
                cabecera.provincia = g.provincia;
                cabecera.nacionalidad = g.nacionalidad;
                cabecera.banco = g.banco;
                cabecera.sucursal = g.sucursal;
                cabecera.digitoControl = g.digitoControl;
                cabecera.numeroCuenta = g.numeroCuenta;
                cabecera.iban = g.iban;
            }
            BorrarAlbaran(clave);
            EscribirAlbaran(cabecera, lineas, guardado.Fila());
        });
        if (!guardada)
            return;
    }
    Commandmodificar_Click();
}

void FormAlbaranVenta::Delete() {
    if (!cargada_)
        return;
    if (MsgBox(QStringLiteral(" ¿Desea eliminar definitivamente el registro?"),
               vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Advertencia")) != vbYes) {
        Commandcancelar_Click();
        return;
    }
    const ClaveAlbaran clave = *cargada_;
    GuardarDocumento guardado(Registro());
    if (!guardado.Ejecutar([&] { BorrarAlbaran(clave); }))
        return;
    Commandborrar_Click();
}

// ---- Printing

ImpresoAlbaran FormAlbaranVenta::Impreso() const {
    ImpresoAlbaran a;
    a.codigoEmpresa = CodigoEmpresa;
    a.nombreComercial = Combonombrecomercial->Text();
    a.nombreFiscal = Combonombrefiscal->Text();
    a.domicilio = Textdomicilio->Text();
    a.codigoPostal = Textcodigopostal->Text();
    a.poblacion = Textpoblacion->Text();
    a.provincia = Textprovincia->Text();
    a.nif = Combonif->Text();
    a.tipo = ComboProforma->Text();
    a.numero = Combonumerofactura->Text();
    a.ejercicio = Comboejerciciofactura->Text();
    a.fecha = Textfechafactura->Text();
    a.vencimientos = Labelformapagofacturavencimientos->Caption();
    for (int r = 1; r < Gridfacturas->Rows(); ++r) {
        std::array<QString, 7> celdas;
        for (int c = 0; c < 7; ++c)
            celdas[static_cast<size_t>(c)] = Gridfacturas->TextMatrix(r, c);
        a.lineas.push_back(std::move(celdas));
    }
    a.bruto = Labelbruto->Caption();
    a.descuento = Labeldescuento->Caption();
    a.neto = Labelneto->Caption();
    a.base = Labelbase->Caption();
    a.iva = Textiva->Text();
    a.importeIva = Labelimporteiva->Caption();
    a.recargo = Textrecargo->Text();
    a.importeRecargo = Labelimporterecargo->Caption();
    a.total = Labeltotalfactura->Caption();
    return a;
}

void FormAlbaranVenta::CommandImprimir_Click() {
    CommitRowInEdit();
    TrabajoImpresionDatos trabajo;
    trabajo.nombre = ComboProforma->Text() + u' ' + Combonumerofactura->Text() + u'/' +
                     Comboejerciciofactura->Text();
    trabajo.copias = 2;
    trabajo.calendario = Calendario;
    trabajo.ventana = this;
    trabajo.partes = {[this](Printer& p) { cabeceraalbaran(p, Impreso()); },
                      [this](Printer& p) {
                          detallealbaran(p, Impreso());
                          // The lines were read by moving the current cell along them.
                          if (Gridfacturas->Rows() > 1) {
                              Gridfacturas->SetRow(Gridfacturas->Rows() - 1);
                              Gridfacturas->SetCol(6);
                          }
                      },
                      [this](Printer& p) { piealbaran(p, Impreso()); }};
    TrabajoImpresion(trabajo);
}
