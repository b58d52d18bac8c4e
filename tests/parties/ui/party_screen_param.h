// The customer and the supplier screens as the tests that run on both know them: how each is
// opened, the table it keeps its parties in, and where the two behave differently. A fixture
// for those tests, and the helpers that read the data controls of either screen.
#pragma once

#include "customer_support.h"

#include <functional>

// The pick from the VAT list: the list offers the codes on one screen and the rates on the
// other; the third entry is picked.
struct VatPick {
    QStringList entries;
    QString code; // written into the VAT box
    QString re;   // the surcharge and withholding rates named
    QString ret;
    QString caption; // left in the hint label
};

struct PartyScreen {
    const char* name;
    const char* menuItem;
    const char* caption;
    std::function<PartyForm*()> open;
    QString table;
    QString suffix;
    // Said when a name picked from a search list is no longer stored.
    QString notFound;
    int nifLength;
    // The table keeps the commercial conditions (tariff, discounts, VAT type, invoicing flag
    // and limit, shop, sales agent); otherwise they are shown and looked up but never stored,
    // and a change puts the tariff back to its first entry.
    bool storesConditions;
    // The NIF box can be typed over while a party is changed.
    bool nifEditableInChange;
    // Tab visits the IBAN box right after the account number; otherwise last.
    bool ibanAfterAccount;
    VatPick vatPick;
};

inline void PrintTo(const PartyScreen& s, std::ostream* os) {
    *os << s.name;
}

inline const std::vector<PartyScreen>& PartyScreens() {
    static const std::vector<PartyScreen> screens = {
        {.name = "Fclientes",
         .menuItem = "mnuArchivoItemClientesMantenimiento",
         .caption = "Mantenimiento de Clientes",
         .open = [] { return static_cast<PartyForm*>(OpenCustomers()); },
         .table = QStringLiteral("clientes"),
         .suffix = QStringLiteral("_cliente"),
         .notFound = QStringLiteral("No se ha encontrado el Cliente."),
         .nifLength = 15,
         .storesConditions = true,
         .nifEditableInChange = false,
         .ibanAfterAccount = true,
         // The codes in the order of their rates (4, 10, 10, 21).
         .vatPick = {{"3", "2", "7", "1"}, "7", "0", "15", "7"}},
        {.name = "Fproveedores",
         .menuItem = "mnuArchivoItemProveedoresMantenimiento",
         .caption = "Mantenimiento de Proveedores",
         .open = [] { return static_cast<PartyForm*>(OpenSuppliers()); },
         .table = QStringLiteral("proveedores"),
         .suffix = QStringLiteral("_proveedor"),
         .notFound = QStringLiteral("No se ha encontrado el proveedor."),
         .nifLength = 11,
         .storesConditions = false,
         .nifEditableInChange = true,
         .ibanAfterAccount = false,
         // The rates in order; the first type with the rate picked is taken.
         .vatPick = {{"4", "10", "10", "21"}, "2", "1.4", "0", "10"}},
    };
    return screens;
}

inline std::string PartyScreenName(const ::testing::TestParamInfo<PartyScreen>& info) {
    return info.param.name;
}

// The 46 data controls in the order of the customers' columns.
inline std::vector<QWidget*> DataControls(PartyForm* f) {
    return {f->Textcodigo,
            f->Textnif,
            f->Textnombre,
            f->Textapellidos,
            f->Textnombrecomercial,
            f->Textdomicilio,
            f->Textpoblacion,
            f->Textprovincia,
            f->Textnacionalidad,
            f->Textcodigopostal,
            f->Texttelefono1,
            f->Texttelefono2,
            f->Textmovil1,
            f->Textmovil2,
            f->Textweb,
            f->Textemail,
            f->Textfax,
            f->Textcontacto1,
            f->Textcontacto1telefono,
            f->Textcontacto1email,
            f->Textcontacto2,
            f->Textcontacto2telefono,
            f->Textcontacto2email,
            f->Textcontacto3,
            f->Textcontacto3telefono,
            f->Textcontacto3email,
            f->Textbanco,
            f->Textsucursal,
            f->Textdigitocontrol,
            f->Textnumerocuenta,
            f->Textdiacobro1,
            f->Textdiacobro2,
            f->Textformapago,
            f->Combotarifa,
            f->Textdescuentoarticulo,
            f->Textdescuentofactura,
            f->Textcodigoiva,
            f->Checkfacturable,
            f->Textlimitefacturacion,
            f->Checkmailing,
            f->Textcodigotienda,
            f->Textcodigocomercial,
            f->Textnombrefiscal,
            f->Textalta,
            f->Textobservaciones,
            f->TextIban};
}

// What each data control shows, in column order: a check box as 1 or 0, the tariff list as
// its entry ("" for none).
inline QStringList Shown(PartyForm* f) {
    QStringList out;
    for (QWidget* w : DataControls(f)) {
        if (auto* box = dynamic_cast<TextBox*>(w))
            out << box->Text();
        else if (auto* memo = dynamic_cast<MemoBox*>(w))
            out << memo->Text();
        else if (auto* check = dynamic_cast<CheckBox*>(w))
            out << QString::number(check->Value());
        else if (auto* list = dynamic_cast<ComboBox*>(w))
            out << (list->ListIndex() < 0 ? QString() : list->Text());
    }
    return out;
}

inline void PressEnter() {
    PressKey(Focused(), Qt::Key_Return);
}

// Moves into a box the way a user does and types over what it holds.
inline void Retype(TextBox* box, const QString& text) {
    box->SetFocus();
    TypeText(box, text);
}

// A test run once on each party screen, with the reference rows stored.
class PartyScreenTest : public ProgramFolderTest,
                        public ::testing::WithParamInterface<PartyScreen> {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
    const PartyScreen& S() const { return GetParam(); }
    PartyForm* Open() const { return S().open(); }
    QString Column(const char* word) const { return QString::fromLatin1(word) + S().suffix; }
    // Stores a party; the fields the screen's table has no column for are left out.
    void Add(const std::map<QString, QVariant>& set) const { AddParty(S().table, S().suffix, set); }
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(S().table));
    }
    // The given columns of every row, in storing order.
    std::vector<QStringList> Stored(const QStringList& words) {
        QStringList columns;
        for (const QString& word : words)
            columns << word + S().suffix;
        return Rows(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(','), S().table));
    }
    std::vector<QStringList> Stored(std::initializer_list<const char*> words) {
        QStringList list;
        for (const char* word : words)
            list << QString::fromLatin1(word);
        return Stored(list);
    }
    // Whether the screen's table has the column of the field word.
    bool HasColumn(const QString& word) {
        return !Rows(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"),
                     {S().table, word + S().suffix})
                    .empty();
    }
    // Of the columns named by their field word, the ones the table has and the values given
    // them, in the order given.
    std::pair<QStringList, QStringList>
    KeptColumns(const std::vector<std::pair<const char*, QString>>& columns) {
        std::pair<QStringList, QStringList> out;
        for (const auto& [word, value] : columns) {
            if (HasColumn(QString::fromLatin1(word))) {
                out.first << QString::fromLatin1(word);
                out.second << value;
            }
        }
        return out;
    }
    // A text shown only where the table keeps the commercial conditions: none for a supplier.
    QString IfKept(const char* text) const {
        return S().storesConditions ? QString::fromUtf8(text) : QString();
    }
    // Whether the data control at this index of DataControls() keeps its value in the table:
    // whether the table has the customers' column of that index.
    bool Kept(int index) {
        return HasColumn(Columns("clientes")[index].chopped(QStringLiteral("_cliente").size()));
    }
    // A customer row (every column) as this screen's table holds it.
    QStringList AsStored(const QStringList& customerRow) {
        QStringList out;
        for (int i = 0; i < customerRow.size(); ++i)
            if (Kept(i))
                out << customerRow[i];
        return out;
    }
    // What the data controls of `form` show for a party a customer would show as
    // `customerShown`: the controls of a condition the table does not keep are left as the
    // emptied fields were, with no text, no flag and the tariff at its first entry.
    QStringList AsShown(PartyForm* form, QStringList customerShown) {
        const std::vector<QWidget*> controls = DataControls(form);
        for (int i = 0; i < customerShown.size(); ++i)
            if (!Kept(i))
                customerShown[i] = dynamic_cast<CheckBox*>(controls[i])   ? QStringLiteral("0")
                                   : dynamic_cast<ComboBox*>(controls[i]) ? QStringLiteral("1")
                                                                          : QString();
        return customerShown;
    }
};
