/*
 * Runs the bank-branch screen on LookupForm: a bank list, a branch-code list, and name and address
 * boxes over the bancos_sucursales table. The constructor lays out the fields with the bank-order
 * options beside them. It also hands unit_ its SQL callbacks, all keyed by the bank that Banco()
 * cuts from the bank list. Choosing a bank refills the branch list, picking or typing a branch
 * runs the look-up, and the order options refill the bank list. Aceptar saves through unit_ and
 * empties the boxes only when the save succeeds.
 */
#include "reference/ui/sucursales.h"

#include <QGridLayout>

// Bank is a drop-down list; branch is a drop-down combo, whose Change handler also runs the
// look-up as a code is typed.
Sucursales::Sucursales()
    : Combobanco(new ComboBox(ComboBox::DropdownList, this)),
      Combosucursal(new ComboBox(ComboBox::DropdownCombo, this)), TextoNombre(new TextBox(this)),
      TextoDireccion(new TextBox(this)),
      OpcionCodigo(new OptionButton(QStringLiteral("Código"), this)),
      OpcionNombre(new OptionButton(QStringLiteral("Nombre"), this)) {
    SetCaption(QStringLiteral("Sucursales"));
    SetDesignSize(6975, 2670);
    Combobanco->setObjectName(QStringLiteral("Combobanco"));
    Combosucursal->setObjectName(QStringLiteral("Combosucursal"));
    TextoNombre->setObjectName(QStringLiteral("TextoNombre"));
    TextoDireccion->setObjectName(QStringLiteral("TextoDireccion"));
    OpcionCodigo->setObjectName(QStringLiteral("OpcionCodigo"));
    OpcionNombre->setObjectName(QStringLiteral("OpcionNombre"));
    // The bank's row is kept so the order options can be placed beside it.
    const int bankRow = AddField(QStringLiteral("Banco"), Combobanco);
    AddField(QStringLiteral("Sucursal"), Combosucursal);
    AddField(QStringLiteral("Nombre"), TextoNombre);
    AddField(QStringLiteral("Dirección"), TextoDireccion);

    // The bank list's order, beside it. Its caption keeps its whole width; the lists give way
    // (a bank's name is long, and the list shows it whole when it drops down).
    auto* order = new QGridLayout;
    auto* orderCaption = new Label(QStringLiteral("Ordenar banco por :"), this);
    orderCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    order->addWidget(orderCaption, 0, 0);
    for (ComboBox* list : {Combobanco, Combosucursal}) {
        // The closed lists are sized for about 8 characters instead of their longest entry, so the
        // fixed caption keeps its width.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(8);
    }
    order->addWidget(OpcionCodigo, 0, 1);
    order->addWidget(OpcionNombre, 1, 1);
    // The grid goes in column 2 from the bank's row and spans two rows, so the options stand
    // beside the bank and branch lists.
    Fields()->addLayout(order, bankRow, 2, 2, 1, Qt::AlignTop);
    // Banks are listed by code at first.
    OpcionCodigo->setChecked(true);

    Combobanco->TabIndex = 1;
    Combosucursal->TabIndex = 2;
    TextoNombre->TabIndex = 3;
    TextoDireccion->TabIndex = 4;
    BotonAceptar->TabIndex = 5;
    BotonCancelar->TabIndex = 6;
    BotonBorrar->TabIndex = 7;
    // The options come last in the tab order, after the buttons.
    OpcionCodigo->TabIndex = 8;
    OpcionNombre->TabIndex = 9;

    OpcionCodigo->Click = [this] { OpcionCodigo_Click(); };
    OpcionNombre->Click = [this] { OpcionNombre_Click(); };
    Combobanco->Click = [this] { Combobanco_Click(); };
    Combobanco->KeyPress = [this](int& k) { Combobanco_KeyPress(k); };
    Combosucursal->Click = [this] { Combosucursal_Click(); };
    Combosucursal->Change = [this] { Combosucursal_Change(); };
    Combosucursal->KeyPress = [this](int& k) { Combosucursal_KeyPress(k); };
    TextoNombre->GotFocus = [this] { TextoNombre_GotFocus(); };
    TextoNombre->KeyPress = [this](int& k) { TextoNombre_KeyPress(k); };
    TextoNombre->LostFocus = [this] { TextoNombre_LostFocus(); };
    TextoDireccion->GotFocus = [this] { TextoDireccion_GotFocus(); };
    TextoDireccion->KeyPress = [this](int& k) { TextoDireccion_KeyPress(k); };
    TextoDireccion->LostFocus = [this] { TextoDireccion_LostFocus(); };

    for (TextBox* box : {TextoNombre, TextoDireccion})
        box->SetAlignment(Qt::AlignRight);

    // Every statement carries the bank as the second key. The display look-up takes the branch
    // code as typed, so 12 is not the branch 0012; the save and the delete look it up in the
    // four-digit form the insert writes.
    const auto typed = [this] { return QVariant(Combosucursal->Text()); };
    const auto padded = [this] { return QVariant(FourDigits(Combosucursal->Text())); };
    // unit_ receives the code list, the box-to-column pairs, the chain of controls and the SQL
    // callbacks; the screen's handlers call into it.
    unit_.codes = Combosucursal;
    unit_.fields = {{TextoNombre, QStringLiteral("nombre_sucursal")},
                    {TextoDireccion, QStringLiteral("direccion_sucursal")}};
    unit_.chain = {Combobanco, Combosucursal, TextoNombre, TextoDireccion, BotonAceptar};
    unit_.lookUp = [this, typed] {
        return Db().OpenRecordset(QStringLiteral("select * from bancos_sucursales where "
                                                 "codigo_sucursal=? and codigo_banco=?"),
                                  {typed(), Banco()});
    };
    // prepare gives FourDigitsOk's answer on the typed branch code.
    unit_.prepare = [this] { return FourDigitsOk(Combosucursal->Text()); };
    unit_.exists = [this, padded] {
        return Db().OpenRecordset(QStringLiteral("select * from bancos_sucursales where "
                                                 "codigo_banco=? and codigo_sucursal=?"),
                                  {Banco(), padded()});
    };
    // The where clause takes the keys of the row found, and the set writes the keys now shown, so
    // the row takes the bank now chosen and the padded code.
    unit_.update = [this, padded](const Recordset& found) {
        Db().Execute(QStringLiteral("update bancos_sucursales set codigo_sucursal=?,codigo_banco=?,"
                                    "nombre_sucursal=?,direccion_sucursal=? where codigo_banco=? "
                                    "and codigo_sucursal=?"),
                     {padded(), Banco(), TextoNombre->Text(), TextoDireccion->Text(),
                      found.Field(QStringLiteral("codigo_banco")),
                      found.Field(QStringLiteral("codigo_sucursal"))});
    };
    unit_.insert = [this, padded] {
        Db().Execute(
            QStringLiteral(
                "insert into bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
                "direccion_sucursal) values(?,?,?,?)"),
            {padded(), Banco(), TextoNombre->Text(), TextoDireccion->Text()});
    };
    // Deletes by the keys stored in the row found, not by the boxes' text.
    unit_.remove = [](const Recordset& found) {
        Db().Execute(QStringLiteral("delete from bancos_sucursales where codigo_banco=? and "
                                    "codigo_sucursal=?"),
                     {found.Field(QStringLiteral("codigo_banco")),
                      found.Field(QStringLiteral("codigo_sucursal"))});
    };
    unit_.reload = [this] {
        // Rebuilds both lists in the same order as Form_Load.
        ActualizaComboBancos();
        ActualizaComboSucursal();
    };
    unit_.notFound = QStringLiteral("No existe el codigo de la sucursal");
    unit_.question = [](const Recordset&) {
        return QStringLiteral("¿Esta seguro de borrar este codigo de sucursal?");
    };
}

void Sucursales::Form_Load() {
    // The banks come first, because ActualizaComboSucursal reads Banco() from the bank list's
    // text.
    ActualizaComboBancos();
    ActualizaComboSucursal();
}

void Sucursales::ActualizaComboBancos() {
    // The option picks the order; each entry is the code, a space and the name, as in "1234 Banco
    // Norte", whose first four characters Banco() takes back.
    const QString sql = OpcionCodigo->Value()
                            ? QStringLiteral("select * from bancos order by codigo_banco asc")
                            : QStringLiteral("select * from bancos order by nombre_banco asc");
    FillList(Combobanco, Db().OpenRecordset(sql), [](const Recordset& row) {
        return row.Text(QStringLiteral("codigo_banco")) + QLatin1Char(' ') +
               row.Text(QStringLiteral("nombre_banco"));
    });
}

void Sucursales::ActualizaComboSucursal() {
    // Lists only the branches of the bank the bank list now shows, in code order; each entry is
    // the stored code alone.
    FillList(Combosucursal,
             Db().OpenRecordset(QStringLiteral("select * from bancos_sucursales where "
                                               "codigo_banco=? order by codigo_sucursal asc"),
                                {Banco()}),
             [](const Recordset& row) { return row.Text(QStringLiteral("codigo_sucursal")); });
}

void Sucursales::BotonAceptar_Click() {
    // The screen ends on the first bank and branch, with the boxes empty.
    if (unit_.Save())
        unit_.EmptyBoxes();
}
