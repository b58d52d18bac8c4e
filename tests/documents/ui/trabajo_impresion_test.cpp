// The print job: dialog, copies, job name, parts with event-loop turns, and what is printed
// and said when the user cancels, a part fails or the printer cannot print.
#include "common/errors.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "common/ui/print_dialog.h"
#include "common/ui/qt_printer.h"
#include "documents/ui/trabajo_impresion.h"
#include "pos/ticket_print.h"
#include "support/fixture.h"

#include <QCalendarWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The fixture shows a window with a visible calendar. The job hides the calendar, and a reset of
// the window while the job runs cancels it. recorder captures the documents sent; dialog scripts
// the answers of the print dialog.
class TrabajoImpresionTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        window = std::make_unique<QWidget>();
        calendar = new QCalendarWidget(window.get());
        window->show();
        calendar->show();
    }
    // The window goes before the base teardown. A test may already have reset it, and reset on an
    // empty unique_ptr does nothing.
    void TearDown() override {
        window.reset();
        ProgramFolderTest::TearDown();
    }

    // The invoice's job: a name of its own, two copies, three parts.
    TrabajoImpresionDatos Invoice() {
        // Each part records its name in ran, checks that the printer measures in characters, and
        // prints its name. recorder.Text() therefore lists the parts in the order they ran.
        TrabajoImpresionDatos datos;
        datos.nombre = QStringLiteral("00012 20260315 - 000007");
        datos.nombraTrabajo = true;
        datos.copias = 2;
        datos.calendario = calendar;
        datos.ventana = window.get();
        for (const char* part : {"cabecera", "detalle", "pie"})
            datos.partes.push_back([this, part](Printer& p) {
                ran << QString::fromLatin1(part);
                EXPECT_EQ(p.ScaleMode(), vbCharacters);
                p.Print(QString::fromLatin1(part));
            });
        return datos;
    }

    PrintRecorder recorder;
    PrintDialogScript dialog;
    std::unique_ptr<QWidget> window;
    QCalendarWidget* calendar = nullptr;
    QStringList ran;
};

TEST_F(TrabajoImpresionTest, PrintsThePartsAsOneDocumentUnderTheJobsName) {
    // With no scripted answer the dialog accepts, proposing the job's 2 copies and the only
    // printer. One document is sent under the job's name with 2 copies. The calendar ends hidden,
    // nothing is shown, and no document is left open.
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Impreso);
    ASSERT_EQ(dialog.Asked().size(), 1u);
    EXPECT_EQ(dialog.Asked()[0].copies, 2);
    EXPECT_EQ(dialog.Asked()[0].device, QStringLiteral("Impresora de pruebas"));
    const PrintDocument& doc = recorder.Only();
    EXPECT_EQ(doc.jobName, QStringLiteral("00012 20260315 - 000007"));
    EXPECT_EQ(doc.copies, 2);
    EXPECT_EQ(recorder.Text(), (QStringList{"cabecera", "detalle", "pie"}));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(ThePrinter().HasDocument());
}

TEST_F(TrabajoImpresionTest, AJobWithoutANameGoesUnderTheApplicationTitle) {
    TrabajoImpresionDatos receipt = Invoice();
    receipt.nombre = QStringLiteral("Recibo 00012");
    receipt.nombraTrabajo = false;
    receipt.copias = 1;
    // With nombraTrabajo false, the document goes under the application title instead of nombre.
    EXPECT_EQ(TrabajoImpresion(receipt), ResultadoImpresion::Impreso);
    EXPECT_EQ(recorder.Only().jobName, QStringLiteral("Corvalent"));
    EXPECT_EQ(recorder.Only().copies, 1);
}

TEST_F(TrabajoImpresionTest, TheDialogsPrinterAndCopiesAreThoseUsed) {
    recorder.SetDevices({"Mostrador", "Oficina"}, "Mostrador");
    // The dialog's answer overrides both the copies and the printer.
    dialog.Accept(3, QStringLiteral("Oficina"));
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Impreso);
    EXPECT_EQ(dialog.Asked()[0].devices, (QStringList{"Mostrador", "Oficina"}));
    EXPECT_EQ(recorder.Only().copies, 3);
    EXPECT_EQ(recorder.Only().device, QStringLiteral("Oficina"));
    // The next dialog proposes the printer chosen last.
    recorder.Clear();
    // The printer chosen last is proposed again, but the copies go back to the job's own 2.
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Impreso);
    EXPECT_EQ(dialog.Asked()[1].device, QStringLiteral("Oficina"));
    EXPECT_EQ(dialog.Asked()[1].copies, 2);
}

TEST_F(TrabajoImpresionTest, CopiesOfItsOwnAreEachADocumentPrintedAgain) {
    TrabajoImpresionDatos datos = Invoice();
    datos.copiasPropias = true;
    dialog.Accept(3);
    // With copiasPropias, the dialog's 3 copies become 3 separate one-copy documents. The parts
    // run 3 × 3 = 9 times, and the printer's copy count is left at 1.
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Impreso);
    ASSERT_EQ(recorder.Documents().size(), 3u);
    for (const PrintDocument& doc : recorder.Documents()) {
        EXPECT_EQ(doc.copies, 1);
        EXPECT_EQ(doc.jobName, QStringLiteral("00012 20260315 - 000007"));
    }
    EXPECT_EQ(ran.size(), 9);
    EXPECT_EQ(ThePrinter().Copies(), 1);

    // A copy the printer cannot take: the ones before it are printed, it and the rest are not,
    // and the user is told.
    recorder.Clear();
    ran.clear();
    dialog.Accept(3);
    // The replaced pie arms a send failure on its second run, when ran reaches 6 after two passes
    // of three parts. The first document is sent, the second fails, and the third copy never
    // starts.
    datos.partes[2] = [this](Printer& p) {
        ran << QStringLiteral("pie");
        p.Print(QStringLiteral("pie"));
        if (ran.size() == 6)
            recorder.FailNextSend(QStringLiteral("Impresora fuera de línea."));
    };
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Fallido);
    EXPECT_EQ(recorder.Documents().size(), 1u);
    EXPECT_EQ(ran.size(), 6);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("Impresora fuera de línea.")));
}

TEST_F(TrabajoImpresionTest, ACancelPrintsNothingAndSaysNothing) {
    dialog.Cancel();
    // A cancelled dialog runs no part, sends nothing, shows nothing, hides the calendar and leaves
    // no job running.
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Cancelado);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_FALSE(ThePrinter().JobRunning());
    // The next document carries no name left over from the cancelled job.
    ThePrinter().Print(QStringLiteral("suelto"));
    ThePrinter().EndDoc();
    EXPECT_EQ(recorder.Only().jobName, QStringLiteral("Corvalent"));
}

TEST_F(TrabajoImpresionTest, WhatStopsTheDocumentIsToldAndNothingIsSent) {
    // Each case breaks the job at one point. ran lists the parts that ran to the end before the
    // break. The document is then dropped, and one critical box names the job in «» and carries
    // the error. An AppError appears as "Error <number>: <text>", and a refused send appears as
    // Error 482. With no printer, no part runs at all.
    const struct {
        const char* what;
        std::function<void(TrabajoImpresionDatos&, PrintRecorder&)> arrange;
        QStringList ran;
        const char* error;
    } cases[] = {
        {"an error inside a part",
         [](TrabajoImpresionDatos& d, PrintRecorder&) {
             d.partes[1] = [](Printer& p) {
                 p.Print(QStringLiteral("medio detalle"));
                 throw AppError(13, QStringLiteral("No coinciden los tipos"));
             };
         },
         {"cabecera"},
         "Error 13: No coinciden los tipos"},
        {"an error of another kind inside a part",
         [](TrabajoImpresionDatos& d, PrintRecorder&) {
             d.partes[2] = [](Printer&) { throw std::runtime_error("fallo interno"); };
         },
         {"cabecera", "detalle"},
         "fallo interno"},
        {"a printer that cannot print the document",
         [](TrabajoImpresionDatos&, PrintRecorder& r) {
             r.FailNextSend(QStringLiteral("Impresora fuera de línea."));
         },
         {"cabecera", "detalle", "pie"},
         "Error 482: Impresora fuera de línea."},
        {"no printer at all",
         [](TrabajoImpresionDatos&, PrintRecorder& r) { r.SetDevices({}, QString()); },
         {},
         "No hay ninguna impresora disponible."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The devices are set again for every case because the last case removes all printers.
        recorder.SetDevices({"Impresora de pruebas"}, "Impresora de pruebas");
        boxes.Clear();
        ran.clear();
        TrabajoImpresionDatos datos = Invoice();
        c.arrange(datos, recorder);
        EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Fallido);
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(recorder.Documents().empty());
        EXPECT_FALSE(ThePrinter().HasDocument());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ShownBox& box = boxes.Shown()[0];
        EXPECT_TRUE(box.text.contains(QStringLiteral("«00012 20260315 - 000007»")));
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.error))) << box.text.toStdString();
        EXPECT_EQ(box.style, vbCritical);
    }
    // The printer prints the next job whole.
    recorder.SetDevices({"Impresora de pruebas"}, "Impresora de pruebas");
    // A failed job leaves nothing behind that stops the next one from printing whole.
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Impreso);
    EXPECT_EQ(recorder.Text(), (QStringList{"cabecera", "detalle", "pie"}));
}

// A queue that refuses the job (the spooler says so; the printing engine would not) is told as
// any other printer failure: the invoice's job in its box, the ticket as stored but not printed.
TEST_F(TrabajoImpresionTest, AJobTheSpoolerRefusesIsTold) {
    // This test swaps in the Qt backend, with the system printer list and spooler submission
    // replaced by functions. The spooler refuses every job. The previous hooks are put back at the
    // end so that later tests print to recorder again.
    QtPrinterBackend system;
    PrinterBackend* previous = ThePrinter().OverrideBackend(&system);
    const SystemPrintersQuery printers = SetSystemPrinters([] {
        return SystemPrinters{{QStringLiteral("Oficina")}, {}};
    });
    const SpoolerSubmit spooler = SetSpoolerSubmit([](const SpoolJob&) {
        return SpoolerAnswer{false, QStringLiteral("not-accepting-jobs")};
    });
    dialog.Accept(0, QStringLiteral("Oficina"));
    EXPECT_EQ(TrabajoImpresion(Invoice()), ResultadoImpresion::Fallido);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("«00012 20260315 - 000007»")));
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("not-accepting-jobs")));
    EXPECT_EQ(boxes.Shown()[0].style, vbCritical);

    ThePrinter().SetDeviceName(QStringLiteral("Oficina"));
    const TicketImpreso ticket{QStringLiteral("KOVA"),   QDateTime(QDate(2026, 3, 15), QTime(9, 0)),
                               QStringLiteral("1 /ANA"), QStringLiteral("1 /CENTRAL"),
                               QStringLiteral("000042"), {},
                               QStringLiteral("0.00")};
    // A ticket sent to the same refusing spooler throws AppError and leaves no document open.
    EXPECT_THROW(ImprimirTicket(ThePrinter(), ticket), AppError);
    EXPECT_FALSE(ThePrinter().HasDocument());

    SetSpoolerSubmit(spooler);
    SetSystemPrinters(printers);
    ThePrinter().OverrideBackend(previous);
}

// Each wrapped part records how many zero-delay timers have fired, then posts one more. seen {0,
// 1, 2} shows that events are processed between parts. delivered reaching 3 shows that events are
// also processed after the last part, before the job returns.
TEST_F(TrabajoImpresionTest, TheEventLoopTurnsAfterEachPart) {
    TrabajoImpresionDatos datos = Invoice();
    int delivered = 0;
    std::vector<int> seen;
    for (auto& part : datos.partes) {
        // next copies the original part before the element is reassigned. Capturing the element
        // itself would make the part call itself.
        part = [&, next = part](Printer& p) {
            seen.push_back(delivered);
            QTimer::singleShot(0, [&] { ++delivered; });
            next(p);
        };
    }
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Impreso);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(delivered, 3);
}

TEST_F(TrabajoImpresionTest, AScreenClosedDuringTheJobDropsIt) {
    TrabajoImpresionDatos datos = Invoice();
    // The window is reset in the event turn after the first part. ran stays empty, so parts 1 and
    // 2, which record themselves, never ran. The job returns Cancelado, sends nothing and leaves
    // no document open.
    datos.partes[0] = [this](Printer& p) {
        p.Print(QStringLiteral("cabecera"));
        QTimer::singleShot(0, [this] { window.reset(); });
    };
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Cancelado);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_FALSE(ThePrinter().HasDocument());
}

TEST_F(TrabajoImpresionTest, ASecondJobDuringATurnIsRefused) {
    TrabajoImpresionDatos datos = Invoice();
    ResultadoImpresion inner = ResultadoImpresion::Impreso;
    // A second job started from a turn is refused with Fallido and a message. The outer job still
    // finishes and sends its three parts as one document.
    datos.partes[0] = [&](Printer& p) {
        p.Print(QStringLiteral("cabecera"));
        // A click on another print button while this job runs.
        QTimer::singleShot(0, [&] { inner = TrabajoImpresion(Invoice()); });
    };
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Impreso);
    EXPECT_EQ(inner, ResultadoImpresion::Fallido);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{
                                 QStringLiteral("Espere a que termine la impresión en curso.")}));
    EXPECT_EQ(recorder.Text(), (QStringList{"cabecera", "detalle", "pie"}));
}

TEST_F(TrabajoImpresionTest, ATicketChargedDuringATurnLeavesTheJobWhole) {
    const TicketImpreso ticket{
        QStringLiteral("KOVA"),   QDateTime(QDate(2026, 3, 15), QTime(10, 30)),
        QStringLiteral("1 /ANA"), QStringLiteral("1 /CENTRAL"),
        QStringLiteral("000042"), {},
        QStringLiteral("0.00")};
    TrabajoImpresionDatos datos = Invoice();
    QString refused;
    // A ticket printed from a turn throws AppError with the same wait message. The invoice stays
    // one whole document under its own name.
    datos.partes[0] = [&](Printer& p) {
        p.Print(QStringLiteral("cabecera"));
        // The point of sale charges a ticket while the invoice prints.
        QTimer::singleShot(0, [&] {
            try {
                ImprimirTicket(ThePrinter(), ticket);
            } catch (const AppError& e) {
                refused = e.Description();
            }
        });
    };
    EXPECT_EQ(TrabajoImpresion(datos), ResultadoImpresion::Impreso);
    EXPECT_EQ(refused, QStringLiteral("Espere a que termine la impresión en curso."));
    ASSERT_EQ(recorder.Documents().size(), 1u);
    EXPECT_EQ(recorder.Only().jobName, QStringLiteral("00012 20260315 - 000007"));
    EXPECT_EQ(recorder.Text(), (QStringList{"cabecera", "detalle", "pie"}));
    // Once the job has ended the ticket prints.
    ImprimirTicket(ThePrinter(), ticket);
    EXPECT_EQ(recorder.Documents().size(), 2u);
}
} // namespace
