// Sending a branch shop's pending delivery notes to the central shop as a package.
//
// The notes listed on the control screen are read again inside one transaction, and only
// those still pending go into the package: their headers into pedidoC.txt, their lines into
// pedidoD.txt, both packed into pedido.jpg of the send folder. The package is then read back
// as the central shop will read it, and only when it reads back whole are the notes marked
// sent ("E", and only while still pending), in the same transaction. A package that cannot be
// written, packed or read back, or a transaction that cannot be committed, marks nothing and
// puts the package back as it was: the new one is removed and an earlier one moved aside
// takes its name again.
//
// An earlier pedido.jpg still in the send folder (perhaps never carried to the central shop,
// and its notes already marked sent) is kept under a dated name before the new one takes its
// place.
#pragma once

#include "delivery_notes/albaranes_table.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct ResultadoEnvio {
    int enviados = 0; // notes in the package, now sent
    int lineas = 0;   // their lines
    int omitidos = 0; // listed notes no longer pending (invoiced, sent or deleted meanwhile)
    QString anterior; // the name the earlier package is kept under; empty when there was none
};

// Sends the listed notes that are still pending. With none, writes nothing. A failure is an
// AppError; nothing is marked then and the earlier package stays where it was.
ResultadoEnvio EnviarAlbaranes(const std::vector<ClaveAlbaran>& listadas);

// The name an earlier package is kept under: "pedido_20260315_103000.jpg", with "_2", "_3"
// ... when that name is taken in the folder.
QString NombreAnterior(const QString& carpeta, const QDateTime& cuando);
