/*
 * Runs the payment-method maintenance screen through EditModeForm's modes: a code, a name, a count
 * of due dates and a grid of day boxes. The list modes fill Combocodigo from ListEntries in the
 * order the two options pick, and a click on an entry loads that row into the boxes. The count
 * box's lost-focus rule clamps the count and enables only the day boxes it covers. InsertRow and
 * UpdateRow run that rule before Typed reads the boxes. ListModeStates shows the sort options,
 * LeaveMode hides them, and clicking one re-runs the mode under way to rebuild the list.
 */
#include "reference/ui/fformapago.h"

#include "common/ui/input_rules.h"
#include "common/ui/window_focus.h"
#include "common/values.h"

#include <QFont>
#include <QScreen>

namespace {
// The layout below puts boxes 0 to 5 on the top row and every later box on the second, six to a
// row.
constexpr int kDayBoxes = kDiasFormaPago;

OptionButton* MakeOption(const char* name, const char* caption, int tabIndex, QWidget* parent) {
    auto* option = new OptionButton(QString::fromUtf8(caption), parent);
    option->setObjectName(QString::fromLatin1(name));
    option->TabIndex = tabIndex;
    return option;
}

QWidget* MakeVerticalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The number of a box, as the row stores it: its leading number without decimals.
int Number(const TextBox* box) {
    // Val reads the leading number and the cast drops the decimals, so "30.9" is stored as 30.
    return static_cast<int>(Val(box->Text()));
}

// A number of the row as its box shows it: a Null one as the empty text.
QString Shown(const std::optional<int>& number) {
    // For example, an empty optional for day 3 leaves Textven[2] blank, while a stored 0 shows
    // "0".
    return number ? QString::number(*number) : QString();
}
} // namespace

// Members are built in their declared order, so every box exists before the body places it; tab
// order runs options 0-1, buttons 2-5, list 6, boxes 7-9, then the day boxes from 10.
Fformapago::Fformapago(QWidget* parent)
    : EditModeForm(parent), OptionC(MakeOption("OptionC", "Ordenar por Código", 0, this)),
      OptionN(MakeOption("OptionN", "Ordenar por Nombre", 1, this)),
      Combocodigo(new ComboBox(ComboBox::DropdownList, this)),
      Textcodigo(MakeBox(QStringLiteral("Textcodigo"), 3, 7, this)),
      Textnombre(MakeBox(QStringLiteral("Textnombre"), 50, 8, this)),
      Textvencimientos(MakeBox(QStringLiteral("Textvencimientos"), 2, 9, this)) {
    SetCaption(QStringLiteral("Mantenimiento de Formas de Pago"));
    SetFixedDesign(10575, 3945);

    // Each label stands 30 units lower than its box and spans 120 to 1815, ahead of the boxes at
    // 1920.
    const struct {
        const char* caption;
        TextBox* box;
        int top;
        int width;
    } fields[] = {{"Código", Textcodigo, 120, 615},
                  {"Nombre", Textnombre, 540, 6255},
                  {"Nº de Vencimientos", Textvencimientos, 960, 495}};
    for (const auto& f : fields) {
        auto* label = new Label(QString::fromUtf8(f.caption), this);
        label->setBuddy(f.box);
        Place(label, 120, f.top + 30, 1695, 285);
        Place(f.box, 1920, f.top, f.width, 315);
    }
    Combocodigo->setObjectName(QStringLiteral("Combocodigo"));
    Combocodigo->setAccessibleName(QStringLiteral("Código")); // laid over the code box
    Combocodigo->TabIndex = 6;
    // Fixed columns: the "/" of every entry stands in one column.
    QFont fixed(QStringLiteral("Courier New"));
    // The style hint and fixed pitch let Qt pick some monospaced face when Courier New is missing,
    // which keeps the padded columns aligned.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(8.25);
    Combocodigo->setFont(fixed);
    // The list has the same left and top as Textcodigo and is raised above it, so it covers the
    // code box whenever it is visible; Form_Load hides it.
    Place(Combocodigo, 1920, 120, 6375, 345);
    Combocodigo->raise();

    // Code order is the default for the first list.
    OptionC->setChecked(true);
    Place(OptionC, 8340, 120, 2175, 315);
    Place(OptionN, 8340, 540, 2175, 315);

    // Two rows of six day boxes, each under its label, with lines between the columns.
    auto* days = new Frame(QString(), this);
    Place(days, 120, 1320, 10335, 1680);
    constexpr int kColumn = 1700;
    for (int i = 0; i < kDayBoxes; ++i) {
        // Column i%6 is 1700 wide, counted from 60: box 7 goes in column 1, at left 1760, on the
        // second row.
        const int left = 60 + (i % 6) * kColumn;
        const int top = i < 6 ? 60 : 855;
        auto* box = MakeBox(QStringLiteral("Textven(%1)").arg(i), 3, 10 + i, days);
        box->Index = i;
        box->SetAlignment(Qt::AlignHCenter);
        auto* label = new Label(QStringLiteral("Días Vencimiento %1").arg(i + 1), days);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setBuddy(box);
        Place(label, left + 60, top, kColumn - 120, 400);
        // The box is inset 300 and is 600 narrower than its column, so its centre (left+850)
        // matches its label's.
        Place(box, left + 300, top + 420, kColumn - 600, 315);
        // i is captured by value, so each box's handler gets its own index.
        box->GotFocus = [this, i] { Textven_GotFocus(i); };
        box->KeyPress = [this, i](int& k) { Textven_KeyPress(i, k); };
        Textven.push_back(box);
    }
    // Five lines, each 30 wide and centred on a border between columns: c=1 gives left 1745 for
    // the border at 1760.
    for (int c = 1; c < 6; ++c)
        Place(MakeVerticalLine(days), 60 + c * kColumn - 15, 60, 30, 1560);
    Place(MakeSeparator(this), 120, 3090, 10335, 30);

    int left = 120;
    for (CommandButton* button :
         {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar}) {
        // The buttons stand at 120, 1380, 2640 and 3900, each 1155 wide with a gap of 105.
        Place(button, left, 3300, 1155, 495);
        left += 1260;
    }
    Place(Commandaceptar, 8040, 3300, 1155, 495);
    Place(Commandcancelar, 9300, 3300, 1155, 495);
    Commandnuevo->TabIndex = 2;
    Commandborrar->TabIndex = 3;
    Commandconsultar->TabIndex = 4;
    Commandmodificar->TabIndex = 5;
    Commandaceptar->TabIndex = 23;
    Commandcancelar->TabIndex = 25;

    OptionC->Click = [this] { OptionC_Click(); };
    OptionN->Click = [this] { OptionN_Click(); };
    Combocodigo->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Combocodigo->Click = [this] { Combocodigo_Click(); };
    Textcodigo->GotFocus = [this] { Textcodigo_GotFocus(); };
    Textcodigo->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Textcodigo->LostFocus = [this] { Textcodigo_LostFocus(); };
    Textnombre->GotFocus = [this] { SeleccionaTodo(Textnombre); };
    Textnombre->KeyPress = [](int& k) { AvanzaConIntro(k); };
    Textvencimientos->GotFocus = [this] { SeleccionaTodo(Textvencimientos); };
    // Enter is handled before the digit filter sees the key.
    Textvencimientos->KeyPress = [](int& k) {
        AvanzaConIntro(k);
        FiltraDigitos(k);
    };
    Textvencimientos->LostFocus = [this] { Textvencimientos_LostFocus(); };

    // The day boxes are not among the fields Texto inverts: the count rule enables them.
    SetDataFields({Textcodigo, Textnombre, Textvencimientos});
    SetKeyBoxes(Textcodigo, Textnombre);
    SetCodeList(Combocodigo);
}

void Fformapago::Form_Load() {
    CentreOnScreen();
    centrePending_ = true;
    OptionC->SetVisible(false);
    OptionN->SetVisible(false);
    Borrar();
    Texto();
    // As the day boxes are not among Texto's fields, they are disabled here on their own.
    SetDayBoxesEnabled(false);
    Combocodigo->SetVisible(false);
}

void Fformapago::CentreOnScreen() {
    // Inside the main window the child window is the one that moves.
    QWidget* window = ChildWindowOf(this) ? static_cast<QWidget*>(ChildWindowOf(this)) : this;
    const QScreen* screen = window->screen();
    // With no screen known yet, the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // Sizes go to twips, and the halved difference goes back to pixels, so the offset is a whole
    // number of twips; a window larger than the screen gets a negative offset.
    const int left = (PxToTwips(area.width()) - PxToTwips(size.width())) / 2;
    const int top = (PxToTwips(area.height()) - PxToTwips(size.height())) / 2;
    QPoint origin(TwipsToPx(left), TwipsToPx(top));
    // A top-level window moves in global coordinates, so its screen's origin is added; a child
    // window moves relative to its parent and takes the offset as it is.
    if (window->isWindow())
        origin += area.topLeft();
    window->move(origin);
}

void Fformapago::showEvent(QShowEvent* event) {
    EditModeForm::showEvent(event);
    if (centrePending_) {
        // The flag is cleared before centring, so later shows keep any place the window was moved
        // to.
        centrePending_ = false;
        CentreOnScreen();
    }
}

void Fformapago::SetDayBoxesEnabled(bool on) {
    for (TextBox* box : Textven)
        box->SetEnabled(on);
}

void Fformapago::Borrar() {
    Textcodigo->SetText(QString());
    Textnombre->SetText(QString());
    Textvencimientos->SetText(QString());
    for (TextBox* box : Textven)
        box->SetText(QStringLiteral("0"));
}

void Fformapago::Commandnuevo_Click() {
    modo = Modo::Nuevo;
    Borrar();
    Texto();
    // Day boxes are not enabled here; leaving the count box enables the ones its count covers.
    Botones();
    Textcodigo->SetFocus();
}

// Set outright rather than inverted: the sort options run these entries again while under way.
void Fformapago::ListModeStates(Modo mode) {
    for (CommandButton* button : {Commandnuevo, Commandborrar, Commandconsultar, Commandmodificar})
        button->SetEnabled(false);
    Commandaceptar->SetEnabled(true);
    // Only Modificar reopens the three boxes; in Consultar and Borrar their states are left as
    // they were.
    if (mode == Modo::Modificar) {
        Textcodigo->SetEnabled(true);
        Textnombre->SetEnabled(true);
        Textvencimientos->SetEnabled(true);
    }
    OptionC->SetVisible(true);
    OptionN->SetVisible(true);
}

QStringList Fformapago::ListEntries() {
    // The option read here also decides how Combocodigo_Click cuts an entry back to its key.
    const bool byCode = OptionC->Value();
    QStringList entries;
    for (const FilaFormaPago& forma :
         ListarFormasPago(byCode ? OrdenFormasPago::PorCodigo : OrdenFormasPago::PorNombre)) {
        const QString& code = forma.codigo;
        const QString& name = forma.nombre;
        // The key is padded or cut to its column, then "/" and the other value follow: code "7"
        // with name "Contado" gives "7  /Contado"; by name, the name fills 50 places before "/7".
        entries << (byCode
                        ? code.leftJustified(3, QLatin1Char(' '), true) + QLatin1Char('/') + name
                        : name.leftJustified(50, QLatin1Char(' '), true) + QLatin1Char('/') + code);
    }
    return entries;
}

void Fformapago::OptionC_Click() {
    ReenterMode();
}

void Fformapago::OptionN_Click() {
    ReenterMode();
}

void Fformapago::ReenterMode() {
    // Nuevo runs nothing here, so clicking an option in that mode leaves the list as it was.
    if (modo == Modo::Consultar)
        Commandconsultar_Click();
    else if (modo == Modo::Borrar)
        Commandborrar_Click();
    else if (modo == Modo::Modificar)
        Commandmodificar_Click();
}

void Fformapago::Combocodigo_Click() {
    // The key part of an entry is padded to its column; the stored value has no such blanks.
    const QString entry = Combocodigo->Text();
    // Cutting the entry at 3 or 50 and trimming trailing blanks gives back the key ListEntries
    // padded: "7  /Contado" becomes "7".
    const std::optional<FilaFormaPago> forma =
        OptionC->Value() ? LeerFilaFormaPago(TrimRight(entry.left(3)))
                         : LeerFilaFormaPagoPorNombre(TrimRight(entry.left(50)));
    if (!forma) { // deleted meanwhile through another screen
        Borrar();
    } else {
        Textcodigo->SetText(forma->codigo);
        Textnombre->SetText(forma->nombre);
        Textvencimientos->SetText(Shown(forma->vencimientos));
        for (int i = 0; i < kDayBoxes; ++i)
            Textven[i]->SetText(Shown(forma->dias[i]));
    }
    // In Modificar the count rule runs on the loaded count, enabling that many day boxes for
    // editing; other modes leave the day boxes' states as they were.
    if (modo == Modo::Modificar)
        Textvencimientos_LostFocus();
}

void Fformapago::Textcodigo_GotFocus() {
    SeleccionaTodo(Textcodigo);
    // The key of the row being modified cannot be edited.
    if (modo == Modo::Modificar)
        SaltaCampo(Textcodigo);
}

void Fformapago::Textcodigo_LostFocus() {
    // The look-up takes the code in upper case, so a typed "ab" is tested as "AB".
    DuplicateTest([this] { return LeerFilaFormaPago(UCase(Textcodigo->Text())).has_value(); });
}

void Fformapago::Textvencimientos_LostFocus() {
    // Anything not above 0 becomes 1, and anything past kDayBoxes becomes kDayBoxes; values
    // between are kept.
    const double typed = Val(Textvencimientos->Text());
    if (typed <= 0)
        Textvencimientos->SetText(QStringLiteral("1"));
    else if (typed > kDayBoxes)
        Textvencimientos->SetText(QString::number(kDayBoxes));
    // The count is read again after the clamp: "4" enables Textven[0] to Textven[3] and disables
    // the rest; "0" becomes "1" and enables only the first.
    const double count = Val(Textvencimientos->Text());
    for (int i = 0; i < kDayBoxes; ++i)
        Textven[i]->SetEnabled(i < count);
}

void Fformapago::Textven_GotFocus(int index) {
    SeleccionaTodo(Textven[index]);
}

void Fformapago::Textven_KeyPress(int index, int& keyAscii) {
    (void)index;
    // Every day box gets the same keys, whatever its index.
    AvanzaConIntro(keyAscii);
    FiltraDigitos(keyAscii);
}

FilaFormaPago Fformapago::Typed() const {
    // Every day box is read, including disabled ones beyond the count, which keep whatever they
    // last showed.
    FilaFormaPago forma{Textcodigo->Text(), Textnombre->Text(), Number(Textvencimientos), {}};
    for (int i = 0; i < kDayBoxes; ++i)
        forma.dias[i] = Number(Textven[i]);
    return forma;
}

void Fformapago::InsertRow() {
    // A count box never left would otherwise be stored as 0 due dates, which no reader
    // expects.
    Textvencimientos_LostFocus();
    InsertarFormaPago(Typed());
}

void Fformapago::UpdateRow() {
    Textvencimientos_LostFocus();
    // This is the same clamp as in InsertRow, run before Typed reads the count.
    ModificarFormaPago(Typed());
}

void Fformapago::DeleteRow() {
    // The key is the code box's text as shown, without the upper-casing of the duplicate test.
    BorrarFormaPago(Textcodigo->Text());
}

void Fformapago::AcceptNew() {
    // When CheckRequired fails, nothing is saved and focus returns to the code box.
    if (!CheckRequired()) {
        Textcodigo->SetFocus();
        return;
    }
    InsertRow();
    // The screen stays ready for another new row; every day box is enabled until the count box's
    // rule narrows them again.
    Borrar();
    Textcodigo->SetFocus();
    SetDayBoxesEnabled(true);
}

void Fformapago::AcceptDelete() {
    // A refused confirmation leaves the row and the mode untouched.
    if (!ConfirmDelete())
        return;
    DeleteRow();
    // The entry sets the states outright, so no Botones before it.
    Commandborrar_Click();
}

void Fformapago::LeaveMode() {
    // The day boxes and sort options are put away before EditModeForm's own leaving steps.
    SetDayBoxesEnabled(false);
    OptionC->SetVisible(false);
    OptionN->SetVisible(false);
    EditModeForm::LeaveMode();
}
