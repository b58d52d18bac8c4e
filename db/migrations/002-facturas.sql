-- Sales invoices and the document counters.
--
-- Both invoice tables are read by position, so their column order is binding.
-- The amounts the screens write as quoted numbers ('12.500') are REAL columns:
-- the text is stored as its number (12.5) and read back as one. An invoice is
-- its year and number, given by the year's counter; the unique index makes a
-- second header with the same pair fail rather than shadow the first. Every
-- invoice has its date, a real dd/mm/yyyy day (es_fecha).

CREATE TABLE cabecera_factura_venta (
    tienda_cabecera_factura_venta INTEGER,
    serie_cabecera_factura_venta TEXT COLLATE ES,
    ejercicio_cabecera_factura_venta INTEGER,
    numero_cabecera_factura_venta INTEGER,
    fecha_cabecera_factura_venta TEXT COLLATE ES NOT NULL
        CHECK (es_fecha(fecha_cabecera_factura_venta) AND fecha_cabecera_factura_venta <> ''),
    operador_cabecera_factura_venta INTEGER,
    nombre_operador_cabecera_factura_venta TEXT COLLATE ES,
    almacen_cabecera_factura_venta INTEGER,
    documento_origen_cabecera_factura_venta TEXT COLLATE ES,
    observaciones_cabecera_factura_venta TEXT COLLATE ES,
    estado_cabecera_factura_venta TEXT COLLATE ES,
    nif_cabecera_factura_venta TEXT COLLATE ES,
    nombre_fiscal_cabecera_factura_venta TEXT COLLATE ES,
    domicilio_cabecera_factura_venta TEXT COLLATE ES,
    poblacion_cabecera_factura_venta TEXT COLLATE ES,
    codigo_postal_cabecera_factura_venta TEXT COLLATE ES,
    provincia_cabecera_factura_venta TEXT COLLATE ES,
    nacionalidad_cabecera_factura_venta TEXT COLLATE ES,
    forma_pago_cabecera_factura_venta TEXT COLLATE ES,
    recibos_cabecera_factura_venta INTEGER,
    banco_cabecera_factura_venta TEXT COLLATE ES,
    sucursal_cabecera_factura_venta TEXT COLLATE ES,
    digito_control_cabecera_factura_venta TEXT COLLATE ES,
    numero_cuenta_cabecera_factura_venta TEXT COLLATE ES,
    pedido_cabecera_factura_venta INTEGER,
    lugar_envio_cabecera_factura_venta TEXT COLLATE ES,
    forma_envio_cabecera_factura_venta TEXT COLLATE ES,
    tarjeta_cabecera_factura_venta TEXT COLLATE ES,
    nombre_tarjeta_cabecera_factura_venta TEXT COLLATE ES,
    numero_tarjeta_cabecera_factura_venta TEXT COLLATE ES,
    contado_cabecera_factura_venta TEXT COLLATE ES,
    numero_bultos_cabecera_factura_venta INTEGER,
    peso_cabecera_factura_venta REAL,
    total_bruto_cabecera_factura_venta REAL,
    descuento_cabecera_factura_venta REAL,
    portes_cabecera_factura_venta REAL,
    rec_financ_cabecera_factura_venta TEXT COLLATE ES,
    iva_cabecera_factura_venta REAL,
    recargo_cabecera_factura_venta REAL,
    retencion_cabecera_factura_venta REAL,
    contabilizada_cabecera_factura_venta TEXT COLLATE ES,
    iban_cabecera_factura_venta TEXT COLLATE ES
);

-- Invoices are loaded by year and number, and listed by customer and year.
CREATE UNIQUE INDEX cabecera_factura_venta_numero
    ON cabecera_factura_venta (ejercicio_cabecera_factura_venta, numero_cabecera_factura_venta);
CREATE INDEX cabecera_factura_venta_nif
    ON cabecera_factura_venta (nif_cabecera_factura_venta, ejercicio_cabecera_factura_venta,
                               numero_cabecera_factura_venta);

-- Invoice lines: no line number; they come back in the order written (rowid).
CREATE TABLE detalle_factura_venta (
    tienda_detalle_factura_venta INTEGER,
    serie_detalle_factura_venta TEXT COLLATE ES,
    ejercicio_detalle_factura_venta INTEGER,
    numero_detalle_factura_venta INTEGER,
    tipo_linea_detalle_factura_venta TEXT COLLATE ES,
    referencia_detalle_factura_venta TEXT COLLATE ES,
    descripcion_detalle_factura_venta TEXT COLLATE ES,
    unidades_detalle_factura_venta REAL,
    pvp_neto_detalle_factura_venta REAL,
    oferta_detalle_factura_venta TEXT COLLATE ES,
    kit_detalle_factura_venta TEXT COLLATE ES,
    importe_detalle_factura_venta REAL,
    descuento_detalle_factura_venta REAL,
    descuento_cliente_detalle_factura_venta REAL,
    neto_detalle_factura_venta REAL,
    impresion_detalle_factura_venta TEXT COLLATE ES,
    peso_detalle_factura_venta REAL,
    garantia_detalle_factura_venta INTEGER,
    division_detalle_factura_venta TEXT COLLATE ES,
    gran_familia_detalle_factura_venta TEXT COLLATE ES,
    familia_detalle_factura_venta TEXT COLLATE ES,
    articulo_detalle_factura_venta TEXT COLLATE ES,
    pedido_detalle_factura_venta INTEGER,
    almacen_detalle_factura_venta INTEGER,
    tratado_detalle_factura_venta TEXT COLLATE ES,
    descripcionlarga_detalle_factura_venta TEXT COLLATE ES
);

CREATE INDEX detalle_factura_venta_numero
    ON detalle_factura_venta (ejercicio_detalle_factura_venta, numero_detalle_factura_venta);

-- Document counters: the last number used per kind of document ('VN'), year,
-- shop (0 for invoices) and series ('FD' invoices, 'AV' delivery notes,
-- 'TI' tickets). One row per key.
CREATE TABLE series (
    tipo_series TEXT COLLATE ES NOT NULL,
    ejercicio_series INTEGER NOT NULL,
    tienda_series INTEGER NOT NULL,
    serie_series TEXT COLLATE ES NOT NULL,
    contador_series INTEGER NOT NULL,
    UNIQUE (tipo_series, ejercicio_series, tienda_series, serie_series)
);
