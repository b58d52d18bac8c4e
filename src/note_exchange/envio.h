// Sending a branch shop's pending delivery notes to the central shop as a package.
//
// The notes listed on the control screen are read again inside one transaction, and only
// those still pending go into the package: their headers into pedidoC.txt, their lines into
// pedidoD.txt, both packed into pedido.jpg of the send folder. The package is then read back
// as the central shop will read it, and only when it reads back whole are the notes marked
// sent ("E", and only while still pending), in the same transaction. A package that cannot be
// written, packed or read back, or a transaction that cannot be committed, marks nothing and
// leaves the send folder as it was: every file is written under a name of its own, the package
// is removed again and an earlier one moved aside takes its name again. The loose text files
// and their zips take their names only after the commit, the notes already sent.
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
    // Why the loose pedidoC.txt, pedidoC.zip, pedidoD.txt and pedidoD.zip could not all be left
    // beside the package (the notes are sent all the same); empty when they were.
    QString sinCopias;
};

// Sends the listed notes that are still pending. With none, writes nothing. A failure is an
// AppError; nothing is marked then and the send folder is as it was. Once the notes are sent,
// failing to leave the loose files is no failure of the send: it is told in `sinCopias`.
ResultadoEnvio EnviarAlbaranes(const std::vector<ClaveAlbaran>& listadas);

// The name an earlier package is kept under: "pedido_20260315_103000.jpg", with "_2", "_3"
// ... when that name is taken in the folder.
QString NombreAnterior(const QString& carpeta, const QDateTime& cuando);
