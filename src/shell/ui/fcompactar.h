// "Compactar base de datos": rewrites datos.mdb into a compacted copy that takes its place,
// keeping the file as it was in datos.tmp.
#pragma once

#include "common/ui/controls.h"
#include "common/ui/form.h"

class Fcompactar : public Form {
    Q_OBJECT
public:
    Fcompactar();

    ProgressBar* ProgressBar1;
    Label* Label1;
    CommandButton* botonuciniciar;
    CommandButton* botonuccerrar;

    void botonuciniciar_Click();
    void botonuccerrar_Click();

protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void Avanzar(int pasos, int contador);
    void Compactar();
    void Reabrir();

    int paso_ = 10;
    int contador_ = 0;
    bool enMarcha_ = false;
};
