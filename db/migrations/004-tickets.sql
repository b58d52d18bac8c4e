-- Point-of-sale tickets: one header per charged ticket and one row per line.
--
-- Both tables keep the column order given here, which is binding. A
-- ticket is its shop (the code as text), series 'TI', year and number, which
-- the header and its lines share; the number comes from the shop's ticket
-- counter in series, and the unique index makes a second header with the same
-- key fail rather than stand beside the first. Every ticket has its date, a
-- real dd/mm/yyyy day (es_fecha). The amounts are the ones the screen showed,
-- VAT included.

CREATE TABLE cabecera_diaria_ticket (
    tienda_cabecera_diaria_ticket TEXT COLLATE ES,
    serie_cabecera_diaria_ticket TEXT COLLATE ES,
    ejercicio_cabecera_diaria_ticket INTEGER,
    numero_cabecera_diaria_ticket INTEGER,
    operador_cabecera_diaria_ticket TEXT COLLATE ES,
    nombre_operador_cabecera_diaria_ticket TEXT COLLATE ES,
    fecha_cabecera_diaria_ticket TEXT COLLATE ES NOT NULL
        CHECK (es_fecha(fecha_cabecera_diaria_ticket) AND fecha_cabecera_diaria_ticket <> ''),
    hora_cabecera_diaria_ticket TEXT COLLATE ES,
    total_cabecera_diaria_ticket REAL,
    descuento_cabecera_diaria_ticket REAL,
    iva_cabecera_diaria_ticket REAL,
    campo12_cabecera_diaria_ticket INTEGER,
    campo13_cabecera_diaria_ticket INTEGER,
    campo14_cabecera_diaria_ticket INTEGER,
    campo15_cabecera_diaria_ticket INTEGER
);

CREATE UNIQUE INDEX cabecera_diaria_ticket_numero
    ON cabecera_diaria_ticket (tienda_cabecera_diaria_ticket, serie_cabecera_diaria_ticket,
                               ejercicio_cabecera_diaria_ticket, numero_cabecera_diaria_ticket);

-- Ticket lines: no line number; they follow the ticket list's order (rowid).
-- Reference and description keep the blanks that pad them to 13 and 47
-- characters; the price is the line total divided by the units.
CREATE TABLE detalle_diaria_ticket (
    tienda_detalle_diaria_ticket TEXT COLLATE ES,
    serie_detalle_diaria_ticket TEXT COLLATE ES,
    ejercicio_detalle_diaria_ticket INTEGER,
    numero_detalle_diaria_ticket INTEGER,
    campo5_detalle_diaria_ticket TEXT COLLATE ES,
    campo6_detalle_diaria_ticket TEXT COLLATE ES,
    campo7_detalle_diaria_ticket TEXT COLLATE ES,
    campo8_detalle_diaria_ticket TEXT COLLATE ES,
    referencia_detalle_diaria_ticket TEXT COLLATE ES,
    campo10_detalle_diaria_ticket TEXT COLLATE ES,
    campo11_detalle_diaria_ticket TEXT COLLATE ES,
    campo12_detalle_diaria_ticket TEXT COLLATE ES,
    descripcion_detalle_diaria_ticket TEXT COLLATE ES,
    precio_detalle_diaria_ticket REAL,
    unidades_detalle_diaria_ticket REAL,
    importe_detalle_diaria_ticket REAL,
    iva_detalle_diaria_ticket INTEGER
);

CREATE INDEX detalle_diaria_ticket_numero
    ON detalle_diaria_ticket (tienda_detalle_diaria_ticket, serie_detalle_diaria_ticket,
                              ejercicio_detalle_diaria_ticket, numero_detalle_diaria_ticket);
