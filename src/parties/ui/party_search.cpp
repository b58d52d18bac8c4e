#include "parties/ui/party_search.h"

#include "common/database.h"
#include "common/msgbox.h"
#include "common/ui/input_rules.h"
#include "common/values.h"

namespace {
static_assert(kPartyKeys.size() == PartySearch::kKeys);
// The search key of each list, in the order of PartySearch::Key (and of kPartyKeys).
constexpr std::array<const char*, PartySearch::kKeys> kKeyNames = {"NIF", "CODIGO", "FISCAL",
                                                                   "COMERCIAL"};
constexpr std::array<const char*, PartySearch::kKeys> kListNames = {
    "Combonif", "Combocodigo", "Combonombrefiscal", "Combonombrecomercial"};
// Laid over its box, each list is named for screen readers by the box's caption.
constexpr std::array<const char*, PartySearch::kKeys> kSpokenNames = {"NIF", "Código", "N. Fiscal",
                                                                      "N. Comercial"};

ComboBox* MakeList(PartySearch::Key key, QWidget* parent, bool namesTyped) {
    const bool named = namesTyped && (key == PartySearch::Fiscal || key == PartySearch::Comercial);
    auto* list = new ComboBox(named ? ComboBox::DropdownCombo : ComboBox::DropdownList, parent);
    list->setObjectName(QString::fromLatin1(kListNames[key]));
    list->setAccessibleName(QString::fromUtf8(kSpokenNames[key]));
    // Laid over its box, it takes the box's size: measuring every entry for a size hint would
    // cost more than filling a long list.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    list->setVisible(false);
    return list;
}
} // namespace

PartySearch::PartySearch(const PartyTable& party, QWidget* parent, TextBox* nif, TextBox* codigo,
                         TextBox* nombrefiscal, TextBox* nombrecomercial, bool namesTyped)
    : Combonif(MakeList(Nif, parent, namesTyped)),
      Combocodigo(MakeList(Codigo, parent, namesTyped)),
      Combonombrefiscal(MakeList(Fiscal, parent, namesTyped)),
      Combonombrecomercial(MakeList(Comercial, parent, namesTyped)),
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

int PartySearch::KeyOf(const QString& name) const {
    for (int k = 0; k < kKeys; ++k)
        if (name == QLatin1String(kKeyNames[k]))
            return k;
    return -1;
}

PartySearch::Entries PartySearch::ReadLists() const {
    Entries entries;
    for (int k = 0; k < kKeys; ++k) {
        QStringList& list = entries[k];
        list = ValoresParte(party_, kPartyKeys[k]);
        const bool named = k == Fiscal || k == Comercial;
        const bool unnamed = named && list.removeAll(QString()) > 0;
        // The parties without a name share one empty entry, after the names.
        if (unnamed)
            list << QString();
    }
    return entries;
}

void PartySearch::FillLists(Entries entries) {
    for (int k = 0; k < kKeys; ++k)
        lists_[k]->SetItems(entries[k]);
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
    const std::optional<ParteHallada> found =
        BuscarParte(party_, kPartyKeys[key], UCase(boxes_[key]->Text()));
    if (!found) {
        MsgBox(party_.notFound);
        return;
    }
    for (int k = 0; k < kKeys; ++k) {
        if (k == key)
            continue;
        // The first entry equal to the party's value, letter case counting; a Null value (a
        // row written by another program) is the empty text, as the lists hold it. A value
        // the lists do not hold (stored after they were filled) must never leave the list
        // showing the party shown before: a pick-only list shows nothing, a name list that
        // takes typing (the party screens') shows the stored name in its edit part, without
        // making it an entry, as its box does; leaving that list in a change copies its text
        // to the box, so an emptied list would blank the name to be saved.
        const QString value = FieldText(found->claves.*kPartyKeys[k]);
        const qsizetype match = entries_[k].indexOf(value);
        lists_[k]->SetListIndex(static_cast<int>(match));
        if (match < 0 && lists_[k]->isEditable())
            lists_[k]->SetText(value);
        boxes_[k]->SetText(value);
    }
    found_ = found->fila;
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
