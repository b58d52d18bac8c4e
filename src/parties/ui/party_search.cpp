#include "parties/ui/party_search.h"

#include "common/msgbox.h"
#include "common/ui/input_rules.h"
#include "common/values.h"

namespace {
// The column word and the search key of each list, in the order of PartySearch::Key.
constexpr std::array<const char*, PartySearch::kKeys> kWords = {"nif", "codigo", "nombrefiscal",
                                                                "nombrecomercial"};
constexpr std::array<const char*, PartySearch::kKeys> kKeyNames = {"NIF", "CODIGO", "FISCAL",
                                                                   "COMERCIAL"};
constexpr std::array<const char*, PartySearch::kKeys> kListNames = {
    "Combonif", "Combocodigo", "Combonombrefiscal", "Combonombrecomercial"};

ComboBox* MakeList(PartySearch::Key key, QWidget* parent) {
    const bool named = key == PartySearch::Fiscal || key == PartySearch::Comercial;
    auto* list = new ComboBox(named ? ComboBox::DropdownCombo : ComboBox::DropdownList, parent);
    list->setObjectName(QString::fromLatin1(kListNames[key]));
    list->setVisible(false);
    return list;
}
} // namespace

const PartyTable& Clientes() {
    static const PartyTable table{QStringLiteral("clientes"), QStringLiteral("_cliente"),
                                  QStringLiteral("No se ha encontrado el Cliente.")};
    return table;
}

const PartyTable& Proveedores() {
    static const PartyTable table{QStringLiteral("proveedores"), QStringLiteral("_proveedor"),
                                  QStringLiteral("No se ha encontrado el proveedor.")};
    return table;
}

PartySearch::PartySearch(const PartyTable& party, QWidget* parent, TextBox* nif, TextBox* codigo,
                         TextBox* nombrefiscal, TextBox* nombrecomercial)
    : Combonif(MakeList(Nif, parent)), Combocodigo(MakeList(Codigo, parent)),
      Combonombrefiscal(MakeList(Fiscal, parent)),
      Combonombrecomercial(MakeList(Comercial, parent)),
      party_(party), lists_{Combonif, Combocodigo, Combonombrefiscal, Combonombrecomercial},
      boxes_{nif, codigo, nombrefiscal, nombrecomercial} {
    Combonif->GotFocus = [this] { Combonif_GotFocus(); };
    Combocodigo->GotFocus = [this] { Combocodigo_GotFocus(); };
    Combonombrefiscal->GotFocus = [this] { Combonombrefiscal_GotFocus(); };
    Combonombrecomercial->GotFocus = [this] { Combonombrecomercial_GotFocus(); };
    Combonif->Click = [this] { Combonif_Click(); };
    Combocodigo->Click = [this] { Combocodigo_Click(); };
    Combonombrefiscal->Click = [this] { Combonombrefiscal_Click(); };
    Combonombrecomercial->Click = [this] { Combonombrecomercial_Click(); };
    for (ComboBox* list : lists_)
        list->KeyPress = [](int& k) { AvanzaConIntro(k); };
}

QString PartySearch::ColumnOf(int key) const {
    return party_.Column(QString::fromLatin1(kWords[key]));
}

int PartySearch::KeyOf(const QString& name) const {
    for (int k = 0; k < kKeys; ++k)
        if (name == QLatin1String(kKeyNames[k]))
            return k;
    return -1;
}

PartySearch::Entries PartySearch::ReadLists() const {
    Entries entries;
    for (int k = 0; k < kKeys; ++k) {
        // Only the list's own column is read: the whole rows would cost far more on a long
        // table and add nothing to the list.
        const QString column = ColumnOf(k);
        Recordset rs = Db().OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, party_.table));
        QStringList& list = entries[k];
        list.reserve(rs.RecordCount() + 1);
        const bool named = k == Fiscal || k == Comercial;
        bool unnamed = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString value = rs.Text(column);
            if (named && value.isEmpty())
                unnamed = true;
            else
                list << std::move(value);
        }
        // The parties without a name share one empty entry, after the names.
        if (unnamed)
            list << QString();
    }
    return entries;
}

void PartySearch::FillLists(Entries entries) {
    for (int k = 0; k < kKeys; ++k) {
        lists_[k]->Clear();
        lists_[k]->AddItems(entries[k]);
    }
    entries_ = std::move(entries);
}

void PartySearch::cargalistas() {
    FillLists(ReadLists());
}

void PartySearch::buscanif() {
    const int key = KeyOf(tipobusqueda);
    if (key < 0)
        return;
    boxes_[key]->SetText(lists_[key]->Text());
    QString columns = QStringLiteral("rowid");
    for (int k = 0; k < kKeys; ++k)
        columns += QStringLiteral(", ") + ColumnOf(k);
    const Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns, party_.table, ColumnOf(key)),
        {UCase(boxes_[key]->Text())});
    if (rs.Eof()) {
        MsgBox(party_.notFound);
        return;
    }
    for (int k = 0; k < kKeys; ++k) {
        if (k == key)
            continue;
        // The first entry equal to the party's value, letter case counting; a null value
        // matches no entry, and a list without a match keeps its selection (the display
        // rewrites the box from the row anyway).
        const QVariant value = rs.Field(ColumnOf(k));
        if (value.isNull())
            continue;
        const qsizetype match = entries_[k].indexOf(rs.Text(ColumnOf(k)));
        if (match < 0)
            continue;
        lists_[k]->SetListIndex(static_cast<int>(match));
        boxes_[k]->SetText(lists_[k]->Text());
    }
    found_ = rs.Field(QStringLiteral("rowid")).toLongLong();
    if (muestradatos)
        muestradatos();
}

bool PartySearch::MostrarPrimero(bool focus) {
    if (Combonif->ListCount() == 0)
        return false;
    tipobusqueda = QStringLiteral("NIF");
    Combonif->SetListIndex(0);
    if (focus)
        Combonif->SetFocus();
    return true;
}

Recordset PartySearch::ReadFound() const {
    return Db().OpenRecordset(
        QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(party_.table), {found_});
}

void PartySearch::AddEntry(ComboBox* list, const QString& text) {
    for (int k = 0; k < kKeys; ++k) {
        if (lists_[k] == list) {
            list->AddItem(text);
            entries_[k] << text;
        }
    }
}

void PartySearch::SetVisible(bool on) {
    for (ComboBox* list : lists_)
        list->SetVisible(on);
}

void PartySearch::ClickOf(Key key) {
    if (KeyOf(tipobusqueda) == key)
        buscanif();
}
