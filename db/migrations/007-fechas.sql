-- Date checks any SQLite reads.
--
-- The date columns were checked by es_fecha(), a function only this program
-- defines, so no other tool (the sqlite3 shell's integrity check, a backup
-- check, a database browser) could read the schema or write into these tables.
-- The check is now plain SQL: a dd/mm/yyyy text naming a real day of the
-- (proleptic Gregorian) calendar, Null, or (where the column may stay empty)
-- an empty text. Day and month are checked by arithmetic rather than through
-- date(): the engine's own day count slips before the year 400 (it takes
-- 29/02/0300 for a day and refuses 01/03/0300).
--
-- Each check is a named constraint, <column>_es_fecha, which the program turns
-- into its Spanish message naming the column.
--
-- A check cannot be changed in place, so each table is rebuilt: the new table
-- is filled from the old one with every row under its own rowid (lines come
-- back in the order written), the old one dropped, the new one renamed, and
-- its indexes made again. The tables have no triggers, views or foreign keys
-- that would point at them.

-- productos
CREATE TABLE productos_nueva (
    division_productos TEXT COLLATE ES,
    gfamilia_productos TEXT COLLATE ES,
    familia_productos TEXT COLLATE ES,
    articulo_productos TEXT COLLATE ES,
    referencia_productos TEXT COLLATE ES,
    descripcion_productos TEXT COLLATE ES,
    proveedor_productos TEXT COLLATE ES,
    marca_productos TEXT COLLATE ES,
    modelo_productos TEXT COLLATE ES,
    campo10_productos TEXT COLLATE ES,
    coste_productos REAL,
    pvp_neto_productos REAL,
    garantia_productos INTEGER,
    dtotar1_productos REAL,
    dtotar2_productos REAL,
    dtotar3_productos REAL,
    dtotar4_productos REAL,
    dtotar5_productos REAL,
    pvp_oferta_productos REAL,
    inicio_oferta_productos TEXT COLLATE ES
        CONSTRAINT inicio_oferta_productos_es_fecha
            CHECK (inicio_oferta_productos IS NULL OR length(inicio_oferta_productos) = 0
               OR (inicio_oferta_productos GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(inicio_oferta_productos, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(inicio_oferta_productos, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(inicio_oferta_productos, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(inicio_oferta_productos, 7, 4) % 4 = 0
                                         AND (substr(inicio_oferta_productos, 7, 4) % 100 <> 0 OR substr(inicio_oferta_productos, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    fin_oferta_productos TEXT COLLATE ES
        CONSTRAINT fin_oferta_productos_es_fecha
            CHECK (fin_oferta_productos IS NULL OR length(fin_oferta_productos) = 0
               OR (fin_oferta_productos GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fin_oferta_productos, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fin_oferta_productos, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fin_oferta_productos, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fin_oferta_productos, 7, 4) % 4 = 0
                                         AND (substr(fin_oferta_productos, 7, 4) % 100 <> 0 OR substr(fin_oferta_productos, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    unidades_oferta_productos INTEGER,
    peso_productos REAL,
    campo24_productos TEXT COLLATE ES,
    campo25_productos TEXT COLLATE ES,
    cod_barras1_productos TEXT COLLATE ES,
    cod_barras2_productos TEXT COLLATE ES,
    cod_barras3_productos TEXT COLLATE ES,
    coleccion_productos TEXT COLLATE ES,
    temporada_productos TEXT COLLATE ES,
    codigo_iva_productos INTEGER
);

INSERT INTO productos_nueva (rowid,
    division_productos, gfamilia_productos, familia_productos, articulo_productos,
    referencia_productos, descripcion_productos, proveedor_productos, marca_productos,
    modelo_productos, campo10_productos, coste_productos, pvp_neto_productos, garantia_productos,
    dtotar1_productos, dtotar2_productos, dtotar3_productos, dtotar4_productos, dtotar5_productos,
    pvp_oferta_productos, inicio_oferta_productos, fin_oferta_productos, unidades_oferta_productos,
    peso_productos, campo24_productos, campo25_productos, cod_barras1_productos,
    cod_barras2_productos, cod_barras3_productos, coleccion_productos, temporada_productos,
    codigo_iva_productos)
SELECT rowid,
    division_productos, gfamilia_productos, familia_productos, articulo_productos,
    referencia_productos, descripcion_productos, proveedor_productos, marca_productos,
    modelo_productos, campo10_productos, coste_productos, pvp_neto_productos, garantia_productos,
    dtotar1_productos, dtotar2_productos, dtotar3_productos, dtotar4_productos, dtotar5_productos,
    pvp_oferta_productos, inicio_oferta_productos, fin_oferta_productos, unidades_oferta_productos,
    peso_productos, campo24_productos, campo25_productos, cod_barras1_productos,
    cod_barras2_productos, cod_barras3_productos, coleccion_productos, temporada_productos,
    codigo_iva_productos
FROM productos ORDER BY rowid;

DROP TABLE productos;
ALTER TABLE productos_nueva RENAME TO productos;

CREATE INDEX productos_referencia ON productos (referencia_productos);
CREATE INDEX productos_barras1 ON productos (cod_barras1_productos);
CREATE INDEX productos_barras2 ON productos (cod_barras2_productos);
CREATE INDEX productos_barras3 ON productos (cod_barras3_productos);
CREATE INDEX productos_estructura ON productos (division_productos, gfamilia_productos, familia_productos, articulo_productos);

-- proveedores
CREATE TABLE proveedores_nueva (
    codigo_proveedor TEXT COLLATE ES,
    nif_proveedor TEXT COLLATE ES,
    nombre_proveedor TEXT COLLATE ES,
    apellidos_proveedor TEXT COLLATE ES,
    nombrecomercial_proveedor TEXT COLLATE ES,
    domicilio_proveedor TEXT COLLATE ES,
    poblacion_proveedor TEXT COLLATE ES,
    provincia_proveedor TEXT COLLATE ES,
    nacionalidad_proveedor TEXT COLLATE ES,
    codigopostal_proveedor INTEGER,
    telefono1_proveedor INTEGER,
    telefono2_proveedor INTEGER,
    movil1_proveedor INTEGER,
    movil2_proveedor INTEGER,
    web_proveedor TEXT COLLATE ES,
    email_proveedor TEXT COLLATE ES,
    fax_proveedor INTEGER,
    contacto1_proveedor TEXT COLLATE ES,
    contacto1telefono_proveedor INTEGER,
    contacto1email_proveedor TEXT COLLATE ES,
    contacto2_proveedor TEXT COLLATE ES,
    contacto2telefono_proveedor INTEGER,
    contacto2email_proveedor TEXT COLLATE ES,
    contacto3_proveedor TEXT COLLATE ES,
    contacto3telefono_proveedor INTEGER,
    contacto3email_proveedor TEXT COLLATE ES,
    banco_proveedor TEXT COLLATE ES,
    sucursal_proveedor TEXT COLLATE ES,
    digitocontrol_proveedor INTEGER,
    numerocuenta_proveedor INTEGER,
    diacobro1_proveedor INTEGER,
    diacobro2_proveedor INTEGER,
    formapago_proveedor TEXT COLLATE ES,
    mailing_proveedor INTEGER,
    nombrefiscal_proveedor TEXT COLLATE ES,
    alta_proveedor TEXT COLLATE ES
        CONSTRAINT alta_proveedor_es_fecha
            CHECK (alta_proveedor IS NULL OR length(alta_proveedor) = 0
               OR (alta_proveedor GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(alta_proveedor, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(alta_proveedor, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(alta_proveedor, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(alta_proveedor, 7, 4) % 4 = 0
                                         AND (substr(alta_proveedor, 7, 4) % 100 <> 0 OR substr(alta_proveedor, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    observaciones_proveedor TEXT COLLATE ES,
    iban_proveedor TEXT COLLATE ES
);

INSERT INTO proveedores_nueva (rowid,
    codigo_proveedor, nif_proveedor, nombre_proveedor, apellidos_proveedor,
    nombrecomercial_proveedor, domicilio_proveedor, poblacion_proveedor, provincia_proveedor,
    nacionalidad_proveedor, codigopostal_proveedor, telefono1_proveedor, telefono2_proveedor,
    movil1_proveedor, movil2_proveedor, web_proveedor, email_proveedor, fax_proveedor,
    contacto1_proveedor, contacto1telefono_proveedor, contacto1email_proveedor,
    contacto2_proveedor, contacto2telefono_proveedor, contacto2email_proveedor,
    contacto3_proveedor, contacto3telefono_proveedor, contacto3email_proveedor, banco_proveedor,
    sucursal_proveedor, digitocontrol_proveedor, numerocuenta_proveedor, diacobro1_proveedor,
    diacobro2_proveedor, formapago_proveedor, mailing_proveedor, nombrefiscal_proveedor,
    alta_proveedor, observaciones_proveedor, iban_proveedor)
SELECT rowid,
    codigo_proveedor, nif_proveedor, nombre_proveedor, apellidos_proveedor,
    nombrecomercial_proveedor, domicilio_proveedor, poblacion_proveedor, provincia_proveedor,
    nacionalidad_proveedor, codigopostal_proveedor, telefono1_proveedor, telefono2_proveedor,
    movil1_proveedor, movil2_proveedor, web_proveedor, email_proveedor, fax_proveedor,
    contacto1_proveedor, contacto1telefono_proveedor, contacto1email_proveedor,
    contacto2_proveedor, contacto2telefono_proveedor, contacto2email_proveedor,
    contacto3_proveedor, contacto3telefono_proveedor, contacto3email_proveedor, banco_proveedor,
    sucursal_proveedor, digitocontrol_proveedor, numerocuenta_proveedor, diacobro1_proveedor,
    diacobro2_proveedor, formapago_proveedor, mailing_proveedor, nombrefiscal_proveedor,
    alta_proveedor, observaciones_proveedor, iban_proveedor
FROM proveedores ORDER BY rowid;

DROP TABLE proveedores;
ALTER TABLE proveedores_nueva RENAME TO proveedores;

CREATE INDEX proveedores_nif ON proveedores (nif_proveedor);
CREATE INDEX proveedores_codigo ON proveedores (codigo_proveedor);
CREATE INDEX proveedores_nombrefiscal ON proveedores (nombrefiscal_proveedor);
CREATE INDEX proveedores_nombrecomercial ON proveedores (nombrecomercial_proveedor);

-- clientes
CREATE TABLE clientes_nueva (
    codigo_cliente TEXT COLLATE ES,
    nif_cliente TEXT COLLATE ES,
    nombre_cliente TEXT COLLATE ES,
    apellidos_cliente TEXT COLLATE ES,
    nombrecomercial_cliente TEXT COLLATE ES,
    domicilio_cliente TEXT COLLATE ES,
    poblacion_cliente TEXT COLLATE ES,
    provincia_cliente TEXT COLLATE ES,
    nacionalidad_cliente TEXT COLLATE ES,
    codigopostal_cliente INTEGER,
    telefono1_cliente INTEGER,
    telefono2_cliente INTEGER,
    movil1_cliente INTEGER,
    movil2_cliente INTEGER,
    web_cliente TEXT COLLATE ES,
    email_cliente TEXT COLLATE ES,
    fax_cliente INTEGER,
    contacto1_cliente TEXT COLLATE ES,
    contacto1telefono_cliente INTEGER,
    contacto1email_cliente TEXT COLLATE ES,
    contacto2_cliente TEXT COLLATE ES,
    contacto2telefono_cliente INTEGER,
    contacto2email_cliente TEXT COLLATE ES,
    contacto3_cliente TEXT COLLATE ES,
    contacto3telefono_cliente INTEGER,
    contacto3email_cliente TEXT COLLATE ES,
    banco_cliente TEXT COLLATE ES,
    sucursal_cliente TEXT COLLATE ES,
    digitocontrol_cliente INTEGER,
    numerocuenta_cliente INTEGER,
    diacobro1_cliente INTEGER,
    diacobro2_cliente INTEGER,
    formapago_cliente TEXT COLLATE ES,
    codigotarifa_cliente INTEGER,
    descuentoarticulo_cliente REAL,
    descuentofactura_cliente REAL,
    codigoiva_cliente INTEGER,
    facturable_cliente INTEGER,
    limitefacturacion_cliente TEXT COLLATE ES,
    mailing_cliente INTEGER,
    codigotienda_cliente INTEGER,
    codigocomercial_cliente TEXT COLLATE ES,
    nombrefiscal_cliente TEXT COLLATE ES,
    alta_cliente TEXT COLLATE ES
        CONSTRAINT alta_cliente_es_fecha
            CHECK (alta_cliente IS NULL OR length(alta_cliente) = 0
               OR (alta_cliente GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(alta_cliente, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(alta_cliente, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(alta_cliente, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(alta_cliente, 7, 4) % 4 = 0
                                         AND (substr(alta_cliente, 7, 4) % 100 <> 0 OR substr(alta_cliente, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    observaciones_cliente TEXT COLLATE ES,
    iban_cliente TEXT COLLATE ES
);

INSERT INTO clientes_nueva (rowid,
    codigo_cliente, nif_cliente, nombre_cliente, apellidos_cliente, nombrecomercial_cliente,
    domicilio_cliente, poblacion_cliente, provincia_cliente, nacionalidad_cliente,
    codigopostal_cliente, telefono1_cliente, telefono2_cliente, movil1_cliente, movil2_cliente,
    web_cliente, email_cliente, fax_cliente, contacto1_cliente, contacto1telefono_cliente,
    contacto1email_cliente, contacto2_cliente, contacto2telefono_cliente, contacto2email_cliente,
    contacto3_cliente, contacto3telefono_cliente, contacto3email_cliente, banco_cliente,
    sucursal_cliente, digitocontrol_cliente, numerocuenta_cliente, diacobro1_cliente,
    diacobro2_cliente, formapago_cliente, codigotarifa_cliente, descuentoarticulo_cliente,
    descuentofactura_cliente, codigoiva_cliente, facturable_cliente, limitefacturacion_cliente,
    mailing_cliente, codigotienda_cliente, codigocomercial_cliente, nombrefiscal_cliente,
    alta_cliente, observaciones_cliente, iban_cliente)
SELECT rowid,
    codigo_cliente, nif_cliente, nombre_cliente, apellidos_cliente, nombrecomercial_cliente,
    domicilio_cliente, poblacion_cliente, provincia_cliente, nacionalidad_cliente,
    codigopostal_cliente, telefono1_cliente, telefono2_cliente, movil1_cliente, movil2_cliente,
    web_cliente, email_cliente, fax_cliente, contacto1_cliente, contacto1telefono_cliente,
    contacto1email_cliente, contacto2_cliente, contacto2telefono_cliente, contacto2email_cliente,
    contacto3_cliente, contacto3telefono_cliente, contacto3email_cliente, banco_cliente,
    sucursal_cliente, digitocontrol_cliente, numerocuenta_cliente, diacobro1_cliente,
    diacobro2_cliente, formapago_cliente, codigotarifa_cliente, descuentoarticulo_cliente,
    descuentofactura_cliente, codigoiva_cliente, facturable_cliente, limitefacturacion_cliente,
    mailing_cliente, codigotienda_cliente, codigocomercial_cliente, nombrefiscal_cliente,
    alta_cliente, observaciones_cliente, iban_cliente
FROM clientes ORDER BY rowid;

DROP TABLE clientes;
ALTER TABLE clientes_nueva RENAME TO clientes;

CREATE INDEX clientes_nif ON clientes (nif_cliente);
CREATE INDEX clientes_codigo ON clientes (codigo_cliente);
CREATE INDEX clientes_nombrefiscal ON clientes (nombrefiscal_cliente);
CREATE INDEX clientes_nombrecomercial ON clientes (nombrecomercial_cliente);

-- cabecera_factura_venta
CREATE TABLE cabecera_factura_venta_nueva (
    tienda_cabecera_factura_venta INTEGER,
    serie_cabecera_factura_venta TEXT COLLATE ES,
    ejercicio_cabecera_factura_venta INTEGER,
    numero_cabecera_factura_venta INTEGER,
    fecha_cabecera_factura_venta TEXT COLLATE ES NOT NULL
        CONSTRAINT fecha_cabecera_factura_venta_es_fecha
            CHECK (fecha_cabecera_factura_venta IS NULL
               OR (fecha_cabecera_factura_venta GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fecha_cabecera_factura_venta, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fecha_cabecera_factura_venta, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fecha_cabecera_factura_venta, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fecha_cabecera_factura_venta, 7, 4) % 4 = 0
                                         AND (substr(fecha_cabecera_factura_venta, 7, 4) % 100 <> 0 OR substr(fecha_cabecera_factura_venta, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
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

INSERT INTO cabecera_factura_venta_nueva (rowid,
    tienda_cabecera_factura_venta, serie_cabecera_factura_venta, ejercicio_cabecera_factura_venta,
    numero_cabecera_factura_venta, fecha_cabecera_factura_venta, operador_cabecera_factura_venta,
    nombre_operador_cabecera_factura_venta, almacen_cabecera_factura_venta,
    documento_origen_cabecera_factura_venta, observaciones_cabecera_factura_venta,
    estado_cabecera_factura_venta, nif_cabecera_factura_venta,
    nombre_fiscal_cabecera_factura_venta, domicilio_cabecera_factura_venta,
    poblacion_cabecera_factura_venta, codigo_postal_cabecera_factura_venta,
    provincia_cabecera_factura_venta, nacionalidad_cabecera_factura_venta,
    forma_pago_cabecera_factura_venta, recibos_cabecera_factura_venta,
    banco_cabecera_factura_venta, sucursal_cabecera_factura_venta,
    digito_control_cabecera_factura_venta, numero_cuenta_cabecera_factura_venta,
    pedido_cabecera_factura_venta, lugar_envio_cabecera_factura_venta,
    forma_envio_cabecera_factura_venta, tarjeta_cabecera_factura_venta,
    nombre_tarjeta_cabecera_factura_venta, numero_tarjeta_cabecera_factura_venta,
    contado_cabecera_factura_venta, numero_bultos_cabecera_factura_venta,
    peso_cabecera_factura_venta, total_bruto_cabecera_factura_venta,
    descuento_cabecera_factura_venta, portes_cabecera_factura_venta,
    rec_financ_cabecera_factura_venta, iva_cabecera_factura_venta, recargo_cabecera_factura_venta,
    retencion_cabecera_factura_venta, contabilizada_cabecera_factura_venta,
    iban_cabecera_factura_venta)
SELECT rowid,
    tienda_cabecera_factura_venta, serie_cabecera_factura_venta, ejercicio_cabecera_factura_venta,
    numero_cabecera_factura_venta, fecha_cabecera_factura_venta, operador_cabecera_factura_venta,
    nombre_operador_cabecera_factura_venta, almacen_cabecera_factura_venta,
    documento_origen_cabecera_factura_venta, observaciones_cabecera_factura_venta,
    estado_cabecera_factura_venta, nif_cabecera_factura_venta,
    nombre_fiscal_cabecera_factura_venta, domicilio_cabecera_factura_venta,
    poblacion_cabecera_factura_venta, codigo_postal_cabecera_factura_venta,
    provincia_cabecera_factura_venta, nacionalidad_cabecera_factura_venta,
    forma_pago_cabecera_factura_venta, recibos_cabecera_factura_venta,
    banco_cabecera_factura_venta, sucursal_cabecera_factura_venta,
    digito_control_cabecera_factura_venta, numero_cuenta_cabecera_factura_venta,
    pedido_cabecera_factura_venta, lugar_envio_cabecera_factura_venta,
    forma_envio_cabecera_factura_venta, tarjeta_cabecera_factura_venta,
    nombre_tarjeta_cabecera_factura_venta, numero_tarjeta_cabecera_factura_venta,
    contado_cabecera_factura_venta, numero_bultos_cabecera_factura_venta,
    peso_cabecera_factura_venta, total_bruto_cabecera_factura_venta,
    descuento_cabecera_factura_venta, portes_cabecera_factura_venta,
    rec_financ_cabecera_factura_venta, iva_cabecera_factura_venta, recargo_cabecera_factura_venta,
    retencion_cabecera_factura_venta, contabilizada_cabecera_factura_venta,
    iban_cabecera_factura_venta
FROM cabecera_factura_venta ORDER BY rowid;

DROP TABLE cabecera_factura_venta;
ALTER TABLE cabecera_factura_venta_nueva RENAME TO cabecera_factura_venta;

CREATE UNIQUE INDEX cabecera_factura_venta_numero
    ON cabecera_factura_venta (ejercicio_cabecera_factura_venta, numero_cabecera_factura_venta);
CREATE INDEX cabecera_factura_venta_nif
    ON cabecera_factura_venta (nif_cabecera_factura_venta, ejercicio_cabecera_factura_venta,
                               numero_cabecera_factura_venta);

-- cabecera_fichas_clientes
CREATE TABLE cabecera_fichas_clientes_nueva (
    ejercicio_cabecera_fichas_clientes INTEGER NOT NULL,
    nif_cabecera_fichas_clientes TEXT COLLATE ES NOT NULL,
    codigo_cabecera_fichas_clientes TEXT COLLATE ES,
    apuntes_cabecera_fichas_clientes INTEGER,
    debe_cabecera_fichas_clientes REAL,
    haber_cabecera_fichas_clientes REAL,
    anterior_cabecera_fichas_clientes REAL,
    ultimo_cabecera_fichas_clientes TEXT COLLATE ES
        CONSTRAINT ultimo_cabecera_fichas_clientes_es_fecha
            CHECK (ultimo_cabecera_fichas_clientes IS NULL OR length(ultimo_cabecera_fichas_clientes) = 0
               OR (ultimo_cabecera_fichas_clientes GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(ultimo_cabecera_fichas_clientes, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(ultimo_cabecera_fichas_clientes, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(ultimo_cabecera_fichas_clientes, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(ultimo_cabecera_fichas_clientes, 7, 4) % 4 = 0
                                         AND (substr(ultimo_cabecera_fichas_clientes, 7, 4) % 100 <> 0 OR substr(ultimo_cabecera_fichas_clientes, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    UNIQUE (nif_cabecera_fichas_clientes, ejercicio_cabecera_fichas_clientes)
);

INSERT INTO cabecera_fichas_clientes_nueva (rowid,
    ejercicio_cabecera_fichas_clientes, nif_cabecera_fichas_clientes,
    codigo_cabecera_fichas_clientes, apuntes_cabecera_fichas_clientes,
    debe_cabecera_fichas_clientes, haber_cabecera_fichas_clientes,
    anterior_cabecera_fichas_clientes, ultimo_cabecera_fichas_clientes)
SELECT rowid,
    ejercicio_cabecera_fichas_clientes, nif_cabecera_fichas_clientes,
    codigo_cabecera_fichas_clientes, apuntes_cabecera_fichas_clientes,
    debe_cabecera_fichas_clientes, haber_cabecera_fichas_clientes,
    anterior_cabecera_fichas_clientes, ultimo_cabecera_fichas_clientes
FROM cabecera_fichas_clientes ORDER BY rowid;

DROP TABLE cabecera_fichas_clientes;
ALTER TABLE cabecera_fichas_clientes_nueva RENAME TO cabecera_fichas_clientes;



-- detalle_fichas_clientes
CREATE TABLE detalle_fichas_clientes_nueva (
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
        CONSTRAINT fecha_detalle_fichas_clientes_es_fecha
            CHECK (fecha_detalle_fichas_clientes IS NULL
               OR (fecha_detalle_fichas_clientes GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fecha_detalle_fichas_clientes, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fecha_detalle_fichas_clientes, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fecha_detalle_fichas_clientes, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fecha_detalle_fichas_clientes, 7, 4) % 4 = 0
                                         AND (substr(fecha_detalle_fichas_clientes, 7, 4) % 100 <> 0 OR substr(fecha_detalle_fichas_clientes, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    debe_detalle_fichas_clientes REAL,
    haber_detalle_fichas_clientes REAL,
    tipo_linea_detalle_fichas_clientes TEXT COLLATE ES,
    UNIQUE (nif_detalle_fichas_clientes, ejercicio_detalle_fichas_clientes,
            numero_detalle_fichas_clientes)
);

INSERT INTO detalle_fichas_clientes_nueva (rowid,
    ejercicio_detalle_fichas_clientes, nif_detalle_fichas_clientes, codigo_detalle_fichas_clientes,
    numero_detalle_fichas_clientes, tienda_detalle_fichas_clientes, serie_detalle_fichas_clientes,
    documento_detalle_fichas_clientes, formapago_detalle_fichas_clientes,
    descripcion_detalle_fichas_clientes, fecha_detalle_fichas_clientes,
    debe_detalle_fichas_clientes, haber_detalle_fichas_clientes,
    tipo_linea_detalle_fichas_clientes)
SELECT rowid,
    ejercicio_detalle_fichas_clientes, nif_detalle_fichas_clientes, codigo_detalle_fichas_clientes,
    numero_detalle_fichas_clientes, tienda_detalle_fichas_clientes, serie_detalle_fichas_clientes,
    documento_detalle_fichas_clientes, formapago_detalle_fichas_clientes,
    descripcion_detalle_fichas_clientes, fecha_detalle_fichas_clientes,
    debe_detalle_fichas_clientes, haber_detalle_fichas_clientes,
    tipo_linea_detalle_fichas_clientes
FROM detalle_fichas_clientes ORDER BY rowid;

DROP TABLE detalle_fichas_clientes;
ALTER TABLE detalle_fichas_clientes_nueva RENAME TO detalle_fichas_clientes;

CREATE INDEX detalle_fichas_clientes_ejercicio
    ON detalle_fichas_clientes (ejercicio_detalle_fichas_clientes, nif_detalle_fichas_clientes,
                                numero_detalle_fichas_clientes);

-- cabecera_fichas_proveedores
CREATE TABLE cabecera_fichas_proveedores_nueva (
    ejercicio_cabecera_fichas_proveedores INTEGER NOT NULL,
    nif_cabecera_fichas_proveedores TEXT COLLATE ES NOT NULL,
    codigo_cabecera_fichas_proveedores TEXT COLLATE ES,
    apuntes_cabecera_fichas_proveedores INTEGER,
    haber_cabecera_fichas_proveedores REAL,
    debe_cabecera_fichas_proveedores REAL,
    anterior_cabecera_fichas_proveedores REAL,
    ultimo_cabecera_fichas_proveedores TEXT COLLATE ES
        CONSTRAINT ultimo_cabecera_fichas_proveedores_es_fecha
            CHECK (ultimo_cabecera_fichas_proveedores IS NULL OR length(ultimo_cabecera_fichas_proveedores) = 0
               OR (ultimo_cabecera_fichas_proveedores GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(ultimo_cabecera_fichas_proveedores, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(ultimo_cabecera_fichas_proveedores, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(ultimo_cabecera_fichas_proveedores, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(ultimo_cabecera_fichas_proveedores, 7, 4) % 4 = 0
                                         AND (substr(ultimo_cabecera_fichas_proveedores, 7, 4) % 100 <> 0 OR substr(ultimo_cabecera_fichas_proveedores, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    UNIQUE (nif_cabecera_fichas_proveedores, ejercicio_cabecera_fichas_proveedores)
);

INSERT INTO cabecera_fichas_proveedores_nueva (rowid,
    ejercicio_cabecera_fichas_proveedores, nif_cabecera_fichas_proveedores,
    codigo_cabecera_fichas_proveedores, apuntes_cabecera_fichas_proveedores,
    haber_cabecera_fichas_proveedores, debe_cabecera_fichas_proveedores,
    anterior_cabecera_fichas_proveedores, ultimo_cabecera_fichas_proveedores)
SELECT rowid,
    ejercicio_cabecera_fichas_proveedores, nif_cabecera_fichas_proveedores,
    codigo_cabecera_fichas_proveedores, apuntes_cabecera_fichas_proveedores,
    haber_cabecera_fichas_proveedores, debe_cabecera_fichas_proveedores,
    anterior_cabecera_fichas_proveedores, ultimo_cabecera_fichas_proveedores
FROM cabecera_fichas_proveedores ORDER BY rowid;

DROP TABLE cabecera_fichas_proveedores;
ALTER TABLE cabecera_fichas_proveedores_nueva RENAME TO cabecera_fichas_proveedores;



-- detalle_fichas_proveedores
CREATE TABLE detalle_fichas_proveedores_nueva (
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
        CONSTRAINT fecha_detalle_fichas_proveedores_es_fecha
            CHECK (fecha_detalle_fichas_proveedores IS NULL
               OR (fecha_detalle_fichas_proveedores GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fecha_detalle_fichas_proveedores, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fecha_detalle_fichas_proveedores, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fecha_detalle_fichas_proveedores, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fecha_detalle_fichas_proveedores, 7, 4) % 4 = 0
                                         AND (substr(fecha_detalle_fichas_proveedores, 7, 4) % 100 <> 0 OR substr(fecha_detalle_fichas_proveedores, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    haber_detalle_fichas_proveedores REAL,
    debe_detalle_fichas_proveedores REAL,
    tipo_linea_detalle_fichas_proveedores TEXT COLLATE ES,
    UNIQUE (nif_detalle_fichas_proveedores, ejercicio_detalle_fichas_proveedores,
            numero_detalle_fichas_proveedores)
);

INSERT INTO detalle_fichas_proveedores_nueva (rowid,
    ejercicio_detalle_fichas_proveedores, nif_detalle_fichas_proveedores,
    codigo_detalle_fichas_proveedores, numero_detalle_fichas_proveedores,
    tienda_detalle_fichas_proveedores, serie_detalle_fichas_proveedores,
    documento_detalle_fichas_proveedores, formapago_detalle_fichas_proveedores,
    descripcion_detalle_fichas_proveedores, fecha_detalle_fichas_proveedores,
    haber_detalle_fichas_proveedores, debe_detalle_fichas_proveedores,
    tipo_linea_detalle_fichas_proveedores)
SELECT rowid,
    ejercicio_detalle_fichas_proveedores, nif_detalle_fichas_proveedores,
    codigo_detalle_fichas_proveedores, numero_detalle_fichas_proveedores,
    tienda_detalle_fichas_proveedores, serie_detalle_fichas_proveedores,
    documento_detalle_fichas_proveedores, formapago_detalle_fichas_proveedores,
    descripcion_detalle_fichas_proveedores, fecha_detalle_fichas_proveedores,
    haber_detalle_fichas_proveedores, debe_detalle_fichas_proveedores,
    tipo_linea_detalle_fichas_proveedores
FROM detalle_fichas_proveedores ORDER BY rowid;

DROP TABLE detalle_fichas_proveedores;
ALTER TABLE detalle_fichas_proveedores_nueva RENAME TO detalle_fichas_proveedores;

CREATE INDEX detalle_fichas_proveedores_ejercicio
    ON detalle_fichas_proveedores (ejercicio_detalle_fichas_proveedores,
                                   nif_detalle_fichas_proveedores,
                                   numero_detalle_fichas_proveedores);

-- cabecera_diaria_ticket
CREATE TABLE cabecera_diaria_ticket_nueva (
    tienda_cabecera_diaria_ticket TEXT COLLATE ES,
    serie_cabecera_diaria_ticket TEXT COLLATE ES,
    ejercicio_cabecera_diaria_ticket INTEGER,
    numero_cabecera_diaria_ticket INTEGER,
    operador_cabecera_diaria_ticket TEXT COLLATE ES,
    nombre_operador_cabecera_diaria_ticket TEXT COLLATE ES,
    fecha_cabecera_diaria_ticket TEXT COLLATE ES NOT NULL
        CONSTRAINT fecha_cabecera_diaria_ticket_es_fecha
            CHECK (fecha_cabecera_diaria_ticket IS NULL
               OR (fecha_cabecera_diaria_ticket GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fecha_cabecera_diaria_ticket, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fecha_cabecera_diaria_ticket, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fecha_cabecera_diaria_ticket, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fecha_cabecera_diaria_ticket, 7, 4) % 4 = 0
                                         AND (substr(fecha_cabecera_diaria_ticket, 7, 4) % 100 <> 0 OR substr(fecha_cabecera_diaria_ticket, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
    hora_cabecera_diaria_ticket TEXT COLLATE ES,
    total_cabecera_diaria_ticket REAL,
    descuento_cabecera_diaria_ticket REAL,
    iva_cabecera_diaria_ticket REAL,
    campo12_cabecera_diaria_ticket INTEGER,
    campo13_cabecera_diaria_ticket INTEGER,
    campo14_cabecera_diaria_ticket INTEGER,
    campo15_cabecera_diaria_ticket INTEGER
);

INSERT INTO cabecera_diaria_ticket_nueva (rowid,
    tienda_cabecera_diaria_ticket, serie_cabecera_diaria_ticket, ejercicio_cabecera_diaria_ticket,
    numero_cabecera_diaria_ticket, operador_cabecera_diaria_ticket,
    nombre_operador_cabecera_diaria_ticket, fecha_cabecera_diaria_ticket,
    hora_cabecera_diaria_ticket, total_cabecera_diaria_ticket, descuento_cabecera_diaria_ticket,
    iva_cabecera_diaria_ticket, campo12_cabecera_diaria_ticket, campo13_cabecera_diaria_ticket,
    campo14_cabecera_diaria_ticket, campo15_cabecera_diaria_ticket)
SELECT rowid,
    tienda_cabecera_diaria_ticket, serie_cabecera_diaria_ticket, ejercicio_cabecera_diaria_ticket,
    numero_cabecera_diaria_ticket, operador_cabecera_diaria_ticket,
    nombre_operador_cabecera_diaria_ticket, fecha_cabecera_diaria_ticket,
    hora_cabecera_diaria_ticket, total_cabecera_diaria_ticket, descuento_cabecera_diaria_ticket,
    iva_cabecera_diaria_ticket, campo12_cabecera_diaria_ticket, campo13_cabecera_diaria_ticket,
    campo14_cabecera_diaria_ticket, campo15_cabecera_diaria_ticket
FROM cabecera_diaria_ticket ORDER BY rowid;

DROP TABLE cabecera_diaria_ticket;
ALTER TABLE cabecera_diaria_ticket_nueva RENAME TO cabecera_diaria_ticket;

CREATE UNIQUE INDEX cabecera_diaria_ticket_numero
    ON cabecera_diaria_ticket (tienda_cabecera_diaria_ticket, serie_cabecera_diaria_ticket,
                               ejercicio_cabecera_diaria_ticket, numero_cabecera_diaria_ticket);

-- cabecera_albaran_venta
CREATE TABLE cabecera_albaran_venta_nueva (
    tienda_cabecera_albaran_venta INTEGER,
    serie_cabecera_albaran_venta TEXT COLLATE ES,
    ejercicio_cabecera_albaran_venta INTEGER,
    numero_cabecera_albaran_venta INTEGER,
    fecha_cabecera_albaran_venta TEXT COLLATE ES NOT NULL
        CONSTRAINT fecha_cabecera_albaran_venta_es_fecha
            CHECK (fecha_cabecera_albaran_venta IS NULL
               OR (fecha_cabecera_albaran_venta GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                   AND CAST(substr(fecha_cabecera_albaran_venta, 4, 2) AS INTEGER) BETWEEN 1 AND 12
                   AND CAST(substr(fecha_cabecera_albaran_venta, 1, 2) AS INTEGER) BETWEEN 1 AND CASE CAST(substr(fecha_cabecera_albaran_venta, 4, 2) AS INTEGER)
                       WHEN 2 THEN 28 + (substr(fecha_cabecera_albaran_venta, 7, 4) % 4 = 0
                                         AND (substr(fecha_cabecera_albaran_venta, 7, 4) % 100 <> 0 OR substr(fecha_cabecera_albaran_venta, 7, 4) % 400 = 0))
                       WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                       ELSE 31 END)),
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

INSERT INTO cabecera_albaran_venta_nueva (rowid,
    tienda_cabecera_albaran_venta, serie_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
    numero_cabecera_albaran_venta, fecha_cabecera_albaran_venta, operador_cabecera_albaran_venta,
    nombre_operador_cabecera_albaran_venta, almacen_cabecera_albaran_venta,
    documento_origen_cabecera_albaran_venta, observaciones_cabecera_albaran_venta,
    estado_cabecera_albaran_venta, nif_cabecera_albaran_venta,
    nombre_fiscal_cabecera_albaran_venta, domicilio_cabecera_albaran_venta,
    poblacion_cabecera_albaran_venta, codigo_postal_cabecera_albaran_venta,
    provincia_cabecera_albaran_venta, nacionalidad_cabecera_albaran_venta,
    forma_pago_cabecera_albaran_venta, recibos_cabecera_albaran_venta,
    banco_cabecera_albaran_venta, sucursal_cabecera_albaran_venta,
    digito_control_cabecera_albaran_venta, numero_cuenta_cabecera_albaran_venta,
    pedido_cabecera_albaran_venta, lugar_envio_cabecera_albaran_venta,
    forma_envio_cabecera_albaran_venta, tarjeta_cabecera_albaran_venta,
    nombre_tarjeta_cabecera_albaran_venta, numero_tarjeta_cabecera_albaran_venta,
    contado_cabecera_albaran_venta, numero_bultos_cabecera_albaran_venta,
    peso_cabecera_albaran_venta, total_bruto_cabecera_albaran_venta,
    descuento_cabecera_albaran_venta, portes_cabecera_albaran_venta, rec_financ,
    iva_cabecera_albaran_venta, recargo_cabecera_albaran_venta, retencion_cabecera_albaran_venta,
    contabilizada_cabecera_albaran_venta, iban_cabecera_albaran_venta)
SELECT rowid,
    tienda_cabecera_albaran_venta, serie_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
    numero_cabecera_albaran_venta, fecha_cabecera_albaran_venta, operador_cabecera_albaran_venta,
    nombre_operador_cabecera_albaran_venta, almacen_cabecera_albaran_venta,
    documento_origen_cabecera_albaran_venta, observaciones_cabecera_albaran_venta,
    estado_cabecera_albaran_venta, nif_cabecera_albaran_venta,
    nombre_fiscal_cabecera_albaran_venta, domicilio_cabecera_albaran_venta,
    poblacion_cabecera_albaran_venta, codigo_postal_cabecera_albaran_venta,
    provincia_cabecera_albaran_venta, nacionalidad_cabecera_albaran_venta,
    forma_pago_cabecera_albaran_venta, recibos_cabecera_albaran_venta,
    banco_cabecera_albaran_venta, sucursal_cabecera_albaran_venta,
    digito_control_cabecera_albaran_venta, numero_cuenta_cabecera_albaran_venta,
    pedido_cabecera_albaran_venta, lugar_envio_cabecera_albaran_venta,
    forma_envio_cabecera_albaran_venta, tarjeta_cabecera_albaran_venta,
    nombre_tarjeta_cabecera_albaran_venta, numero_tarjeta_cabecera_albaran_venta,
    contado_cabecera_albaran_venta, numero_bultos_cabecera_albaran_venta,
    peso_cabecera_albaran_venta, total_bruto_cabecera_albaran_venta,
    descuento_cabecera_albaran_venta, portes_cabecera_albaran_venta, rec_financ,
    iva_cabecera_albaran_venta, recargo_cabecera_albaran_venta, retencion_cabecera_albaran_venta,
    contabilizada_cabecera_albaran_venta, iban_cabecera_albaran_venta
FROM cabecera_albaran_venta ORDER BY rowid;

DROP TABLE cabecera_albaran_venta;
ALTER TABLE cabecera_albaran_venta_nueva RENAME TO cabecera_albaran_venta;

CREATE UNIQUE INDEX cabecera_albaran_venta_clave
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, serie_cabecera_albaran_venta,
                               ejercicio_cabecera_albaran_venta, numero_cabecera_albaran_venta);
CREATE INDEX cabecera_albaran_venta_nif
    ON cabecera_albaran_venta (nif_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               numero_cabecera_albaran_venta);
CREATE INDEX cabecera_albaran_venta_lista
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               estado_cabecera_albaran_venta, numero_cabecera_albaran_venta);
CREATE INDEX cabecera_albaran_venta_numero
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               numero_cabecera_albaran_venta);
