// The mode state machine of the edit-mode frame, on its four reference screens: each mode has
// the states of its table, and any sequence of modes, saves and cancels ends in exactly the
// idle state the screen had after loading.
#include "editmode_screens.h"

#include <QApplication>

namespace {

// Runs every test once per screen from EditModeScreens.
class EditModeStatesTest : public ProgramFolderTest,
                           public ::testing::WithParamInterface<EditModeScreen> {
protected:
    EditModeStatesTest() : ProgramFolderTest(true) {}
    const EditModeScreen& S() const { return GetParam(); }
    // Fformapago is the only entry with an empty thirdBox, so that is what picks it out.
    bool IsPaymentMethods() const { return S().thirdBox.isEmpty(); }
};

TEST_P(EditModeStatesTest, EachModeHasTheStatesOfItsTable) {
    struct Case {
        const char* mode;
        bool fieldsOn;
        bool listShown;
    };
    // New enables the fields without the list; Consultar and Borrar show the list with the fields
    // off; Modificar does both.
    const Case cases[] = {
        {"N", true, false}, {"O", false, true}, {"M", true, true}, {"B", false, true}};
    EditModeForm* form = Open(S());
    // For payment methods the third field checked is the due-date count; for the other screens it
    // is their own third box.
    const QStringList fields = {QStringLiteral("Textcodigo"), QStringLiteral("Textnombre"),
                                IsPaymentMethods() ? QStringLiteral("Textvencimientos")
                                                   : S().thirdBox};
    auto* list = Ctl<ComboBox>(form, QStringLiteral("Combocodigo"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Maps the mode letter to its button; any letter other than N, O or M takes Borrar.
        CommandButton* button = c.mode == QLatin1String("N")   ? form->Commandnuevo
                                : c.mode == QLatin1String("O") ? form->Commandconsultar
                                : c.mode == QLatin1String("M") ? form->Commandmodificar
                                                               : form->Commandborrar;
        button->Press();
        EXPECT_EQ(Letra(form->modo), QString::fromLatin1(c.mode));
        EXPECT_TRUE(form->UnderWay());
        // While a mode is under way, all four mode buttons stay off and only Aceptar and Cancelar
        // work.
        for (CommandButton* b : {form->Commandnuevo, form->Commandborrar, form->Commandconsultar,
                                 form->Commandmodificar})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(form->Commandaceptar->isEnabled());
        EXPECT_TRUE(form->Commandcancelar->isEnabled());
        for (const QString& field : fields)
            EXPECT_EQ(Ctl(form, field)->isEnabled(), c.fieldsOn) << field.toStdString();
        EXPECT_EQ(list->isVisible(), c.listShown);
        if (c.listShown) {
            EXPECT_EQ(Focused(), list);
            EXPECT_EQ(list->ListIndex(), 0);
            // With the list shown, focus is on it at index 0 and the name box is filled from that
            // row, so the screen's table must already hold rows.
            EXPECT_FALSE(Ctl(form, QStringLiteral("Textnombre"))->Text().isEmpty());
        } else {
            EXPECT_EQ(Focused(), Ctl(form, QStringLiteral("Textcodigo")));
        }
        if (IsPaymentMethods()) {
            // Sort options only with the list; day boxes only in "M", up to the count (the
            // first method by code, "30", has one due date).
            EXPECT_EQ(Ctl<OptionButton>(form, QStringLiteral("OptionC"))->isVisible(), c.listShown);
            // Only M enables day boxes, as many as the first method's count, so exactly the first
            // one here.
            const int enabledDays = c.mode == QLatin1String("M") ? 1 : 0;
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(Ctl(form, QStringLiteral("Textven(%1)").arg(i))->isEnabled(),
                          i < enabledDays)
                    << i;
        }
        // Cancel returns to idle after each mode, so the next mode starts from the same state.
        form->Commandcancelar->Press();
        EXPECT_FALSE(form->UnderWay());
    }
    EXPECT_TRUE(boxes.Shown().empty());
    // A cancel with no mode under way closes the screen instead.
    form->Commandcancelar->Press(); // idle: closes the screen
    EXPECT_FALSE(form->IsLoaded());
}

TEST_P(EditModeStatesTest, AnySequenceEndsInTheIdleStateOfTheLoadedScreen) {
    // N O M B: mode buttons; A: Aceptar (No to the question); Y: Aceptar answering Yes;
    // C: Cancelar; fill: a new code and name typed; noname: the name emptied; empty: the
    // table emptied meanwhile; one: all rows but one deleted meanwhile; byname / bycode: the
    // sort options of the payment methods.
    struct Case {
        QStringList steps;
        // Expects exactly one box titled Error across the whole sequence.
        bool refused; // one statement the engine refuses on the way
        // Cases that press the sort options, run only on the payment-methods screen.
        bool sortOptions;
    };
    const Case cases[] = {
        {{"N", "C"}, false, false},
        {{"N", "fill", "A", "C"}, false, false},
        {{"N", "A", "C"}, false, false},
        {{"N", "fill", "A", "fill", "A", "C"}, true, false},
        {{"O", "A"}, false, false},
        {{"O", "C"}, false, false},
        {{"M", "A", "C"}, false, false},
        {{"M", "noname", "A", "C"}, false, false},
        {{"B", "A", "C"}, false, false},
        {{"B", "Y", "C"}, false, false},
        {{"M", "C", "B", "C", "O", "C", "N", "C"}, false, false},
        {{"empty", "O"}, false, false},
        {{"empty", "M"}, false, false},
        {{"empty", "B"}, false, false},
        {{"one", "B", "Y"}, false, false},
        {{"O", "byname", "bycode", "C"}, false, true},
        {{"M", "byname", "A", "C"}, false, true},
        {{"B", "byname", "Y", "C"}, false, true},
    };
    // At least two rows, so that one delete leaves one.
    Db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (50)").arg(S().table, S().codeColumn));
    // A copy of the table, including the row with code 50, is restored before each case, so
    // earlier saves and deletes never reach later cases.
    Db().Execute(QStringLiteral("CREATE TEMP TABLE saved AS SELECT * FROM ") + S().table);
    for (const auto& c : cases) {
        if (c.sortOptions && !IsPaymentMethods())
            continue;
        SCOPED_TRACE(c.steps.join(QLatin1Char(' ')).toStdString());
        Db().Execute(QStringLiteral("DELETE FROM ") + S().table);
        Db().Execute(QStringLiteral("INSERT INTO ") + S().table +
                     QStringLiteral(" SELECT * FROM saved"));
        boxes.Clear();
        EditModeForm* form = Open(S());
        // The state right after loading is the target every sequence must return to: list hidden,
        // Aceptar off.
        const auto idle = Snapshot(form);
        EXPECT_EQ(idle[QStringLiteral("Combocodigo")], QStringLiteral("on hidden"));
        EXPECT_EQ(idle[QStringLiteral("Commandaceptar")], QStringLiteral("off shown"));
        for (const QString& step : c.steps) {
            if (step == QLatin1String("N"))
                form->Commandnuevo->Press();
            else if (step == QLatin1String("O"))
                form->Commandconsultar->Press();
            else if (step == QLatin1String("M"))
                form->Commandmodificar->Press();
            else if (step == QLatin1String("B"))
                form->Commandborrar->Press();
            else if (step == QLatin1String("A"))
                form->Commandaceptar->Press();
            else if (step == QLatin1String("Y")) {
                // The Yes is queued before the press so that it answers the question; a plain A
                // gets No.
                boxes.Answer(vbYes);
                form->Commandaceptar->Press();
            } else if (step == QLatin1String("C"))
                form->Commandcancelar->Press();
            else if (step == QLatin1String("fill")) {
                // Both fill steps in a case use the same code, so in the sequence with two saves
                // the second meets the key the first stored, which is the refused statement.
                Ctl(form, QStringLiteral("Textcodigo"))->SetText(QStringLiteral("88"));
                Ctl(form, QStringLiteral("Textnombre"))->SetText(QStringLiteral("Prueba"));
            } else if (step == QLatin1String("noname"))
                Ctl(form, QStringLiteral("Textnombre"))->SetText(QString());
            else if (step == QLatin1String("empty"))
                Db().Execute(QStringLiteral("DELETE FROM ") + S().table);
            else if (step == QLatin1String("one"))
                Db().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 <> (SELECT min(%2) FROM %1)")
                                 .arg(S().table, S().codeColumn));
            else if (step == QLatin1String("byname"))
                Ctl<OptionButton>(form, QStringLiteral("OptionN"))->SetValue(true);
            else if (step == QLatin1String("bycode"))
                Ctl<OptionButton>(form, QStringLiteral("OptionC"))->SetValue(true);
        }
        // Whatever happened on the way, the screen must be back in exactly its idle state and
        // still loaded.
        EXPECT_EQ(Snapshot(form), idle);
        EXPECT_TRUE(form->IsLoaded());
        int errors = 0;
        for (const ShownBox& box : boxes.Shown())
            errors += box.title == QLatin1String("Error");
        EXPECT_EQ(errors, c.refused ? 1 : 0);
        // Deleted at the end of each case, so the next case opens a new screen.
        delete form;
    }
}

TEST_P(EditModeStatesTest, RefusedStatementLeavesTheScreenInItsMode) {
    // "N": a stored code that never left its box, so the insert meets the key; the other
    // cases find the table gone meanwhile.
    struct Case {
        const char* mode;
        const char* press;
    };
    // The last case presses Consultar with no mode under way, while the table is gone.
    const Case cases[] = {{"N", "A"}, {"M", "A"}, {"B", "A"}, {"", "O"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EditModeForm* form = Open(S());
        const QString mode = QString::fromLatin1(c.mode);
        if (mode == QLatin1String("N")) {
            form->Commandnuevo->Press();
            // The smallest stored code makes the insert meet an existing key.
            Ctl(form, QStringLiteral("Textcodigo"))
                ->SetText(Rows(
                    QStringLiteral("SELECT min(%1) FROM %2").arg(S().codeColumn, S().table))[0][0]);
            Ctl(form, QStringLiteral("Textnombre"))->SetText(QStringLiteral("Otro"));
            if (IsPaymentMethods())
                Ctl(form, QStringLiteral("Textvencimientos"))->SetText(QStringLiteral("1"));
        } else {
            if (mode == QLatin1String("M"))
                form->Commandmodificar->Press();
            else if (mode == QLatin1String("B"))
                form->Commandborrar->Press();
            // With the table renamed, the statement that Aceptar or Consultar runs fails; the name
            // is restored after the checks.
            Db().Execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(S().table));
        }
        // The day boxes follow the count, which a save corrects first.
        auto before = Snapshot(form);
        before.removeIf([](auto it) { return it.key().startsWith(QLatin1String("Textven(")); });
        boxes.Clear();
        boxes.Answer(vbYes);
        // In B the question takes the queued Yes and the error follows; the other modes show only
        // the error.
        if (QLatin1String(c.press) == QLatin1String("A"))
            form->Commandaceptar->Press();
        else
            form->Commandconsultar->Press();
        // After the question in "B", the error.
        ASSERT_EQ(boxes.Shown().size(), mode == QLatin1String("B") ? 2u : 1u);
        EXPECT_TRUE(boxes.Shown().back().text.startsWith(QStringLiteral("Error ")));
        EXPECT_EQ(boxes.Shown().back().style, vbCritical);
        auto after = Snapshot(form);
        after.removeIf([](auto it) { return it.key().startsWith(QLatin1String("Textven(")); });
        // A refused statement must leave the screen unchanged, still in its mode, except for the
        // day boxes.
        EXPECT_EQ(after, before);
        // Only the N case kept the table, so only the other cases rename it back.
        if (mode != QLatin1String("N"))
            Db().Execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(S().table));
        delete form;
    }
}

// Instances are named after each screen's class name.
INSTANTIATE_TEST_SUITE_P(Screens, EditModeStatesTest, ::testing::ValuesIn(EditModeScreens()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
