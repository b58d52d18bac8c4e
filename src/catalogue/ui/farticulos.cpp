/*
 * Maintains products through three panes. The structure pane chooses a node through four lists,
 * each rebuilt as focus leaves the one above. The products pane lists the node's products in fixed
 * columns, and the data pane edits one product. The base form's modes end in AcceptNew,
 * AcceptChange or AcceptDelete, which write through the products table's functions using the row
 * Fila gathers from the boxes. The price and the price without VAT are kept in step through the
 * figure and rate last shown (sinIvaMostrado_, tasaMostrada_). For one company code only, a dBase
 * catalogue is opened on demand, searched into a code list, one article shown and copied into the
 * product's boxes.
 */
#include "catalogue/ui/farticulos.h"

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/configuracion.h"
#include "common/database.h"
#include "common/files.h"
#include "common/like_pattern.h"
#include "common/msgbox.h"
#include "common/ui/input_rules.h"
#include "common/values.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Where the columns of a product line end (counted from 0): reference, description, make; the
// model follows, and the price ends the line at column 105.
constexpr int kReferencia = 14;
// Column widths: the reference takes columns 0 to 13, the description 14 to 64 and the make 65 to
// 80, so the model starts at 81.
constexpr int kDescripcion = 51;
constexpr int kMarca = 16;
constexpr int kLinea = 105;

// Fixed pitch, so padded text lines up the columns in both the list and its captions.
QFont FixedFont() {
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(8.25);
    return fixed;
}

QString Linea(const Recordset& row) {
    // Three decimals, as the price box shows it.
    const QString pvp =
        Format(row.Num(QStringLiteral("pvp_neto_productos")), QStringLiteral("0.000"));
    const QString text =
        row.Text(QStringLiteral("referencia_productos")).leftJustified(kReferencia, u' ', true) +
        row.Text(QStringLiteral("descripcion_productos")).leftJustified(kDescripcion, u' ', true) +
        row.Text(QStringLiteral("marca_productos")).leftJustified(kMarca, u' ', true) +
        row.Text(QStringLiteral("modelo_productos")) + QString(25, u' ');
    // The model and 25 blanks make the text at least 106 characters, so cutting it to 105 less the
    // price's length always leaves the price ending at column 105. "12.950" (six characters) keeps
    // 99 characters and fills columns 99 to 104. A long model is cut at that point.
    return text.left(std::max<qsizetype>(0, kLinea - pvp.size())) + pvp;
}

// The entry of a structure or VAT list: the code filled out to two characters, "/", the text.
QString Entrada(const QString& code, const QString& text) {
    // Code "5" and text "Varios" give "5 /Varios"; a longer code is not cut.
    return code.leftJustified(2, u' ') + u'/' + text;
}

// The code of a list's chosen entry: its first two characters, a trailing blank included, the
// way the products store it.
QString Codigo(const ComboBox* list) {
    // "5 /Varios" gives "5 ".
    return list->Text().left(2);
}

void FillStructureList(ComboBox* list, const QString& sql, const QVariantList& params,
                       const QString& codeColumn, const QString& textColumn) {
    // Entries are added to what the list holds; every caller either clears it first or calls only
    // when it is empty.
    for (Recordset rs = Db().OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
        list->AddItem(Entrada(rs.Text(codeColumn), rs.Text(textColumn)));
    // The first entry is chosen, so the next level can be read from it at once.
    if (list->ListCount() > 0)
        list->SetListIndex(0);
}

Label* MakeBordered(const char* name, QWidget* parent) {
    // A boxed, empty label for a value the screen only shows.
    auto* label = new Label(QString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Box);
    return label;
}

// The hourglass while a long list is read.
class WaitCursor {
public:
    // The cursor is put back when the object goes out of scope, an exception included.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

Farticulos::Farticulos(QWidget* parent) : EditModeForm(parent) {
    SetCaption(QStringLiteral("Mantenimiento de Artículos"));
    SetDesignSize(11880, 7920);
    // Controls first, because Conectar wires them.
    Construir();
    Conectar();
    // Texto inverts the three panes as a whole, not single fields.
    SetDataFields({FrameEstructura, FrameArticulos, FrameDatos});
    SetKeyBoxes(Textreferencia, Textdescripcion);
    // Enabled at rest as well, where it closes the screen (see LeaveMode).
    Commandaceptar->SetEnabled(true);
}

void Farticulos::Construir() {
    // ---- Structure pane: the four lists, and the chain catalogue beside them.
    FrameEstructura = new Frame(QStringLiteral(" Estructura "), this);
    FrameEstructura->setObjectName(QStringLiteral("FrameEstructura"));
    Combodivision = MakeList("Combodivision", 7, FrameEstructura);
    Combogfamilia = MakeList("Combogfamilia", 10, FrameEstructura);
    Combofamilia = MakeList("Combofamilia", 12, FrameEstructura);
    Comboarticulo = MakeList("Comboarticulo", 14, FrameEstructura);
    auto* lists = new QGridLayout;
    const std::pair<const char*, ComboBox*> levels[] = {{"División", Combodivision},
                                                        {"Gran Familia", Combogfamilia},
                                                        {"Familia", Combofamilia},
                                                        {"Artículo", Comboarticulo}};
    int row = 0;
    for (const auto& [caption, list] : levels) {
        lists->addWidget(MakeLabel(caption, list, FrameEstructura), row, 0);
        lists->addWidget(list, row++, 1);
    }
    lists->setColumnStretch(1, 1);
    // Row 4 takes the spare height and row becomes 5, so the progress bar placed there later sits
    // at the foot of the lists.
    lists->setRowStretch(row++, 1);

    SSTab1 = new TabStrip(FrameEstructura);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tab 0 is the product data: the search returns to it when it finds something.
    QWidget* datosProducto = SSTab1->AddTab(QStringLiteral("Datos del Producto"));
    QWidget* proveedor = SSTab1->AddTab(QStringLiteral("Proveedor"));
    QWidget* buscar = SSTab1->AddTab(QStringLiteral("Buscar"));
    ProgressBar1 = new ProgressBar(FrameEstructura);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    {
        // Hidden after each search, the bar keeps its room: the panes do not move.
        QSizePolicy keep = ProgressBar1->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ProgressBar1->setSizePolicy(keep);
    }

    ComboCodigoProducto = MakeList("ComboCodigoProducto", 98, datosProducto);
    LabelReferenciaProducto = MakeBordered("LabelReferenciaProducto", datosProducto);
    LabelDescripcionProducto = MakeBordered("LabelDescripcionProducto", datosProducto);
    LabelCodigoBarrasProducto = MakeBordered("LabelCodigoBarrasProducto", datosProducto);
    LabelPVPProducto = MakeBordered("LabelPVPProducto", datosProducto);
    // The price is right-aligned.
    LabelPVPProducto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CommandCopiarProveedor = MakeButton("CommandCopiarProveedor", "Copiar", 101, datosProducto);
    auto* producto = new QGridLayout(datosProducto);
    producto->addWidget(MakeLabel("Código", ComboCodigoProducto, datosProducto), 0, 0);
    producto->addWidget(ComboCodigoProducto, 0, 1);
    producto->addWidget(CommandCopiarProveedor, 0, 2);
    producto->addWidget(MakeLabel("Referencia", nullptr, datosProducto), 1, 0);
    producto->addWidget(LabelReferenciaProducto, 1, 1, 1, 2);
    producto->addWidget(MakeLabel("Descripción", nullptr, datosProducto), 2, 0);
    producto->addWidget(LabelDescripcionProducto, 2, 1, 1, 2);
    producto->addWidget(MakeLabel("Cód. Barras", nullptr, datosProducto), 3, 0);
    producto->addWidget(LabelCodigoBarrasProducto, 3, 1);
    producto->addWidget(MakeLabel("PVP", nullptr, datosProducto), 4, 0);
    producto->addWidget(LabelPVPProducto, 4, 1);
    producto->setColumnStretch(1, 1);
    // The lines keep a box's height, whatever room the tab has below them.
    producto->setRowStretch(5, 1);

    ComboCodigoProveedor = MakeList("ComboCodigoProveedor", 79, proveedor);
    LabelNombreProveedor = new Label(QString(), proveedor);
    LabelNombreProveedor->setObjectName(QStringLiteral("LabelNombreProveedor"));
    // The catalogue's folder and table name, filled when the chain is chosen.
    TextDirectorio = MakeBox(QStringLiteral("TextDirectorio"), 0, 83, proveedor);
    TextNombreTabla = MakeBox(QStringLiteral("TextNombreTabla"), 0, 103, proveedor);
    auto* prov = new QGridLayout(proveedor);
    prov->addWidget(MakeLabel("Código", ComboCodigoProveedor, proveedor), 0, 0);
    prov->addWidget(ComboCodigoProveedor, 0, 1);
    prov->addWidget(LabelNombreProveedor, 0, 2);
    prov->addWidget(MakeLabel("Directorio de Datos", TextDirectorio, proveedor), 1, 0);
    prov->addWidget(TextDirectorio, 1, 1, 1, 2);
    prov->addWidget(MakeLabel("Nombre", TextNombreTabla, proveedor), 2, 0);
    prov->addWidget(TextNombreTabla, 2, 1, 1, 2);
    prov->setColumnStretch(2, 1);
    prov->setRowStretch(3, 1);

    TextCodigoProveedor = MakeBox(QStringLiteral("TextCodigoProveedor"), 0, 87, buscar);
    TextDescripcionProveedor = MakeBox(QStringLiteral("TextDescripcionProveedor"), 0, 88, buscar);
    TextCodigoBarrasProveedor = MakeBox(QStringLiteral("TextCodigoBarrasProveedor"), 0, 89, buscar);
    CommandBuscarArticuloProveedor =
        MakeButton("CommandBuscarArticuloProveedor", "Buscar", 90, buscar);
    auto* search = new QGridLayout(buscar);
    search->addWidget(MakeLabel("Código", TextCodigoProveedor, buscar), 0, 0);
    search->addWidget(TextCodigoProveedor, 0, 1);
    search->addWidget(MakeLabel("Descripción", TextDescripcionProveedor, buscar), 1, 0);
    search->addWidget(TextDescripcionProveedor, 1, 1);
    search->addWidget(MakeLabel("Código de Barras", TextCodigoBarrasProveedor, buscar), 2, 0);
    search->addWidget(TextCodigoBarrasProveedor, 2, 1);
    search->addWidget(CommandBuscarArticuloProveedor, 2, 2);
    search->setColumnStretch(1, 1);
    search->setRowStretch(3, 1);

    // The search's progress at the foot of the lists, where the pane has room to spare: under
    // the catalogue's tabs it would make the pane, and the screen, taller.
    lists->addWidget(ProgressBar1, row, 0, 1, 2);
    auto* structure = new QHBoxLayout(FrameEstructura);
    // The lists and the catalogue share the width 2 to 3.
    structure->addLayout(lists, 2);
    structure->addWidget(SSTab1, 3);

    // ---- Products pane: the fixed-column list under its column captions.
    FrameArticulos = new Frame(QStringLiteral(" Artículos "), this);
    FrameArticulos->setObjectName(QStringLiteral("FrameArticulos"));
    ListArticulos = new ListBox(FrameArticulos);
    ListArticulos->setObjectName(QStringLiteral("ListArticulos"));
    // 16 puts the list just before the reference box (17) in tab order.
    ListArticulos->TabIndex = 16;
    ListArticulos->setAccessibleName(QStringLiteral("Artículos"));
    ListArticulos->setFont(FixedFont());
    // All lines have the same height, which also lets Qt lay out a long list faster.
    ListArticulos->setUniformItemSizes(true);
    // The list gives up its room first on a short display: about three lines stay.
    ListArticulos->setMinimumHeight(3 * (QFontMetrics(ListArticulos->font()).height() + 1) +
                                    2 * ListArticulos->frameWidth());
    // The captions in the list's font, each over its column.
    const QString captions = QStringLiteral("Referencia").leftJustified(kReferencia) +
                             QStringLiteral("Descripción").leftJustified(kDescripcion) +
                             QStringLiteral("Marca").leftJustified(kMarca) +
                             QStringLiteral("Modelo").leftJustified(kLinea - 81 - 3) +
                             QStringLiteral("PVP");
    // The captions are padded to the same widths. The model caption gets 105 - 81 - 3 = 21
    // characters, so "PVP" ends at column 105 along with the prices.
    auto* header = new Label(captions, FrameArticulos);
    header->setFont(FixedFont());
    // Indented by the list's frame plus two pixels, so each caption sits over its column.
    header->setIndent(ListArticulos->frameWidth() + 2);
    auto* articles = new QVBoxLayout(FrameArticulos);
    // No gap between the captions and the list.
    articles->setSpacing(0);
    articles->addWidget(header);
    articles->addWidget(ListArticulos, 1);

    // ---- Data pane.
    FrameDatos = new Frame(QStringLiteral(" Datos Artículos "), this);
    FrameDatos->setObjectName(QStringLiteral("FrameDatos"));
    QWidget* d = FrameDatos;
    Textreferencia = MakeBox(QStringLiteral("Textreferencia"), 13, 17, d);
    Textdescripcion = MakeBox(QStringLiteral("Textdescripcion"), 50, 19, d);
    Comboproveedor = MakeList("Comboproveedor", 21, d);
    Textproveedor = MakeBox(QStringLiteral("Textproveedor"), 50, 22, d);
    Textmarca = MakeBox(QStringLiteral("Textmarca"), 15, 24, d);
    Textmodelo = MakeBox(QStringLiteral("Textmodelo"), 15, 26, d);
    Textcoleccion = MakeBox(QStringLiteral("Textcoleccion"), 15, 28, d);
    Texttemporada = MakeBox(QStringLiteral("Texttemporada"), 15, 30, d);
    Textpeso = MakeBox(QStringLiteral("Textpeso"), 8, 31, d);
    // The supplier fields are shown disabled.
    Comboproveedor->SetEnabled(false);
    Textproveedor->SetEnabled(false);
    Textproveedor->setAccessibleName(QStringLiteral("Nombre del proveedor"));
    auto* top = new QGridLayout;
    top->addWidget(MakeLabel("Referencia", Textreferencia, d), 0, 0);
    top->addWidget(Textreferencia, 0, 1);
    top->addWidget(MakeLabel("Descripción", Textdescripcion, d), 0, 2);
    top->addWidget(Textdescripcion, 0, 3, 1, 3);
    top->addWidget(MakeLabel("Proveedor", Comboproveedor, d), 1, 0);
    top->addWidget(Comboproveedor, 1, 1);
    top->addWidget(Textproveedor, 1, 2, 1, 4);
    top->addWidget(MakeLabel("Marca", Textmarca, d), 2, 0);
    top->addWidget(Textmarca, 2, 1);
    top->addWidget(MakeLabel("Modelo", Textmodelo, d), 2, 2);
    top->addWidget(Textmodelo, 2, 3);
    top->addWidget(MakeLabel("Colección", Textcoleccion, d), 3, 0);
    top->addWidget(Textcoleccion, 3, 1);
    top->addWidget(MakeLabel("Temporada", Texttemporada, d), 3, 2);
    top->addWidget(Texttemporada, 3, 3);
    top->addWidget(MakeLabel("Peso", Textpeso, d), 3, 4);
    top->addWidget(Textpeso, 3, 5);
    // Spare width goes to the box columns, not the captions.
    for (int c : {1, 3, 5})
        top->setColumnStretch(c, 1);

    // The price tabs: the price itself, then the two price changes.
    SSTab2 = new TabStrip(d);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    QWidget* precio = SSTab2->AddTab(QStringLiteral("Precio"));
    QWidget* grupo = SSTab2->AddTab(QStringLiteral("Precio Grupo"));
    QWidget* todo = SSTab2->AddTab(QStringLiteral("Precio Todo"));
    Textcoste = MakeBox(QStringLiteral("Textcoste"), 8, 32, precio);
    Comboiva = MakeList("Comboiva", 33, precio);
    Textiva = MakeBox(QStringLiteral("Textiva"), 8, 34, precio);
    Textpvp = MakeBox(QStringLiteral("Textpvp"), 8, 35, precio);
    // Textiva holds the price without VAT; the VAT type is in Comboiva.
    Textiva->setAccessibleName(QStringLiteral("PVP sin IVA"));
    auto* price = new QGridLayout(precio);
    price->addWidget(MakeLabel("Coste", Textcoste, precio), 0, 0);
    price->addWidget(Textcoste, 0, 1);
    price->addWidget(MakeLabel("IVA", Comboiva, precio), 1, 0);
    price->addWidget(Comboiva, 1, 1);
    price->addWidget(Textiva, 1, 2);
    price->addWidget(MakeLabel("PVP", Textpvp, precio), 2, 0);
    price->addWidget(Textpvp, 2, 1);
    price->setRowStretch(3, 1);

    TextAumentar = MakeBox(QStringLiteral("TextAumentar"), 5, 110, grupo);
    CommandCambiar = MakeButton("CommandCambiar", "Cambiar", 112, grupo);
    TextAumentarTodo = MakeBox(QStringLiteral("TextAumentarTodo"), 5, 115, todo);
    CommandCambiarTodo = MakeButton("CommandCambiarTodo", "Cambiar", 114, todo);
    // The price changes work only in modify mode: Commandmodificar_Click enables these and
    // LeaveMode disables them.
    CommandCambiar->SetEnabled(false);
    CommandCambiarTodo->SetEnabled(false);
    const std::tuple<QWidget*, const char*, TextBox*, CommandButton*> changes[] = {
        {grupo,
         "Indique el % del IMPORTE A AÑADIR al precio actual de TODA LA ESTRUCTURA de artículos "
         "seleccionada",
         TextAumentar, CommandCambiar},
        {todo, "Indique el % del IMPORTE A AÑADIR al precio actual de TODOS LOS ARTICULOS",
         TextAumentarTodo, CommandCambiarTodo}};
    for (const auto& [page, text, box, button] : changes) {
        // Both pages get the same grid: the hint, then caption, box, "%" and button.
        auto* grid = new QGridLayout(page);
        auto* hint = MakeLabel(text, nullptr, page);
        hint->setWordWrap(true);
        grid->addWidget(hint, 0, 0, 1, 4);
        grid->addWidget(MakeLabel("Aumentar", box, page), 1, 0);
        grid->addWidget(box, 1, 1);
        grid->addWidget(MakeLabel("%", nullptr, page), 1, 2);
        grid->addWidget(button, 1, 3);
        grid->setRowStretch(2, 1);
    }

    auto* descuentos = new Frame(QStringLiteral(" Descuentos "), d);
    Textdto1 = MakeBox(QStringLiteral("Textdto1"), 5, 39, descuentos);
    Textdto2 = MakeBox(QStringLiteral("Textdto2"), 5, 44, descuentos);
    Textdto3 = MakeBox(QStringLiteral("Textdto3"), 5, 45, descuentos);
    Textdto4 = MakeBox(QStringLiteral("Textdto4"), 5, 46, descuentos);
    Textdto5 = MakeBox(QStringLiteral("Textdto5"), 5, 47, descuentos);
    Textgarantia = MakeBox(QStringLiteral("Textgarantia"), 2, 54, descuentos);
    // Two columns of three: six rows would make the frame, and the screen, taller than the offer
    // beside it.
    auto* dtos = new QGridLayout(descuentos);
    int tarifa = 0;
    for (TextBox* box : {Textdto1, Textdto2, Textdto3, Textdto4, Textdto5}) {
        const QString caption = QStringLiteral("Dto. Tarifa %1").arg(tarifa + 1);
        auto* label = new Label(caption, descuentos);
        label->setBuddy(box);
        // Three rows per column group. Tariffs 1 to 3 go to rows 0 to 2 at column 0, and tariffs 4
        // and 5 to rows 0 and 1 at column 3 (tariff 5: tarifa 4 gives r = 1, c = 3). The guarantee
        // takes the free row 2 there.
        const int r = tarifa % 3, c = tarifa / 3 * 3;
        dtos->addWidget(label, r, c);
        dtos->addWidget(box, r, c + 1);
        dtos->addWidget(MakeLabel("%", nullptr, descuentos), r, c + 2);
        ++tarifa;
    }
    dtos->addWidget(MakeLabel("Garantía", Textgarantia, descuentos), 2, 3);
    dtos->addWidget(Textgarantia, 2, 4);
    // Side by side the boxes are narrow: each keeps room for a rate.
    for (TextBox* box : {Textdto1, Textdto2, Textdto3, Textdto4, Textdto5, Textgarantia})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
    dtos->setColumnStretch(1, 1);
    dtos->setColumnStretch(4, 1);
    // Row by row beside the offer and the bar codes.
    dtos->setRowStretch(3, 1);

    auto* oferta = new Frame(QStringLiteral(" Oferta "), d);
    Textpvpoferta = MakeBox(QStringLiteral("Textpvpoferta"), 8, 56, oferta);
    Textinioferta = MakeBox(QStringLiteral("Textinioferta"), 10, 60, oferta);
    Textfinoferta = MakeBox(QStringLiteral("Textfinoferta"), 10, 61, oferta);
    Textunioferta = MakeBox(QStringLiteral("Textunioferta"), 4, 62, oferta);
    auto* offer = new QGridLayout(oferta);
    row = 0;
    for (const auto& [caption, box] :
         std::initializer_list<std::pair<const char*, TextBox*>>{{"PVP", Textpvpoferta},
                                                                 {"Inicio", Textinioferta},
                                                                 {"Final", Textfinoferta},
                                                                 {"Unidades", Textunioferta}}) {
        offer->addWidget(MakeLabel(caption, box, oferta), row, 0);
        offer->addWidget(box, row++, 1);
    }
    offer->setRowStretch(row, 1);

    auto* barras = new Frame(QStringLiteral(" Códigos de Barras "), d);
    Textbarras1 = MakeBox(QStringLiteral("Textbarras1"), 20, 67, barras);
    Textbarras2 = MakeBox(QStringLiteral("Textbarras2"), 20, 68, barras);
    Textbarras3 = MakeBox(QStringLiteral("Textbarras3"), 20, 69, barras);
    auto* codes = new QGridLayout(barras);
    row = 0;
    for (const auto& [caption, box] : std::initializer_list<std::pair<const char*, TextBox*>>{
             {"Código 1", Textbarras1}, {"Código 2", Textbarras2}, {"Código3", Textbarras3}}) {
        codes->addWidget(MakeLabel(caption, box, barras), row, 0);
        codes->addWidget(box, row++, 1);
    }
    codes->setRowStretch(row, 1);

    auto* lower = new QHBoxLayout;
    // The price tabs and the discounts take 3 parts of the width each, the offer and the bar codes
    // 2.
    lower->addWidget(SSTab2, 3);
    lower->addWidget(descuentos, 3);
    lower->addWidget(oferta, 2);
    lower->addWidget(barras, 2);
    auto* data = new QVBoxLayout(FrameDatos);
    data->addLayout(top);
    data->addLayout(lower);

    // ---- The buttons, left to right.
    Commandnuevo->TabIndex = 3;
    Commandborrar->TabIndex = 4;
    Commandconsultar->TabIndex = 5;
    Commandmodificar->TabIndex = 6;
    Commandaceptar->TabIndex = 71;
    Commandcancelar->TabIndex = 72;
    auto* buttons = new QHBoxLayout;
    for (CommandButton* button : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar,
                                  Commandaceptar, Commandcancelar})
        buttons->addWidget(button);
    // Index 4 is just before "&Aceptar", so the space separates the four mode buttons from accept
    // and cancel.
    buttons->insertStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    // The panes share the height as 2, 3 and 3; the buttons keep their own.
    layout->addWidget(FrameEstructura, 2);
    layout->addWidget(FrameArticulos, 3);
    layout->addWidget(FrameDatos, 3);
    layout->addLayout(buttons);
}

void Farticulos::Conectar() {
    // Enter moves on from every list, the product list included.
    for (ComboBox* list :
         {Combodivision, Combogfamilia, Combofamilia, Comboarticulo, Comboproveedor, Comboiva})
        list->KeyPress = [](int& k) { AvanzaConIntro(k); };
    ListArticulos->KeyPress = [](int& k) { AvanzaConIntro(k); };
    // The upper structure lists act on entry and on leaving; the article list only on leaving.
    Combodivision->GotFocus = [this] { Combodivision_GotFocus(); };
    Combodivision->LostFocus = [this] { Combodivision_LostFocus(); };
    Combogfamilia->GotFocus = [this] { Combogfamilia_GotFocus(); };
    Combogfamilia->LostFocus = [this] { Combogfamilia_LostFocus(); };
    Combofamilia->GotFocus = [this] { Combofamilia_GotFocus(); };
    Combofamilia->LostFocus = [this] { Combofamilia_LostFocus(); };
    Comboarticulo->LostFocus = [this] { Comboarticulo_LostFocus(); };
    Comboiva->GotFocus = [this] { Comboiva_GotFocus(); };
    ListArticulos->Click = [this] { ListArticulos_Click(); };
    ListArticulos->DblClick = [this] { ListArticulos_DblClick(); };

    for (TextBox* box :
         {Textreferencia, Textdescripcion, Textmarca, Textmodelo, Textcoleccion, Texttemporada,
          Textinioferta, Textfinoferta, Textbarras1, Textbarras2, Textbarras3}) {
        // Text boxes select their text on entry, so typing replaces it.
        box->GotFocus = [box] { SeleccionaTodo(box); };
        box->KeyPress = [](int& k) { AvanzaConIntro(k); };
    }
    for (TextBox* box : {Textpeso, Textcoste, Textiva, Textpvp, Textdto1, Textdto2, Textdto3,
                         Textdto4, Textdto5, Textgarantia, Textpvpoferta, Textunioferta}) {
        box->GotFocus = [box] { SeleccionaTodo(box); };
        // Number boxes: Enter moves on, and FiltraImporte then sees the key.
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraImporte(k);
        };
    }
    // Only these boxes act when left.
    Textreferencia->LostFocus = [this] { Textreferencia_LostFocus(); };
    Textiva->LostFocus = [this] { Textiva_LostFocus(); };
    Textpvp->LostFocus = [this] { Textpvp_LostFocus(); };
    Textinioferta->LostFocus = [this] { Textinioferta_LostFocus(); };
    Textfinoferta->LostFocus = [this] { Textfinoferta_LostFocus(); };

    for (TextBox* box : {TextAumentar, TextAumentarTodo}) {
        box->GotFocus = [box] { SeleccionaTodo(box); };
        box->KeyPress = [](int& k) {
            AvanzaConIntro(k);
            FiltraImporte(k);
        };
    }
    CommandCambiar->Click = [this] { CommandCambiar_Click(); };
    CommandCambiarTodo->Click = [this] { CommandCambiarTodo_Click(); };

    // Enter in a search box searches instead of moving on.
    for (TextBox* box :
         {TextCodigoProveedor, TextDescripcionProveedor, TextCodigoBarrasProveedor}) {
        box->GotFocus = [box] { SeleccionaTodo(box); };
        box->KeyPress = [this](int& k) {
            if (k == vbKeyReturn) {
                // The key is set to 0 so the box takes no Enter of its own; the search runs
                // instead.
                k = 0;
                CommandBuscarArticuloProveedor_Click();
            }
        };
    }
    CommandBuscarArticuloProveedor->Click = [this] { CommandBuscarArticuloProveedor_Click(); };
    ComboCodigoProducto->Click = [this] { ComboCodigoProducto_Click(); };
    CommandCopiarProveedor->Click = [this] { CommandCopiarProveedor_Click(); };
}

// ---- Procedures

std::vector<TextBox*> Farticulos::Cajas() const {
    // Every text box of the product, used by both clearing routines; the increase and search boxes
    // are not among them.
    return {Textreferencia, Textdescripcion, Textproveedor, Textmarca,     Textmodelo,
            Textcoleccion,  Texttemporada,   Textpeso,      Textcoste,     Textiva,
            Textpvp,        Textdto1,        Textdto2,      Textdto3,      Textdto4,
            Textdto5,       Textgarantia,    Textpvpoferta, Textinioferta, Textfinoferta,
            Textunioferta,  Textbarras1,     Textbarras2,   Textbarras3};
}

void Farticulos::Borrar() {
    // Clears everything of the product, its list included; the structure lists stay.
    ListArticulos->Clear();
    for (TextBox* box : Cajas())
        box->SetText(QString());
    // An empty figure also empties the memory Textiva_LostFocus compares with, so a rate change
    // alone works no price out from it.
    MostrarSinIva(QString());
    // Both lists are emptied; the VAT list fills again on its next focus or on the next product
    // loaded.
    Comboiva->Clear();
    Comboproveedor->Clear();
}

void Farticulos::BorrarReferencias() {
    // Like Borrar, but the node's product list stays and the increase boxes are emptied too.
    for (TextBox* box : Cajas())
        box->SetText(QString());
    MostrarSinIva(QString());
    TextAumentar->SetText(QString());
    TextAumentarTodo->SetText(QString());
    Comboiva->Clear();
}

void Farticulos::Botones() {
    // Each call flips the four mode buttons. EntrarModo and LeaveMode call it once each, so the
    // buttons are off during a mode and on at rest.
    for (CommandButton* button : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        InvertEnabled(button);
}

void Farticulos::Cargardivision() {
    // Ordered by description, with no parameters.
    FillStructureList(Combodivision,
                      QStringLiteral("SELECT codigo_division, descripcion_division FROM "
                                     "divisiones ORDER BY descripcion_division"),
                      {}, QStringLiteral("codigo_division"),
                      QStringLiteral("descripcion_division"));
}

void Farticulos::Cargargfamilia() {
    // The division's code keeps its trailing blank; the database's text comparisons ignore it.
    FillStructureList(Combogfamilia,
                      QStringLiteral("SELECT codigo_granfamilia, descripcion_granfamilia FROM "
                                     "grandes_familias WHERE codigo_division = ? ORDER BY "
                                     "descripcion_granfamilia"),
                      {Codigo(Combodivision)}, QStringLiteral("codigo_granfamilia"),
                      QStringLiteral("descripcion_granfamilia"));
}

void Farticulos::Cargarfamilia() {
    FillStructureList(Combofamilia,
                      QStringLiteral("SELECT codigo_familia, descripcion_familia FROM familias "
                                     "WHERE codigo_division = ? AND codigo_granfamilia = ? ORDER "
                                     "BY descripcion_familia"),
                      {Codigo(Combodivision), Codigo(Combogfamilia)},
                      QStringLiteral("codigo_familia"), QStringLiteral("descripcion_familia"));
}

void Farticulos::Cargararticulo() {
    FillStructureList(Comboarticulo,
                      QStringLiteral("SELECT codigo_articulo, descripcion_articulo FROM articulos "
                                     "WHERE codigo_division = ? AND codigo_granfamilia = ? AND "
                                     "codigo_familia = ? ORDER BY descripcion_articulo"),
                      {Codigo(Combodivision), Codigo(Combogfamilia), Codigo(Combofamilia)},
                      QStringLiteral("codigo_articulo"), QStringLiteral("descripcion_articulo"));
}

void Farticulos::CargarDatos() {
    // The products of the chosen node, by reference; the hourglass covers only the filling of the
    // list.
    ListArticulos->Clear();
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT referencia_productos, descripcion_productos, marca_productos, "
                       "modelo_productos, pvp_neto_productos FROM productos WHERE "
                       "division_productos = ? AND gfamilia_productos = ? AND familia_productos "
                       "= ? AND articulo_productos = ? ORDER BY referencia_productos"),
        {Codigo(Combodivision), Codigo(Combogfamilia), Codigo(Combofamilia),
         Codigo(Comboarticulo)});
    {
        WaitCursor wait;
        for (; !rs.Eof(); rs.MoveNext())
            ListArticulos->AddItem(Linea(rs));
    }
    // The last line is chosen, the last reference in order.
    if (ListArticulos->ListCount() > 0)
        ListArticulos->SetListIndex(ListArticulos->ListCount() - 1);
}

void Farticulos::Cargarreferencias() {
    // The first row with the reference in the box.
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT * FROM productos WHERE referencia_productos = ? "),
        {Textreferencia->Text()});
    // No row leaves the boxes as they are.
    if (rs.Eof())
        return;
    const std::pair<TextBox*, const char*> texts[] = {{Textreferencia, "referencia_productos"},
                                                      {Textdescripcion, "descripcion_productos"},
                                                      {Textmarca, "marca_productos"},
                                                      {Textmodelo, "modelo_productos"},
                                                      {Textinioferta, "inicio_oferta_productos"},
                                                      {Textfinoferta, "fin_oferta_productos"},
                                                      {Textunioferta, "unidades_oferta_productos"},
                                                      {Textpeso, "peso_productos"},
                                                      {Textbarras1, "cod_barras1_productos"},
                                                      {Textbarras2, "cod_barras2_productos"},
                                                      {Textbarras3, "cod_barras3_productos"},
                                                      {Textcoleccion, "coleccion_productos"},
                                                      {Texttemporada, "temporada_productos"},
                                                      {Textcoste, "coste_productos"},
                                                      {Textgarantia, "garantia_productos"},
                                                      {Textdto1, "dtotar1_productos"},
                                                      {Textdto2, "dtotar2_productos"},
                                                      {Textdto3, "dtotar3_productos"},
                                                      {Textdto4, "dtotar4_productos"},
                                                      {Textdto5, "dtotar5_productos"},
                                                      {Textpvpoferta, "pvp_oferta_productos"}};
    // Numbers come as text in the number form (Text gives that form for number columns).
    for (const auto& [box, column] : texts)
        box->SetText(rs.Text(QString::fromLatin1(column)));
    // The price in three decimals, as in the product list.
    Textpvp->SetText(Format(rs.Num(QStringLiteral("pvp_neto_productos")), QStringLiteral("0.000")));

    // The VAT list is read again for each product, which chooses its first type.
    Comboiva->Clear();
    CargarIva();
    const double iva = rs.Num(QStringLiteral("codigo_iva_productos"));
    for (int i = 0; i < Comboiva->ListCount(); ++i) {
        // The type whose code, the entry's first two characters, equals the stored one: "1 /21"
        // gives 1. Without a match the first type stays chosen.
        if (Val(Comboiva->List(i).left(2)) == iva) {
            Comboiva->SetListIndex(i);
            break;
        }
    }
    // Shows the price without VAT at the chosen rate and records it as the figure shown.
    Textpvp_LostFocus();
}

void Farticulos::CargarIva() {
    // Entries are "code/rate", e.g. "1 /21": Fila reads the code from the first two characters and
    // TasaElegida reads the rate after "/".
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT codigo_iva, iva FROM iva ORDER BY codigo_iva"));
         !rs.Eof(); rs.MoveNext())
        Comboiva->AddItem(
            Entrada(rs.Text(QStringLiteral("codigo_iva")), rs.Text(QStringLiteral("iva"))));
    // The first type is chosen whenever there is one.
    if (Comboiva->ListCount() > 0)
        Comboiva->SetListIndex(0);
}

// ---- Modes

void Farticulos::Form_Load() {
    // Borrar, then Texto, puts the screen at rest.
    Borrar();
    Texto();
    // Read before CargarProveedor, because EsPortile tests it.
    CodigoEmpresa = LeerConfiguracion(1).CodigoEmpresa;
    CargarProveedor();
}

// The catalogue is closed with the screen; the next opening opens it again.
void Farticulos::Form_Unload() {
    catalogo_.reset();
}

void Farticulos::LimpiarEstructura() {
    // The lists fill again as focus enters and leaves them, division first.
    for (ComboBox* list : {Combodivision, Combogfamilia, Combofamilia, Comboarticulo})
        list->Clear();
}

// The panes are enabled in every mode, so the user can always pick a node and a product; the
// focus stays where it was.
void Farticulos::EntrarModo(Modo mode) {
    // Recorded first, because the handlers test it.
    modo = mode;
    // Each mode starts from an empty structure and an empty product.
    LimpiarEstructura();
    Borrar();
    Texto();
    Botones();
}

void Farticulos::Commandmodificar_Click() {
    // Only this mode allows the price changes.
    EntrarModo(Modo::Modificar);
    CommandCambiar->SetEnabled(true);
    CommandCambiarTodo->SetEnabled(true);
}

void Farticulos::LeaveMode() {
    // Undoes EntrarModo in reverse order; Botones turns the mode buttons back on.
    Botones();
    Texto();
    Borrar();
    LimpiarEstructura();
    // Tested before modo is reset below.
    if (modo == Modo::Modificar) {
        CommandCambiar->SetEnabled(false);
        CommandCambiarTodo->SetEnabled(false);
    }
    modo = Modo::Ninguno;
    // "&Aceptar" stays enabled at rest, where it closes the screen: a mode it ended leaves the
    // user where the screen opens, as the other screens' "&Aceptar", switched off, does.
    if (focusWidget() == Commandaceptar)
        Commandnuevo->SetFocus();
}

bool Farticulos::ReferenciaExiste() {
    // Any row with the typed reference is a duplicate; its stored reference and description are
    // shown.
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT referencia_productos, "
                                                     "descripcion_productos FROM productos WHERE "
                                                     "referencia_productos = ? "),
                                      {Textreferencia->Text()});
    if (rs.Eof())
        return false;
    MsgBox(QStringLiteral("Ya existe un artículo con esa REFERENCIA:\n\n") +
           rs.Text(QStringLiteral("referencia_productos")) + u' ' +
           rs.Text(QStringLiteral("descripcion_productos")) +
           QStringLiteral("\n\nRevise el código"));
    Textreferencia->SetFocus();
    // True means the caller stops, with the focus back on the reference.
    return true;
}

bool Farticulos::FechaOferta(TextBox* box, const QString& campo) {
    // False stops the accept.
    return CompruebaFecha(box, campo);
}

void Farticulos::AcceptNew() {
    // The steps run in order: reference present, not a duplicate, both offer dates valid, then the
    // row is written.
    if (Textreferencia->Text().isEmpty()) {
        MsgBox(QStringLiteral("El campo REFERENCIA no contiene ningun dato. Por favor, revíselo."));
        Textreferencia->SetFocus();
        return;
    }
    // Tested again here: the test on leaving the box is passed over when "&Aceptar" is
    // pressed without leaving it, and a second row with the same reference would be changed
    // and deleted together with the first.
    if (ReferenciaExiste())
        return;
    if (!FechaOferta(Textinioferta, QStringLiteral("INICIO DE OFERTA")) ||
        !FechaOferta(Textfinoferta, QStringLiteral("FINAL DE OFERTA")))
        return;
    // Written through InsertarProducto with the row Fila gathers.
    InsertRow();
    Borrar();
    // Runs the article list's leave handler as if the list had just been left.
    Comboarticulo_LostFocus();
    Textreferencia->SetFocus();
}

void Farticulos::AcceptChange() {
    if (Textreferencia->Text().isEmpty()) {
        // An empty reference ends the mode as cancel does.
        Commandcancelar_Click();
        return;
    }
    // The dates are tested before the question, which defaults to No.
    if (!FechaOferta(Textinioferta, QStringLiteral("INICIO DE OFERTA")) ||
        !FechaOferta(Textfinoferta, QStringLiteral("FINAL DE OFERTA")))
        return;
    if (MsgBox(QStringLiteral(" ¿Desea modificar los datos del artículo?"),
               vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Advertencia")) != vbYes)
        return;
    const QString hoy = FormatFecha(Clock::Today());
    // In modify only, an offer date left empty is stored as today's date; a new product stores the
    // dates as typed.
    for (TextBox* box : {Textinioferta, Textfinoferta})
        if (box->Text().isEmpty())
            box->SetText(hoy);
    // Rewrites every row with the reference; the count returned is not used.
    UpdateRow();
    SiguienteProducto();
}

void Farticulos::AcceptDelete() {
    // As in modify, no reference ends the mode.
    if (Textreferencia->Text().isEmpty()) {
        Commandcancelar_Click();
        return;
    }
    if (MsgBox(QStringLiteral(" ¿Desea eliminar definitivamente el artículo?"),
               vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Advertencia")) != vbYes)
        return;
    // Removes every row with the reference.
    DeleteRow();
    SiguienteProducto();
}

// Ready for the next product of the node, as after a new one: its list shown again and the keys
// typed next in its reference.
void Farticulos::SiguienteProducto() {
    BorrarReferencias();
    CargarDatos();
    Textreferencia->SetFocus();
}

namespace {
Producto Fila(const Farticulos& f) {
    // The structure codes keep their trailing blank, as the products store them.
    Producto p;
    p.division = Codigo(f.Combodivision);
    p.gfamilia = Codigo(f.Combogfamilia);
    p.familia = Codigo(f.Combofamilia);
    p.articulo = Codigo(f.Comboarticulo);
    p.referencia = f.Textreferencia->Text();
    p.descripcion = f.Textdescripcion->Text();
    p.marca = f.Textmarca->Text();
    p.modelo = f.Textmodelo->Text();
    // Numbers come from the boxes' text through Val.
    p.coste = Val(f.Textcoste->Text());
    p.pvp = Val(f.Textpvp->Text());
    p.garantia = Val(f.Textgarantia->Text());
    p.dtotar = {Val(f.Textdto1->Text()), Val(f.Textdto2->Text()), Val(f.Textdto3->Text()),
                Val(f.Textdto4->Text()), Val(f.Textdto5->Text())};
    p.pvpOferta = Val(f.Textpvpoferta->Text());
    p.inicioOferta = f.Textinioferta->Text();
    p.finOferta = f.Textfinoferta->Text();
    p.unidadesOferta = Val(f.Textunioferta->Text());
    p.peso = Val(f.Textpeso->Text());
    p.barras = {f.Textbarras1->Text(), f.Textbarras2->Text(), f.Textbarras3->Text()};
    p.coleccion = f.Textcoleccion->Text();
    p.temporada = f.Texttemporada->Text();
    // The VAT code comes from the entry's first two characters: "1 /21" gives 1.
    p.codigoIva = static_cast<int>(Val(f.Comboiva->Text().left(2)));
    return p;
}
} // namespace

void Farticulos::InsertRow() {
    InsertarProducto(Fila(*this));
}

void Farticulos::UpdateRow() {
    ModificarProducto(Fila(*this));
}

void Farticulos::DeleteRow() {
    BorrarProducto(Textreferencia->Text());
}

// ---- Structure cascade: a list rebuilds the level under it when it is left.

void Farticulos::Combodivision_GotFocus() {
    // Loaded only when empty, so a division already chosen stays. The lower lists are emptied, to
    // be rebuilt as this one is left.
    if (Combodivision->ListCount() == 0)
        Cargardivision();
    Combogfamilia->Clear();
    Combofamilia->Clear();
    Comboarticulo->Clear();
}

void Farticulos::Combodivision_LostFocus() {
    // Leaving rebuilds only the next level, from the chosen division, and picks its first entry;
    // the families wait until the large families list is left.
    Combogfamilia->Clear();
    Combofamilia->Clear();
    Comboarticulo->Clear();
    Cargargfamilia();
}

void Farticulos::Combogfamilia_GotFocus() {
    // The levels under it are emptied, to be rebuilt as the lists are left in turn.
    Combofamilia->Clear();
    Comboarticulo->Clear();
}

void Farticulos::Combogfamilia_LostFocus() {
    Combofamilia->Clear();
    Comboarticulo->Clear();
    Cargarfamilia();
}

void Farticulos::Combofamilia_GotFocus() {
    Comboarticulo->Clear();
}

void Farticulos::Combofamilia_LostFocus() {
    Comboarticulo->Clear();
    // Leaving rebuilds the articles of the chosen division, large family and family.
    Cargararticulo();
}

void Farticulos::Comboiva_GotFocus() {
    // Filled on first focus, which chooses its first type.
    if (Comboiva->ListCount() == 0)
        CargarIva();
}

// ---- Product list and reference

void Farticulos::ListArticulos_Click() {
    // In "N" the typed fields stay: a click only shows where the new product goes.
    if (modo != Modo::Nuevo)
        BorrarReferencias();
}

void Farticulos::ListArticulos_DblClick() {
    // In new mode a double click loads nothing.
    if (modo == Modo::Nuevo)
        return;
    // The reference with the blanks of its column; the look-ups ignore trailing blanks.
    Textreferencia->SetText(ListArticulos->Text().left(13));
    // Loads the product as leaving the box would.
    Textreferencia_LostFocus();
}

void Farticulos::Textreferencia_LostFocus() {
    if (modo == Modo::Nuevo) {
        // In new mode the box only tests for a duplicate.
        ReferenciaExiste();
        return;
    }
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT referencia_productos, "
                                                     "descripcion_productos FROM productos WHERE "
                                                     "referencia_productos = ? "),
                                      {Textreferencia->Text()});
    // Found: the whole row is loaded. Not found with text: the user is told and sent back. An
    // empty box does nothing.
    if (!rs.Eof()) {
        Cargarreferencias();
    } else if (!Textreferencia->Text().isEmpty()) {
        MsgBox(QStringLiteral("No existe el artículo. Revise el código"));
        Textreferencia->SetFocus();
    }
}

// ---- Price with and without VAT

double Farticulos::Tasa() const {
    // No type chosen counts as 0 %, so the price and the figure are then equal.
    return TasaElegida().value_or(0);
}

std::optional<double> Farticulos::TasaElegida() const {
    if (Comboiva->ListIndex() < 0)
        return std::nullopt;
    const QString entry = Comboiva->Text();
    // The rate after "/": "1 /21" gives 21.
    return Val(entry.mid(entry.indexOf(u'/') + 1));
}

void Farticulos::MostrarSinIva(const QString& texto) {
    Textiva->SetText(texto);
    // The figure and rate remembered here are what Textiva_LostFocus compares the box and the list
    // with.
    sinIvaMostrado_ = texto;
    tasaMostrada_ = TasaElegida();
}

void Farticulos::Textpvp_LostFocus() {
    // 121 at 21 % shows 121 / 1.21 = 100.000.
    MostrarSinIva(Format(Val(Textpvp->Text()) / (Tasa() / 100 + 1), QStringLiteral("0.000")));
}

// The price is worked out again only when the figure or the rate is not the one the screen
// showed: the figure shown is the price's own, rounded, and would give back another price at the
// same rate (12.95 at 21 % shows 10.702, which gives 12.949). Another VAT type gives the price
// from the figure at the new rate. A box the screen left empty holds no figure to work from (a
// price copied from the chain's catalogue stays), and a figure shown before any VAT type was
// chosen stands for none: the list filled on its first focus, picking its first type, does not
// put VAT on a price typed before. A text typed and put back as it was is no change.
void Farticulos::Textiva_LostFocus() {
    const bool otraCifra = Textiva->Text() != sinIvaMostrado_;
    const bool otraTasa =
        !sinIvaMostrado_.isEmpty() && tasaMostrada_ && TasaElegida() != tasaMostrada_;
    if (!otraCifra && !otraTasa)
        return;
    // 100 at 21 % gives 121.000.
    Textpvp->SetText(Format((Tasa() / 100 + 1) * Val(Textiva->Text()), QStringLiteral("0.000")));
    // The price now comes from this figure at this rate: the one shown before, typed back, is a
    // change again.
    sinIvaMostrado_ = Textiva->Text();
    tasaMostrada_ = TasaElegida();
}

// ---- Offer dates: rewritten dd/mm/yyyy when left, as every date box is, so that what is
// stored is a date the other screens can read.

void Farticulos::Textinioferta_LostFocus() {
    FormateaFecha(Textinioferta);
}

void Farticulos::Textfinoferta_LostFocus() {
    FormateaFecha(Textfinoferta);
}

// ---- Price changes

void Farticulos::CommandCambiar_Click() {
    const QString aumento = TextAumentar->Text();
    // An empty increase ends the mode as cancel does.
    if (aumento.isEmpty()) {
        Commandcancelar_Click();
        return;
    }
    // The question names the four list entries as shown and defaults to No.
    const QString pregunta =
        QStringLiteral(" ¿Desea modificar el precio de TODOS los artículos?\n\nSe AUMENTARÁ el "
                       "importe en ") +
        aumento + QStringLiteral(" % a TODOS los artículos del grupo:\n\n   División:        ") +
        Combodivision->Text() + QStringLiteral("\n\n   Gran Familia: ") + Combogfamilia->Text() +
        QStringLiteral("\n\n   Familia:          ") + Combofamilia->Text() +
        QStringLiteral("\n\n   Artículo:         ") + Comboarticulo->Text() +
        QStringLiteral("\n\n");
    if (MsgBox(pregunta, vbYesNo | vbExclamation | vbDefaultButton2,
               QStringLiteral("Advertencia")) != vbYes)
        return;
    // The node is the four codes as stored, trailing blanks kept; the percent comes through Val.
    CambiarPrecios(Val(aumento), NodoProductos{Codigo(Combodivision), Codigo(Combogfamilia),
                                               Codigo(Combofamilia), Codigo(Comboarticulo)});
}

void Farticulos::CommandCambiarTodo_Click() {
    const QString aumento = TextAumentarTodo->Text();
    if (aumento.isEmpty()) {
        Commandcancelar_Click();
        return;
    }
    const QString pregunta =
        QStringLiteral(" ¿Desea modificar el precio de TODOS los artículos del programa?\n\nSe "
                       "AUMENTARÁ el importe en ") +
        aumento + QStringLiteral(" % a TODOS los artículos del programa.");
    if (MsgBox(pregunta, vbYesNo | vbExclamation | vbDefaultButton2,
               QStringLiteral("Advertencia")) != vbYes)
        return;
    // No node means every product with a reference and a price above 0.
    CambiarPrecios(Val(aumento), std::nullopt);
}

// A rewrite the database refuses leaves every price as it was, and the user is told which
// product stopped it.
void Farticulos::CambiarPrecios(double porcentaje, const std::optional<NodoProductos>& nodo) {
    QString fallo;
    {
        // The hourglass ends with the block, before any message is shown.
        WaitCursor wait;
        try {
            AumentarPrecios(porcentaje, nodo);
        } catch (const PreciosError& e) {
            // The message names the product when the error carries one.
            fallo = (e.Referencia().isEmpty()
                         ? QStringLiteral("No se han podido cambiar los precios:\n")
                         : QStringLiteral("No se ha podido cambiar el precio del artículo %1:\n")
                               .arg(e.Referencia())) +
                    e.Description() + QStringLiteral("\n\nNo se ha modificado ningún precio.");
        }
    }
    if (!fallo.isEmpty()) {
        MsgBox(fallo, vbCritical);
        return;
    }
    // On success the boxes are emptied and the chosen node's list is read again with its new
    // prices.
    BorrarReferencias();
    CargarDatos();
}

// ---- Chain catalogue

namespace {

// The chain's one entry in the supplier list.
const QString kTernavis = QStringLiteral("TERNAVIS");
// The catalogue's table, shown to the user with ".dbf" added.
const QString kTablaCatalogo = QStringLiteral("articulo");

// The catalogue's fixed folder, beside the program.
QString CarpetaCatalogo() {
    return QDir::toNativeSeparators(ProgramFile(QStringLiteral("dremhalt")));
}

// The columns a look-up names must all be in the table, whether any row is read or not.
void ExigirCampos(const DbfTable& table, std::initializer_list<const char*> campos) {
    for (const char* campo : campos) {
        // A missing column throws the catalogue's own error, which the callers show through
        // CatalogoIlegible.
        if (table.FieldIndex(QString::fromLatin1(campo)) < 0)
            throw DbfError(kDbfNoField, QStringLiteral("La tabla %1 no tiene el campo '%2'")
                                            .arg(kTablaCatalogo + QStringLiteral(".dbf"),
                                                 QString::fromLatin1(campo)));
    }
}

// Equality with a number, as the catalogue's statements compare codes: an empty field equals
// nothing.
DbfTable::Condition Igual(const QString& campo, double numero) {
    // The empty test comes before Num, so an empty field never matches, not even 0.
    return [campo, numero](const DbfRow& r) { return !r.IsNull(campo) && r.Num(campo) == numero; };
}

// Rows given to the code list at a time: the list fills much faster in blocks, and the
// progress bar moves once per block.
constexpr int kBloque = 200;

} // namespace

bool Farticulos::EsPortile() const {
    // The chain catalogue works only for the company with this code; every catalogue handler
    // returns at once for any other.
    return CodigoEmpresa == QLatin1String(kEmpresaPortile);
}

void Farticulos::CargarProveedor() {
    if (!EsPortile())
        return;
    // Everything is emptied first; then the chain becomes the one entry, is chosen, and its change
    // handler runs.
    ComboCodigoProveedor->Clear();
    LabelNombreProveedor->SetCaption(QString());
    TextDirectorio->SetText(QString());
    TextNombreTabla->SetText(QString());
    ComboCodigoProveedor->AddItem(kTernavis);
    ComboCodigoProveedor->SetListIndex(0);
    ComboCodigoProveedor_Change();
}

void Farticulos::ComboCodigoProveedor_Change() {
    // Only the chain's entry has a catalogue.
    if (!EsPortile() || ComboCodigoProveedor->Text() != kTernavis)
        return;
    LabelNombreProveedor->SetCaption(QStringLiteral("Cadena TERNAVIS"));
    TextDirectorio->SetText(CarpetaCatalogo());
    TextNombreTabla->SetText(kTablaCatalogo + QStringLiteral(".dbf"));
    // The old folder is let go first, so a failed opening leaves none and Articulos tries again
    // later.
    catalogo_.reset();
    try {
        catalogo_ = std::make_unique<DbfFolder>(CarpetaCatalogo());
    } catch (const DbfError& e) {
        CatalogoIlegible(e);
    }
}

DbfTable Farticulos::Articulos() {
    // A folder missing at load is looked for again: it may have been put in place since.
    if (!catalogo_)
        catalogo_ = std::make_unique<DbfFolder>(CarpetaCatalogo());
    // Throws the catalogue's error when the folder or the table cannot be read; each caller
    // catches it.
    return catalogo_->Table(kTablaCatalogo);
}

void Farticulos::CatalogoIlegible(const DbfError& error) {
    // What was shown is emptied and copying is disabled; then the error is shown with the
    // supplier's name.
    ComboCodigoProducto->Clear();
    for (Label* label : {LabelReferenciaProducto, LabelDescripcionProducto,
                         LabelCodigoBarrasProducto, LabelPVPProducto})
        label->SetCaption(QString());
    articuloMostrado_ = false;
    MsgBox(QStringLiteral("No se puede leer el catálogo del proveedor %1:\n%2")
               .arg(ComboCodigoProveedor->Text(), error.Description()),
           vbCritical);
}

void Farticulos::CommandBuscarArticuloProveedor_Click() {
    // Shown at once and hidden on every way out.
    ProgressBar1->setVisible(true);
    if (!EsPortile()) {
        ProgressBar1->setVisible(false);
        return;
    }
    // The first box with something in it chooses the search; with none, the whole catalogue.
    DbfTable::Condition where;
    QString orden;
    // Code and bar code compare as numbers through Val; each also sets the order of the result.
    if (!TextCodigoProveedor->Text().isEmpty()) {
        orden = QStringLiteral("codigo");
        where = Igual(orden, Val(TextCodigoProveedor->Text()));
    } else if (!TextDescripcionProveedor->Text().isEmpty()) {
        orden = QStringLiteral("nombre");
        // The typed text between two "*", its own wildcards working as the old engine's.
        const LikePattern nombre(QStringLiteral("*") + UCase(TextDescripcionProveedor->Text()) +
                                 QStringLiteral("*"));
        where = [nombre](const DbfRow& r) {
            return !r.IsNull(QStringLiteral("nombre")) &&
                   nombre.Matches(r.Text(QStringLiteral("nombre")));
        };
    } else if (!TextCodigoBarrasProveedor->Text().isEmpty()) {
        orden = QStringLiteral("ean");
        where = Igual(orden, Val(TextCodigoBarrasProveedor->Text()));
    }

    try {
        const DbfTable table = Articulos();
        // Tested before the select, so a missing column is reported even when no row would match.
        ExigirCampos(table, {"codigo", "nombre", "refprove", "pventa", "ean"});
        DbfRecordset rs = table.Select(where, orden);
        ComboCodigoProducto->Clear();
        if (!rs.Eof()) {
            // The count comes from the last row's position: 450 rows end at 449, so the bar's
            // maximum is 450.
            rs.MoveLast();
            ProgressBar1->setMaximum(rs.AbsolutePosition() + 1);
            rs.MoveFirst();
        }
        ProgressBar1->SetValue(0);
        QStringList codigos;
        // Codes go to the list in blocks of 200. With 450 rows, the blocks at 200 and 400 move the
        // bar and let the screen repaint through DoEvents, and the last 50 are added after the
        // loop.
        for (; !rs.Eof(); rs.MoveNext()) {
            codigos << rs.Text(QStringLiteral("codigo"));
            if (codigos.size() == kBloque) {
                ComboCodigoProducto->AddItems(codigos);
                codigos.clear();
                ProgressBar1->SetValue(rs.AbsolutePosition());
                DoEvents();
            }
        }
        ComboCodigoProducto->AddItems(codigos);
        // The bar ends at the last row's position, 449 for 450 rows.
        if (ComboCodigoProducto->ListCount() > 0)
            ProgressBar1->SetValue(ComboCodigoProducto->ListCount() - 1);
    } catch (const DbfError& e) {
        // A failure hides the bar and empties what was shown.
        ProgressBar1->setVisible(false);
        CatalogoIlegible(e);
        return;
    }

    if (ComboCodigoProducto->ListCount() > 0) {
        // The first code is chosen and the product tab shown, with the focus on the code list.
        ComboCodigoProducto->SetListIndex(0);
        SSTab1->SetTab(0);
        ComboCodigoProducto->SetFocus();
    } else {
        MsgBox(QStringLiteral("No se ha encontrado el artículo buscado en el proveedor ") +
               ComboCodigoProveedor->Text());
        // Nothing found: back to the code box with its text selected.
        TextCodigoProveedor->SetFocus();
        TextCodigoProveedor->selectAll();
    }
    ProgressBar1->setVisible(false);
}

void Farticulos::ComboCodigoProducto_Click() {
    if (!EsPortile())
        return;
    DbfRecordset rs;
    try {
        const DbfTable table = Articulos();
        // The colour column is required here as well.
        ExigirCampos(table, {"codigo", "nombre", "refprove", "pventa", "color", "ean"});
        // The code typed or picked, compared as a number.
        rs = table.Select(Igual(QStringLiteral("codigo"), Val(ComboCodigoProducto->Text())),
                          QStringLiteral("codigo"));
    } catch (const DbfError& e) {
        CatalogoIlegible(e);
        return;
    }
    // No row leaves the article shown before as it was.
    if (rs.Eof()) {
        MsgBox(QStringLiteral("No se han encontrado los datos del artículo buscado en el "
                              "proveedor ") +
               ComboCodigoProveedor->Text());
        return;
    }
    LabelReferenciaProducto->SetCaption(rs.Text(QStringLiteral("refprove")));
    LabelDescripcionProducto->SetCaption(rs.Text(QStringLiteral("nombre")));
    const double ean = rs.Num(QStringLiteral("ean"));
    // A bar code of 0 is shown empty.
    LabelCodigoBarrasProducto->SetCaption(ean == 0 ? QString() : rs.Text(QStringLiteral("ean")));
    // An empty price is shown empty, any other with two decimals.
    LabelPVPProducto->SetCaption(
        rs.IsNull(QStringLiteral("pventa"))
            ? QString()
            : Format(rs.Num(QStringLiteral("pventa")), QStringLiteral("0.00")));
    // Copying is allowed from here on, until the catalogue fails to read.
    articuloMostrado_ = true;
}

void Farticulos::CommandCopiarProveedor_Click() {
    // Only an article read from the catalogue is copied: with none shown (another company, or
    // a catalogue that could not be read) the product's fields stay as they are.
    if (!articuloMostrado_)
        return;
    // The reference, description, price and first bar code are copied; the other boxes stay as
    // typed.
    Textreferencia->SetText(LabelReferenciaProducto->Caption());
    Textdescripcion->SetText(LabelDescripcionProducto->Caption());
    Textpvp->SetText(LabelPVPProducto->Caption());
    // A figure without VAT typed before belongs to the price replaced: left there, another VAT
    // type would work the price out from it and lose the one copied.
    MostrarSinIva(QString());
    Textbarras1->SetText(LabelCodigoBarrasProducto->Caption());
    Textreferencia->SetFocus();
}
