// The installation's config.ini: the company code and the shop of the workstation. Screens
// read it again each time they load, so an edited file counts for screens opened afterwards.
#pragma once

#include <QString>

// The company codes the program knows. Comparisons are exact, letter case included: any other
// code matches none of them.
inline constexpr const char* kEmpresaTorvelandi = "TORVELANDI";
inline constexpr const char* kEmpresaMarvolentica = "MARVOLENTICA";
inline constexpr const char* kEmpresaPortile = "PORTILE";
inline constexpr const char* kEmpresaKova = "KOVA";

// What a failure while reading does.
enum class ConfigFailure {
    // The error goes on to the caller (a screen's Form_Load: its error box).
    None,
    // Passed over; what could not be read takes its default.
    Silent,
    // The description is shown ("ERROR", critical icon) and the reading stops there: what was
    // not read yet stays empty, the company code included.
    Report,
};

struct Configuracion {
    QString CodigoEmpresa;
    // Read with two items only.
    QString TiendaConfigurada;
    QString TiendaActual;
};

// Reads config.ini of the program folder. items: 1 reads the company code, 2 also the shop
// name, whose code is looked up in tienda ("1" when the name is empty or not found). notice:
// tell the user when a shop name is not found.
//
// The file: items separated by commas or line ends; blanks and tabs before an item, and after
// an unquoted one, are dropped; an item in double quotes is taken as written, commas included,
// without the quotes; an empty line is an empty item; what follows the items read is ignored.
// UTF-16 when it starts with its byte-order mark; else UTF-8, or Latin-1 when the file is not
// valid UTF-8. An empty company code is "TORVELANDI".
Configuracion LeerConfiguracion(int items, ConfigFailure onFailure = ConfigFailure::None,
                                bool notice = false);
