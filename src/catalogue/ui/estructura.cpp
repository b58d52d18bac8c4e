/*
 * Runs the structure screen. Each of the four panes drives a LookupUnit whose look-up, save,
 * insert, delete and reload are lambdas that Conectar builds from one row of kDatos. Every
 * statement takes its condition from Condicion. It takes its values either from Clave (the panes'
 * typed codes) or from the key a look-up found. Both run from the level's own code out to the
 * division, so placeholders and values always line up. Picking a code runs Elegir, which looks the
 * node up and reloads each pane below through Actualiza, whose list is filtered by the codes
 * above. All panes must be built before Conectar runs, since each unit reads other panes' lists.
 */
#include "catalogue/ui/estructura.h"

#include "common/database.h"
#include "common/msgbox.h"

#include <QFont>
#include <QLineEdit>

namespace {

// What differs from one level to the next. A row holds its own code, its parents' codes from
// the nearest out to the division, and the description last.
struct NivelDatos {
    // The level's table, then its code and description columns, as named in every statement of
    // that level.
    const char* tabla;
    const char* codigo;
    const char* descripcion;
    // Shown by prepare when the pane's list is empty.
    const char* sinCodigo;
    // Given to the unit as its not-found message.
    const char* noExiste;
    // The delete question; the description of the node follows it, but for articles.
    const char* pregunta;
    // True for every level but articles: the question gets the node's description appended.
    bool conDescripcion;
};

// Indexed by Nivel, so the rows must keep the enum's order, division to article. Condicion, Clave
// and remove take every lower index as a parent and every higher one as a child.
const NivelDatos kDatos[] = {
    {"divisiones", "codigo_division", "descripcion_division",
     "Necesita un código válido para esta division", "No existe el codigo de la División",
     "¿Esta seguro de borrar este codigo de Division?, tenga en cuenta que se eliminaran las "
     "Grandes Familias,Familias y articulos relacionadas con la divison ",
     true},
    {"grandes_familias", "codigo_granfamilia", "descripcion_granfamilia",
     "Necesita un código válido para esta Gran Familia", "No existe el codigo de la Gran Familia",
     "¿Esta seguro de borrar este codigo de Grandes Familias?, tenga en cuenta que se eliminaran "
     "las Familias y articulos relacionadas con la divison ",
     true},
    {"familias", "codigo_familia", "descripcion_familia",
     "Necesita un código válido para esta Familia", "No existe el codigo de la Familia",
     "¿Esta seguro de borrar este codigo de Familia?, tenga en cuenta que se eliminaran las "
     "Articulos relacionadas con la Familia ",
     true},
    {"articulos", "codigo_articulo", "descripcion_articulo",
     "Necesita un código válido para este Artículo", "No existe el codigo del Artículo",
     "¿Esta seguro de borrar este codigo de Artículo?", false},
};

// "codigo_familia=? and codigo_granfamilia=? and codigo_division=?": the code columns of a
// level and of its parents, nearest first, as the key of a row of that level or as the
// condition on the rows under it.
QString Condicion(int nivel) {
    QStringList parts;
    // Walking down to 0 puts the level's own column first and the division last; Clave and
    // ClaveEncontrada walk the same way. Condicion(0) is just "codigo_division=?".
    for (int i = nivel; i >= 0; --i)
        parts << Str(kDatos[i].codigo) + QStringLiteral("=?");
    return parts.join(QStringLiteral(" and "));
}

// The parents' part of a level's condition (empty for divisions).
QString CondicionPadres(int nivel) {
    // For a family this is "codigo_granfamilia=? and codigo_division=?": the filter of a pane's
    // list, whose values are Clave without its first element.
    return nivel == 0 ? QString() : Condicion(nivel - 1);
}

// The key of the row a look-up found, in the order of Condicion.
QVariantList ClaveEncontrada(int nivel, const Recordset& found) {
    // The values as the row holds them, not as typed, so that update and remove name the row the
    // look-up found.
    QVariantList key;
    for (int i = nivel; i >= 0; --i)
        key << found.Field(Str(kDatos[i].codigo));
    return key;
}

void Place(QWidget* widget, int left, int top, int width, int height) {
    // Each of the four design values is turned into pixels on its own.
    widget->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

} // namespace

Estructura::Estructura() {
    SetCaption(QStringLiteral("Estructura"));
    // The smaller font is set on the form, so every control made after it inherits it.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    SetDesignSize(6855, 6105);

    // The panes' tops step by 1320 design units, each frame 1212 high (the articles' 1332); the
    // separator follows at 5400 and the closing button at 5640.
    Construir(kDivision, "DIVISIONES", 120);
    Construir(kGranFamilia, "GRANDES FAMILIAS", 1440);
    Construir(kFamilia, "FAMILIAS", 2760);
    Construir(kArticulo, "ARTICULOS", 4080);
    Place(MakeSeparator(this), 120, 5400, 6492, 30);
    BotonAceptar = new CommandButton(QStringLiteral("&Aceptar"), this);
    BotonAceptar->setObjectName(QStringLiteral("BotonAceptar"));
    Place(BotonAceptar, 5400, 5640, 1212, 372);

    auto name = [](QWidget* w, const char* n) { w->setObjectName(QString::fromLatin1(n)); };
    // The public members below alias the controls Construir made for each pane; the events are
    // wired through them, and each control's object name is its member's name.
    const auto& d = paneles_[kDivision];
    ComboDivisiones = d.lista;
    TextoDivisiones = d.caja;
    BotonAceptarDivisiones = d.guardar;
    BotonBorrarDivsiones = d.borrar;
    OpcionCodigoDivisiones = d.porCodigo;
    OpcionNombreDivisiones = d.porNombre;
    const auto& g = paneles_[kGranFamilia];
    ComboGrandesFamilias = g.lista;
    TextoGrandesFamilias = g.caja;
    BotonAceptarGrandesFamilias = g.guardar;
    BotonBorrarGrandesFamlias = g.borrar;
    OpcionCodigoGrandesFamilias = g.porCodigo;
    OpcionNombreGrandesFamilias = g.porNombre;
    const auto& f = paneles_[kFamilia];
    ComboFamilias = f.lista;
    TextoFamilias = f.caja;
    BotonAceptarFamilias = f.guardar;
    BotonBorrarFamilias = f.borrar;
    OpcionCodigoFamilias = f.porCodigo;
    OpcionNombreFamilias = f.porNombre;
    const auto& a = paneles_[kArticulo];
    ComboArticulos = a.lista;
    TextoArticulos = a.caja;
    BotonAceptarArticulos = a.guardar;
    BotonBorrarArticulos = a.borrar;
    OpcionCodigoArticulos = a.porCodigo;
    OpcionNombreArticulos = a.porNombre;
    name(ComboDivisiones, "ComboDivisiones");
    name(TextoDivisiones, "TextoDivisiones");
    name(BotonAceptarDivisiones, "BotonAceptarDivisiones");
    name(BotonBorrarDivsiones, "BotonBorrarDivsiones");
    name(OpcionCodigoDivisiones, "OpcionCodigoDivisiones");
    name(OpcionNombreDivisiones, "OpcionNombreDivisiones");
    name(ComboGrandesFamilias, "ComboGrandesFamilias");
    name(TextoGrandesFamilias, "TextoGrandesFamilias");
    name(BotonAceptarGrandesFamilias, "BotonAceptarGrandesFamilias");
    name(BotonBorrarGrandesFamlias, "BotonBorrarGrandesFamlias");
    name(OpcionCodigoGrandesFamilias, "OpcionCodigoGrandesFamilias");
    name(OpcionNombreGrandesFamilias, "OpcionNombreGrandesFamilias");
    name(ComboFamilias, "ComboFamilias");
    name(TextoFamilias, "TextoFamilias");
    name(BotonAceptarFamilias, "BotonAceptarFamilias");
    name(BotonBorrarFamilias, "BotonBorrarFamilias");
    name(OpcionCodigoFamilias, "OpcionCodigoFamilias");
    name(OpcionNombreFamilias, "OpcionNombreFamilias");
    name(ComboArticulos, "ComboArticulos");
    name(TextoArticulos, "TextoArticulos");
    name(BotonAceptarArticulos, "BotonAceptarArticulos");
    name(BotonBorrarArticulos, "BotonBorrarArticulos");
    name(OpcionCodigoArticulos, "OpcionCodigoArticulos");
    name(OpcionNombreArticulos, "OpcionNombreArticulos");

    // Lists and boxes first, then save and delete of each pane, "&Aceptar", the options.
    for (int i = 0; i < kNiveles; ++i) {
        // Worked out, pane i gets list 2i and box 2i+1 (0 to 7), save 8+2i and delete 9+2i (8 to
        // 15), and its options 17+2i and 18+2i (17 to 24); the families pane (i = 2) gets 4, 5,
        // 12, 13, 21 and 22.
        Panel& p = paneles_[i];
        p.lista->TabIndex = 2 * i;
        p.caja->TabIndex = 2 * i + 1;
        p.guardar->TabIndex = 8 + 2 * i;
        p.borrar->TabIndex = 9 + 2 * i;
        p.porCodigo->TabIndex = 17 + 2 * i;
        p.porNombre->TabIndex = 18 + 2 * i;
    }
    // 16 falls between the last delete button (15) and the first option (17).
    BotonAceptar->TabIndex = 16;

    ComboDivisiones->Click = [this] { ComboDivisiones_Click(); };
    ComboDivisiones->Change = [this] { ComboDivisiones_Change(); };
    // Only the division list has a key handler: it is also the only list in its unit's chain (see
    // Conectar).
    ComboDivisiones->KeyPress = [this](int& k) { ComboDivisiones_KeyPress(k); };
    TextoDivisiones->GotFocus = [this] { TextoDivisiones_GotFocus(); };
    TextoDivisiones->KeyPress = [this](int& k) { TextoDivisiones_KeyPress(k); };
    TextoDivisiones->LostFocus = [this] { TextoDivisiones_LostFocus(); };
    BotonAceptarDivisiones->Click = [this] { BotonAceptarDivisiones_Click(); };
    BotonBorrarDivsiones->Click = [this] { BotonBorrarDivsiones_Click(); };
    OpcionCodigoDivisiones->Click = [this] { OpcionCodigoDivisiones_Click(); };
    OpcionNombreDivisiones->Click = [this] { OpcionNombreDivisiones_Click(); };

    ComboGrandesFamilias->Click = [this] { ComboGrandesFamilias_Click(); };
    ComboGrandesFamilias->Change = [this] { ComboGrandesFamilias_Change(); };
    TextoGrandesFamilias->GotFocus = [this] { TextoGrandesFamilias_GotFocus(); };
    TextoGrandesFamilias->KeyPress = [this](int& k) { TextoGrandesFamilias_KeyPress(k); };
    TextoGrandesFamilias->LostFocus = [this] { TextoGrandesFamilias_LostFocus(); };
    BotonAceptarGrandesFamilias->Click = [this] { BotonAceptarGrandesFamilias_Click(); };
    BotonBorrarGrandesFamlias->Click = [this] { BotonBorrarGrandesFamlias_Click(); };
    OpcionCodigoGrandesFamilias->Click = [this] { OpcionCodigoGrandesFamilias_Click(); };
    OpcionNombreGrandesFamilias->Click = [this] { OpcionNombreGrandesFamilias_Click(); };

    ComboFamilias->Click = [this] { ComboFamilias_Click(); };
    ComboFamilias->Change = [this] { ComboFamilias_Change(); };
    TextoFamilias->GotFocus = [this] { TextoFamilias_GotFocus(); };
    TextoFamilias->KeyPress = [this](int& k) { TextoFamilias_KeyPress(k); };
    TextoFamilias->LostFocus = [this] { TextoFamilias_LostFocus(); };
    BotonAceptarFamilias->Click = [this] { BotonAceptarFamilias_Click(); };
    BotonBorrarFamilias->Click = [this] { BotonBorrarFamilias_Click(); };
    OpcionCodigoFamilias->Click = [this] { OpcionCodigoFamilias_Click(); };
    OpcionNombreFamilias->Click = [this] { OpcionNombreFamilias_Click(); };

    ComboArticulos->Click = [this] { ComboArticulos_Click(); };
    ComboArticulos->Change = [this] { ComboArticulos_Change(); };
    TextoArticulos->GotFocus = [this] { TextoArticulos_GotFocus(); };
    TextoArticulos->KeyPress = [this](int& k) { TextoArticulos_KeyPress(k); };
    TextoArticulos->LostFocus = [this] { TextoArticulos_LostFocus(); };
    BotonAceptarArticulos->Click = [this] { BotonAceptarArticulos_Click(); };
    BotonBorrarArticulos->Click = [this] { BotonBorrarArticulos_Click(); };
    OpcionCodigoArticulos->Click = [this] { OpcionCodigoArticulos_Click(); };
    OpcionNombreArticulos->Click = [this] { OpcionNombreArticulos_Click(); };

    BotonAceptar->Click = [this] { BotonAceptar_Click(); };

    // Last, because each unit's lambdas read the panes through paneles_, which must all be built
    // by now.
    for (int i = 0; i < kNiveles; ++i)
        Conectar(static_cast<Nivel>(i));
}

void Estructura::Construir(Nivel nivel, const char* titulo, int top) {
    auto* frame = new Frame(QString::fromLatin1(titulo), this);
    // The articles frame is 120 higher than the others, the amount its fields are moved down by.
    Place(frame, 120, top, 6492, nivel == kArticulo ? 1332 : 1212);
    // The article pane's fields sit a little lower; its buttons do not.
    const int down = nivel == kArticulo ? 120 : 0;

    Panel& p = paneles_[nivel];
    // An editable list: the code can be typed as well as picked, and Actualiza clears its edit
    // line on its own.
    p.lista = new ComboBox(ComboBox::DropdownCombo, frame);
    p.caja = new TextBox(frame);
    p.guardar = new CommandButton(QStringLiteral("&Aceptar"), frame);
    p.borrar = new CommandButton(QStringLiteral("&Borrar"), frame);
    p.porCodigo = new OptionButton(QStringLiteral("Ordenar Por Código"), frame);
    p.porNombre = new OptionButton(QStringLiteral("Ordenar Por Nombre"), frame);

    auto* codigo = new Label(QStringLiteral("CODIGO"), frame);
    codigo->setBuddy(p.lista);
    auto* descripcion = new Label(QStringLiteral("DESCRIPCION"), frame);
    descripcion->setBuddy(p.caja);
    Place(codigo, 120, 240 + down + 45, 1185, 255);
    Place(p.lista, 1320, 240 + down, 3372, 315);
    Place(descripcion, 120, 600 + down + 15, 1185, 255);
    Place(p.caja, 1320, 600 + down, 3372, 288);
    Place(p.guardar, 5040, 240, 1212, 372);
    Place(p.borrar, 5040, 720, 1212, 372);
    Place(p.porCodigo, 120, 960 + down, 1905, 255);
    Place(p.porNombre, 2040, 960 + down, 2655, 255);

    p.guardar->SetEnabled(false);
    // Lists are ordered by code until the other option is chosen; Actualiza reads this option on
    // every reload.
    p.porCodigo->setChecked(true);
}

void Estructura::Conectar(Nivel nivel) {
    Panel& p = paneles_[nivel];
    const NivelDatos& d = kDatos[nivel];
    LookupUnit& u = p.unidad;
    // The unit works on the pane's list as its code, on its save button and on its one description
    // box.
    u.codes = p.lista;
    u.save = p.guardar;
    u.boxes = {p.caja};
    // Only the division's chain starts at its list, the only list whose Enter key is routed to the
    // unit (ComboDivisiones_KeyPress).
    if (nivel == kDivision)
        u.chain = {p.lista, p.caja, p.guardar};
    else
        u.chain = {p.caja, p.guardar};
    // Codes are any text: each handler tests the lists' texts itself.
    u.codeOk = [] { return true; };
    // exists runs the same look-up: a node exists exactly when Buscar finds its row.
    u.lookUp = [this, nivel] { return Buscar(nivel); };
    u.exists = u.lookUp;
    u.prepare = [this, nivel] {
        const QString typed = paneles_[nivel].lista->Text();
        // Run before a save. An empty code stops it with the level's own message. A longer text
        // asks; No stops the save. Codigo keeps only two characters, so a typed "012" is stored as
        // "01".
        if (typed.isEmpty()) {
            MsgBox(Str(kDatos[nivel].sinCodigo), vbCritical, QStringLiteral("Error"));
            return false;
        }
        // An entry picked from the list ("01 Herramientas") asks too; Yes saves its code.
        return typed.size() <= 2 ||
               MsgBox(QStringLiteral("El código es demasiado largo sólo se permite una longitud "
                                     "de dos caracteres.¿Desea continuar? ,solo se "
                                     "guardara/actualizara los 2 primeros caracteres"),
                      vbYesNo, QStringLiteral("Confirmacion de borrado de datos")) == vbYes;
    };
    u.update = [this, nivel](const LookupRow& found) {
        const NivelDatos& n = kDatos[nivel];
        // Description first, then the found key, matching "set description=? where Condicion"; for
        // a family the values are description, family, large family and division.
        QVariantList values{paneles_[nivel].caja->Text()};
        values << found.key;
        Db().Execute(QStringLiteral("update %1 set %2=? where %3")
                         .arg(Str(n.tabla), Str(n.descripcion), Condicion(nivel)),
                     values);
    };
    u.insert = [this, nivel] {
        // The typed codes rather than a found key, since the row is new.
        QVariantList values = Clave(nivel);
        values << paneles_[nivel].caja->Text();
        // The codes in the order of Clave, then the description.
        QStringList columns;
        QStringList marks;
        for (int i = nivel; i >= 0; --i)
            columns << Str(kDatos[i].codigo);
        columns << Str(kDatos[nivel].descripcion);
        // One mark per value, nivel + 2 of them: five for an article (four codes and the
        // description).
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        Db().Execute(QStringLiteral("insert into %1 (%2) values(%3)")
                         .arg(Str(kDatos[nivel].tabla), columns.join(u','), marks.join(u',')),
                     values);
    };
    // The question tells the user that the levels under the node go with it: they do, in one
    // transaction, so no level is left holding rows of a node that is gone. Products stay.
    u.remove = [nivel](const LookupRow& found) {
        // The node's key and condition serve every table from the node's level down, because each
        // lower table holds its parents' code columns. Deleting a large family removes the rows
        // matching its large family and division from grandes_familias, familias and articulos
        // alike.
        const QVariantList& key = found.key;
        Transaction transaction(Db());
        for (int i = nivel; i < kNiveles; ++i)
            Db().Execute(QStringLiteral("delete from %1 where %2")
                             .arg(Str(kDatos[i].tabla), Condicion(nivel)),
                         key);
        // Reached only when every delete has gone through.
        transaction.Commit();
    };
    // After a save or delete the pane's list is read again.
    u.reload = [this, nivel] { Actualiza(nivel); };
    u.notFound = Str(d.noExiste);
    u.question = [nivel](const LookupRow& found) {
        const NivelDatos& n = kDatos[nivel];
        QString text = Str(n.pregunta);
        // texts[0] is the description Buscar read.
        if (n.conDescripcion)
            text += found.texts.value(0);
        return text;
    };
}

QString Estructura::Codigo(int nivel) const {
    // A one-character code comes back from a list entry with the blank that follows it; the
    // code is stored without it.
    QString code = paneles_[nivel].lista->Text().left(2);
    // A list entry "5 Varios" gives "5 " and then "5"; a typed "01" stays as it is.
    while (code.endsWith(u' '))
        code.chop(1);
    return code;
}

QVariantList Estructura::Clave(int nivel) const {
    // Same order as Condicion: the pane's own code first, then its parents, nearest first.
    QVariantList key;
    for (int i = nivel; i >= 0; --i)
        key << Codigo(i);
    return key;
}

std::optional<LookupRow> Estructura::Buscar(int nivel) {
    const Recordset rs = Db().OpenRecordset(
        QStringLiteral("select * from %1 where %2").arg(Str(kDatos[nivel].tabla), Condicion(nivel)),
        Clave(nivel));
    // Only the first row is used; no row means no node.
    if (rs.Eof())
        return std::nullopt;
    // The description, which the delete question appends, and the key as stored.
    return LookupRow{{rs.Text(Str(kDatos[nivel].descripcion))}, ClaveEncontrada(nivel, rs)};
}

void Estructura::Form_Load() {
    // Top down: each level's list is filtered by the codes held by the lists above it.
    ActualizaDivisiones();
    ActualizaGrandesFamilias();
    ActualizaFamilias();
    ActualizaArticulos();
}

QWidget* Estructura::FocusAfterSwitchOff(QWidget* switchedOff) {
    // The first pane whose unit claims the control answers; nullptr when none does.
    for (const Panel& p : paneles_)
        if (QWidget* to = p.unidad.FocusAfterSwitchOff(switchedOff))
            return to;
    return nullptr;
}

void Estructura::Actualiza(Nivel nivel) {
    Panel& p = paneles_[nivel];
    const NivelDatos& d = kDatos[nivel];
    p.lista->Clear();
    // The entries, the edit line and the description box are each emptied before the read.
    p.lista->lineEdit()->clear();
    p.caja->SetText(QString());

    QString sql = QStringLiteral("select * from ") + Str(d.tabla);
    // Divisions are read whole; every lower level is read only under the parents' codes.
    if (nivel != kDivision)
        sql += QStringLiteral(" where ") + CondicionPadres(nivel);
    // The column follows the pane's order option; the order is ascending either way.
    sql += QStringLiteral(" order by ") + Str(p.porCodigo->Value() ? d.codigo : d.descripcion) +
           QStringLiteral(" asc");
    QVariantList parents = Clave(nivel);
    // Clave starts with the pane's own code, which the condition leaves out. What stays are the
    // parents' codes in CondicionPadres order, none for divisions.
    parents.removeFirst();
    FillList(p.lista, Db().OpenRecordset(sql, parents), [&d](const Recordset& row) {
        // Each entry is code, blank, description, e.g. "5 Varios"; Codigo reads the code back from
        // its first two characters.
        return row.Text(Str(d.codigo)) + u' ' + row.Text(Str(d.descripcion));
    });
}

void Estructura::Elegir(Nivel nivel) {
    Panel& p = paneles_[nivel];
    // Each pick starts with save disabled.
    p.guardar->SetEnabled(false);
    // A division needs its own text; a lower level, the texts of the lists above it.
    for (int i = nivel == kDivision ? 0 : nivel - 1; i >= 0; --i)
        if (paneles_[i].lista->Text().isEmpty())
            return;
    // Looks the typed or picked code up through the pane's unit.
    p.unidad.LookUp();
    // Each reload picks its first node, which reloads the panes under it in turn; a pane
    // under an empty one lists the nodes stored with an empty code there.
    for (int i = nivel + 1; i < kNiveles; ++i)
        Actualiza(static_cast<Nivel>(i));
}

void Estructura::CajaEntrada(Nivel nivel) {
    paneles_[nivel].unidad.BoxEntered(paneles_[nivel].caja);
}

void Estructura::CajaTecla(Nivel nivel, int& keyAscii) {
    paneles_[nivel].unidad.EnterKey(keyAscii, paneles_[nivel].caja);
}

void Estructura::ComboDivisiones_KeyPress(int& keyAscii) {
    paneles_[kDivision].unidad.EnterKey(keyAscii, ComboDivisiones);
}

void Estructura::Guardar(Nivel nivel) {
    paneles_[nivel].unidad.Save();
}

void Estructura::Eliminar(Nivel nivel) {
    // An empty list has no node to delete.
    if (paneles_[nivel].lista->Text().isEmpty())
        return;
    paneles_[nivel].unidad.Delete();
}

void Estructura::BotonBorrarFamilias_Click() {
    // Same test as Eliminar; unlike the other delete buttons, this one also reloads the pane
    // below.
    if (ComboFamilias->Text().isEmpty())
        return;
    paneles_[kFamilia].unidad.Delete();
    // The last family gone, the articles pane lists those stored with an empty family code.
    ActualizaArticulos();
}
