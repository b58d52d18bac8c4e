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

    Combobanco->Click = [this] { Combobanco_Click(); };
    Combobanco->Change = [this] { Combobanco_Change(); };
    Combobanco->KeyPress = [this](int& k) { Combobanco_KeyPress(k); };
    TextoNombre->GotFocus = [this] { TextoNombre_GotFocus(); };
    TextoNombre->KeyPress = [this](int& k) { TextoNombre_KeyPress(k); };
    TextoNombre->LostFocus = [this] { TextoNombre_LostFocus(); };

    // The look-up and the delete take the code as typed, so 12 is not the bank 0012; the save
    // looks it up in the four-digit form its insert writes.
    const auto typed = [this] { return Combobanco->Text(); };
    const auto padded = [this] { return FourDigits(Combobanco->Text()); };
    unit_.codes = Combobanco;
    unit_.boxes = {TextoNombre};
    unit_.chain = {Combobanco, TextoNombre, BotonAceptar};
    unit_.lookUp = [typed] { return Found(LeerBanco(typed())); };
    unit_.prepare = [this] { return FourDigitsOk(Combobanco->Text()); };
    unit_.exists = [padded] { return Found(LeerBanco(padded())); };
    unit_.deleteExists = unit_.lookUp;
    unit_.update = [this](const LookupRow& found) {
        ModificarBanco(Banco{found.key.at(0).toString(), TextoNombre->Text()});
    };
    unit_.insert = [this, padded] { InsertarBanco(Banco{padded(), TextoNombre->Text()}); };
    unit_.remove = [](const LookupRow& found) { BorrarBanco(found.key.at(0).toString()); };
    unit_.reload = [this] { ActualizaCombo(); };
    unit_.notFound = QStringLiteral("No existe el codigo del banco");
    unit_.question = [](const LookupRow&) {
        return QStringLiteral("¿Esta seguro de borrar este codigo de banco?");
    };
}

void Bancos::ActualizaCombo() {
    QStringList codes;
    for (const Banco& banco : ListarBancos(OrdenBancos::PorCodigo))
        codes << banco.codigo;
    FillList(Combobanco, codes);
}

std::optional<LookupRow> Bancos::Found(const std::optional<Banco>& banco) {
    if (!banco)
        return std::nullopt;
    return LookupRow{{banco->nombre}, {banco->codigo}};
}
