// The numbers of the failures the program reports, named once: the screens show them in their
// messages and the error log writes them, so each cause keeps the number it has always had.
// The readers of outside files (archive, dBase, workbook) name theirs in terms of these where
// the cause is the same.
#pragma once

enum NumeroError : int {
    kErrArchivoNoEncontrado = 53,   // no such file
    kErrArchivoYaExiste = 58,       // a file that must be new is there already
    kErrFinDeArchivo = 62,          // read past the end of a file
    kErrAccesoArchivo = 75,         // the file or folder cannot be read or written
    kErrRutaNoEncontrada = 76,      // no such folder
    kErrValorNoValido = 380,        // a value the control or the object does not accept
    kErrImpresora = 482,            // the printer or the print file failed
    kErrDatosNoValidos = 3000,      // data of the program's own files it cannot use
    kErrSinRegistroActual = 3021,   // no current row: none read, or deleted meanwhile
    kErrNoSeEscribe = 3027,         // the file cannot be written
    kErrRegistroCambiado = 3197,    // the row was changed meanwhile by another user
    kErrCampoNoExiste = 3265,       // no column or field of that name
    kErrFormatoNoReconocido = 3343, // not a file of the expected format or version
};
