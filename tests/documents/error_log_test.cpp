// A document save that the database refuses halfway: nothing stays stored, one notice is shown
// and one report is appended to the save's log.
#include "common/files.h"
#include "documents/error_log.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"

#include "support/document_samples.h"
#include "support/file_size_limit.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

class ErrorLogTest : public ProgramFolderTest {
protected:
    // The invoice screen's report fields for the sample customer.
    RegistroErrores Registro(const QString& archivo = QStringLiteral("errores.txt")) {
        return {archivo,
                QStringLiteral("N"),
                {{QStringLiteral("Ejercicio"), QStringLiteral("2026")},
                 {QStringLiteral("Número factura"), QStringLiteral("00001")},
                 {QStringLiteral("NIF"), QStringLiteral("B84125731")},
                 {QStringLiteral("CODIGO"), QStringLiteral("C0003")},
                 {QStringLiteral("NOMBRE FISCAL"), QStringLiteral("REFORMAS Y OBRAS HENARES S.L.")},
                 {QStringLiteral("NOMBRE COMERCIAL"), QStringLiteral("REFORMAS HENARES")},
                 {QStringLiteral("APELLIDOS"), QString()},
                 {QStringLiteral("NOMBRE"), QString()}},
                {},
                {}};
    }
    // A new invoice saved as the screen saves it: counter, then the lines, then the header.
    bool GuardarNueva(GuardarDocumento& guardado, std::vector<LineaFactura> lineas) {
        return guardado.Ejecutar([&] {
            const qint64 numero = RegistrarNumero(ContadorFactura(2026), 1);
            EscribirFactura(CabeceraEjemplo(), lineas, numero, guardado.Fila());
        });
    }
    QByteArray Log(const QString& name = QStringLiteral("errores.txt")) {
        QFile f(FilePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Rechazar(const char* tabla) {
        Db().ExecuteScript(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'fila rechazada'); END;")
                               .arg(QString::fromLatin1(tabla)));
    }
};

TEST_F(ErrorLogTest, HeaderRefusedAfterTwoLines) {
    WriteFile(QStringLiteral("errores.txt"), "informe anterior\r\n");
    Rechazar("cabecera_factura_venta");

    GuardarDocumento guardado(Registro());
    auto lineas = LineasEjemplo();
    lineas.pop_back();
    EXPECT_FALSE(GuardarNueva(guardado, lineas));

    // Everything the save wrote is gone, the counter included.
    EXPECT_EQ(Count(QStringLiteral("series")), 0);
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 0);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 0);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("Se ha detectado el siguiente error: \n\n"
                             "  Error nº: 1811\n"
                             "  Causa  : El dato no es válido o ya existe (fila rechazada)\n\n"
                             "No se ha guardado ningún dato, pero todos los datos siguen en la "
                             "pantalla. \n\n"
                             "Se generará un registro de errores para su posterior tratamiento. "));

    // The report follows what the file held, every line ending in CR LF; the loop variable is
    // the row after the last line, the statement the header insert with its values.
    const QByteArray esperado =
        "informe anterior\r\n"
        "\r\n"
        "Fecha: 15/03/2026\r\n"
        " Hora: 10:30:00\r\n"
        "\r\n"
        "Error: 1811\r\n"
        " Tipo: El dato no es v\xc3\xa1lido o ya existe (fila rechazada)\r\n"
        "\r\n"
        " Operaci\xc3\xb3n actual: N\r\n"
        "        Ejercicio: 2026\r\n"
        "   N\xc3\xbamero factura: 00001\r\n"
        "              NIF: B84125731\r\n"
        "           CODIGO: C0003\r\n"
        "    NOMBRE FISCAL: REFORMAS Y OBRAS HENARES S.L.\r\n"
        " NOMBRE COMERCIAL: REFORMAS HENARES\r\n"
        "        APELLIDOS: \r\n"
        "           NOMBRE: \r\n"
        "\r\n"
        "Estado de las variables: \r\n"
        "\r\n"
        "         F: 3\r\n"
        "    buscar: \r\n"
        "INSERT INTO cabecera_factura_venta VALUES (" +
        TextosEnOrden(ColumnasCabecera(FormaEjemplo::Escrito),
                      {{"serie", "'VD'"},
                       {"ejercicio", "2026"},
                       {"numero", "1"},
                       {"fecha", "'15/03/2026'"},
                       {"estado", "'1'"},
                       {"nif", "'B84125731'"},
                       {"nombre_fiscal", "' '"},
                       {"domicilio", "'AVENIDA DE GUADALAJARA, 25, NAVE 3'"},
                       {"poblacion", QStringLiteral("'ALCALÁ DE HENARES'")},
                       {"codigo_postal", "'28806'"},
                       {"provincia", "'MADRID'"},
                       {"nacionalidad", QStringLiteral("'ESPAÑA'")},
                       {"forma_pago", "'306'"},
                       {"recibos", "2"},
                       {"banco", "'0182'"},
                       {"sucursal", "'1008'"},
                       {"digito_control", "'74'"},
                       {"numero_cuenta", "'0200127745'"},
                       {"total_bruto", "'36.08'"},
                       {"descuento", "'3.21'"},
                       {"iva", "21"},
                       {"recargo", "5.2"},
                       {"iban", "'ES77'"}})
            .join(QStringLiteral(", "))
            .toUtf8() +
        ")\r\n"
        "\r\n"
        "********************************************************************************\r\n";
    EXPECT_EQ(Log(), esperado);

    // Saved again once the database takes it: stored whole, nothing more logged.
    Db().ExecuteScript(QStringLiteral("DROP TRIGGER rechazo"));
    GuardarDocumento otra(Registro());
    EXPECT_TRUE(GuardarNueva(otra, lineas));
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 1);
    EXPECT_EQ(Log(), esperado);
}

TEST_F(ErrorLogTest, CounterRefusedOnTheDeliveryNotesLog) {
    // The counter's own insert fails first: no row was being written yet.
    Rechazar("series");
    RegistroErrores registro = Registro(QStringLiteral("erralbar.txt"));
    registro.campos[1] = {QStringLiteral("Número albaran"), QStringLiteral("00001")};
    GuardarDocumento guardado(registro);
    EXPECT_FALSE(GuardarNueva(guardado, LineasEjemplo()));
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 0);
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("errores.txt"))));
    const QList<QByteArray> lineas = Log(QStringLiteral("erralbar.txt")).split('\n');
    ASSERT_EQ(lineas.size(), 25); // 24 lines and the end of the last
    EXPECT_EQ(lineas[9], QByteArray("   N\xc3\xbamero albaran: 00001\r"));
    EXPECT_EQ(lineas[19], QByteArray("         F: \r"));
    EXPECT_EQ(lineas[21], QByteArray("INSERT INTO series VALUES ('VN', 2026, 0, 'FD', 1)\r"));

    // A second failure appends a second report below the first.
    GuardarDocumento segunda(registro);
    EXPECT_FALSE(GuardarNueva(segunda, LineasEjemplo()));
    EXPECT_EQ(Log(QStringLiteral("erralbar.txt")).count("Fecha: 15/03/2026\r\n"), 2);
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

// A save that cannot even start its transaction (the file locked by another workstation past
// the wait fails the same way) reports the statement that failed, not an empty line.
TEST_F(ErrorLogTest, TransactionThatCannotStartIsReportedWithItsStatement) {
    Db().Execute(QStringLiteral("BEGIN")); // the engine refuses a second transaction at once
    GuardarDocumento guardado(Registro());
    EXPECT_FALSE(GuardarNueva(guardado, LineasEjemplo()));
    Db().Execute(QStringLiteral("ROLLBACK"));
    const QList<QByteArray> lineas = Log().split('\n');
    ASSERT_EQ(lineas.size(), 25);
    EXPECT_EQ(lineas[21], QByteArray("BEGIN IMMEDIATE\r"));
    EXPECT_EQ(Count(QStringLiteral("series")), 0);
}

// A log that cannot be written stops nothing, and the notice does not promise it: it says the
// report could not be written, and why. On a full disk the log keeps what it held, with no
// half report in it.
TEST_F(ErrorLogTest, LogThatCannotBeWrittenIsSaidInTheNotice) {
    const QString log = FilePath(QStringLiteral("errores.txt"));
    // Reports enough that the database's own writes stay below the full disk's limit.
    const QByteArray anteriores = QByteArray(4 << 20, '*') + "\r\n";
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QString motivo;
        bool discoLleno;
    } cases[] = {
        {"una carpeta en su lugar",
         [&] { ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("errores.txt"))); },
         QStringLiteral("No se puede escribir en '%1': es una carpeta, no un archivo").arg(log),
         false},
        {"un enlace en su lugar",
         [&] {
             WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
             ASSERT_TRUE(QFile::link(FilePath(QStringLiteral("ajeno.txt")), log));
         },
         LinkRefusal(log), false},
        {"el disco lleno", [&] { WriteFile(QStringLiteral("errores.txt"), anteriores); },
         QStringLiteral("No se puede escribir en '%1': el archivo ha llegado al tamaño máximo que "
                        "se le permite")
             .arg(log),
         true},
    };
    Rechazar("detalle_factura_venta");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        QDir(Folder()).rmdir(QStringLiteral("errores.txt"));
        QFile::remove(log);
        c.prepara();
        boxes.Clear();
        const auto guardar = [&] {
            GuardarDocumento guardado(Registro());
            const bool hecho = GuardarNueva(guardado, LineasEjemplo());
            return hecho || boxes.Shown().size() != 1 ? QStringLiteral("<sin aviso>")
                                                      : boxes.Shown()[0].text;
        };
        EXPECT_EQ(c.discoLleno ? WithFileSizeLimit(QFileInfo(log).size() + 100, guardar)
                               : guardar(),
                  QStringLiteral("Se ha detectado el siguiente error: \n\n"
                                 "  Error nº: 1811\n"
                                 "  Causa  : El dato no es válido o ya existe (fila rechazada)\n\n"
                                 "No se ha guardado ningún dato, pero todos los datos siguen en "
                                 "la pantalla. \n\n"
                                 "No se ha podido escribir el registro de errores: ") +
                      c.motivo);
        EXPECT_EQ(Count(QStringLiteral("series")), 0);
        if (c.discoLleno) {
            EXPECT_EQ(Log(), anteriores);
        }
    }
    EXPECT_EQ(Log(QStringLiteral("ajeno.txt")), QByteArray("del usuario"));
}

} // namespace
