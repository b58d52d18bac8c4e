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

// The edit mode of a screen and what "&Aceptar" does with it, written once for the edit-mode
// frame, the document frame and the account cards. A screen overrides the steps that are its
// own, never the dispatch.
class ModoEdicion {
public:
    virtual ~ModoEdicion() = default;

    // The mode under way; Ninguno while idle.
    Modo modo = Modo::Ninguno;

protected:
    // "&Aceptar": the prelude, then the step of the mode under way.
    void AceptarModo() {
        if (!AcceptPrelude())
            return;
        switch (modo) {
        case Modo::Nuevo:
            AcceptNew();
            break;
        case Modo::Modificar:
            AcceptChange();
            break;
        case Modo::Borrar:
            AcceptDelete();
            break;
        case Modo::Consultar:
            AcceptView();
            break;
        case Modo::Ninguno:
            AcceptIdle();
            break;
        }
    }

    // What every Aceptar does first; false ends it there.
    virtual bool AcceptPrelude() { return true; }
    // The steps: a new row, the changes, the delete, the end of a consultation, and Aceptar
    // pressed while idle (nothing, unless the screen keeps Aceptar enabled then).
    virtual void AcceptNew() = 0;
    virtual void AcceptChange() = 0;
    virtual void AcceptDelete() = 0;
    virtual void AcceptView() = 0;
    virtual void AcceptIdle() {}
};
