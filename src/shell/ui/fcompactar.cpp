/*
 * Runs the compaction of datos.mdb from a small screen with a progress bar and two buttons.
 * Starting a run closes the shared connection, blocks the rest of the program, and hands
 * CompactarDatos a callback that moves the bar. Whatever the outcome, the connection is then
 * reopened and the screen unloads itself. enMarcha_ guards the whole run against a second start
 * and against the screen being closed midway.
 */
#include "shell/ui/fcompactar.h"

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "shell/compactacion.h"
#include "shell/ui/mdi.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}
} // namespace

Fcompactar::Fcompactar() {
    SetCaption(QStringLiteral("Compactar base de datos"));
    SetDesignSize(6270, 2415);

    Label1 = new Label(QStringLiteral("Progreso de la compactación"), this);
    // Each control gets its field's name as its object name, so that it can be found by that name.
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->SetValue(0);
    ProgressBar1->setAccessibleName(Label1->Caption());
    botonuciniciar = new CommandButton(QStringLiteral("&Iniciar"), this);
    botonuciniciar->setObjectName(QStringLiteral("botonuciniciar"));
    botonuciniciar->TabIndex = 0;
    botonuccerrar = new CommandButton(QStringLiteral("&Cerrar"), this);
    botonuccerrar->setObjectName(QStringLiteral("botonuccerrar"));
    botonuccerrar->TabIndex = 1;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(botonuciniciar);
    buttons->addWidget(botonuccerrar);
    layout->addLayout(buttons);

    botonuciniciar->Click = [this] { botonuciniciar_Click(); };
    botonuccerrar->Click = [this] { botonuccerrar_Click(); };
}

void Fcompactar::botonuccerrar_Click() {
    Unload();
}

void Fcompactar::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)unloadMode;
    // The run ends by itself; closing in the middle would leave the connection closed.
    if (enMarcha_)
        cancel = 1;
}

// pasos counts tenths of the bar: with the range 0 to 100, paso_ is 10, so Avanzar(3, 2) adds 30.
// The steps reported in a run add up to 10 and fill the bar. contador_ keeps the number of the
// last step reported, and DoEvents lets the bar repaint while the run goes on.
void Fcompactar::Avanzar(int pasos, int contador) {
    ProgressBar1->SetValue(ProgressBar1->Value() + pasos * paso_);
    contador_ = contador;
    DoEvents();
}

void Fcompactar::botonuciniciar_Click() {
    if (enMarcha_)
        return;
    enMarcha_ = true;
    botonuciniciar->SetEnabled(false);
    botonuccerrar->SetEnabled(false);
    {
        // Nothing else may run on the closed connection meanwhile.
        OnlyThisScreen onlyThis(this);
        // Closed before the run because the in-use check in CompactarDatos counts this process
        // too. A connection left open would make every run refuse.
        if (HasDb())
            Db().Close();
        contador_ = 0;
        try {
            Compactar();
        } catch (const AppError& e) {
            // contador_ is the last step reported, so a failure during the compaction, after the
            // backup, shows "Error 1: number-description". A refusal before the backup shows
            // counter 0.
            MsgBox(
                QStringLiteral("Error %1: %2-%3")
                    .arg(QString::number(contador_), QString::number(e.Number()), e.Description()),
                vbCritical, QStringLiteral("ERROR"));
        }
        // Reopened after a failure as well, since most failures leave datos.mdb as it was.
        Reabrir();
    }
    enMarcha_ = false;
    Unload();
}

void Fcompactar::Compactar() {
    ProgressBar1->SetValue(ProgressBar1->Min());
    // A tenth of the bar's maximum: 10 with the range 0 to 100.
    paso_ = ProgressBar1->Max() / 10;
    CompactarDatos([this](int pasos, int contador) { Avanzar(pasos, contador); });
}

void Fcompactar::Reabrir() {
    try {
        Db().Reopen();
        CheckTables(Db());
    } catch (const AppError& e) {
        if (HasDb())
            Db().Close(); // the program works on its own database or on none
        QString text = QStringLiteral("No se puede abrir de nuevo la base de datos.\n") +
                       ErrorText(e) + QStringLiteral("\n");
        // The backup is named only when step 1, the backup, was reported complete. With contador_
        // at 0, this run made no backup.
        if (contador_ >= 1)
            text += QStringLiteral("La copia de la base de datos anterior a la compactación "
                                   "está en '%1'.\n")
                        .arg(Shown(ProgramFile(QStringLiteral("datos.tmp"))));
        text += QStringLiteral("Cierre el programa y no lo vuelva a usar hasta que la base de "
                               "datos esté en su sitio.");
        MsgBox(text, vbCritical, QStringLiteral("ERROR"));
    }
}
