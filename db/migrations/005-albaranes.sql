-- Delivery notes of every shop.
--
-- Both tables are read by position, in the column order of the invoice
-- tables (the line has no long description; the header's financial surcharge
-- column is named rec_financ). The amounts the screen writes as quoted numbers
-- are REAL columns. A note is its shop, series, year and number: each shop
-- numbers its own notes, and the central shop keeps those it receives from the
-- branches beside its own, so the unique index takes all four. Every note has
-- its date, a real dd/mm/yyyy day (es_fecha). States: 'P' pending, 'E' sent
-- or received, '0' invoiced.

CREATE TABLE cabecera_albaran_venta (
    tienda_cabecera_albaran_venta INTEGER,
    serie_cabecera_albaran_venta TEXT COLLATE ES,
    ejercicio_cabecera_albaran_venta INTEGER,
    numero_cabecera_albaran_venta INTEGER,
    fecha_cabecera_albaran_venta TEXT COLLATE ES NOT NULL
        CHECK (es_fecha(fecha_cabecera_albaran_venta) AND fecha_cabecera_albaran_venta <> ''),
    operador_cabecera_albaran_venta INTEGER,
    nombre_operador_cabecera_albaran_venta TEXT COLLATE ES,
    almacen_cabecera_albaran_venta INTEGER,
    documento_origen_cabecera_albaran_venta TEXT COLLATE ES,
    observaciones_cabecera_albaran_venta TEXT COLLATE ES,
    estado_cabecera_albaran_venta TEXT COLLATE ES,
    nif_cabecera_albaran_venta TEXT COLLATE ES,
    nombre_fiscal_cabecera_albaran_venta TEXT COLLATE ES,
    domicilio_cabecera_albaran_venta TEXT COLLATE ES,
    poblacion_cabecera_albaran_venta TEXT COLLATE ES,
    codigo_postal_cabecera_albaran_venta TEXT COLLATE ES,
    provincia_cabecera_albaran_venta TEXT COLLATE ES,
    nacionalidad_cabecera_albaran_venta TEXT COLLATE ES,
    forma_pago_cabecera_albaran_venta TEXT COLLATE ES,
    recibos_cabecera_albaran_venta INTEGER,
    banco_cabecera_albaran_venta TEXT COLLATE ES,
    sucursal_cabecera_albaran_venta TEXT COLLATE ES,
    digito_control_cabecera_albaran_venta TEXT COLLATE ES,
    numero_cuenta_cabecera_albaran_venta TEXT COLLATE ES,
    pedido_cabecera_albaran_venta INTEGER,
    lugar_envio_cabecera_albaran_venta TEXT COLLATE ES,
    forma_envio_cabecera_albaran_venta TEXT COLLATE ES,
    tarjeta_cabecera_albaran_venta TEXT COLLATE ES,
    nombre_tarjeta_cabecera_albaran_venta TEXT COLLATE ES,
    numero_tarjeta_cabecera_albaran_venta TEXT COLLATE ES,
    contado_cabecera_albaran_venta TEXT COLLATE ES,
    numero_bultos_cabecera_albaran_venta INTEGER,
    peso_cabecera_albaran_venta REAL,
    total_bruto_cabecera_albaran_venta REAL,
    descuento_cabecera_albaran_venta REAL,
    portes_cabecera_albaran_venta REAL,
    rec_financ TEXT COLLATE ES,
    iva_cabecera_albaran_venta REAL,
    recargo_cabecera_albaran_venta REAL,
    retencion_cabecera_albaran_venta REAL,
    contabilizada_cabecera_albaran_venta TEXT COLLATE ES,
    iban_cabecera_albaran_venta TEXT COLLATE ES
);

-- Loaded, changed and deleted by the key; listed by customer and year (the
-- screen) and by shop, year and state (the control screen).
CREATE UNIQUE INDEX cabecera_albaran_venta_clave
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, serie_cabecera_albaran_venta,
                               ejercicio_cabecera_albaran_venta, numero_cabecera_albaran_venta);
CREATE INDEX cabecera_albaran_venta_nif
    ON cabecera_albaran_venta (nif_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               numero_cabecera_albaran_venta);
CREATE INDEX cabecera_albaran_venta_lista
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               estado_cabecera_albaran_venta, numero_cabecera_albaran_venta);

-- Note lines: no line number; they come back in the order written (rowid).
CREATE TABLE detalle_albaran_venta (
    tienda_detalle_albaran_venta INTEGER,
    serie_detalle_albaran_venta TEXT COLLATE ES,
    ejercicio_detalle_albaran_venta INTEGER,
    numero_detalle_albaran_venta INTEGER,
    tipo_linea_detalle_albaran_venta TEXT COLLATE ES,
    referencia_detalle_albaran_venta TEXT COLLATE ES,
    descripcion_detalle_albaran_venta TEXT COLLATE ES,
    unidades_detalle_albaran_venta REAL,
    pvp_neto_detalle_albaran_venta REAL,
    oferta_detalle_albaran_venta TEXT COLLATE ES,
    kit_detalle_albaran_venta TEXT COLLATE ES,
    importe_detalle_albaran_venta REAL,
    descuento_detalle_albaran_venta REAL,
    descuento_cliente_detalle_albaran_venta REAL,
    neto_detalle_albaran_venta REAL,
    impresion_detalle_albaran_venta TEXT COLLATE ES,
    peso_detalle_albaran_venta REAL,
    garantia_detalle_albaran_venta INTEGER,
    division_detalle_albaran_venta TEXT COLLATE ES,
    gran_familia_detalle_albaran_venta TEXT COLLATE ES,
    familia_detalle_albaran_venta TEXT COLLATE ES,
    articulo_detalle_albaran_venta TEXT COLLATE ES,
    pedido_detalle_albaran_venta INTEGER,
    almacen_detalle_albaran_venta INTEGER,
    tratado_detalle_albaran_venta TEXT COLLATE ES
);

CREATE INDEX detalle_albaran_venta_clave
    ON detalle_albaran_venta (tienda_detalle_albaran_venta, serie_detalle_albaran_venta,
                              ejercicio_detalle_albaran_venta, numero_detalle_albaran_venta);
