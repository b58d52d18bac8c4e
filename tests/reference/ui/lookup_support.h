// Opening and driving the lookup-or-insert screens the way a user does.
#pragma once

#include "common/ui/controls.h"
#include "support/ui/screen_helpers.h"

#include <QLineEdit>

// One stored row per table of the three screens.
inline void SeedReference() {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (1, 21, 0, 5.2);"
        "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0001', 'Banco Uno');"
        "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
        "direccion_sucursal) VALUES ('0001', '0001', 'Centro', 'Calle Mayor 1');"));
}
