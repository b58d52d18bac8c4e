// Enviar and Recibir on the control screen, driven by a user: the refusals per filter, the
// central shop that sends nothing and the branch that receives nothing, the connection
// reminder, the status texts in order and the timer that clears "Listo", the screen held
// while it works, and a package received, refused, missing or failing to store.
#include "control_support.h"

#include "../intercambio_support.h"
#include "../notas_support.h"
#include "documents/series_table.h"
#include "note_exchange/pedido_files.h"

#include <QFileInfo>

namespace {

const QString kConectado =
    QStringLiteral(" Asegurese de estar conectado a Internet antes de continuar");

class IntercambioScreenTest : public ControlScreenTest {
protected:
    void SetUp() override {
        ControlScreenTest::SetUp();
        // The Alcalá shop's own pending notes, beside its note 1 that the central shop has.
        NotaCruda(2, 2026, 2, "P", 2);
        NotaCruda(2, 2026, 3, "P", 1);
    }
    void AtTheBranch() { WriteFile(QStringLiteral("config.ini"), "TORVELANDI\nALCALA\n"); }
    // Opens the screen and follows its status line.
    void OpenWatched() {
        Open();
        f->LabelEstado->Change = [this] { estados << f->LabelEstado->Caption(); };
    }
    // A package from the Alcalá shop in the receive folder: notes 5 and 6, two lines each.
    void PackageInTheReceiveFolder(int tienda = 2) {
        const std::vector<QVariantList> cabeceras{CabeceraCruda(tienda, 2026, 5, "P"),
                                                  CabeceraCruda(tienda, 2026, 6, "P")};
        std::vector<QVariantList> lineas;
        for (int n : {5, 6})
            for (const char* ref : {"mart500", "dsc"})
                lineas.push_back(LineaCruda(tienda, 2026, n, ref, 2.5));
        const QString armado = FilePath(QStringLiteral("armado"));
        QDir().mkpath(armado);
        QDir().mkpath(FilePath(QStringLiteral("recibir")));
        EscribirPaquete(armado, TextoPedido(cabeceras, kFormasCabecera),
                        TextoPedido(lineas, kFormasLinea),
                        FilePath(QStringLiteral("recibir/pedido.jpg")));
    }
    QStringList States(int tienda) {
        QStringList out;
        for (const QStringList& r :
             Rows(QStringLiteral("SELECT numero_cabecera_albaran_venta, "
                                 "estado_cabecera_albaran_venta FROM cabecera_albaran_venta "
                                 "WHERE tienda_cabecera_albaran_venta = ? ORDER BY 1"),
                  {tienda}))
            out << r.join(u' ');
        return out;
    }

    QStringList estados;
};

TEST_F(IntercambioScreenTest, RefusalsByFilter) {
    OpenWatched();
    const struct {
        OptionButton* const FormControlAlbaran::*opcion;
        const char* enviar;
        const char* recibir;
    } casos[] = {
        {&FormControlAlbaran::OptionEnviados,
         " Los albaranes seleccionados ya han sido enviados anteriormente. Por favor, revise "
         "las condiciones del filtro",
         nullptr},
        {&FormControlAlbaran::OptionFacturados,
         " Los albaranes seleccionados ya han sido facturados anteriormente. Por favor, revise "
         "las condiciones del filtro",
         " Los albaranes seleccionados ya han sido facturados anteriormente. Por favor, revise "
         "las condiciones del filtro"},
        {&FormControlAlbaran::OptionTodos,
         " Entre los albaranes seleccionados se encuentran albaranes enviados anteriormente y "
         "facturados. Por favor, revise las condiciones del filtro",
         " Entre los albaranes seleccionados se encuentran albaranes enviados anteriormente y "
         "facturados. Por favor, revise las condiciones del filtro"},
        {&FormControlAlbaran::OptionPendientes, nullptr,
         " Los albaranes seleccionados no se pueden enviar a si mismos. Por favor, revise las "
         "condiciones del filtro"},
    };
    for (int tienda : {0, 1}) // the central shop and a branch alike
        for (const auto& c : casos) {
            Shop(tienda);
            (f->*c.opcion)->click();
            if (c.enviar) {
                boxes.Clear();
                f->CommandEnviar->Press();
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(c.enviar));
                EXPECT_EQ(boxes.Shown()[0].style, vbInformation);
                EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Enviar Albaranes"));
            }
            if (c.recibir) {
                boxes.Clear();
                f->CommandRecibir->Press();
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(c.recibir));
                EXPECT_EQ(boxes.Shown()[0].style, vbInformation);
                EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Recibir Albaranes"));
            }
        }
    // Pendientes with nothing listed: Enviar does nothing at all.
    Shop(0);
    Year(QStringLiteral("2026"));
    f->OptionPendientes->click();
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
    f->CommandBuscar->Press();
    boxes.Clear();
    f->CommandEnviar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(estados.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("enviar"))));
}

// The central shop sends nothing, a branch receives nothing: no question, nothing written,
// "Listo" in the end. The same when the reminder is cancelled.
TEST_F(IntercambioScreenTest, WrongShopOrCancelDoesNothing) {
    OpenWatched();
    f->CommandEnviar->Press();
    EXPECT_EQ(estados, QStringList({"Iniciando proceso de datos ...", "Listo"}));
    EXPECT_TRUE(boxes.Shown().empty());

    Shop(1);
    f->OptionEnviados->click();
    estados.clear();
    f->CommandRecibir->Press();
    EXPECT_EQ(estados, QStringList({"Iniciando descarga de datos ...", "Listo"}));
    EXPECT_TRUE(boxes.Shown().empty());

    f->OptionPendientes->click();
    estados.clear();
    boxes.Answer(vbCancel);
    f->CommandEnviar->Press();
    EXPECT_EQ(estados, QStringList({"Iniciando proceso de datos ...", "Listo"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kConectado);
    EXPECT_EQ(boxes.Shown()[0].style, vbOKCancel + vbExclamation);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Enviar Albaranes"));

    Shop(0);
    f->OptionEnviados->click();
    PackageInTheReceiveFolder();
    boxes.Clear();
    boxes.Answer(vbCancel);
    f->CommandRecibir->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Recibir Albaranes"));

    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("enviar"))));
    EXPECT_EQ(QDir(FilePath(QStringLiteral("recibir"))).entryList(QDir::Files),
              QStringList({"pedido.jpg"}));
    EXPECT_EQ(States(2), QStringList({"1 E", "2 P", "3 P"}));
}

// A branch sends its pending list: the reminder, the status texts in order, the package, the
// notes sent and the list switched to Enviados; the screen held meanwhile; "Listo" cleared by
// the timer.
TEST_F(IntercambioScreenTest, BranchSendsItsPendingNotes) {
    AtTheBranch();
    OpenWatched();
    ASSERT_EQ(f->tienda, QStringLiteral("2"));
    ASSERT_EQ(Listed(), QStringList({"00002 P", "00003 P"}));
    bool retenida = false;
    bool estadoLegible = false;
    boxes.OnShow([&](const ShownBox& b) {
        if (b.text != kConectado)
            return;
        retenida = f->Ocupada() && !f->CommandFacturar->isEnabled() &&
                   !f->CommandCerrar->isEnabled() && !f->GridAlbaranes->isEnabled() &&
                   !f->OptionEnviados->isEnabled() && !f->QueryUnload(vbFormControlMenu);
        // The status line is not greyed out with the rest: it tells how the send goes.
        estadoLegible = f->LabelEstado->isEnabled() &&
                        f->LabelEstado->Caption() == u"Iniciando proceso de datos ...";
        f->CommandEnviar->Press(); // nothing: the screen is held
    });
    boxes.Answer(vbOK);
    f->CommandEnviar->Press();
    EXPECT_TRUE(retenida);
    EXPECT_TRUE(estadoLegible);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>({kConectado}));
    EXPECT_EQ(estados, QStringList({"Iniciando proceso de datos ...",
                                    "Comprimiendo datos para el envío ...", "Listo"}));
    EXPECT_EQ(States(2), QStringList({"1 E", "2 E", "3 E"}));
    for (const char* f : {"pedidoC.txt", "pedidoD.txt", "pedidoC.zip", "pedidoD.zip", "pedido.jpg"})
        EXPECT_TRUE(QFileInfo::exists(FilePath(QStringLiteral("enviar/") + QLatin1String(f)))) << f;
    // Two notes of one line per header column; three lines of one per line column.
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("enviar/pedidoC.txt"))).count("\r\n"),
              2 * kNumColumnasCabecera);
    EXPECT_EQ(LeerFichero(FilePath(QStringLiteral("enviar/pedidoD.txt"))).count("\r\n"),
              3 * kNumColumnasLinea);

    EXPECT_TRUE(f->OptionEnviados->Value());
    EXPECT_EQ(f->filtro, QStringLiteral("E"));
    EXPECT_EQ(Listed(), QStringList({"00001 E", "00002 E", "00003 E"}));
    EXPECT_FALSE(f->Ocupada());
    EXPECT_TRUE(f->CommandFacturar->isEnabled());
    EXPECT_TRUE(f->Timer1->Enabled());
    f->Timer1_Timer();
    EXPECT_EQ(f->LabelEstado->Caption(), QString());
    EXPECT_FALSE(f->Timer1->Enabled());

    // Sent notes are not sent again.
    boxes.Clear();
    f->CommandEnviar->Press();
    EXPECT_EQ(boxes.Texts().at(0).left(49),
              QStringLiteral(" Los albaranes seleccionados ya han sido enviados"));
}

// Another text in the status line is left alone by the timer, which keeps running.
TEST_F(IntercambioScreenTest, TimerClearsOnlyListo) {
    Open();
    f->LabelEstado->SetCaption(QStringLiteral("Comprimiendo datos para el envío ..."));
    f->Timer1_Timer();
    EXPECT_EQ(f->LabelEstado->Caption(), QStringLiteral("Comprimiendo datos para el envío ..."));
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->interval(), 3000);
}

// A send that cannot pack says so and marks nothing.
TEST_F(IntercambioScreenTest, FailedSendMarksNothing) {
    AtTheBranch();
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("enviar/pedidoC.zip"))));
    OpenWatched();
    boxes.Answer(vbOK);
    f->CommandEnviar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(
        QStringLiteral("No se ha podido enviar el paquete y no se ha marcado ningún albarán "
                       "como enviado.")));
    EXPECT_EQ(boxes.Shown()[1].style, vbExclamation);
    EXPECT_EQ(States(2), QStringList({"1 E", "2 P", "3 P"}));
    EXPECT_TRUE(f->OptionPendientes->Value());
    EXPECT_EQ(estados.back(), QStringLiteral("Listo"));
}

// Notes invoiced or deleted since the listing are not sent, and the user is told.
TEST_F(IntercambioScreenTest, SendTellsOfNotesNoLongerPending) {
    AtTheBranch();
    OpenWatched();
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                "estado_cabecera_albaran_venta = '0' WHERE "
                                "tienda_cabecera_albaran_venta = 2 AND "
                                "numero_cabecera_albaran_venta = 2"));
    boxes.Answer(vbOK);
    f->CommandEnviar->Press();
    EXPECT_EQ(boxes.Texts().back(),
              QStringLiteral("1 albarán de la lista ya no estaba pendiente y no se ha enviado. "
                             "Enviados: 1 albarán."));
    EXPECT_EQ(States(2), QStringList({"1 E", "2 0", "3 E"}));

    // Nothing pending left in a stale list: nothing sent, the list searched again.
    f->OptionPendientes->click();
    NotaCruda(2, 2026, 4, "P");
    f->CommandBuscar->Press();
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta WHERE "
                                "numero_cabecera_albaran_venta = 4"));
    boxes.Clear();
    boxes.Answer(vbOK);
    f->CommandEnviar->Press();
    EXPECT_EQ(boxes.Texts().back(), QStringLiteral("Ninguno de los albaranes de la lista sigue "
                                                   "pendiente: no se ha enviado nada."));
    EXPECT_EQ(Listed(), QStringList());
}

// The central shop receives: the status texts in order, the notes stored "E" under the
// sender's shop, the user told how many, the screen set up again as at opening and then on
// Enviados; a second receive stores nothing twice.
TEST_F(IntercambioScreenTest, CentralShopReceives) {
    PackageInTheReceiveFolder();
    OpenWatched();
    f->OptionEnviados->click();
    boxes.Answer(vbOK);
    f->CommandRecibir->Press();
    EXPECT_EQ(estados,
              QStringList({"Iniciando descarga de datos ...", "Leyendo datos del correo ...",
                           "Descomprimiendo los datos recibidos ...",
                           "Guardando los datos de los albaranes recibidos ...", "Listo"}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, kConectado);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Recibir Albaranes"));
    // The list now shows the central shop's notes: the user is told where the received are.
    EXPECT_EQ(boxes.Shown()[1].text,
              QStringLiteral("Se han recibido 2 albaranes con 4 líneas. Para verlos, elija la "
                             "tienda ALCALA con el filtro Enviados."));
    EXPECT_EQ(boxes.Shown()[1].style, vbInformation);
    EXPECT_EQ(States(2), QStringList({"1 E", "2 P", "3 P", "5 E", "6 E"}));
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 2)), 6);

    // As at opening (the first shop, the latest year), then the notes sent to it.
    EXPECT_EQ(f->ComboTienda->ListIndex(), 0);
    EXPECT_EQ(f->tienda, QStringLiteral("1"));
    EXPECT_TRUE(f->OptionEnviados->Value());
    EXPECT_EQ(Listed(), QStringList());
    Shop(1);
    EXPECT_EQ(Listed(), QStringList({"00001 E", "00005 E", "00006 E"}));

    // Received notes are invoiced from the Enviados list.
    Pick(QStringLiteral("00005"));
    boxes.Clear();
    boxes.Answer(vbYes);
    f->CommandFacturar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Texts().back(),
              QStringLiteral(" Albarán nº 00005 facturado con el nº de factura 3"));

    Shop(0);
    boxes.Clear();
    boxes.Answer(vbOK);
    f->CommandRecibir->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Texts().back(),
              QStringLiteral("No se ha recibido ningún albarán nuevo. 2 albaranes del paquete ya "
                             "estaban guardados y no se han vuelto a guardar."));
    EXPECT_EQ(States(2), QStringList({"1 E", "2 P", "3 P", "5 0", "6 E"}));
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 8 + 3 + 4);
}

// No package, a package refused, a package the database refuses halfway: the user is told,
// nothing is stored, the status line ends in "Listo".
TEST_F(IntercambioScreenTest, PackagesNotReceived) {
    OpenWatched();
    f->OptionEnviados->click();
    const auto receive = [&] {
        boxes.Clear();
        estados.clear();
        boxes.Answer(vbOK);
        f->CommandRecibir->Press();
        EXPECT_EQ(estados.back(), QStringLiteral("Listo"));
        EXPECT_FALSE(f->Ocupada());
        return boxes.Shown();
    };
    std::vector<ShownBox> shown = receive();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith(
        QStringLiteral("No hay ningún paquete que recibir: falta el fichero pedido.jpg")));
    EXPECT_EQ(shown[1].style, vbExclamation);

    WriteFile(QStringLiteral("recibir/pedido.jpg"), "esto no es un paquete");
    shown = receive();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith(
        QStringLiteral("El paquete recibido no se puede guardar y no se ha guardado nada.")));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("dañado")));

    // Notes of a shop this shop does not know, or of the central shop itself, are not taken.
    for (const auto& [tienda, motivo] :
         {std::pair{9, "de la tienda 9 (ejercicio 2026) no se puede recibir: esa tienda no está en "
                       "la tabla de tiendas"},
          std::pair{1, "la tienda central no envía albaranes"}}) {
        PackageInTheReceiveFolder(tienda);
        const int antes = Count(QStringLiteral("cabecera_albaran_venta"));
        shown = receive();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_TRUE(shown[1].text.startsWith(
            QStringLiteral("El paquete recibido no se puede guardar y no se ha guardado nada.")));
        EXPECT_TRUE(shown[1].text.contains(QStringLiteral("pedidoC.txt, registro 1")));
        EXPECT_TRUE(shown[1].text.contains(QString::fromUtf8(motivo)))
            << shown[1].text.toStdString();
        EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), antes);
        EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, tienda)), tienda == 1 ? 2 : 0);
    }

    PackageInTheReceiveFolder();
    Db().ExecuteScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON "
                                      "cabecera_albaran_venta WHEN "
                                      "NEW.numero_cabecera_albaran_venta = 6 BEGIN SELECT "
                                      "RAISE(ABORT, 'albarán rechazado'); END;"));
    shown = receive();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("albarán rechazado")));
    EXPECT_EQ(States(2), QStringList({"1 E", "2 P", "3 P"}));
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 2)), 1);
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 8 + 3);
    const QStringList informe =
        QString::fromUtf8(LeerFichero(FilePath(QStringLiteral("erralbar.txt"))))
            .split(QStringLiteral("\r\n"));
    EXPECT_TRUE(informe.contains(QStringLiteral(" Operación actual: Recibir albaranes")));
    EXPECT_TRUE(informe.contains(QStringLiteral("         F: 2"))); // the second record
}

} // namespace
