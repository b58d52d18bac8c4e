// The account-listing screens driven as a user does: the party lists at opening and kept on one
// party, the period boxes, an extract built and printed in two copies, one party, nothing found,
// a build that fails, the close refused while an extract is shown, built or printed (the main
// window's too), and the hover help.
#include "account_cards/fichas_table.h"
#include "common/database.h"
#include "common/print_recorder.h"
#include "common/statement.h"
#include "common/ui/print_dialog.h"
#include "common/ui/window_focus.h"
#include "listings/ui/faclistado.h"
#include "listings/ui/faplistado.h"
#include "parties/ui/supplier_support.h"
#include "reference/formapago_table.h"
#include "shell/ui/mdi.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

namespace {

const QString kCierre = QStringLiteral(" Para cerrar la ventana debe finalizar la tarea actual");

class ListadoFormTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
        Db().ExecuteScript(
            InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
            QStringLiteral("('369', '30/60/90', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
            QStringLiteral(
                "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
                "direccion_sucursal) VALUES ('0012', '0049', 'PUENTE', 'C/ DEL PUENTE 3');"));
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"),
                 {{"codigo", "C2"},
                  {"nif", "B222"},
                  {"nombrefiscal", "BETA SL"},
                  {"nombrecomercial", "BETA"},
                  {"domicilio", "C/ MAYOR 1"},
                  {"codigopostal", 8001}, // Barcelona: stored as a number
                  {"poblacion", "ALCALÁ"},
                  {"provincia", "MADRID"},
                  {"mailing", 1},
                  {"banco", "0049"},
                  {"sucursal", "0012"},
                  {"formapago", "369"},
                  {"alta", "01/02/2026"},
                  {"observaciones", "PAGA EN MANO"}});
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"),
                 {{"codigo", "C1"},
                  {"nif", "A111"},
                  {"nombrefiscal", "ALFA SA"},
                  {"nombrecomercial", "ALFA"},
                  {"domicilio", "C/ ANCHA 2"}});
        // Names without value, as another program may leave them.
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"),
                 {{"codigo", "C3"},
                  {"nif", "N333"},
                  {"nombrefiscal", QVariant()},
                  {"nombrecomercial", QVariant()},
                  {"domicilio", QVariant()}});
        AddSupplier({{"codigo", "P2"}, {"nif", "A999"}, {"nombrefiscal", "UNO SL"}});
        AddSupplier({{"codigo", "P1"},
                     {"nif", "Z111"},
                     {"nombrefiscal", "DOS SL"},
                     {"alta", "03/04/2025"},
                     {"observaciones", "SOLO TRANSFERENCIA"}});
        // A111: a charge, its collection (marked), a charge partly paid; B222: a payment on
        // account and a charge paid at once. One entry of another year.
        Db().ExecuteScript(
            InsertInto(FichasClientes().Detalle(), FichasClientes().ColumnasDetalle()) +
            QStringLiteral("(2026, 'A111', 'C1', 1, '1', 'FC', '', "
                           "'CON', 'FRA. 1 MATERIAL', '15/01/2026', 100, 0, ''), "
                           "(2026, 'A111', 'C1', 2, '1', 'FC', '', "
                           "'CON', 'COBRO FRA. 1', '15/01/2026', 0, 60.5, 'C'), "
                           "(2026, 'A111', 'C1', 3, '1', 'FC', '', "
                           "'CON', 'FRA. 2 HERRAMIENTA', '28/02/2026', 200, 80.5, ''), "
                           "(2026, 'B222', 'C2', 1, '1', 'FC', '', "
                           "'CON', 'ENTREGA A CUENTA', '01/01/2026', 0, 19.5, ''), "
                           "(2026, 'B222', 'C2', 2, '1', 'FC', '', "
                           "'CON', 'FRA. 9', '31/12/2026', 50, 50, 'C'), "
                           "(2025, 'B222', 'C2', 1, '1', 'FC', '', "
                           "'CON', 'OTRO AÑO', '01/06/2025', 5, 0, '');"));
    }

    static void Choose(ComboBox* list, const QString& text) {
        list->SetFocus();
        list->SetListIndex(list->findText(text));
    }
    // The pointer moving onto a widget, at the given point (its centre by default): the event
    // goes where the window system would send it, up from the widget to the first that
    // follows the pointer.
    static void MoveOver(QWidget* w, QPoint at = QPoint(-1, -1)) {
        const QPointF pos = at.x() < 0 ? QPointF(w->rect().center()) : QPointF(at);
        QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    static QStringList Record(ListadoForm* f) {
        QStringList r;
        for (TextBox* box : {f->Textdom, f->Textcp, f->Textpob, f->Textpro, f->Textcodofi,
                             f->Textforpag, f->Textdiaalt, f->Textmesalt, f->Textañoalt})
            r << box->Text();
        for (Label* l :
             {f->Labeldesban, f->Labeldesofi, f->Labelpobofi, f->Labelacefac, f->Labeldesven})
            r << l->Caption();
        r << f->Textobs->Text() << QString::number(f->Checkmai->Value());
        return r;
    }
    // The selection band, the lists and the three buttons: enabled (1), disabled (0) or hidden.
    static QString State(ListadoForm* f) {
        QString s;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f->Frameseleccion, f->Framesaldo, f->Framedatosejer, f->Frameopciones, f->Combonif,
                 f->Combocod, f->Combonomfis, f->Combonomcom, f->BotonListado, f->BotonImprimir,
                 f->BotonCerrar})
            s += w->isHidden() ? u'-' : w->isEnabled() ? u'1' : u'0';
        return s;
    }

    PrintRecorder recorder;
    PrintDialogScript dialog;
};

TEST_F(ListadoFormTest, OpensWithOneEntryPerPartyInTheListsOrder) {
    auto* f = OpenScreen<Faclistado>();
    EXPECT_EQ(f->Caption(), QStringLiteral("Listado de fichas de Cientes"));
    // Index-aligned, never sorted, a Null name an empty entry.
    EXPECT_EQ(Entries(f->Combonif), QStringList({"A111", "B222", "N333"}));
    EXPECT_EQ(Entries(f->Combocod), QStringList({"C1", "C2", "C3"}));
    EXPECT_EQ(Entries(f->Combonomfis), QStringList({"ALFA SA", "BETA SL", ""}));
    EXPECT_EQ(Entries(f->Combonomcom), QStringList({"ALFA", "BETA", ""}));
    for (ComboBox* list : {f->Combonif, f->Combocod, f->Combonomfis, f->Combonomcom})
        EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(f->Textdom->Text(), QStringLiteral("C/ ANCHA 2"));
    // "Todos" chosen, and the lists usable all the same; nothing to print or close yet.
    EXPECT_TRUE(f->OptionTodos->Value());
    EXPECT_TRUE(f->Optionnoysi->Value());
    EXPECT_EQ(f->Checktotal->Value(), 1);
    EXPECT_EQ(State(f), QStringLiteral("111111111--"));
    EXPECT_EQ(QStringList({f->Textejer->Text(), f->Textdiaini->Text(), f->Textmesini->Text(),
                           f->Textañoini->Text(), f->Textdiafin->Text(), f->Textmesfin->Text(),
                           f->Textañofin->Text()}),
              QStringList({"2026", "01", "01", "2026", "31", "12", "2026"}));
    EXPECT_EQ(f->CodigoEmpresa, QStringLiteral("TORVELANDI"));
    EXPECT_TRUE(boxes.Shown().empty());

    // Suppliers in code order; the last tab shows the date of registration and the remarks.
    auto* p = OpenScreen<Faplistado>();
    EXPECT_EQ(Entries(p->Combonif), QStringList({"Z111", "A999"}));
    EXPECT_EQ(Entries(p->Combocod), QStringList({"P1", "P2"}));
    EXPECT_EQ(p->Texttar, nullptr);
    EXPECT_EQ(QStringList({p->Textdiaalt->Text(), p->Textmesalt->Text(), p->Textañoalt->Text(),
                           p->Textobs->Text()}),
              QStringList({"03", "04", "2025", "SOLO TRANSFERENCIA"}));
}

TEST_F(ListadoFormTest, WithoutConfigTheListsStayAndTheCodeIsEmpty) {
    QFile::remove(FilePath(QStringLiteral("config.ini")));
    auto* f = OpenScreen<Faclistado>();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(f->Combonif->ListCount(), 3);
    EXPECT_EQ(f->Combonif->ListIndex(), 0);
    EXPECT_TRUE(f->CodigoEmpresa.isEmpty());
}

TEST_F(ListadoFormTest, EveryListChoosesThePartyAndShowsItsRecord) {
    auto* f = OpenScreen<Faclistado>();
    Choose(f->Combonomcom, QStringLiteral("BETA"));
    EXPECT_EQ(QStringList({f->Combonif->Text(), f->Combocod->Text(), f->Combonomfis->Text()}),
              QStringList({"B222", "C2", "BETA SL"}));
    EXPECT_EQ(Record(f), QStringList({"C/ MAYOR 1", "08001", "ALCALÁ", "MADRID", "0012", "369",
                                      "01", "02", "2026", "BANCO SANTANDER", "PUENTE",
                                      "C/ DEL PUENTE 3", "3", "30/60/90", "PAGA EN MANO", "1"}));
    // The party with names without value: its record, what it has of it, the rest empty.
    Choose(f->Combocod, QStringLiteral("C3"));
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("N333"));
    EXPECT_EQ(f->Combonomfis->ListIndex(), 2);
    EXPECT_EQ(Record(f),
              QStringList({"", "0", "", "", "", "", "", "", "", "", "", "", "", "", "", "0"}));
    EXPECT_TRUE(boxes.Shown().empty());

    // The options of " Selección " switch the lists.
    f->Optionuno->SetValue(true);
    f->OptionTodos->SetValue(true);
    EXPECT_FALSE(f->Combonif->isEnabled());
    f->Optionuno->SetValue(true);
    EXPECT_TRUE(f->Combonomcom->isEnabled());
}

TEST_F(ListadoFormTest, PeriodBoxesAsTheUserTypes) {
    auto* f = OpenScreen<Faclistado>();
    f->Textejer->SetFocus();
    TypeText(f->Textejer, QStringLiteral("20x25"));
    EXPECT_EQ(f->Textejer->Text(), QStringLiteral("2025"));
    EXPECT_EQ(f->Textañoini->Text(), QStringLiteral("2025"));
    EXPECT_EQ(f->Textañofin->Text(), QStringLiteral("2025"));
    PressKey(f->Textejer, Qt::Key_Return);
    EXPECT_EQ(Focused(), f->Textdiaini);
    for (const auto& [typed, shown] : {std::pair{"7", "07"}, {"", "00"}, {"45", "45"}}) {
        f->Textdiaini->selectAll();
        if (*typed)
            TypeText(f->Textdiaini, QString::fromLatin1(typed));
        else
            PressKey(f->Textdiaini, Qt::Key_Backspace);
        PressKey(f->Textdiaini, Qt::Key_Return);
        EXPECT_EQ(f->Textdiaini->Text(), QString::fromLatin1(shown));
        EXPECT_EQ(Focused(), f->Textmesini);
        f->Textdiaini->SetFocus();
    }
    // The period's years take any character.
    f->Textañoini->SetFocus();
    TypeText(f->Textañoini, QStringLiteral("2a"));
    EXPECT_EQ(f->Textañoini->Text(), QStringLiteral("2a"));
}

// Enter moves along the selection band in the screen's order, every option included (a radio
// button that had the focus must not leave its group's other options out), then Tab goes on
// through the party lists.
TEST_F(ListadoFormTest, EnterAndTabFollowTheScreensOrder) {
    auto* f = OpenScreen<Faclistado>();
    QStringList walked = {FocusName()};
    for (int i = 0; i < 14; ++i) {
        PressKey(Focused(), Qt::Key_Return);
        walked << FocusName();
    }
    for (int i = 0; i < 4; ++i) {
        PressKey(Focused(), Qt::Key_Tab);
        walked << FocusName();
    }
    EXPECT_EQ(walked, QStringList({"Optionuno", "OptionTodos", "Optionnopagado", "Optionsipagado",
                                   "Optionnoysi", "Textejer", "Textdiaini", "Textmesini",
                                   "Textañoini", "Textdiafin", "Textmesfin", "Textañofin",
                                   "Checktotal", "Checksubtotal", "BotonListadofcl", "Combonifcli",
                                   "Combonomfiscli", "Combonomcomcli", "Combocodcli"}));
    // Enter changes no option on the way.
    EXPECT_TRUE(f->OptionTodos->Value());
    EXPECT_TRUE(f->Optionnoysi->Value());
}

TEST_F(ListadoFormTest, BuildsTheExtractAndPrintsTwoCopiesEachFromSheetOne) {
    auto* f = OpenScreen<Faclistado>();
    f->Checksubtotal->SetValue(1);
    f->BotonListado->Press();
    const QStringList expected = {
        "          C1 / ALFA",
        "1   15/01/2026    FRA. 1 MATERIAL                     100.00      0.00      0.00",
        "2   15/01/2026    COBRO FRA. 1                   C      0.00     60.50      0.00",
        "3   28/02/2026    FRA. 2 HERRAMIENTA                  200.00     80.50     80.50",
        "                              Subtotal...      80.5",
        "          C2 / BETA",
        "1   01/01/2026    ENTREGA A CUENTA                      0.00     19.50    100.00",
        "2   31/12/2026    FRA. 9                         C     50.00     50.00    100.00",
        "                              Subtotal...     19.50"};
    EXPECT_EQ(Entries(f->Listapuntes), expected);
    EXPECT_EQ(f->Lineas(), expected);
    EXPECT_EQ(f->saldo.Str(), QStringLiteral("100"));
    EXPECT_EQ(State(f), QStringLiteral("00000000011"));
    // The record page followed the parties to the last one listed.
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("B222"));
    EXPECT_EQ(f->Textdom->Text(), QStringLiteral("C/ MAYOR 1"));
    EXPECT_TRUE(boxes.Shown().empty());

    // Two copies: each a document of its own, its sheet numbered 1/1. Imprimir and Cerrar are
    // held while the sheets are sent.
    QString during;
    QTimer::singleShot(0, f, [&] { during = State(f); });
    boxes.Answer(vbYes);
    dialog.Accept(2);
    f->BotonImprimir->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("¿Desea imprimir el extracto de la ficha? (1 Pág.)"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Pregunta"));
    EXPECT_EQ(during, QStringLiteral("00000000000"));
    EXPECT_EQ(State(f), QStringLiteral("00000000011"));
    ASSERT_EQ(recorder.Documents().size(), 2u);
    for (const PrintDocument& doc : recorder.Documents()) {
        EXPECT_EQ(doc.jobName, QStringLiteral("Extracto de fichas de clientes"));
        EXPECT_EQ(doc.copies, 1);
        ASSERT_EQ(doc.pages.size(), 1u);
        const QStringList rows = doc.pages[0].Rows();
        EXPECT_EQ(rows[0], QStringLiteral("DISTRIB. TORVELANDI S.L."));
        EXPECT_TRUE(rows[2].endsWith(QStringLiteral("Hoja Nº: 1/1")));
        EXPECT_EQ(rows.mid(21, 9), expected);
        EXPECT_TRUE(rows.last().endsWith(QStringLiteral(" 100")));
    }
    EXPECT_EQ(f->Labelayuda->Caption(), QStringLiteral("IMPRIMIENDO..."));
    EXPECT_EQ(f->Listapuntes->currentRow(), expected.size() - 1);
    EXPECT_EQ(Focused(), f->BotonCerrar);
    EXPECT_EQ(Entries(f->Listapuntes), expected); // printing leaves the extract

    // No, or Cancel in the dialog: nothing printed, nothing said.
    recorder.Clear();
    boxes.Clear();
    boxes.Answer(vbNo);
    f->BotonImprimir->Press();
    boxes.Answer(vbYes);
    dialog.Cancel();
    f->BotonImprimir->Press();
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(Focused(), f->BotonCerrar);

    // A printer that cannot print: said, nothing sent, the buttons given back.
    boxes.Clear();
    boxes.Answer(vbYes);
    dialog.Accept(1);
    recorder.FailNextSend(QStringLiteral("La impresora no tiene papel"));
    f->BotonImprimir->Press();
    EXPECT_TRUE(recorder.Documents().empty());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].style, vbCritical);
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("La impresora no tiene papel")));
    EXPECT_EQ(State(f), QStringLiteral("00000000011"));

    // Cerrar gives everything back, whatever option is chosen.
    f->BotonCerrar->Press();
    EXPECT_EQ(f->Listapuntes->count(), 0);
    EXPECT_EQ(State(f), QStringLiteral("111111111--"));
}

// The year is read in parts (two entries here, so that they end inside and between the
// parties) and none holds the file while the event loop turns: another program writes during
// the build, and the extract is the whole year's with the entry written ahead of the build.
TEST_F(ListadoFormTest, AnotherProgramWritesWhileTheExtractIsBuilt) {
    auto* f = OpenScreen<Faclistado>();
    f->apuntesPorTramo = 2;
    f->Checksubtotal->SetValue(1);
    bool escrito = false;
    QTimer::singleShot(0, f, [&] {
        const std::unique_ptr<Database> otro =
            Database::Open(FilePath(QStringLiteral("datos.mdb")));
        otro->Execute(InsertInto(FichasClientes().Detalle(), FichasClientes().ColumnasDetalle()) +
                      QStringLiteral("(2026, 'B222', 'C2', 3, '1', 'FC', '', "
                                     "'CON', 'FRA. 10', '30/12/2026', 0, 10, '')"));
        escrito = true;
    });
    f->BotonListado->Press();
    EXPECT_TRUE(escrito);
    const QStringList expected = {
        "          C1 / ALFA",
        "1   15/01/2026    FRA. 1 MATERIAL                     100.00      0.00      0.00",
        "2   15/01/2026    COBRO FRA. 1                   C      0.00     60.50      0.00",
        "3   28/02/2026    FRA. 2 HERRAMIENTA                  200.00     80.50     80.50",
        "                              Subtotal...      80.5",
        "          C2 / BETA",
        "1   01/01/2026    ENTREGA A CUENTA                      0.00     19.50    100.00",
        "2   31/12/2026    FRA. 9                         C     50.00     50.00    100.00",
        "3   30/12/2026    FRA. 10                               0.00     10.00    110.00",
        "                              Subtotal...     29.50"};
    EXPECT_EQ(Entries(f->Listapuntes), expected);
    EXPECT_EQ(f->Lineas(), expected);
    EXPECT_EQ(f->saldo.Str(), QStringLiteral("110"));
    EXPECT_EQ(State(f), QStringLiteral("00000000011"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ListadoFormTest, OnePartyOrNothingFound) {
    auto* f = OpenScreen<Faclistado>();
    f->Optionuno->SetValue(true);
    Choose(f->Combonif, QStringLiteral("B222"));
    f->Optionsipagado->SetValue(true);
    f->BotonListado->Press();
    EXPECT_EQ(Entries(f->Listapuntes),
              QStringList({"          C2 / BETA",
                           "2   31/12/2026    FRA. 9                         C     50.00     "
                           "50.00     50.00"}));
    // The party's postal code keeps its five digits on the printed heading too.
    boxes.Answer(vbYes);
    dialog.Accept(1);
    f->BotonImprimir->Press();
    ASSERT_EQ(recorder.Documents().size(), 1u);
    const QString page = recorder.Documents()[0].pages[0].Rows().join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("08001   ALCALÁ"))) << page.toStdString();
    boxes.Clear();
    f->BotonCerrar->Press();

    // A year without entries: "nada" on the customer screen, silence on the supplier one; both
    // end with the extract (empty) shown.
    f->Textejer->SetText(QStringLiteral("2024"));
    f->BotonListado->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("nada"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(State(f), QStringLiteral("00000000011"));
    auto* p = OpenScreen<Faplistado>();
    p->BotonListado->Press();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(p->Listapuntes->count(), 0);
    EXPECT_EQ(State(p), QStringLiteral("00000000011"));
}

TEST_F(ListadoFormTest, AFailedBuildGivesTheScreenBack) {
    auto* f = OpenScreen<Faclistado>();
    // No year: said, and the screen back to selecting, with nothing to print.
    f->Textejer->SetText(QString());
    f->BotonListado->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Escriba el ejercicio del listado."));
    EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(State(f), QStringLiteral("111111111--"));
    EXPECT_TRUE(f->Lineas().isEmpty());

    // The cards cannot be read: the engine's description.
    f->Textejer->SetText(QStringLiteral("2026"));
    Db().Execute(QStringLiteral("DROP TABLE detalle_fichas_clientes"));
    f->BotonListado->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("detalle_fichas_clientes")));
    EXPECT_EQ(State(f), QStringLiteral("111111111--"));
    EXPECT_EQ(f->Listapuntes->count(), 0);
    EXPECT_TRUE(f->Unload()); // the window closes again
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(ListadoFormTest, NoClosingWhileAnExtractIsShownBuiltOrPrinted) {
    auto* mdi = new MDI;
    mdi->EndProgram = [] {};
    mdi->showMaximized();
    ShowActive(mdi);
    mdi->Item(QStringLiteral("mnuArchivoItemClientesListado"))->trigger();
    auto* f = static_cast<ListadoForm*>(mdi->Screen(QStringLiteral("Faclistado")));
    ASSERT_NE(f, nullptr);
    // Asked to close while building (during a turn of the event loop): refused, and the build
    // goes on to its end.
    QString during;
    QTimer::singleShot(0, f, [&] {
        during = State(f);
        mdi->close();
    });
    f->BotonListado->Press();
    EXPECT_EQ(during, QStringLiteral("00000000000"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kCierre);
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("TRILVEN  - Aviso"));
    EXPECT_EQ(f->Listapuntes->count(), 7);
    EXPECT_TRUE(mdi->isVisible());

    // Shown: neither the window nor the main window closes.
    ChildWindowOf(f)->close();
    mdi->close();
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(mdi->Screen(QStringLiteral("Faclistado")), f);
    EXPECT_TRUE(mdi->isVisible());

    // Printing: the same.
    QTimer::singleShot(0, f, [&] {
        during = f->Labelayuda->Caption();
        mdi->close();
    });
    boxes.Answer(vbYes);
    f->BotonImprimir->Press();
    EXPECT_EQ(during, QStringLiteral("IMPRIMIENDO..."));
    EXPECT_EQ(boxes.Shown().size(), 5u);
    EXPECT_EQ(boxes.Shown()[4].text, kCierre);
    EXPECT_EQ(recorder.Documents().size(), 1u);

    // After Cerrar the window closes without a word.
    f->BotonCerrar->Press();
    ChildWindowOf(f)->close();
    QApplication::processEvents();
    EXPECT_EQ(mdi->Screen(QStringLiteral("Faclistado")), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 5u);
}

TEST_F(ListadoFormTest, HoverHelpOfEachPart) {
    for (bool clientes : {true, false}) {
        ListadoForm* f = clientes ? static_cast<ListadoForm*>(OpenScreen<Faclistado>())
                                  : OpenScreen<Faplistado>();
        f->BotonListado->Press();
        const auto help = [f](QWidget* w, QPoint at = QPoint(-1, -1)) {
            MoveOver(w, at);
            return f->Labelayuda->Caption();
        };
        const QString seleccion = help(f->Frameseleccion, QPoint(2, 2));
        EXPECT_EQ(seleccion, clientes ? QStringLiteral("LISTADO DE UN CLIENTE O DE TODOS")
                                      : QStringLiteral("LISTADO DE UN proENTE O DE TODOS"));
        // Onto an option of the frame, then " Saldo ": the text stays.
        EXPECT_EQ(help(f->OptionTodos), seleccion);
        EXPECT_EQ(help(f->Framesaldo, QPoint(2, 2)), seleccion);
        EXPECT_EQ(help(f->Optionsipagado), seleccion);
        EXPECT_EQ(help(f->Framedatosejer, QPoint(2, 2)), QStringLiteral("INTERVALO DEL LISTADO"));
        EXPECT_EQ(help(f->Textdiaini), QStringLiteral("INTERVALO DEL LISTADO"));
        EXPECT_EQ(help(f->Frameopciones, QPoint(2, 2)),
                  QStringLiteral("MUESTRA TOTALES Y/O SUBTOTALES DEL LISTADO"));
        EXPECT_EQ(help(f->BotonListado),
                  QStringLiteral("BUSCA LOS DATOS EN LAS FICHAS PARA EL LISTADO"));
        EXPECT_EQ(help(f->Listapuntes->viewport()),
                  clientes ? QStringLiteral("EXTRACTO DE FICHAS DE CLIENTES")
                           : QStringLiteral("EXTRACTO DE FICHAS DE proveedores"));
        const QString ficha =
            clientes ? QStringLiteral("DATOS DE CLIENTES") : QStringLiteral("DATOS DE proveedores");
        EXPECT_EQ(help(f->SSTab1->tabBar()), ficha);
        EXPECT_EQ(help(f->Textdom), ficha); // a box of the page: no help of its own
        EXPECT_EQ(help(f->BotonImprimir), QStringLiteral("IMPRIME EL LISTADO"));
        EXPECT_EQ(help(f->BotonCerrar), clientes ? QStringLiteral("BORRA EL LISTADO")
                                                 : QStringLiteral("BORRA Y CIERRA EL LISTADO"));
        EXPECT_EQ(help(f->Labelayuda), f->Labelayuda->Caption());
        // The bare window clears it, also between and after the column headings.
        EXPECT_EQ(help(f, QPoint(1, f->height() - 2)), QString());
        auto* encabezados = f->findChild<QWidget*>(QStringLiteral("Encabezados"));
        ASSERT_TRUE(encabezados);
        const QString listado = help(f->BotonListado);
        EXPECT_EQ(help(encabezados->findChildren<Label*>().front()), listado);
        EXPECT_EQ(help(encabezados, QPoint(encabezados->width() - 2, encabezados->height() / 2)),
                  QString());
        f->BotonCerrar->Press();
        f->Unload();
    }
}

} // namespace
