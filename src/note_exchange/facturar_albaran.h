// Turning a delivery note into a sales invoice of the direct-invoice series: the invoice takes
// the next number of the year's invoice counter (shared with the invoices typed on the invoice
// screen), copies the note's header and lines, and the note becomes invoiced ("0").
//
// The note is read first, inside the same transaction as everything written: a note that is
// gone, or that is no longer pending or sent (invoiced meanwhile from another workstation),
// writes nothing, not even a counter step. Counter, invoice header, invoice lines and the
// note's state are stored together or not at all.
#pragma once

#include "delivery_notes/albaranes_table.h"
#include "invoices/facturas_table.h"

#include <functional>
#include <vector>

// The invoice header made from a note: series "VD", state "1", the note's year, shop,
// operator, warehouse, date, customer (upper-cased by the writer), receipts, bank account,
// order, gross and discounts and rates; the origin "<shop>/<number 00000>" (3/00012); packages,
// weight and carriage 0; the rest empty.
CabeceraFactura FacturaDeAlbaran(const CabeceraAlbaran& nota, qint64 numeroFactura);
// One invoice line made from a note line: quantity, price (0 when the note has none),
// subtotal, discounts, total and the product-structure codes as stored; the note's number as
// order number, warehouse 01, print and processed marks "1"; no line type, offer, kit, weight,
// guarantee nor long description.
LineaFactura LineaFacturaDeAlbaran(const LineaAlbaran& linea, qint64 numeroAlbaran);

struct ResultadoFacturacion {
    enum Estado {
        Facturado,
        NoEncontrado, // the note is not stored any more
        NoFacturable, // its stored state is neither pending nor sent
    };
    Estado estado = NoEncontrado;
    // The stored state of a note that could not be invoiced.
    QString estadoAlbaran;
    // The invoice made.
    qint64 factura = 0;
    int lineas = 0;
};

// Invoices one note inside the caller's transaction (GuardarDocumento): reads the note again,
// and only when it is still pending or sent takes the invoice number, writes the invoice (its
// lines, then its header) and marks the note invoiced. `fila` is told the row being written,
// as the save's error log shows it.
ResultadoFacturacion FacturarAlbaran(const ClaveAlbaran& clave,
                                     const std::function<void(int)>& fila = {});

// What Facturar does with the list's current row: the row (0 = the header, no note chosen),
// the state shown in its "Est." cell and whether the list is the Enviados one.
enum class DecisionFacturar {
    Facturar,
    RechazoFacturado,  // an invoiced note listed under Facturados or Todos
    RechazoSinAlbaran, // no note chosen
    Nada,              // a sent note under Todos: nothing happens
};
DecisionFacturar DecidirFacturar(int fila, const QString& estado, bool enviados);
