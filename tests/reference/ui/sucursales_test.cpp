/*
 * Drives the branch screen as a user would and checks both what it shows and what it stores. The
 * screen lists banks by code or by name and lists only the chosen bank's branches. Branches are
 * created, changed and deleted by bank plus a four-digit code. Each test seeds banks and branches,
 * opens the screen into form, then reads the lists, the two boxes and the bancos_sucursales rows
 * back.
 */
#include "reference/ui/sucursales.h"

#include "lookup_support.h"

namespace {

class SucursalesTest : public ProgramFolderTest {
protected:
    // Reads the combo's items from index 0 to ListCount-1 in order; an empty list gives an empty
    // QStringList, which is how a bank without branches is checked.
    QStringList Entries(ComboBox* list) const {
        QStringList entries;
        for (int i = 0; i < list->ListCount(); ++i)
            entries << list->List(i);
        return entries;
    }
    QStringList Shown() const { return {form->TextoNombre->Text(), form->TextoDireccion->Text()}; }
    // Relies on Return moving focus from the code to the name box and then to the address box. An
    // empty address types nothing, so the box stays as the screen left it.
    void Save(const QString& code, const QString& name, const QString& address) {
        TypeCode(form->Combosucursal, code);
        PressKey(Focused(), Qt::Key_Return);
        TypeText(Focused(), name);
        PressKey(Focused(), Qt::Key_Return);
        TypeText(Focused(), address);
        form->BotonAceptar->Press();
    }
    // Sorted by bank and then branch code, so comparisons do not depend on insert order. The
    // columns come in table order: branch, bank, name, address.
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral(
            "SELECT * FROM bancos_sucursales ORDER BY codigo_banco, codigo_sucursal"));
    }
    // Set by each test through OpenScreen; it stays null until then.
    Sucursales* form = nullptr;
};

TEST_F(SucursalesTest, BankListInEitherOrderListsItsBranches) {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0001', 'Zeta'), ('0002', "
        "'Alfa'), ('0003', NULL);"
        "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
        "direccion_sucursal) VALUES ('0010', '0001', 'Diez', 'Calle 10'),"
        " ('0005', '0001', 'Cinco', 'Calle 5'), ('0003', '0002', 'Tres', 'Calle 3');"));
    form = OpenScreen<Sucursales>();
    EXPECT_EQ(form->Caption(), QStringLiteral("Sucursales"));
    EXPECT_TRUE(form->OpcionCodigo->Value());
    // Bank 0003 has a NULL name, so its entry is the code and a space with nothing after it.
    EXPECT_EQ(Entries(form->Combobanco), QStringList({"0001 Zeta", "0002 Alfa", "0003 "}));
    EXPECT_EQ(form->Combobanco->ListIndex(), 0);
    // Only bank 0001's branches appear, in code order: 0005 before 0010, although 0010 was
    // inserted first. The boxes show the first one.
    EXPECT_EQ(Entries(form->Combosucursal), QStringList({"0005", "0010"}));
    EXPECT_EQ(Shown(), QStringList({"Cinco", "Calle 5"}));

    form->OpcionNombre->SetValue(true);
    // In name order the NULL-named bank sorts first, so index 0 becomes 0003, which has no
    // branches.
    EXPECT_EQ(Entries(form->Combobanco), QStringList({"0003 ", "0002 Alfa", "0001 Zeta"}));
    // A bank without branches empties the branch list and leaves the boxes alone.
    EXPECT_EQ(Entries(form->Combosucursal), QStringList());
    EXPECT_EQ(Shown(), QStringList({"Cinco", "Calle 5"}));
    form->Combobanco->SetListIndex(1);
    EXPECT_EQ(Entries(form->Combosucursal), QStringList({"0003"}));
    EXPECT_EQ(Shown(), QStringList({"Tres", "Calle 3"}));

    form->OpcionCodigo->SetValue(true);
    // Going back to code order selects bank 0001 and its first branch again.
    EXPECT_EQ(form->Combobanco->Text(), QStringLiteral("0001 Zeta"));
    EXPECT_EQ(Shown(), QStringList({"Cinco", "Calle 5"}));
}

TEST_F(SucursalesTest, CreateChangeDeleteUnderTheChosenBank) {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0001', 'Uno'), ('0002', 'Dos');"
        "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
        "direccion_sucursal) VALUES ('0005', '0002', 'Otra', 'Del banco dos');"));
    form = OpenScreen<Sucursales>();
    ASSERT_EQ(form->Combobanco->Text(), QStringLiteral("0001 Uno"));

    // Branch 5 of bank 0001 is new although 0005 exists under 0002.
    Save(QStringLiteral("5"), QStringLiteral("O'Donnell"), QStringLiteral("Calle 1"));
    // The typed code 5 is stored padded to 0005, and the apostrophe in the name is kept as typed.
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"0005", "0001", "O'Donnell", "Calle 1"},
                                                  {"0005", "0002", "Otra", "Del banco dos"}}));
    // The screen ends on the first bank and branch, with empty boxes.
    EXPECT_EQ(form->Combobanco->Text(), QStringLiteral("0001 Uno"));
    EXPECT_EQ(form->Combosucursal->Text(), QStringLiteral("0005"));
    EXPECT_EQ(Shown(), QStringList({"", ""}));
    // Stays disabled after a save until something new is entered.
    EXPECT_FALSE(form->BotonAceptar->Enabled());

    // Typed as 5 the display finds nothing; the save updates 0005 of this bank only.
    TypeCode(form->Combosucursal, QStringLiteral("0005"));
    EXPECT_EQ(Shown(), QStringList({"O'Donnell", "Calle 1"}));
    // The lookup does not pad what is typed, so 5 matches no stored code, while the save still
    // writes to 0005.
    TypeCode(form->Combosucursal, QStringLiteral("5"));
    EXPECT_EQ(Shown(), QStringList({"", ""}));
    Save(QStringLiteral("5"), QStringLiteral("Nueva"), QStringLiteral("Calle 2"));
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"0005", "0001", "Nueva", "Calle 2"},
                                                  {"0005", "0002", "Otra", "Del banco dos"}}));

    // A code with more than four digits is refused.
    Save(QStringLiteral("12345"), QStringLiteral("Larga"), QString());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El código debe ser un número entero de hasta cuatro cifras")});
    // The refused save writes nothing: two rows before, two after.
    EXPECT_EQ(Count(QStringLiteral("bancos_sucursales")), 2);

    // The delete looks the branch up in four digits, under the chosen bank.
    boxes.Clear();
    // The queued answer confirms the question the delete asks.
    boxes.Answer(vbYes);
    TypeCode(form->Combosucursal, QStringLiteral("5"));
    form->BotonBorrar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "¿Esta seguro de borrar este codigo de sucursal?")});
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"0005", "0002", "Otra", "Del banco dos"}}));
    // Bank 0001 has no branch left, so its list is empty.
    EXPECT_EQ(Entries(form->Combosucursal), QStringList());
}

// A Null column empties its box, so the previous branch's text is never saved into this one.
TEST_F(SucursalesTest, NullColumnEmptiesItsBox) {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0001', 'Uno');"
        "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
        "direccion_sucursal) VALUES ('0001', '0001', 'Centro', 'Calle Mayor 1'),"
        " ('0002', '0001', NULL, NULL);"));
    form = OpenScreen<Sucursales>();
    ASSERT_EQ(Shown(), QStringList({"Centro", "Calle Mayor 1"}));
    form->Combosucursal->SetListIndex(1);
    // Both columns of branch 0002 are NULL, so both boxes are emptied rather than keeping Centro's
    // text.
    EXPECT_EQ(Shown(), QStringList({"", ""}));
    form->TextoNombre->SetFocus();
    TypeText(form->TextoNombre, QStringLiteral("Norte"));
    form->BotonAceptar->Press();
    // The untouched address box is saved empty, not with the previous branch's address.
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"0001", "0001", "Centro", "Calle Mayor 1"},
                                                  {"0002", "0001", "Norte", ""}}));
}

} // namespace
