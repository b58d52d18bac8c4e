// The payment-method screen: the count rule and its day boxes, the list in two orders, and a
// method created, consulted, changed and deleted by a user (demo data).
#include "editmode_screens.h"

#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

namespace {

class FformapagoTest : public ProgramFolderTest {
protected:
    FformapagoTest() : ProgramFolderTest(true) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = static_cast<Fformapago*>(Open(EditModeScreens().back()));
    }
    int EnabledDays() const {
        int n = 0;
        for (TextBox* box : form->Textven)
            n += box->isEnabled();
        return n;
    }
    QStringList Days() const {
        QStringList out;
        for (TextBox* box : form->Textven)
            out << box->Text();
        return out;
    }
    QStringList Entries() const {
        QStringList out;
        for (int i = 0; i < form->Combocodigo->ListCount(); ++i)
            out << form->Combocodigo->List(i);
        return out;
    }
    void Pick(const QString& prefix) {
        const int index = static_cast<int>(Entries().indexOf(
            QRegularExpression(QRegularExpression::escape(prefix) + QStringLiteral(".*"))));
        ASSERT_GE(index, 0) << prefix.toStdString();
        form->Combocodigo->SetListIndex(index);
    }
    // Types into a box the way a user does: it is entered (its text selected), typed over,
    // and left with Tab.
    void TypeInto(TextBox* box, const QString& text) {
        box->SetFocus();
        PressKey(box, Qt::Key_Backspace);
        TypeText(box, text);
        PressKey(box, Qt::Key_Tab);
    }
    std::vector<QStringList> Row(const QString& code) {
        return Rows(QStringLiteral("SELECT * FROM formapago WHERE codigo_formapago = ?"), {code});
    }
    Fformapago* form = nullptr;
};

TEST_F(FformapagoTest, CountRuleOnLeavingTheCountBox) {
    struct Case {
        const char* typed;
        const char* shown;
        int days;
    };
    const Case cases[] = {{"", "1", 1},     {"0", "1", 1},    {"00", "1", 1},   {"3", "3", 3},
                          {"12", "12", 12}, {"13", "12", 12}, {"99", "12", 12}, {"2", "2", 2}};
    form->Commandnuevo->Press();
    EXPECT_EQ(EnabledDays(), 0); // until the count box is left
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(form->Textvencimientos, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->Textvencimientos->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(EnabledDays(), c.days);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(form->Textven[i]->isEnabled(), i < c.days) << i;
    }
    EXPECT_TRUE(boxes.Shown().empty()); // corrected without a message
}

TEST_F(FformapagoTest, SavedCountFollowsTheRuleEvenWhenTheBoxWasNeverLeft) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"}, {"0", "1"}, {"13", "12"}, {"4", "4"}};
    form->Commandnuevo->Press();
    int n = 0;
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        const QString code = QStringLiteral("Z%1").arg(++n);
        form->Textcodigo->SetText(code);
        form->Textnombre->SetText(QStringLiteral("Prueba"));
        form->Textvencimientos->SetText(QString::fromLatin1(typed));
        form->Commandaceptar->Press();
        ASSERT_EQ(Row(code).size(), 1u);
        EXPECT_EQ(Row(code)[0][2], QString::fromLatin1(stored));
    }
}

TEST_F(FformapagoTest, CreateConsultChangeAndDeleteLikeAUser) {
    // New: Enter runs from the code to the count, and on through the day boxes the count has
    // just opened, to Aceptar.
    form->Commandnuevo->Press();
    ASSERT_EQ(Focused(), form->Textcodigo);
    TypeText(form->Textcodigo, QStringLiteral("x1"));
    PressKey(Focused(), Qt::Key_Return);
    ASSERT_EQ(Focused(), form->Textnombre);
    TypeText(form->Textnombre, QStringLiteral("giro o'neill año"));
    PressKey(Focused(), Qt::Key_Return);
    ASSERT_EQ(Focused(), form->Textvencimientos);
    TypeText(form->Textvencimientos, QStringLiteral("3a"));
    PressKey(Focused(), Qt::Key_Return);
    EXPECT_EQ(EnabledDays(), 3);
    ASSERT_EQ(Focused(), form->Textven[0]);
    for (const char* days : {"30", "6x0", "90"}) {
        TypeText(Focused(), QString::fromLatin1(days));
        PressKey(Focused(), Qt::Key_Return);
    }
    EXPECT_EQ(Focused(), form->Commandaceptar);
    // Fewer due dates: the third box closes and keeps its text, which is still saved.
    TypeInto(form->Textvencimientos, QStringLiteral("2"));
    EXPECT_FALSE(form->Textven[2]->isEnabled());
    EXPECT_EQ(form->Textven[2]->Text(), QStringLiteral("90"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Row(QStringLiteral("X1")),
              (std::vector<QStringList>{{"X1", "GIRO O'NEILL AÑO", "2", "30", "60", "90", "0", "0",
                                         "0", "0", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(form->Textcodigo->Text(), QString());
    EXPECT_EQ(Days(), QStringList(12, QStringLiteral("0")));
    EXPECT_EQ(EnabledDays(), 12);
    EXPECT_EQ(Focused(), form->Textcodigo);
    form->Commandcancelar->Press();
    EXPECT_FALSE(form->OptionC->isVisible());

    // Consult, ordered by code: the code padded to three characters, then "/" and the name.
    form->Commandconsultar->Press();
    EXPECT_TRUE(form->OptionC->isVisible());
    const QStringList byCode = Entries();
    QStringList codes;
    for (const QString& e : byCode) {
        EXPECT_EQ(e.indexOf(QLatin1Char('/')), 3) << e.toStdString();
        codes << e.left(3);
    }
    EXPECT_EQ(codes, QStringList({"30 ", "306", "369", "60 ", "CON", "R30", "T1 ", "T30", "X1 "}));
    EXPECT_TRUE(byCode.contains(QStringLiteral("T1 /TRANSFERENCIA")));
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("30 DIAS"));
    Pick(QStringLiteral("X1 /"));
    EXPECT_EQ(form->Textvencimientos->Text(), QStringLiteral("2"));
    EXPECT_EQ(Days().mid(0, 4), QStringList({"30", "60", "90", "0"}));
    EXPECT_EQ(EnabledDays(), 0);

    // Ordered by name: the name padded to fifty characters, then "/" and the code; the list is
    // rebuilt and its first entry shown.
    form->OptionN->SetValue(true);
    EXPECT_EQ(form->modo, Modo::Consultar);
    const QStringList byName = Entries();
    for (const QString& e : byName)
        EXPECT_EQ(e.indexOf(QLatin1Char('/'), 13), 50) << e.toStdString();
    EXPECT_EQ(byName.first(), QStringLiteral("30 DIAS").leftJustified(50) + QStringLiteral("/30"));
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("30"));
    Pick(QStringLiteral("TRANSFERENCIA "));
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("T1"));
    form->OptionC->SetValue(true);
    form->Commandaceptar->Press();
    EXPECT_EQ(form->modo, Modo::Ninguno);

    // Change: the code box cannot be entered; the row's count opens its day boxes.
    form->Commandmodificar->Press();
    EXPECT_EQ(EnabledDays(), 1);
    Pick(QStringLiteral("X1 /"));
    EXPECT_EQ(EnabledDays(), 2);
    form->Textcodigo->SetFocus();
    EXPECT_EQ(Focused(), form->Textnombre);
    TypeInto(form->Textvencimientos, QStringLiteral("4"));
    TypeInto(form->Textven[3], QStringLiteral("120"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Row(QStringLiteral("X1"))[0].mid(2, 6),
              QStringList({"4", "30", "60", "90", "120", "0"}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("30")); // the first entry again
    EXPECT_EQ(EnabledDays(), 1);

    // Switching the order in "M" loads the first entry again, dropping what was typed.
    Pick(QStringLiteral("X1 /"));
    form->Textnombre->SetText(QStringLiteral("sin guardar"));
    form->OptionN->SetValue(true);
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("30 DIAS"));
    EXPECT_EQ(Row(QStringLiteral("X1"))[0][1], QStringLiteral("GIRO O'NEILL AÑO"));
    form->Commandcancelar->Press();

    // Delete, with the list ordered by name.
    form->Commandborrar->Press();
    Pick(QStringLiteral("GIRO O'NEILL AÑO "));
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_TRUE(Row(QStringLiteral("X1")).empty());
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(Entries().size(), 8);
    EXPECT_EQ(EnabledDays(), 0);
    EXPECT_EQ(Count(QStringLiteral("formapago")), 8);
}

TEST_F(FformapagoTest, EnterAloneStoresTheDaysOfTheCount) {
    // Typed only with Enter, as a shop does: every day box the count opens is a stop of the
    // chain, and the second Enter on Aceptar stores the days typed.
    form->Commandnuevo->Press();
    for (const char* typed : {"Z9", "tres plazos", "3", "30", "60", "90"}) {
        TypeText(Focused(), QString::fromUtf8(typed));
        PressKey(Focused(), Qt::Key_Return);
    }
    ASSERT_EQ(Focused(), form->Commandaceptar);
    PressKey(Focused(), Qt::Key_Return);
    QTest::qWait(200); // the press animates before it clicks
    EXPECT_EQ(Row(QStringLiteral("Z9")),
              (std::vector<QStringList>{{"Z9", "TRES PLAZOS", "3", "30", "60", "90", "0", "0", "0",
                                         "0", "0", "0", "0", "0", "0"}}));
    // A count of one makes one day stop before Aceptar.
    form->Commandcancelar->Press();
    form->Commandnuevo->Press();
    form->Textvencimientos->SetFocus();
    TypeText(form->Textvencimientos, QStringLiteral("1"));
    PressKey(form->Textvencimientos, Qt::Key_Return);
    EXPECT_EQ(Focused(), form->Textven[0]);
    PressKey(Focused(), Qt::Key_Return);
    EXPECT_EQ(Focused(), form->Commandaceptar);
}

TEST_F(FformapagoTest, DuplicateCodeTypedInLowerCase) {
    form->Commandnuevo->Press();
    TypeText(form->Textcodigo, QStringLiteral("t1"));
    PressKey(form->Textcodigo, Qt::Key_Tab);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("Registro duplicado")});
    EXPECT_EQ(Focused(), form->Textcodigo);
    // Entered again: the code is selected, ready to be typed over.
    EXPECT_EQ(form->Textcodigo->selectedText(), QStringLiteral("t1"));
    // Enter meets the same test and stays.
    PressKey(form->Textcodigo, Qt::Key_Return);
    EXPECT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(Focused(), form->Textcodigo);
    EXPECT_EQ(form->Textcodigo->maxLength(), 3);
    EXPECT_EQ(form->Textnombre->maxLength(), 50);
}

TEST_F(FformapagoTest, CentredWithTheListInFixedColumns) {
    // On its own (the window frame is added when it shows) and inside the main window, loaded
    // before or after it is put in its child window.
    const QRect screen = form->screen()->geometry();
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 4);
    EXPECT_EQ(form->DesignSize(), QSize(10575, 3945));
    for (bool loadFirst : {true, false}) {
        SCOPED_TRACE(loadFirst ? "loaded first" : "put in its window first");
        QMdiArea area;
        area.resize(screen.size());
        area.show();
        auto* screenForm = new Fformapago;
        if (loadFirst)
            screenForm->Load();
        QMdiSubWindow* window = area.addSubWindow(screenForm);
        if (!loadFirst)
            screenForm->Load();
        window->show();
        const QSize size = window->frameGeometry().size();
        EXPECT_NEAR(window->x(), (screen.width() - size.width()) / 2, 1);
        EXPECT_NEAR(window->y(), (screen.height() - size.height()) / 2, 1);
    }

    const QFont font = form->Combocodigo->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_EQ(form->Combocodigo->width(), TwipsToPx(6375));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(form->Textven[i]->Index, i);
        EXPECT_EQ(form->Textven[i]->TabIndex, 10 + i);
        EXPECT_EQ(form->Textven[i]->maxLength(), 3);
    }
}

} // namespace
