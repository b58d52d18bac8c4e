// The edit mode of a maintenance or document screen: what "&Aceptar" carries out. The values
// are the letters the error log writes for the operation under way.
#pragma once

#include <QString>

enum class Modo : char {
    Ninguno = 0, // idle: no operation under way
    Nuevo = 'N',
    Consultar = 'O',
    Modificar = 'M',
    Borrar = 'B',
};

// The mode's letter ("N", "O", "M", "B"); empty while idle.
inline QString Letra(Modo modo) {
    return modo == Modo::Ninguno ? QString() : QString(QLatin1Char(static_cast<char>(modo)));
}
