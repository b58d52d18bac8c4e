-- Tables of datos.mdb. Every insert names its columns, but the column order of
-- every table still binds: readers take a row's values by position, and the
-- program checks that a file's columns stand where a new file has them. Texts
-- compare with the ES collation, which the program registers on every
-- connection before it touches the file.
-- Dates are kept as dd/mm/yyyy text; es_fecha(), registered with the collation,
-- refuses a text that is not a real date. Version 7 (db/migrations/007-fechas.sql)
-- puts plain SQL checks in its place, which every file ends with.
--
-- This is the first version of the file (user_version 1). Later tables, columns
-- and indexes are the migrations of db/migrations/.

-- VAT types: the three rates (percent) applied by a numbered type.
CREATE TABLE iva (
    codigo_iva INTEGER NOT NULL,
    iva REAL,
    retencion REAL,
    RecargoEquivalencia REAL,
    UNIQUE (codigo_iva)
);

-- Banks, by their four-digit code kept as text with its leading zeros.
CREATE TABLE bancos (
    codigo_banco TEXT COLLATE ES NOT NULL PRIMARY KEY,
    nombre_banco TEXT COLLATE ES
);

-- Bank branches; the same branch code may exist under several banks.
CREATE TABLE bancos_sucursales (
    codigo_sucursal TEXT COLLATE ES NOT NULL,
    codigo_banco TEXT COLLATE ES NOT NULL,
    nombre_sucursal TEXT COLLATE ES,
    direccion_sucursal TEXT COLLATE ES,
    UNIQUE (codigo_banco, codigo_sucursal)
);

-- Shops; code 1 is the central shop that receives the other shops' notes.
CREATE TABLE tienda (
    codigo_tienda INTEGER NOT NULL,
    nombre_tienda TEXT COLLATE ES,
    direccion_tienda TEXT COLLATE ES,
    UNIQUE (codigo_tienda)
);

-- Warehouses.
CREATE TABLE almacen (
    codigo_almacen INTEGER NOT NULL,
    nombre_almacen TEXT COLLATE ES,
    direccion_almacen TEXT COLLATE ES,
    UNIQUE (codigo_almacen)
);

-- Operators: the staff who issue tickets and documents.
CREATE TABLE operador (
    codigo_operador INTEGER NOT NULL,
    nombre_operador TEXT COLLATE ES,
    observaciones_operador TEXT COLLATE ES,
    UNIQUE (codigo_operador)
);

-- Payment methods: how many due dates and the days from the document date to
-- each; all twelve day columns are always written, readers use the count.
CREATE TABLE formapago (
    codigo_formapago TEXT COLLATE ES NOT NULL PRIMARY KEY,
    nombre_formapago TEXT COLLATE ES,
    vencimientos_formapago INTEGER,
    dias01_formapago INTEGER,
    dias02_formapago INTEGER,
    dias03_formapago INTEGER,
    dias04_formapago INTEGER,
    dias05_formapago INTEGER,
    dias06_formapago INTEGER,
    dias07_formapago INTEGER,
    dias08_formapago INTEGER,
    dias09_formapago INTEGER,
    dias10_formapago INTEGER,
    dias11_formapago INTEGER,
    dias12_formapago INTEGER
);

-- Product structure, level 1: divisions.
CREATE TABLE divisiones (
    codigo_division TEXT COLLATE ES NOT NULL PRIMARY KEY,
    descripcion_division TEXT COLLATE ES
);

-- Product structure, level 2: large families, unique only under their division.
-- The key is indexed parent first so that listing one division's nodes uses it.
CREATE TABLE grandes_familias (
    codigo_granfamilia TEXT COLLATE ES NOT NULL,
    codigo_division TEXT COLLATE ES NOT NULL,
    descripcion_granfamilia TEXT COLLATE ES,
    UNIQUE (codigo_division, codigo_granfamilia)
);

-- Product structure, level 3: families, unique only under their parents.
CREATE TABLE familias (
    codigo_familia TEXT COLLATE ES NOT NULL,
    codigo_granfamilia TEXT COLLATE ES NOT NULL,
    codigo_division TEXT COLLATE ES NOT NULL,
    descripcion_familia TEXT COLLATE ES,
    UNIQUE (codigo_division, codigo_granfamilia, codigo_familia)
);

-- Product structure, level 4: articles (a category of the tree, not a product).
CREATE TABLE articulos (
    codigo_articulo TEXT COLLATE ES NOT NULL,
    codigo_familia TEXT COLLATE ES NOT NULL,
    codigo_granfamilia TEXT COLLATE ES NOT NULL,
    codigo_division TEXT COLLATE ES NOT NULL,
    descripcion_articulo TEXT COLLATE ES,
    UNIQUE (codigo_division, codigo_granfamilia, codigo_familia, codigo_articulo)
);

-- Products: placed in one structure node, price with VAT included, three bar
-- codes. The reference is kept unique by the products screen, not here.
CREATE TABLE productos (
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
        CHECK (es_fecha(inicio_oferta_productos)),
    fin_oferta_productos TEXT COLLATE ES
        CHECK (es_fecha(fin_oferta_productos)),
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

-- Products are found by reference or by any of the three bar codes, and listed
-- by structure node.
CREATE INDEX IF NOT EXISTS productos_referencia ON productos (referencia_productos);
CREATE INDEX IF NOT EXISTS productos_barras1 ON productos (cod_barras1_productos);
CREATE INDEX IF NOT EXISTS productos_barras2 ON productos (cod_barras2_productos);
CREATE INDEX IF NOT EXISTS productos_barras3 ON productos (cod_barras3_productos);
CREATE INDEX IF NOT EXISTS productos_estructura ON productos (division_productos, gfamilia_productos, familia_productos, articulo_productos);

-- Suppliers. Rows are addressed by NIF; neither NIF nor code is unique.
CREATE TABLE proveedores (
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
        CHECK (es_fecha(alta_proveedor)),
    observaciones_proveedor TEXT COLLATE ES,
    iban_proveedor TEXT COLLATE ES
);

CREATE INDEX IF NOT EXISTS proveedores_nif ON proveedores (nif_proveedor);
CREATE INDEX IF NOT EXISTS proveedores_codigo ON proveedores (codigo_proveedor);
CREATE INDEX IF NOT EXISTS proveedores_nombrefiscal ON proveedores (nombrefiscal_proveedor);
CREATE INDEX IF NOT EXISTS proveedores_nombrecomercial ON proveedores (nombrecomercial_proveedor);

-- Customers. Rows are addressed by NIF; neither NIF nor code is unique.
CREATE TABLE clientes (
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
        CHECK (es_fecha(alta_cliente)),
    observaciones_cliente TEXT COLLATE ES,
    iban_cliente TEXT COLLATE ES
);

CREATE INDEX IF NOT EXISTS clientes_nif ON clientes (nif_cliente);
CREATE INDEX IF NOT EXISTS clientes_codigo ON clientes (codigo_cliente);
CREATE INDEX IF NOT EXISTS clientes_nombrefiscal ON clientes (nombrefiscal_cliente);
CREATE INDEX IF NOT EXISTS clientes_nombrecomercial ON clientes (nombrecomercial_cliente);
