-- Customer and supplier account cards.
--
-- A card is one party's financial year: one header (the year's totals, the
-- number of the last entry given, the date of the last movement) and its
-- numbered entries. The four tables are read by position, so their column
-- order is binding. In the supplier tables haber comes before debe: in both
-- shapes the party's main amount (customer debe, supplier haber) comes first.
-- Dates are real dd/mm/yyyy days (es_fecha). The paid mark is 'C' or empty.

CREATE TABLE cabecera_fichas_clientes (
    ejercicio_cabecera_fichas_clientes INTEGER NOT NULL,
    nif_cabecera_fichas_clientes TEXT COLLATE ES NOT NULL,
    codigo_cabecera_fichas_clientes TEXT COLLATE ES,
    apuntes_cabecera_fichas_clientes INTEGER,
    debe_cabecera_fichas_clientes REAL,
    haber_cabecera_fichas_clientes REAL,
    anterior_cabecera_fichas_clientes REAL,
    ultimo_cabecera_fichas_clientes TEXT COLLATE ES
        CHECK (es_fecha(ultimo_cabecera_fichas_clientes)),
    UNIQUE (nif_cabecera_fichas_clientes, ejercicio_cabecera_fichas_clientes)
);

CREATE TABLE detalle_fichas_clientes (
    ejercicio_detalle_fichas_clientes INTEGER NOT NULL,
    nif_detalle_fichas_clientes TEXT COLLATE ES NOT NULL,
    codigo_detalle_fichas_clientes TEXT COLLATE ES,
    numero_detalle_fichas_clientes INTEGER NOT NULL,
    tienda_detalle_fichas_clientes TEXT COLLATE ES,
    serie_detalle_fichas_clientes TEXT COLLATE ES,
    documento_detalle_fichas_clientes TEXT COLLATE ES,
    formapago_detalle_fichas_clientes TEXT COLLATE ES,
    descripcion_detalle_fichas_clientes TEXT COLLATE ES,
    fecha_detalle_fichas_clientes TEXT COLLATE ES NOT NULL
        CHECK (es_fecha(fecha_detalle_fichas_clientes) AND fecha_detalle_fichas_clientes <> ''),
    debe_detalle_fichas_clientes REAL,
    haber_detalle_fichas_clientes REAL,
    tipo_linea_detalle_fichas_clientes TEXT COLLATE ES,
    UNIQUE (nif_detalle_fichas_clientes, ejercicio_detalle_fichas_clientes,
            numero_detalle_fichas_clientes)
);

-- The listings read a year's entries of every party, by party.
CREATE INDEX detalle_fichas_clientes_ejercicio
    ON detalle_fichas_clientes (ejercicio_detalle_fichas_clientes, nif_detalle_fichas_clientes,
                                numero_detalle_fichas_clientes);

CREATE TABLE cabecera_fichas_proveedores (
    ejercicio_cabecera_fichas_proveedores INTEGER NOT NULL,
    nif_cabecera_fichas_proveedores TEXT COLLATE ES NOT NULL,
    codigo_cabecera_fichas_proveedores TEXT COLLATE ES,
    apuntes_cabecera_fichas_proveedores INTEGER,
    haber_cabecera_fichas_proveedores REAL,
    debe_cabecera_fichas_proveedores REAL,
    anterior_cabecera_fichas_proveedores REAL,
    ultimo_cabecera_fichas_proveedores TEXT COLLATE ES
        CHECK (es_fecha(ultimo_cabecera_fichas_proveedores)),
    UNIQUE (nif_cabecera_fichas_proveedores, ejercicio_cabecera_fichas_proveedores)
);

CREATE TABLE detalle_fichas_proveedores (
    ejercicio_detalle_fichas_proveedores INTEGER NOT NULL,
    nif_detalle_fichas_proveedores TEXT COLLATE ES NOT NULL,
    codigo_detalle_fichas_proveedores TEXT COLLATE ES,
    numero_detalle_fichas_proveedores INTEGER NOT NULL,
    tienda_detalle_fichas_proveedores TEXT COLLATE ES,
    serie_detalle_fichas_proveedores TEXT COLLATE ES,
    documento_detalle_fichas_proveedores TEXT COLLATE ES,
    formapago_detalle_fichas_proveedores TEXT COLLATE ES,
    descripcion_detalle_fichas_proveedores TEXT COLLATE ES,
    fecha_detalle_fichas_proveedores TEXT COLLATE ES NOT NULL
        CHECK (es_fecha(fecha_detalle_fichas_proveedores)
               AND fecha_detalle_fichas_proveedores <> ''),
    haber_detalle_fichas_proveedores REAL,
    debe_detalle_fichas_proveedores REAL,
    tipo_linea_detalle_fichas_proveedores TEXT COLLATE ES,
    UNIQUE (nif_detalle_fichas_proveedores, ejercicio_detalle_fichas_proveedores,
            numero_detalle_fichas_proveedores)
);

CREATE INDEX detalle_fichas_proveedores_ejercicio
    ON detalle_fichas_proveedores (ejercicio_detalle_fichas_proveedores,
                                   nif_detalle_fichas_proveedores,
                                   numero_detalle_fichas_proveedores);
