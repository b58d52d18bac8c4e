/*
 * Builds the account listing screen shared by customers and suppliers; its captions, control-name
 * suffixes, help texts and whether the commercial-conditions fields exist come from the
 * VarianteListadoForm it is given. Form_Load fills the four party lists index-aligned and sets the
 * default period, and choosing a NIF aligns the other lists and fills the read-only record page.
 * BotonListado_Click reads the year in parts through LecturaListado, passes each entry to a
 * ConstructorListado and adds new lines to the list while turning the event loop. It keeps the
 * lines and balance that BotonImprimir_Click hands to ImpresionListado. From a build until Cerrar
 * runs Devolver, the selection frames stay locked and the window refuses to close.
 */
#include "listings/ui/listado_form.h"

#include "common/clock.h"
#include "common/configuracion.h"
#include "common/database.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/input_rules.h"
#include "common/values.h"
#include "documents/ui/trabajo_impresion.h"
#include "listings/listado_print.h"
#include "parties/party_lookups.h"
#include "parties/ui/party_layout.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

namespace {

// Object names join base and suffix, so "Textape" with "cli" names the box "Textapecli" on the
// customer screen and "Textapepro" on the supplier one.
QString Nombre(const char* base, const char* sufijo) {
    return Str(base) + Str(sufijo);
}

// The length also decides the layout: BuildLayout fits the boxes of 12 characters or fewer to
// their text.
TextBox* Caja(const char* base, const char* sufijo, int length) {
    auto* box = new TextBox;
    box->setObjectName(Nombre(base, sufijo));
    box->SetMaxLength(length);
    return box;
}

// A sunken panel for values looked up elsewhere; its height stays fixed while its width follows
// the layout.
Label* Valor(const char* base, const char* sufijo) {
    auto* label = new Label;
    label->setObjectName(Nombre(base, sufijo));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(40);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// A pick-only drop-down, sized for at least 12 characters however short its items are.
ComboBox* Lista(const char* base, const char* sufijo) {
    auto* list = new ComboBox(ComboBox::DropdownList);
    list->setObjectName(Nombre(base, sufijo));
    list->setMinimumContentsLength(12);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

OptionButton* Opcion(const char* name, const char* caption) {
    auto* option = new OptionButton(Str(caption));
    option->setObjectName(Str(name));
    return option;
}

CheckBox* Marca(const char* name, const char* caption) {
    auto* check = new CheckBox(Str(caption));
    check->setObjectName(Str(name));
    return check;
}

CommandButton* Boton(const char* base, const char* sufijo, const char* caption) {
    auto* button = new CommandButton(Str(caption));
    button->setObjectName(Nombre(base, sufijo));
    return button;
}

Frame* Marco(const char* name, const char* caption) {
    auto* frame = new Frame(Str(caption));
    frame->setObjectName(Str(name));
    return frame;
}

const char* const kAyudaDatosEjercicio = "INTERVALO DEL LISTADO";
const char* const kAyudaOpciones = "MUESTRA TOTALES Y/O SUBTOTALES DEL LISTADO";
const char* const kAyudaListado = "BUSCA LOS DATOS EN LAS FICHAS PARA EL LISTADO";
const char* const kAyudaImprimir = "IMPRIME EL LISTADO";
const char* const kImprimiendo = "IMPRIMIENDO...";
// How often a build gives the screen a turn of the event loop (ms).
constexpr qint64 kTurnoMs = 50;

// The list's headings, each over the column it names (the list draws in a fixed-pitch font);
// they follow the list wherever the layout puts it.
class Encabezados : public QWidget {
public:
    // One label per heading is made now and placed by Colocar; the filter on the list re-places
    // the labels whenever the layout moves or resizes it.
    explicit Encabezados(ListBox* lista, QWidget* parent = nullptr)
        : QWidget(parent), lista_(lista) {
        // Column of the first character, and whether the heading ends there instead.
        const struct {
            const char* texto;
            int columna;
            bool termina;
        } kColumnas[] = {{"Apunte", 0, false}, {"Fecha", 7, false}, {"Descripción", 18, false},
                         {"Est.", 47, false},  {"Debe", 60, true},  {"Haber", 70, true},
                         {"Saldo", 80, true}};
        // Each label is sized to its text once, because Colocar needs its width to right-align the
        // amount headings.
        for (const auto& c : kColumnas) {
            auto* label = new Label(Str(c.texto), this);
            label->adjustSize();
            columnas_.push_back({label, c.columna, c.termina});
        }
        setMinimumHeight(columnas_.front().label->sizeHint().height());
        lista_->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Colocar();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            Colocar();
        // The event is only watched, never consumed, so the list still receives it.
        return QWidget::eventFilter(watched, event);
    }

private:
    void Colocar() {
        // Both widgets are children of the window, so the difference of their x positions is the
        // list's offset inside this strip. The viewport, the focus-frame margin and one pixel then
        // bring it to the first character.
        const QFontMetricsF fm(lista_->font());
        // Where the list draws the first character: its viewport and the item's text margin.
        const int x0 = lista_->geometry().x() - geometry().x() + lista_->viewport()->x() +
                       lista_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista_) +
                       1;
        // With a fixed-pitch font, column n lies n zero-widths right of x0. "Fecha" starts seven
        // characters in, while "Saldo", with termina, ends its label at the 80th character, the
        // end of an extract line.
        for (const Columna& c : columnas_) {
            const int x =
                x0 + static_cast<int>(fm.horizontalAdvance(QString(c.columna, QLatin1Char('0'))));
            c.label->move(c.termina ? x - c.label->width() : x, 0);
        }
    }

    struct Columna {
        Label* label;
        int columna;
        bool termina;
    };
    ListBox* lista_;
    std::vector<Columna> columnas_;
};

} // namespace

// The conditions controls are made only when v.condiciones is set and stay null otherwise; that is
// why Checkfac and the rate labels are tested and the lists below drop null entries. The controls
// are made without a parent until BuildLayout's layouts place them in the window.
ListadoForm::ListadoForm(const VarianteListadoForm& v, QWidget* parent)
    : Form(parent), Frameseleccion(Marco("Frameseleccion", " Selección ")),
      Optionuno(Opcion("Optionuno", v.unaParte)), OptionTodos(Opcion("OptionTodos", "Todos")),
      Framesaldo(Marco("Framesaldo", " Saldo ")),
      Optionnopagado(Opcion("Optionnopagado", "No pagados")),
      Optionsipagado(Opcion("Optionsipagado", "Pagados")),
      Optionnoysi(Opcion("Optionnoysi", "Todos")),
      Framedatosejer(Marco("Framedatosejer", " Datos del ejercicio ")),
      Textejer(Caja("Textejer", "", 4)), Textdiaini(Caja("Textdiaini", "", 2)),
      Textmesini(Caja("Textmesini", "", 2)), Textañoini(Caja("Textañoini", "", 4)),
      Textdiafin(Caja("Textdiafin", "", 2)), Textmesfin(Caja("Textmesfin", "", 2)),
      Textañofin(Caja("Textañofin", "", 4)), Frameopciones(Marco("Frameopciones", " Opciones ")),
      Checktotal(Marca("Checktotal", "Totales")),
      Checksubtotal(Marca("Checksubtotal", "Subtotales")),
      BotonListado(Boton("BotonListado", v.sufijoBotones, "&Listado")), SSTab1(new TabStrip),
      Combonif(Lista("Combonif", v.sufijo)), Combocod(Lista("Combocod", v.sufijo)),
      Combonomfis(Lista("Combonomfis", v.sufijo)), Combonomcom(Lista("Combonomcom", v.sufijo)),
      Checkmai(new CheckBox), Textape(Caja("Textape", v.sufijo, 40)),
      Textnom(Caja("Textnom", v.sufijo, 30)), Textdom(Caja("Textdom", v.sufijo, 50)),
      Textpob(Caja("Textpob", v.sufijo, 30)), Textcp(Caja("Textcp", v.sufijo, 5)),
      Textpro(Caja("Textpro", v.sufijo, 30)), Texttel1(Caja("Texttel1", v.sufijo, 9)),
      Texttel2(Caja("Texttel2", v.sufijo, 9)), Textfax(Caja("Textfax", v.sufijo, 9)),
      Textact(Caja("Textact", v.sufijo, 30)), Textcon1(Caja("Textcon1", v.sufijo, 50)),
      Textcon2(Caja("Textcon2", v.sufijo, 50)), Textcon3(Caja("Textcon3", v.sufijo, 50)),
      Textcodban(Caja("Textcodban", v.sufijo, 4)), Labeldesban(Valor("Labeldesban", v.sufijo)),
      Textcodofi(Caja("Textcodofi", v.sufijo, 4)), Labeldesofi(Valor("Labeldesofi", v.sufijo)),
      Labelpobofi(Valor("Labelpobofi", v.sufijo)), Textnumcue(Caja("Textnumcue", v.sufijo, 10)),
      Textdigcon(Caja("Textdigcon", v.sufijo, 2)), Textcob1(Caja("Textcob1", v.sufijo, 2)),
      Textcob2(Caja("Textcob2", v.sufijo, 2)), Labelacefac(Valor("Labelacefac", v.sufijo)),
      Textforpag(Caja("Textforpag", v.sufijo, 3)), Labeldesven(Valor("Labeldesven", v.sufijo)),
      Labeldiaven(Valor("Labeldiaven", v.sufijo)),
      Texttar(v.condiciones ? Caja("Texttar", v.sufijo, 1) : nullptr),
      Textdesref(v.condiciones ? Caja("Textdesref", v.sufijo, 2) : nullptr),
      Textdesfac(v.condiciones ? Caja("Textdesfac", v.sufijo, 2) : nullptr),
      Textiva(v.condiciones ? Caja("Textiva", v.sufijo, 2) : nullptr),
      Labeliva(v.condiciones ? Valor("Labeliva", v.sufijo) : nullptr),
      Labelrec(v.condiciones ? Valor("Labelrec", v.sufijo) : nullptr),
      Labelret(v.condiciones ? Valor("Labelret", v.sufijo) : nullptr),
      Checkfac(v.condiciones ? new CheckBox(QStringLiteral("Facturable:              ")) : nullptr),
      Textlimfac(v.condiciones ? Caja("Textlimfac", v.sufijo, 10) : nullptr),
      Labellimfaceur(v.condiciones ? Valor("Labellimfaceur", v.sufijo) : nullptr),
      Textcodtie(v.condiciones ? Caja("Textcodtie", v.sufijo, 2) : nullptr),
      Labeldestie(v.condiciones ? Valor("Labeldestie", v.sufijo) : nullptr),
      Textcodven(v.condiciones ? Caja("Textcodven", v.sufijo, 8) : nullptr),
      Labelnomven(v.condiciones ? Valor("Labelnomven", v.sufijo) : nullptr),
      Textdiaalt(Caja("Textdiaalt", v.sufijo, 2)), Textmesalt(Caja("Textmesalt", v.sufijo, 2)),
      Textañoalt(Caja("Textañoalt", v.sufijo, 4)), Textobs(new MemoBox), Listapuntes(new ListBox),
      Labelayuda(Valor("Labelayuda", "")), Cancelar(Boton("Cancelar", "", "&Cancelar")),
      BotonImprimir(Boton("BotonImprimir", v.sufijoBotones, "&Imprimir")),
      BotonCerrar(Boton("BotonCerrar", v.sufijoBotones, "&Cerrar")), variante_(v),
      listado_(v.listado()) {
    SetCaption(Str(v.caption));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Checkmai->setObjectName(Nombre("Checkmai", v.sufijo));
    if (Checkfac)
        Checkfac->setObjectName(Nombre("Checkfac", v.sufijo));
    Textobs->setObjectName(Nombre("Textobs", v.sufijo));
    Listapuntes->setObjectName(QStringLiteral("Listapuntes"));
    // The bank, branch and due-date names get room for a readable text.
    for (Label* name : {Labeldesban, Labeldesofi, Labeldesven})
        name->setMinimumWidth(160);
    Labelayuda->setFrameStyle(QFrame::NoFrame);

    // The record page is display only.
    cajas_ = {Textape,    Textnom,    Textdom,    Textpob,    Textcp,     Textpro,
              Texttel1,   Texttel2,   Textfax,    Textact,    Textcon1,   Textcon2,
              Textcon3,   Textcodban, Textcodofi, Textnumcue, Textdigcon, Textcob1,
              Textcob2,   Textforpag, Texttar,    Textdesref, Textdesfac, Textiva,
              Textlimfac, Textcodtie, Textcodven, Textdiaalt, Textmesalt, Textañoalt};
    // Removing the null conditions boxes lets the loops over cajas_ (disabling here, clearing in
    // BorrarFicha, fitting in BuildLayout) run without checks; valores_ below gets the same
    // treatment.
    std::erase(cajas_, nullptr);
    valores_ = {Labeldesban, Labeldesofi, Labelpobofi, Labelacefac,    Labeldesven, Labeldiaven,
                Labeliva,    Labelrec,    Labelret,    Labellimfaceur, Labeldestie, Labelnomven};
    std::erase(valores_, nullptr);
    for (TextBox* box : cajas_)
        box->setEnabled(false);
    Checkmai->setEnabled(false);
    Textobs->setEnabled(false);
    Textobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (Checkfac)
        Checkfac->setEnabled(false);
    // The three rates show 0 until a record is loaded; BorrarFicha later empties them like every
    // other value.
    for (Label* l : {Labeliva, Labelrec, Labelret})
        if (l)
            l->SetCaption(QStringLiteral("0"));

    // The extract lines up under the headings in a fixed-pitch font.
    Listapuntes->setFont(PrinterFont(QStringLiteral("Courier New"), 9.75, false));
    // Every line has the same height, which lets the list skip measuring each item of a long
    // extract.
    Listapuntes->setUniformItemSizes(true);
    Cancelar->setVisible(false);

    // As the window opens: all parties, every entry, "Totales" ticked (no handler runs).
    OptionTodos->setChecked(true);
    Optionnoysi->setChecked(true);
    Checktotal->setChecked(true);

    // ---- Wiring.
    Combonif->Click = [this] { Combonif_Click(); };
    Combocod->Click = [this] { Combocod_Click(); };
    Combonomfis->Click = [this] { Combonomfis_Click(); };
    Combonomcom->Click = [this] { Combonomcom_Click(); };
    OptionTodos->Click = [this] { OptionTodos_Click(); };
    Optionuno->Click = [this] { Optionuno_Click(); };
    // Typing a year copies it into both period years; the days and months stay as they are.
    Textejer->Change = [this] { Textejer_Change(); };
    BotonListado->Click = [this] { BotonListado_Click(); };
    BotonImprimir->Click = [this] { BotonImprimir_Click(); };
    BotonCerrar->Click = [this] { BotonCerrar_Click(); };
    Cancelar->Click = [] {};
    const std::initializer_list<TextBox*> periodo = {Textejer,   Textdiaini, Textmesini, Textañoini,
                                                     Textdiafin, Textmesfin, Textañofin};
    // Each period box selects all its text on focus, so typing replaces the value.
    for (TextBox* box : periodo) {
        box->GotFocus = [box] { SeleccionaTodo(box); };
        box->setAlignment(Qt::AlignHCenter);
    }
    // The ejercicio, day and month boxes take only digits and move on with Enter; the two
    // period-year boxes, below, move on with Enter but filter no key.
    for (TextBox* box : {Textejer, Textdiaini, Textmesini, Textdiafin, Textmesfin})
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraDigitos(k);
        };
    for (TextBox* box : {Textañoini, Textañofin})
        box->KeyPress = [](int& k) { AvanzaConIntro(k); };
    for (Control* c :
         std::initializer_list<Control*>{Optionuno, OptionTodos, Optionnopagado, Optionsipagado,
                                         Optionnoysi, Checktotal, Checksubtotal})
        c->KeyPress = [](int& k) { AvanzaConIntro(k); };
    // Enter and Tab stop at each of the five options in turn. A radio button that takes the
    // focus makes itself the only stop of its group; the screen's order has them all.
    const std::array<OptionButton*, 5> opciones = {Optionuno, OptionTodos, Optionnopagado,
                                                   Optionsipagado, Optionnoysi};
    for (OptionButton* option : opciones)
        option->GotFocus = [opciones] {
            for (OptionButton* o : opciones)
                o->setFocusPolicy(Qt::StrongFocus);
        };
    for (TextBox* box : {Textdiaini, Textmesini, Textdiafin, Textmesfin})
        box->LostFocus = [box] { FormateaDosCifras(box); };

    BuildLayout();

    // Names for screen readers where no caption stands before the control.
    Listapuntes->setAccessibleName(QStringLiteral("Extracto"));
    Textcob2->setAccessibleName(QStringLiteral("Segundo día de cobro"));
    Textmesini->setAccessibleName(QStringLiteral("Mes de inicio"));
    Textañoini->setAccessibleName(QStringLiteral("Año de inicio"));
    Textmesfin->setAccessibleName(QStringLiteral("Mes final"));
    Textañofin->setAccessibleName(QStringLiteral("Año final"));
    Textmesalt->setAccessibleName(QStringLiteral("Mes de alta"));
    Textañoalt->setAccessibleName(QStringLiteral("Año de alta"));

    // Focus order (Enter and Tab).
    const std::vector<Control*> orden = {
        Optionuno,  OptionTodos,   Optionnopagado, Optionsipagado, Optionnoysi, Textejer,
        Textdiaini, Textmesini,    Textañoini,     Textdiafin,     Textmesfin,  Textañofin,
        Checktotal, Checksubtotal, BotonListado,   Combonif,       Combonomfis, Combonomcom,
        Combocod,   BotonImprimir, BotonCerrar};
    // A control's position in this list becomes its TabIndex: the options come first, and the
    // party lists come after the Listado button.
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i]->TabIndex = static_cast<int>(i);

    // The hover help: every move of the pointer over the window reaches the filter, whichever
    // part is under it (a move is only delivered to a widget that follows the pointer).
    setMouseTracking(true);
    installEventFilter(this);
    // findChildren reaches only widgets that already have a parent, which is why BuildLayout comes
    // first; widgets made after this loop do not send their moves to the window.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// ---- Layout

void ListadoForm::BuildLayout() {
    {
        auto* g = new QVBoxLayout(Frameseleccion);
        g->addWidget(Optionuno);
        g->addWidget(OptionTodos);
        g->addStretch();
    }
    {
        auto* g = new QVBoxLayout(Framesaldo);
        g->addWidget(Optionnopagado);
        g->addWidget(Optionsipagado);
        g->addWidget(Optionnoysi);
    }
    {
        auto* g = new QGridLayout(Framedatosejer);
        g->addWidget(CaptionOf("Ejercicio:", Textejer), 0, 0);
        g->addWidget(Textejer, 0, 1, 1, 2);
        // Each date row puts day / month / year in one row spanning columns 1 to 3, and the
        // stretch after them keeps the boxes at their fitted width.
        const auto fecha = [&](int row, const char* caption, TextBox* dia, TextBox* mes,
                               TextBox* ano) {
            g->addWidget(CaptionOf(caption, dia), row, 0);
            auto* h = new QHBoxLayout;
            h->addWidget(dia);
            h->addWidget(new Label(QStringLiteral("/")));
            h->addWidget(mes);
            h->addWidget(new Label(QStringLiteral("/")));
            h->addWidget(ano);
            h->addStretch();
            g->addLayout(h, row, 1, 1, 3);
        };
        fecha(1, "Del:", Textdiaini, Textmesini, Textañoini);
        fecha(2, "Al:", Textdiafin, Textmesfin, Textañofin);
        g->setColumnStretch(3, 1);
    }
    {
        auto* g = new QVBoxLayout(Frameopciones);
        g->addWidget(Checktotal);
        g->addWidget(Checksubtotal);
        g->addStretch();
    }
    for (TextBox* box :
         {Textejer, Textdiaini, Textmesini, Textañoini, Textdiafin, Textmesfin, Textañofin})
        FitWidth(box);

    // The four frames sit at the left of one band and the Listado button at its right end,
    // vertically centred.
    auto* banda = new QHBoxLayout;
    for (Frame* f : {Frameseleccion, Framesaldo, Framedatosejer, Frameopciones})
        banda->addWidget(f);
    banda->addStretch();
    banda->addWidget(BotonListado, 0, Qt::AlignVCenter);

    // Each tab holds one frame, recorded in paginas_ in tab order: the loop below disables all but
    // the first, and Ayuda tells a page's frame from the margin around it.
    const auto pagina = [this](const char* caption, const char* name) {
        QWidget* page = SSTab1->AddTab(Str(caption));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(4, 4, 4, 4);
        Frame* frame = Marco(name, "");
        v->addWidget(frame);
        paginas_.push_back(frame);
        return frame;
    };
    Page1(pagina(variante_.pestanaDatos, "Framedatos"));
    Page2(pagina("Contactos", "Framecontactos"));
    Page3(pagina("Datos Bancarios", "Framebancarios"));
    Page4(pagina("Datos Comerciales", "Framecomerciales"));
    // Only the party lists can be used on the record page.
    for (size_t i = 1; i < paginas_.size(); ++i)
        paginas_[i]->setEnabled(false);
    // The short boxes as wide as their text; the long ones give way to the window's width.
    for (TextBox* box : cajas_)
        if (box->maxLength() <= 12)
            FitWidth(box);

    // The help label takes all the width the three buttons leave.
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Labelayuda, 1);
    abajo->addWidget(Cancelar);
    abajo->addWidget(BotonImprimir);
    abajo->addWidget(BotonCerrar);

    // Top to bottom: the option band, the record tabs, the headings, the extract list (which takes
    // any spare height) and the button row.
    auto* main = new QVBoxLayout(this);
    main->addLayout(banda);
    main->addWidget(SSTab1);
    // The headings go right above the list, in the same layout, so Colocar compares two children
    // of the window.
    encabezados_ = new Encabezados(Listapuntes);
    encabezados_->setObjectName(QStringLiteral("Encabezados"));
    main->addWidget(encabezados_);
    main->addWidget(Listapuntes, 1);
    main->addLayout(abajo);
    // Opened maximised; the record's commercial data need a window of 1024 x 640 pixels.
    SetDesignSize(15360, 9600);
}

// Six columns: the key and name lists on the left (columns 0 to 3) and the address on the right (4
// and 5), with widths shared 2:1:3 among the field columns.
void ListadoForm::Page1(QWidget* page) {
    // The keys and names at the left, the address at the right.
    auto* g = new QGridLayout(page);
    g->addWidget(CaptionOf("Nif:", Combonif), 0, 0);
    g->addWidget(Combonif, 0, 1);
    g->addWidget(CaptionOf(variante_.etiquetaCodigo, Combocod), 0, 2, Qt::AlignRight);
    g->addWidget(Combocod, 0, 3);
    g->addWidget(CaptionOf("Nombre Fiscal:", Combonomfis), 1, 0);
    g->addWidget(Combonomfis, 1, 1, 1, 3);
    g->addWidget(CaptionOf("Nombre Comercial:", Combonomcom), 2, 0);
    g->addWidget(Combonomcom, 2, 1, 1, 3);
    g->addWidget(CaptionOf("Apellidos:", Textape), 3, 0);
    g->addWidget(Textape, 3, 1);
    g->addWidget(CaptionOf("Nombre:", Textnom), 3, 2, Qt::AlignRight);
    g->addWidget(Textnom, 3, 3);
    g->addWidget(CaptionOf("Mailing:", Checkmai), 0, 4);
    g->addWidget(Checkmai, 0, 5);
    g->addWidget(CaptionOf("Domicilio:", Textdom), 1, 4);
    g->addWidget(Textdom, 1, 5);
    g->addWidget(CaptionOf("Población:", Textpob), 2, 4);
    g->addWidget(Textpob, 2, 5);
    g->addWidget(CaptionOf("Código Postal:", Textcp), 3, 4);
    g->addWidget(Textcp, 3, 5, Qt::AlignLeft);
    g->addWidget(CaptionOf("Provincia:", Textpro), 4, 4);
    g->addWidget(Textpro, 4, 5);
    // The NIF and code lists need only 8 characters, not Lista's 12.
    for (ComboBox* key : {Combonif, Combocod})
        key->setMinimumContentsLength(8);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 3);
}

void ListadoForm::Page2(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(CaptionOf("Teléfono (1):", Texttel1), 0, 0);
    g->addWidget(Texttel1, 0, 1);
    g->addWidget(CaptionOf("Teléfono (2):", Texttel2), 1, 0);
    g->addWidget(Texttel2, 1, 1);
    g->addWidget(CaptionOf("Fax:", Textfax), 2, 0);
    g->addWidget(Textfax, 2, 1);
    g->addWidget(CaptionOf("Actividad:", Textact), 3, 0);
    g->addWidget(Textact, 3, 1, 1, 2);
    // The contact names stand in a frame to the right, across the four rows of phones and
    // activity.
    Frame* contactos = Marco("Framepersonas", "Personas de Contacto");
    auto* c = new QGridLayout(contactos);
    int row = 0;
    for (const auto& [caption, box] : {std::pair{"Contacto 1:", Textcon1},
                                       {"Contacto 2:", Textcon2},
                                       {"Contacto 3:", Textcon3}}) {
        c->addWidget(CaptionOf(caption, box), row, 0);
        c->addWidget(box, row, 1);
        ++row;
    }
    g->addWidget(contactos, 0, 3, 4, 1);
    g->setColumnStretch(3, 1);
}

void ListadoForm::Page3(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->addWidget(CaptionOf("Banco:", Textcodban), 0, 0);
    g->addWidget(Textcodban, 0, 1);
    g->addWidget(Labeldesban, 0, 2, 1, 2);
    g->addWidget(CaptionOf("Oficina:", Textcodofi), 1, 0);
    g->addWidget(Textcodofi, 1, 1);
    g->addWidget(Labeldesofi, 1, 2);
    g->addWidget(Labelpobofi, 1, 3);
    g->addWidget(CaptionOf("Número de Cuenta:", Textnumcue), 2, 0);
    g->addWidget(Textnumcue, 2, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(CaptionOf("Dígito de Control:", Textdigcon), 3, 0);
    g->addWidget(Textdigcon, 3, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(3, 1);
    // The stretch under the last row keeps the rows at the top of the page.
    g->setRowStretch(4, 1);
}

void ListadoForm::Page4(QWidget* page) {
    auto* g = new QGridLayout(page);
    // A long caption takes two lines rather than push the page wider than the window.
    const auto fila = [g](int row, int col, const char* caption, QWidget* field,
                          std::initializer_list<QWidget*> after = {}, int span = 1) {
        // Each row puts the caption in column col and, from col + 1 across span columns, the field
        // and the widgets after it in a row ending in a stretch.
        Label* label = CaptionOf(caption, field);
        if (label->sizeHint().width() > 170) {
            label->setWordWrap(true);
            label->setMaximumWidth(170);
        }
        g->addWidget(label, row, col);
        auto* h = new QHBoxLayout;
        h->addWidget(field);
        for (QWidget* w : after)
            h->addWidget(w);
        h->addStretch();
        g->addLayout(h, row, col + 1, 1, span);
    };
    fila(0, 0, "Días de Cobro:", Textcob1, {Textcob2});
    fila(1, 0, "Días de Aceptación de la Factura:", Labelacefac);
    fila(2, 0, "Forma de Pago:", Textforpag);
    fila(3, 0, "Vencimientos:", Labeldesven, {Labeldiaven});
    fila(4, 0, "Fecha de Alta:", Textdiaalt,
         {new Label(QStringLiteral("/")), Textmesalt, new Label(QStringLiteral("/")), Textañoalt});
    // Without the conditions, the observations take column 2; with them, columns 2 to 5 hold the
    // conditions fields and the observations move to column 6.
    int obs = 2;
    if (variante_.condiciones) {
        fila(0, 2, "Tarifa:", Texttar);
        fila(1, 2, "Descuento en Referencias:", Textdesref, {new Label(QStringLiteral("%"))});
        fila(2, 2, "Descuento en Facturas:", Textdesfac, {new Label(QStringLiteral("%"))});
        fila(3, 2, "IVA:", Textiva);
        g->addWidget(Checkfac, 4, 2, 1, 2);
        fila(0, 4, "IVA (           % )", Labeliva);
        fila(1, 4, "Recargo de Equivalencia  (            % )", Labelrec);
        fila(2, 4, "Retención (           % )", Labelret);
        fila(3, 4, "Tienda:", Textcodtie, {Labeldestie});
        fila(4, 4, "Vendedor:", Textcodven, {Labelnomven});
        // The limit spans three columns for its pesetas box, its euro value and their brackets.
        fila(5, 0, "Límite de Facturación:", Textlimfac,
             {new Label(QStringLiteral("Ptas.   (")), Labellimfaceur,
              new Label(QStringLiteral("€")), new Label(QStringLiteral(")"))},
             3);
        obs = 6;
    }
    g->addWidget(CaptionOf("Observaciones:", Textobs), 0, obs, Qt::AlignTop);
    // The observations box runs down rows 1 to 5 under its caption.
    g->addWidget(Textobs, 1, obs, 5, 1);
    g->setColumnStretch(obs, 1);
}

// ---- Opening

void ListadoForm::Form_Load() {
    // Imprimir and Cerrar appear only once a listing is built; while Cerrar is hidden the window
    // may close.
    BotonImprimir->SetVisible(false);
    BotonCerrar->SetVisible(false);
    // The period defaults to the whole current year, 01/01 to 31/12.
    Textejer->SetText(QString::number(Clock::Today().year()));
    Textdiaini->SetText(QStringLiteral("01"));
    Textmesini->SetText(QStringLiteral("01"));
    Textañoini->SetText(Textejer->Text());
    Textdiafin->SetText(QStringLiteral("31"));
    Textmesfin->SetText(QStringLiteral("12"));
    Textañofin->SetText(Textejer->Text());

    // One entry per party in each list, in the order of the query, never sorted: entry i of
    // every list is the same party.
    partes_ = ClavesPartes(*listado_.partes, listado_.orden);
    QStringList nifs, codigos, fiscales, comerciales;
    // One pass fills the four lists, keeping entry i of each for partes_[i].
    for (const ClavesParte& p : partes_) {
        nifs << p.nif;
        codigos << p.codigo;
        fiscales << p.nombrefiscal;
        comerciales << p.nombrecomercial;
    }
    // Clearing first keeps a second load from doubling the lists.
    for (ComboBox* list : {Combocod, Combonif, Combonomcom, Combonomfis})
        list->Clear();
    Combocod->AddItems(codigos);
    Combonif->AddItems(nifs);
    Combonomcom->AddItems(comerciales);
    Combonomfis->AddItems(fiscales);
    // With no parties, the lists are left without a selection.
    if (Combonif->ListCount() > 0)
        Alinea({Combonif, Combocod, Combonomcom, Combonomfis}, 0);

    // A missing or unreadable config.ini is told; the screen keeps an empty code.
    CodigoEmpresa = LeerConfiguracion(1, ConfigFailure::Report).CodigoEmpresa;
}

// ---- The party lists

void ListadoForm::Alinea(std::initializer_list<ComboBox*> listas, int indice) {
    // Setting a list to the index it shows is no change: no handler runs, so one choice loads
    // the record once and the lists do not set each other without end.
    for (ComboBox* list : listas)
        if (list->ListIndex() != indice)
            list->SetListIndex(indice);
}

// The one list handler that loads the record page; it moves the other three lists to its index.
void ListadoForm::Combonif_Click() {
    Alinea({Combocod, Combonomfis, Combonomcom}, Combonif->ListIndex());
    CargarFicha();
}

// The other lists only align, and Combonif is among the lists they set.
void ListadoForm::Combocod_Click() {
    Alinea({Combonif, Combonomfis, Combonomcom}, Combocod->ListIndex());
}

void ListadoForm::Combonomfis_Click() {
    Alinea({Combocod, Combonif, Combonomcom}, Combonomfis->ListIndex());
}

void ListadoForm::Combonomcom_Click() {
    Alinea({Combocod, Combonomfis, Combonif}, Combonomcom->ListIndex());
}

// Empties every value of the record page, so a party that cannot be read shows nothing rather than
// the previous one.
void ListadoForm::BorrarFicha() {
    for (TextBox* box : cajas_)
        box->SetText(QString());
    for (Label* label : valores_)
        label->SetCaption(QString());
    Textobs->SetText(QString());
    Checkmai->SetValue(0);
    if (Checkfac)
        Checkfac->SetValue(0);
}

void ListadoForm::CargarFicha() {
    BorrarFicha();
    // The record follows Combonif's index, which the other lists share.
    const int i = Combonif->ListIndex();
    // No row chosen, an index past partes_ or an empty NIF leaves the page empty.
    if (i < 0 || i >= static_cast<int>(partes_.size()) || Combonif->Text().isEmpty())
        return;
    // The party of the chosen entry, by its row (two parties may share a NIF). What cannot be
    // read is left empty, without a message.
    std::optional<Party> parte;
    try {
        parte = LeerParte(*listado_.partes, partes_[i].fila);
    } catch (const AppError&) {
    }
    if (!parte)
        return;
    const auto texto = [](const QVariant& v) { return FieldText(v); };
    Textape->SetText(texto(parte->apellidos));
    Textnom->SetText(texto(parte->nombre));
    Textdom->SetText(texto(parte->domicilio));
    Textpob->SetText(texto(parte->poblacion));
    // A postal code of provinces 01 to 09 has lost its leading zero in the table; none (0)
    // shows as the table has it.
    const QString codigoPostal = texto(parte->codigopostal);
    // Val of a non-number or of "0" is not above 0, so those texts go through unchanged.
    Textcp->SetText(Val(codigoPostal) > 0 ? ShownPostalCode(codigoPostal) : codigoPostal);
    Textpro->SetText(texto(parte->provincia));
    // Only a mailing value read as 1 ticks the box; an empty or any other value leaves it clear.
    Checkmai->SetValue(static_cast<int>(Val(texto(parte->mailing))) == 1 ? 1 : 0);
    Texttel1->SetText(texto(parte->telefono1));
    Texttel2->SetText(texto(parte->telefono2));
    Textfax->SetText(texto(parte->fax));
    Textcon1->SetText(texto(parte->contacto1));
    Textcon2->SetText(texto(parte->contacto2));
    Textcon3->SetText(texto(parte->contacto3));
    const QString banco = texto(parte->banco);
    const QString sucursal = texto(parte->sucursal);
    Textcodban->SetText(banco);
    Textcodofi->SetText(sucursal);
    // Each lookup has its own try, so a failing one leaves only its own captions empty and the
    // rest of the page still loads. The branch is looked up by branch and bank together.
    try {
        if (const Recordset rs = BuscarBanco(banco); !rs.Eof())
            Labeldesban->SetCaption(rs.Text(QStringLiteral("nombre_banco")));
    } catch (const AppError&) {
    }
    try {
        if (const Recordset rs = BuscarSucursal(sucursal, banco); !rs.Eof()) {
            Labeldesofi->SetCaption(rs.Text(QStringLiteral("nombre_sucursal")));
            Labelpobofi->SetCaption(rs.Text(QStringLiteral("direccion_sucursal")));
        }
    } catch (const AppError&) {
    }
    Textnumcue->SetText(texto(parte->numerocuenta));
    Textdigcon->SetText(texto(parte->digitocontrol));
    Textcob1->SetText(texto(parte->diacobro1));
    Textcob2->SetText(texto(parte->diacobro2));
    const QString forma = texto(parte->formapago);
    Textforpag->SetText(forma);
    try {
        if (const Recordset rs = BuscarFormaPago(forma); !rs.Eof()) {
            Labelacefac->SetCaption(rs.Text(QStringLiteral("vencimientos_formapago")));
            Labeldesven->SetCaption(rs.Text(QStringLiteral("nombre_formapago")));
        }
    } catch (const AppError&) {
    }
    const QString alta = texto(parte->alta);
    // The alta text is split as dd/mm/yyyy, so "05/03/1998" gives 05, 03 and 1998; an empty date
    // leaves the three boxes cleared.
    if (!alta.isEmpty()) {
        Textdiaalt->SetText(alta.left(2));
        Textmesalt->SetText(alta.mid(3, 2));
        Textañoalt->SetText(alta.right(4));
    }
    Textobs->SetText(texto(parte->observaciones));
}

// ---- Selection and period

void ListadoForm::OptionTodos_Click() {
    if (OptionTodos->Value())
        for (ComboBox* list : {Combonif, Combocod, Combonomfis, Combonomcom})
            list->SetEnabled(false);
}

void ListadoForm::Optionuno_Click() {
    if (Optionuno->Value())
        for (ComboBox* list : {Combonif, Combocod, Combonomfis, Combonomcom})
            list->SetEnabled(true);
}

void ListadoForm::Textejer_Change() {
    Textañoini->SetText(Textejer->Text());
    Textañofin->SetText(Textejer->Text());
}

OpcionesListado ListadoForm::Opciones() const {
    OpcionesListado o;
    o.periodo = {Textdiaini->Text(), Textmesini->Text(), Textañoini->Text(),
                 Textdiafin->Text(), Textmesfin->Text(), Textañofin->Text()};
    o.estado = Optionsipagado->Value()   ? EstadoPago::Pagados
               : Optionnopagado->Value() ? EstadoPago::NoPagados
                                         : EstadoPago::Todos;
    // The Totales box is not read into the options.
    o.subtotales = Checksubtotal->Value() != 0;
    return o;
}

// ---- Closing

void ListadoForm::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)unloadMode;
    // Cerrar is visible from the start of a build until Devolver, so the window refuses to close
    // during a build and while its listing is shown; unloadMode plays no part.
    if (!BotonCerrar->Visible())
        return;
    MsgBox(QStringLiteral(" Para cerrar la ventana debe finalizar la tarea actual"),
           vbDefaultButton2 | vbExclamation, QStringLiteral("TRILVEN  - Aviso"));
    // A non-zero cancel keeps the window open.
    cancel = 1;
}

// Returns the screen to choosing: no lines kept, nothing to print, and the frames and the four
// party lists enabled.
void ListadoForm::Devolver() {
    Listapuntes->Clear();
    lineas_.clear();
    mostradas_ = 0;
    BotonImprimir->SetVisible(false);
    BotonCerrar->SetVisible(false);
    BotonListado->SetEnabled(true);
    for (Frame* f : {Frameseleccion, Framesaldo, Framedatosejer, Frameopciones})
        f->setEnabled(true);
    for (ComboBox* list : {Combonif, Combocod, Combonomfis, Combonomcom})
        list->SetEnabled(true);
}

void ListadoForm::BotonCerrar_Click() {
    Devolver();
}

// ---- The build

void ListadoForm::Mostrar(const ConstructorListado& c, bool ahora) {
    // Between forced calls the list is refreshed at most every 100 ms, with reloj_ counting from
    // the last refresh.
    if (!ahora && reloj_.elapsed() < 100)
        return;
    reloj_.restart();
    const QStringList& lineas = c.Lineas();
    if (lineas.size() > mostradas_) {
        Listapuntes->AddItems(lineas.mid(mostradas_));
        mostradas_ = static_cast<int>(lineas.size());
    }
    // The party lists follow the party being listed. Combonif is set only when its index differs,
    // since setting an unchanged index is no change.
    if (c.Seleccionada() >= 0 && c.Seleccionada() != Combonif->ListIndex())
        Combonif->SetListIndex(c.Seleccionada());
}

// Locks the screen before reading: Imprimir and Cerrar are shown but disabled, and the visible
// Cerrar also makes Form_QueryUnload refuse a close during the build's DoEvents turns.
void ListadoForm::BotonListado_Click() {
    setCursor(Qt::WaitCursor);
    for (CommandButton* b : {BotonImprimir, BotonCerrar}) {
        b->SetEnabled(false);
        b->SetVisible(true);
    }
    BotonListado->SetEnabled(false);
    for (Frame* f : {Frameseleccion, Framesaldo, Framedatosejer, Frameopciones})
        f->setEnabled(false);
    for (ComboBox* list : {Combonif, Combocod, Combonomfis, Combonomcom})
        list->SetEnabled(false);
    // The balance and kept lines are reset first, so a failed build leaves nothing of the previous
    // listing.
    saldo = Money();
    lineas_.clear();
    mostradas_ = 0;
    Listapuntes->Clear();

    try {
        const QString ejercicio = Textejer->Text();
        // An empty year is thrown like any other failure, reaching the message and Devolver in the
        // catch below.
        if (ejercicio.isEmpty())
            throw AppError(0, QStringLiteral("Escriba el ejercicio del listado."));
        std::optional<QString> nif;
        if (Optionuno->Value())
            nif = Combonif->Text();
        // The year is read in parts, each built before the next is read: the whole year would
        // be held in memory besides its lines, and no read lock stays on the file while the
        // event loop turns.
        LecturaListado lectura(listado_, static_cast<int>(Val(ejercicio)), nif, apuntesPorTramo);
        // The first part is read before the build, so an empty year can be reported before
        // anything is listed; the build then still runs over no entries.
        const std::vector<ApunteFicha>* tramo = &lectura.Siguiente();
        if (tramo->empty() && listado_.avisaSinApuntes)
            MsgBox(QStringLiteral("nada"));
        // The build starts from the party selected in Combonif.
        ConstructorListado c(listado_, partes_, Opciones(), Combonif->ListIndex());
        // Starts the clock that Mostrar uses for its 100 ms refreshes.
        reloj_.start();
        // The screen's turn of the event loop (repaint, hover help, a close refused) comes
        // after the first entry and then on a time slice: a turn costs more than building an
        // entry, so one per entry would make the build several times slower.
        QElapsedTimer turno;
        bool primera = true;
        // tramo points at the vector Siguiente returns; each part is fully built before the next
        // call, and the loop ends at the first empty part.
        for (; !tramo->empty(); tramo = &lectura.Siguiente())
            for (const ApunteFicha& a : *tramo) {
                c.Apunte(a);
                Mostrar(c, false);
                // The first entry always gets a turn, so the window repaints promptly; after that
                // there is one turn per kTurnoMs (50 ms).
                if (primera || turno.elapsed() >= kTurnoMs) {
                    primera = false;
                    DoEvents();
                    turno.start();
                }
            }
        // Terminar adds the last subtotal, and the forced Mostrar shows whatever the 100 ms limit
        // held back.
        c.Terminar();
        Mostrar(c, true);
        saldo = c.Saldo();
        lineas_ = c.Lineas();
    } catch (const std::exception& e) {
        // An AppError shows its own description; any other exception shows its what() text.
        unsetCursor();
        const auto* app = dynamic_cast<const AppError*>(&e);
        MsgBox(app ? app->Description() : QString::fromUtf8(e.what()), vbCritical,
               QStringLiteral("ERROR"));
        // Nothing half built stays to be printed, and the screen can be closed again.
        Devolver();
        return;
    }
    // Imprimir and Cerrar become usable only after a complete build.
    BotonImprimir->SetEnabled(true);
    BotonCerrar->SetEnabled(true);
    unsetCursor();
}

// ---- The print

void ListadoForm::BotonImprimir_Click() {
    // The header data are taken from the screen as it stands when printing: the code and fiscal
    // name from the lists, the address from the record page, and the lines and balance from the
    // last build.
    ImpresoListado datos;
    datos.codigoEmpresa = CodigoEmpresa;
    datos.ejercicio = Textejer->Text();
    datos.periodo = Opciones().periodo;
    datos.unaParte = Optionuno->Value();
    datos.codigo = Combocod->Text();
    datos.nombreFiscal = Combonomfis->Text();
    datos.domicilio = Textdom->Text();
    datos.codigoPostal = Textcp->Text();
    datos.poblacion = Textpob->Text();
    datos.provincia = Textpro->Text();
    datos.lineas = lineas_;
    datos.saldo = saldo;
    // Today's date goes on the letterhead and is passed to the edition lookups.
    ImpresionListado impresion(listado_, std::move(datos), Clock::Today());

    const int respuesta = MsgBox(
        QStringLiteral("¿Desea imprimir el extracto de la ficha? (%1 Pág.)").arg(impresion.Hojas()),
        vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Pregunta"));
    if (respuesta == vbYes) {
        Labelayuda->SetCaption(Str(kImprimiendo));
        // Neither a second print nor Cerrar while the sheets are sent.
        BotonImprimir->SetEnabled(false);
        BotonCerrar->SetEnabled(false);
        QElapsedTimer reloj;
        reloj.start();
        // The last line always moves the list's selection whatever the clock says, so the list
        // ends on it.
        const int ultima = static_cast<int>(lineas_.size()) - 1;
        // The job is named after the variant's trabajo text and given the three parts of one copy.
        TrabajoImpresion({.nombre = Str(variante_.trabajo),
                          .nombraTrabajo = true,
                          .copias = 1,
                          .copiasPropias = true,
                          .partes = impresion.Copia([&](int linea) {
                              // The list follows the print, redrawn a few times a second.
                              if (linea == ultima || reloj.elapsed() >= 100) {
                                  reloj.restart();
                                  Listapuntes->setCurrentRow(linea);
                              }
                              // A turn of the event loop after every printed line keeps the window
                              // painted during the job.
                              DoEvents();
                          }),
                          .calendario = nullptr,
                          .ventana = this});
        // Imprimir and Cerrar come back once TrabajoImpresion returns.
        BotonImprimir->SetEnabled(true);
        BotonCerrar->SetEnabled(true);
    }
    // Focus goes to Cerrar whether or not the print ran.
    BotonCerrar->SetFocus();
}

// ---- Hover help

bool ListadoForm::eventFilter(QObject* watched, QEvent* event) {
    // Every child was given this filter in the constructor, so moves over any control arrive here.
    if (event->type() == QEvent::MouseMove) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Popups (the lists' drop-downs) are windows of their own.
        if (w && w->window() == window() && (w == this || isAncestorOf(w))) {
            // The position is mapped to window coordinates so that childAt finds the deepest
            // widget under the pointer; finding none means the window's own background.
            const QPoint p = w->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            // A point outside the window's rectangle changes nothing.
            if (rect().contains(p)) {
                QWidget* bajo = childAt(p);
                Ayuda(bajo ? bajo : this);
            }
        }
    }
    // The move is never consumed, so it reaches its widget as usual.
    return Form::eventFilter(watched, event);
}

// dentro is true for w itself or any widget inside it. The tests go from exact widgets to
// containers. A widget no test matches, such as the Saldo frame or a field on a record page,
// leaves texto null and the help text as it was.
void ListadoForm::Ayuda(QWidget* bajo) {
    const auto dentro = [bajo](QWidget* w) { return bajo == w || w->isAncestorOf(bajo); };
    const char* texto = nullptr;
    // The headings over the list are labels on the window: between them is its background.
    if (bajo == this || bajo == encabezados_)
        texto = "";
    else if (bajo == Frameseleccion)
        texto = variante_.ayudaSeleccion;
    else if (bajo == Framedatosejer)
        texto = kAyudaDatosEjercicio;
    else if (bajo == Frameopciones)
        texto = kAyudaOpciones;
    else if (bajo == BotonListado)
        texto = kAyudaListado;
    else if (bajo == BotonImprimir)
        texto = kAyudaImprimir;
    else if (bajo == BotonCerrar)
        texto = variante_.ayudaCerrar;
    else if (dentro(Listapuntes))
        texto = variante_.ayudaListado;
    else if (dentro(SSTab1) &&
             std::none_of(paginas_.begin(), paginas_.end(), [&](Frame* f) { return dentro(f); }))
        texto = variante_.ayudaFicha; // the tabs and a page's margin around its frame
    // An empty text clears the help label; a null one leaves it unchanged.
    if (texto)
        Labelayuda->SetCaption(Str(texto));
}
