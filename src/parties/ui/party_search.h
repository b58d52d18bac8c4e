// The party search: one customer or supplier found by its tax number, code, fiscal name or
// trade name. Four lists, one per key, lie over the four boxes that show those values; a pick
// in the list the user is searching through finds the party, moves the three other lists to
// the same party and shows its record.
//
// The search owns the four lists and writes into the four boxes it is given, so any screen
// can carry it: the maintenance screens, and the documents and account cards that only need
// to find a party. The screen places the lists over their boxes and supplies the display of
// the record (muestradatos), which reads the row the search found.
#pragma once

#include "common/ui/controls.h"
#include "parties/party_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class PartySearch {
public:
    // The four keys, in the order the lists are aligned.
    enum Key { Nif, Codigo, Fiscal, Comercial };
    static constexpr int kKeys = 4;

    // Creates the four lists on parent, hidden, named Combonif, Combocodigo, Combonombrefiscal
    // and Combonombrecomercial, and wires their GotFocus, Click and KeyPress (Enter moves on).
    // The boxes are the fields the lists feed. namesTyped: the two name lists take typing (the
    // party screens type a new party's names there); otherwise every list is pick-only.
    PartySearch(const PartyTable& party, QWidget* parent, TextBox* nif, TextBox* codigo,
                TextBox* nombrefiscal, TextBox* nombrecomercial, bool namesTyped = true);
    PartySearch(const PartySearch&) = delete;
    PartySearch& operator=(const PartySearch&) = delete;

    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // The list the user is searching through: "NIF", "CODIGO", "FISCAL", "COMERCIAL", or
    // empty until a list first gets the focus. Only a pick in that list starts a search.
    QString tipobusqueda;

    // The record display, run after every successful search. It shows the row of Found()
    // (ReadFound), not the first row with the NIF now in the box: two parties may share one.
    std::function<void()> muestradatos;

    // Empties the four lists and fills them from the table: every NIF and every code, in
    // their order; the names that are not empty, in their order, and one empty entry last
    // when some party has no name.
    void cargalistas();
    // Searches through the list of tipobusqueda: its text goes into its box, the first party
    // with that value is found (or "not found" is reported and nothing else changes), the
    // other lists select that party's entries and their boxes take them, then muestradatos.
    void buscanif();

    // What follows a fill on a screen: with no party, false and nothing done; otherwise the
    // key "NIF" and the first NIF entry selected, which shows the first party; focus: the
    // NIF list takes the focus.
    bool MostrarPrimero(bool focus);

    // The party the last successful search found (its rowid), or 0 when none is shown.
    qint64 Found() const { return found_; }
    // Forgets the party shown (the fields were emptied).
    void Forget() { found_ = 0; }
    // The whole row of the party found, read again; nullopt when the row is gone.
    std::optional<Party> ReadFound() const { return LeerParte(party_, found_); }

    // The position of the last entry of a list whose text equals `text` exactly (letter case
    // counting), or -1; read from the search's own copy of the list, not entry by entry.
    int LastIndexOf(Key key, const QString& text) const {
        return static_cast<int>(entries_[key].lastIndexOf(text));
    }

    // Adds an entry at the end of a list (the name lists in mode "M"); entries are only ever
    // added through here, so the search keeps its own copy of each list in step.
    void AddEntry(ComboBox* list, const QString& text);
    // Shows or hides the four lists.
    void SetVisible(bool on);

    void Combonif_GotFocus() { tipobusqueda = QStringLiteral("NIF"); }
    void Combocodigo_GotFocus() { tipobusqueda = QStringLiteral("CODIGO"); }
    void Combonombrefiscal_GotFocus() { tipobusqueda = QStringLiteral("FISCAL"); }
    void Combonombrecomercial_GotFocus() { tipobusqueda = QStringLiteral("COMERCIAL"); }
    void Combonif_Click() { ClickOf(Nif); }
    void Combocodigo_Click() { ClickOf(Codigo); }
    void Combonombrefiscal_Click() { ClickOf(Fiscal); }
    void Combonombrecomercial_Click() { ClickOf(Comercial); }

    // The entries of the four lists, read from the table (the first half of cargalistas), so
    // that a screen can read them before it changes any state.
    using Entries = std::array<QStringList, kKeys>;
    Entries ReadLists() const;
    // Fills the four lists with entries read before (the second half of cargalistas).
    void FillLists(Entries entries);

private:
    void ClickOf(Key key);
    int KeyOf(const QString& name) const;

    const PartyTable& party_;
    std::array<ComboBox*, kKeys> lists_;
    std::array<TextBox*, kKeys> boxes_;
    // What each list holds, to find the entry of a party without asking the list entry by
    // entry.
    Entries entries_;
    qint64 found_ = 0;
};
