/*
 * Runs the VAT-type screen on LookupForm: a code list and three rate boxes, tied to the iva table
 * through unit_'s callbacks. The code is read as a number wherever it reaches the database, so the
 * look-up, the insert and the existence test agree on "5" and "05". Empty rates become 0 before a
 * save. SoloNumeros warns about a box holding non-numeric text and empties it.
 */
#include "reference/ui/tipoiva.h"

#include "common/msgbox.h"
#include "common/values.h"

TipoIva::TipoIva()
    : Comboiva(new ComboBox(ComboBox::DropdownCombo, this)), TextoIva(new TextBox(this)),
      TextoRetencion(new TextBox(this)), TextoRecargoEquivalencia(new TextBox(this)) {
    SetCaption(QStringLiteral("Tipo Iva"));
    SetDesignSize(4455, 3120);
    Comboiva->setObjectName(QStringLiteral("Comboiva"));
    TextoIva->setObjectName(QStringLiteral("TextoIva"));
    TextoRetencion->setObjectName(QStringLiteral("TextoRetencion"));
    TextoRecargoEquivalencia->setObjectName(QStringLiteral("TextoRecargoEquivalencia"));
    AddField(QStringLiteral("Código"), Comboiva);
    AddField(QStringLiteral("I.V.A."), TextoIva);
    AddField(QStringLiteral("Retención"), TextoRetencion);
    AddField(QStringLiteral("Recargo de Equivalencia"), TextoRecargoEquivalencia);

    Comboiva->TabIndex = 1;
    TextoIva->TabIndex = 2;
    TextoRetencion->TabIndex = 3;
    TextoRecargoEquivalencia->TabIndex = 4;
    BotonAceptar->TabIndex = 5;
    BotonCancelar->TabIndex = 6;
    BotonBorrar->TabIndex = 7;

    Comboiva->Click = [this] { Comboiva_Click(); };
    Comboiva->Change = [this] { Comboiva_Change(); };
    Comboiva->KeyPress = [this](int& k) { Comboiva_KeyPress(k); };
    TextoIva->Change = [this] { TextoIva_Change(); };
    TextoIva->GotFocus = [this] { TextoIva_GotFocus(); };
    TextoIva->KeyPress = [this](int& k) { TextoIva_KeyPress(k); };
    TextoIva->LostFocus = [this] { TextoIva_LostFocus(); };
    TextoRetencion->Change = [this] { TextoRetencion_Change(); };
    TextoRetencion->GotFocus = [this] { TextoRetencion_GotFocus(); };
    TextoRetencion->KeyPress = [this](int& k) { TextoRetencion_KeyPress(k); };
    TextoRetencion->LostFocus = [this] { TextoRetencion_LostFocus(); };
    TextoRecargoEquivalencia->Change = [this] { TextoRecargoEquivalencia_Change(); };
    TextoRecargoEquivalencia->GotFocus = [this] { TextoRecargoEquivalencia_GotFocus(); };
    TextoRecargoEquivalencia->KeyPress = [this](int& k) { TextoRecargoEquivalencia_KeyPress(k); };
    TextoRecargoEquivalencia->LostFocus = [this] { TextoRecargoEquivalencia_LostFocus(); };

    // The three rates are right-aligned like numbers.
    for (TextBox* box : {TextoIva, TextoRetencion, TextoRecargoEquivalencia})
        box->SetAlignment(Qt::AlignRight);

    // The code is a number: 05 and 5 name the same type. Rates are numbers too; the boxes only
    // ever hold numeric text, so Val reads them exactly.
    const auto code = [this] { return QVariant(Val(Comboiva->Text())); };
    unit_.codes = Comboiva;
    unit_.fields = {{TextoIva, QStringLiteral("iva")},
                    {TextoRetencion, QStringLiteral("retencion")},
                    {TextoRecargoEquivalencia, QStringLiteral("RecargoEquivalencia")}};
    unit_.chain = {Comboiva, TextoIva, TextoRetencion, TextoRecargoEquivalencia, BotonAceptar};
    // The look-up matches the number, so typing "05" finds the row stored as 5.
    unit_.lookUp = [code] {
        return Db().OpenRecordset(QStringLiteral("select * from iva where codigo_iva=?"), {code()});
    };
    // An empty rate is saved as 0, and the user sees it.
    unit_.prepare = [this] {
        for (TextBox* box : {TextoIva, TextoRetencion, TextoRecargoEquivalencia})
            if (box->Text().isEmpty())
                box->SetText(QStringLiteral("0"));
        // prepare never refuses a save.
        return true;
    };
    unit_.exists = [code] {
        // Only codigo_iva is selected, the column that update and remove read from a found row.
        return Db().OpenRecordset(QStringLiteral("select codigo_iva from iva where codigo_iva= ?"),
                                  {code()});
    };
    unit_.update = [this](const Recordset& found) {
        // The code is not rewritten; only the three rates change, each sent as a number, so "21"
        // goes as 21.
        Db().Execute(QStringLiteral("update iva set iva=?,retencion=?,RecargoEquivalencia=? where "
                                    "codigo_iva= ?"),
                     {Val(TextoIva->Text()), Val(TextoRetencion->Text()),
                      Val(TextoRecargoEquivalencia->Text()),
                      found.Field(QStringLiteral("codigo_iva"))});
    };
    unit_.insert = [this, code] {
        // The new row's key is the numeric code, so "05" is inserted as 5.
        Db().Execute(
            QStringLiteral("insert into iva (codigo_iva, iva, retencion, RecargoEquivalencia) "
                           "values(?,?,?,?)"),
            {code(), Val(TextoIva->Text()), Val(TextoRetencion->Text()),
             Val(TextoRecargoEquivalencia->Text())});
    };
    unit_.remove = [](const Recordset& found) {
        Db().Execute(QStringLiteral("delete from iva where codigo_iva=?"),
                     {found.Field(QStringLiteral("codigo_iva"))});
    };
    unit_.reload = [this] { ActualizaCombo(); };
    unit_.notFound = QStringLiteral("No existe el codigo de iva");
    unit_.question = [](const Recordset&) {
        return QStringLiteral("¿Esta seguro de borrar este codigo de iva?");
    };
}

void TipoIva::ActualizaCombo() {
    // Codes are listed in ascending order, each shown as its stored text.
    FillList(Comboiva,
             Db().OpenRecordset(QStringLiteral("select * from iva order by codigo_iva asc")),
             [](const Recordset& row) { return row.Text(QStringLiteral("codigo_iva")); });
}

void TipoIva::SoloNumeros(TextBox* box) {
    // An empty box passes, and prepare later saves it as 0; "2x" shows the error and empties the
    // box.
    if (box->Text().isEmpty() || IsNumeric(box->Text()))
        return;
    MsgBox(QStringLiteral("Solo valores númericos"), vbCritical, QStringLiteral("Error"));
    box->SetText(QString());
}
