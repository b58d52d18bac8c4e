/*
 * Builds the bank maintenance screen on LookupForm, with a code combo and a name box whose events
 * go to the lookup unit. A set of lambdas gives the unit its SQL for look-up, the existence
 * checks, insert, update and delete, plus the texts it shows. The look-up and the delete existence
 * check use the code exactly as typed, while the save existence check and the insert use
 * FourDigits of it. reload refills the combo from the table in code order.
 */
#include "reference/ui/bancos.h"

Bancos::Bancos()
    : Combobanco(new ComboBox(ComboBox::DropdownCombo, this)), TextoNombre(new TextBox(this)) {
    SetCaption(QStringLiteral("Bancos"));
    SetDesignSize(5685, 3210);
    Combobanco->setObjectName(QStringLiteral("Combobanco"));
    TextoNombre->setObjectName(QStringLiteral("TextoNombre"));
    AddField(QStringLiteral("Código"), Combobanco);
    AddField(QStringLiteral("Nombre"), TextoNombre);

    Combobanco->TabIndex = 1;
    TextoNombre->TabIndex = 2;
    BotonAceptar->TabIndex = 3;
    BotonCancelar->TabIndex = 4;
    BotonBorrar->TabIndex = 5;

    // Both a click and a change run the look-up, so the table is queried again after each edit of
    // the combo text.
    Combobanco->Click = [this] { Combobanco_Click(); };
    Combobanco->Change = [this] { Combobanco_Change(); };
    Combobanco->KeyPress = [this](int& k) { Combobanco_KeyPress(k); };
    TextoNombre->GotFocus = [this] { TextoNombre_GotFocus(); };
    TextoNombre->KeyPress = [this](int& k) { TextoNombre_KeyPress(k); };
    TextoNombre->LostFocus = [this] { TextoNombre_LostFocus(); };

    // The look-up and the delete take the code as typed, so 12 is not the bank 0012; the save
    // looks it up in the four-digit form its insert writes.
    const auto typed = [this] { return QVariant(Combobanco->Text()); };
    // The save side binds FourDigits of the typed text, the form in which the insert writes new
    // codes.
    const auto padded = [this] { return QVariant(FourDigits(Combobanco->Text())); };
    unit_.codes = Combobanco;
    unit_.fields = {{TextoNombre, QStringLiteral("nombre_banco")}};
    unit_.chain = {Combobanco, TextoNombre, BotonAceptar};
    unit_.lookUp = [typed] {
        return Db().OpenRecordset(QStringLiteral("select * from bancos where codigo_banco=?"),
                                  {typed()});
    };
    // prepare answers with FourDigitsOk of the typed code.
    unit_.prepare = [this] { return FourDigitsOk(Combobanco->Text()); };
    // Existence for saving is checked on the padded code, the same value the insert would write.
    unit_.exists = [padded] {
        return Db().OpenRecordset(
            QStringLiteral("select codigo_banco from bancos where codigo_banco= ?"), {padded()});
    };
    // The delete existence check reuses the typed-code query of the look-up.
    unit_.deleteExists = unit_.lookUp;
    // Update and remove bind the codigo_banco of the row found, not the box text, so they hit the
    // code exactly as stored.
    unit_.update = [this](const Recordset& found) {
        Db().Execute(QStringLiteral("update bancos set nombre_banco=? where codigo_banco= ?"),
                     {TextoNombre->Text(), found.Field(QStringLiteral("codigo_banco"))});
    };
    // A new bank gets the padded code and the name as typed, not upper-cased.
    unit_.insert = [this, padded] {
        Db().Execute(QStringLiteral("insert into bancos (codigo_banco, nombre_banco) values(?,?)"),
                     {padded(), TextoNombre->Text()});
    };
    unit_.remove = [](const Recordset& found) {
        Db().Execute(QStringLiteral("delete from bancos where codigo_banco=?"),
                     {found.Field(QStringLiteral("codigo_banco"))});
    };
    unit_.reload = [this] { ActualizaCombo(); };
    unit_.notFound = QStringLiteral("No existe el codigo del banco");
    unit_.question = [](const Recordset&) {
        return QStringLiteral("¿Esta seguro de borrar este codigo de banco?");
    };
}

void Bancos::ActualizaCombo() {
    // Each combo entry is a row's code as stored, in code order.
    FillList(Combobanco,
             Db().OpenRecordset(QStringLiteral("select * from bancos order by codigo_banco")),
             [](const Recordset& row) { return row.Text(QStringLiteral("codigo_banco")); });
}
