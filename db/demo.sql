-- Demo data: a small hardware, household and grocery shop in Madrid with a
-- second shop in Alcalá de Henares. Values are written as the screens store
-- them (names upper-cased where the screens upper-case them, 0 for a number
-- not given, empty text rather than NULL).

-- VAT types: general, reduced, super-reduced and exempt.
INSERT INTO iva VALUES (1, 21, 0, 5.2);
INSERT INTO iva VALUES (2, 10, 0, 1.4);
INSERT INTO iva VALUES (3, 4, 0, 0.5);
INSERT INTO iva VALUES (4, 0, 0, 0);

-- Banks and a few of their branches.
INSERT INTO bancos VALUES ('0049', 'Banco Santander');
INSERT INTO bancos VALUES ('0081', 'Banco Sabadell');
INSERT INTO bancos VALUES ('0182', 'BBVA');
INSERT INTO bancos VALUES ('2100', 'CaixaBank');

INSERT INTO bancos_sucursales VALUES ('1500', '0049', 'Oficina Gran Vía', 'Gran Vía, 34, 28013 Madrid');
INSERT INTO bancos_sucursales VALUES ('2710', '0049', 'Oficina Alcalá Centro', 'Calle Libreros, 12, 28801 Alcalá de Henares');
INSERT INTO bancos_sucursales VALUES ('0275', '0081', 'Oficina Goya', 'Calle Goya, 58, 28001 Madrid');
INSERT INTO bancos_sucursales VALUES ('1008', '0182', 'Oficina Atocha', 'Calle de Atocha, 101, 28012 Madrid');
INSERT INTO bancos_sucursales VALUES ('1500', '2100', 'Oficina Castellana', 'Paseo de la Castellana, 51, 28046 Madrid');

-- Shops (1 is the central shop), warehouse and operators.
INSERT INTO tienda VALUES (1, 'CENTRAL', 'CALLE DE TOLEDO, 45, 28005 MADRID');
INSERT INTO tienda VALUES (2, 'ALCALA', 'CALLE MAYOR, 22, 28801 ALCALÁ DE HENARES');

INSERT INTO almacen VALUES (1, 'ALMACÉN CENTRAL', 'POLÍGONO LAS MERCEDES, NAVE 7, 28022 MADRID');

INSERT INTO operador VALUES (1, 'ADMINISTRADOR', '');
INSERT INTO operador VALUES (2, 'LUCÍA MARTÍN', 'CAJA TIENDA CENTRAL');

-- Payment methods: count of due dates and the twelve day offsets.
INSERT INTO formapago VALUES ('CON', 'CONTADO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('30', '30 DIAS', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('60', '60 DIAS', 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('306', '30/60 DIAS', 2, 30, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('369', '30/60/90 DIAS', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('T1', 'TRANSFERENCIA', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('T30', 'TRANSFERENCIA 30 DIAS', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO formapago VALUES ('R30', 'RECIBO DOMICILIADO 30 DIAS', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- Product structure: divisions, large families, families, articles.
INSERT INTO divisiones VALUES ('01', 'Ferretería');
INSERT INTO divisiones VALUES ('02', 'Hogar y alimentación');

INSERT INTO grandes_familias VALUES ('01', '01', 'Herramientas');
INSERT INTO grandes_familias VALUES ('02', '01', 'Fijación');
INSERT INTO grandes_familias VALUES ('01', '02', 'Limpieza');
INSERT INTO grandes_familias VALUES ('02', '02', 'Alimentación');

INSERT INTO familias VALUES ('01', '01', '01', 'Herramienta manual');
INSERT INTO familias VALUES ('02', '01', '01', 'Herramienta eléctrica');
INSERT INTO familias VALUES ('01', '02', '01', 'Tornillería');
INSERT INTO familias VALUES ('02', '02', '01', 'Adhesivos');
INSERT INTO familias VALUES ('01', '01', '02', 'Detergentes');
INSERT INTO familias VALUES ('02', '01', '02', 'Utensilios de limpieza');
INSERT INTO familias VALUES ('01', '02', '02', 'Bebidas');
INSERT INTO familias VALUES ('02', '02', '02', 'Lácteos');

INSERT INTO articulos VALUES ('01', '01', '01', '01', 'Martillos');
INSERT INTO articulos VALUES ('02', '01', '01', '01', 'Destornilladores');
INSERT INTO articulos VALUES ('03', '01', '01', '01', 'Alicates');
INSERT INTO articulos VALUES ('01', '02', '01', '01', 'Taladros');
INSERT INTO articulos VALUES ('02', '02', '01', '01', 'Amoladoras');
INSERT INTO articulos VALUES ('01', '01', '02', '01', 'Tornillos');
INSERT INTO articulos VALUES ('02', '01', '02', '01', 'Tacos');
INSERT INTO articulos VALUES ('01', '02', '02', '01', 'Pegamentos');
INSERT INTO articulos VALUES ('02', '02', '02', '01', 'Siliconas');
INSERT INTO articulos VALUES ('01', '01', '01', '02', 'Lavavajillas');
INSERT INTO articulos VALUES ('02', '01', '01', '02', 'Lejías');
INSERT INTO articulos VALUES ('01', '02', '01', '02', 'Fregonas y cubos');
INSERT INTO articulos VALUES ('02', '02', '01', '02', 'Bayetas');
INSERT INTO articulos VALUES ('01', '01', '02', '02', 'Aguas');
INSERT INTO articulos VALUES ('02', '01', '02', '02', 'Cafés');
INSERT INTO articulos VALUES ('01', '02', '02', '02', 'Leches');

-- Products; prices include VAT.
INSERT INTO productos VALUES ('01', '01', '01', '01', 'MART500', 'MARTILLO DE CARPINTERO 500 G', '', 'HERRAMAX', 'HC-500', '', 6.2, 12.95, 36, 0, 5, 10, 12, 15, 0, '', '', 0, 0.65, '', '', '8437001000111', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '01', '01', '02', 'DEST6', 'DESTORNILLADOR PLANO 6 MM', '', 'HERRAMAX', 'DP-6', '', 1.45, 3.5, 36, 0, 5, 10, 12, 15, 0, '', '', 0, 0.08, '', '', '8437001000289', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '01', '01', '02', 'DESTJ6', 'JUEGO DE DESTORNILLADORES 6 PIEZAS', '', 'HERRAMAX', 'JD-6', '', 7.8, 16.9, 36, 0, 5, 10, 12, 15, 13.9, '01/03/2026', '31/03/2026', 0, 0.42, '', '', '8437001000357', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '01', '01', '03', 'ALIC180', 'ALICATE UNIVERSAL 180 MM', '', 'HERRAMAX', 'AU-180', '', 4.1, 8.95, 36, 0, 5, 10, 12, 15, 0, '', '', 0, 0.27, '', '', '8437001000425', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '01', '02', '01', 'TALA750', 'TALADRO PERCUTOR 750 W', '', 'VOLTIA', 'TP750', '', 38.5, 79.9, 36, 0, 5, 10, 12, 15, 69.9, '01/04/2026', '30/04/2026', 0, 2.1, '', '', '8437002000189', '8437002000257', '', '', '', 1);
INSERT INTO productos VALUES ('01', '01', '02', '02', 'AMOL115', 'AMOLADORA ANGULAR 115 MM 720 W', '', 'VOLTIA', 'AA115', '', 29, 59.95, 36, 0, 5, 10, 12, 15, 0, '', '', 0, 1.8, '', '', '8437002000325', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '02', '01', '01', 'TORN440', 'TORNILLO MADERA 4X40 CAJA 100 UDS', '', 'FIJALIA', 'TM-440', '', 1.9, 4.25, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.35, '', '', '8437003000157', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '02', '01', '02', 'TACO6', 'TACO NYLON 6 MM BOLSA 50 UDS', '', 'FIJALIA', 'TN-6', '', 0.95, 2.4, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.06, '', '', '8437003000225', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '02', '02', '01', 'PEGI3', 'PEGAMENTO INSTANTÁNEO 3 G', '', 'FIJALIA', '', '', 1.1, 2.95, 0, 0, 0, 0, 0, 0, 2.5, '01/03/2026', '15/03/2026', 2, 0.01, '', '', '8437003000393', '', '', '', '', 1);
INSERT INTO productos VALUES ('01', '02', '02', '02', 'SILT280', 'SILICONA TRANSPARENTE 280 ML', '', 'FIJALIA', 'ST-280', '', 2.35, 5.2, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.33, '', '', '8437003000461', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '01', '01', '01', 'LAVA750', 'LAVAVAJILLAS CONCENTRADO 750 ML', '', 'BRILLASOL', '', '', 0.9, 1.95, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.78, '', '', '8437004000125', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '01', '01', '02', 'LEJI2', 'LEJÍA CON DETERGENTE 2 L', '', 'BRILLASOL', '', '', 0.7, 1.55, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 2.05, '', '', '8437004000293', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '01', '02', '01', 'FREGMF', 'FREGONA DE MICROFIBRA', '', 'CASALIMPIA', 'MF-1', '', 1.6, 3.6, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.15, '', '', '8437005000193', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '01', '02', '01', 'CUBOESC', 'CUBO CON ESCURRIDOR 12 L', '', 'CASALIMPIA', 'CE-12', '', 3.2, 7.5, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.7, '', '', '8437005000261', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '01', '02', '02', 'BAYE3', 'BAYETA MULTIUSO PACK 3 UDS', '', 'CASALIMPIA', '', '', 0.8, 1.99, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.05, '', '', '8437005000339', '', '', '', '', 1);
INSERT INTO productos VALUES ('02', '02', '01', '01', 'AGUA15', 'AGUA MINERAL NATURAL 1,5 L', '', 'FUENTE CLARA', '', '', 0.18, 0.45, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 1.55, '', '', '8437006000161', '', '', '', '', 2);
INSERT INTO productos VALUES ('02', '02', '01', '01', 'AGUA6X15', 'AGUA MINERAL NATURAL PACK 6 X 1,5 L', '', 'FUENTE CLARA', '', '', 1.05, 2.45, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 9.3, '', '', '8437006000239', '8437006000307', '', '', '', 2);
INSERT INTO productos VALUES ('02', '02', '01', '02', 'CAFE250', 'CAFÉ MOLIDO NATURAL 250 G', '', 'TOSTADOS SIERRA', '', '', 1.75, 3.49, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 0.26, '', '', '8437007000139', '', '', '', '', 2);
INSERT INTO productos VALUES ('02', '02', '02', '01', 'LECHEE1', 'LECHE ENTERA BRIK 1 L', '', 'VALLE VERDE', '', '', 0.62, 0.99, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 1.03, '', '', '8437008000107', '', '', '', '', 3);
INSERT INTO productos VALUES ('02', '02', '02', '01', 'LECHES1', 'LECHE SEMIDESNATADA BRIK 1 L', '', 'VALLE VERDE', '', '', 0.58, 0.95, 0, 0, 0, 0, 0, 0, 0, '', '', 0, 1.03, '', '', '8437008000275', '', '', '', '', 3);

-- Customers.
INSERT INTO clientes VALUES ('C0001', '00000000T', '', '', 'CLIENTES VARIOS', '', 'MADRID', 'MADRID', 'ESPAÑA', 0, 0, 0, 0, 0, '', '', 0, '', 0, '', '', 0, '', '', 0, '', '', '', 0, 0, 0, 0, 'CON', 1, 0, 0, 1, 1, '', 0, 1, '', 'CLIENTES VARIOS', '02/01/2026', 'Ventas de mostrador sin cliente identificado.', '');
INSERT INTO clientes VALUES ('C0002', '50734218J', 'MARÍA', 'GARCÍA LÓPEZ', '', 'CALLE DE EMBAJADORES, 112, 3º B', 'MADRID', 'MADRID', 'ESPAÑA', 28012, 0, 0, 654328190, 0, '', 'mgarcia.lopez@correo.es', 0, '', 0, '', '', 0, '', '', 0, '', '0049', '1500', 8, 201345678, 0, 0, 'CON', 1, 0, 0, 1, 1, '', 1, 1, '', 'GARCÍA LÓPEZ, MARÍA', '12/01/2026', 'Prefiere recibir las ofertas por correo electrónico.', 'ES54');
INSERT INTO clientes VALUES ('C0003', 'B84125731', '', '', 'REFORMAS HENARES', 'AVENIDA DE GUADALAJARA, 25, NAVE 3', 'ALCALÁ DE HENARES', 'MADRID', 'ESPAÑA', 28806, 918832140, 0, 678214530, 0, 'www.reformashenares.es', 'obras@reformashenares.es', 918832141, 'JAVIER MORENO RUIZ', 678214530, 'jmoreno@reformashenares.es', 'ANA BELÉN SORIA', 918832140, 'admin@reformashenares.es', '', 0, '', '0182', '1008', 74, 200127745, 10, 25, '306', 3, 10, 2, 1, 1, '6000', 1, 2, 'COM01', 'REFORMAS Y OBRAS HENARES S.L.', '20/01/2026', 'Pide factura mensual de todos los albaranes.', 'ES77');
INSERT INTO clientes VALUES ('C0004', 'B86930419', '', '', 'BAR EL RINCÓN', 'CALLE DE LA PALOMA, 8', 'MADRID', 'MADRID', 'ESPAÑA', 28005, 913654872, 0, 0, 0, '', 'barelrincon@correo.es', 0, 'ROSA JIMÉNEZ PRIETO', 619447281, '', '', 0, '', '', 0, '', '2100', '1500', 61, 600254312, 5, 0, 'R30', 2, 5, 0, 1, 1, '1500', 0, 1, 'COM01', 'HOSTELERÍA LA PALOMA S.L.', '03/02/2026', '', 'ES17');
INSERT INTO clientes VALUES ('C0005', '02853917P', 'ANTONIO', 'FERNÁNDEZ RUIZ', 'FONTANERÍA FERNÁNDEZ', 'CALLE DE LOS SANTOS NIÑOS, 14', 'ALCALÁ DE HENARES', 'MADRID', 'ESPAÑA', 28801, 0, 0, 639102845, 0, '', 'afernandez.fonta@correo.es', 0, '', 0, '', '', 0, '', '', 0, '', '0081', '0275', 64, 1983420, 0, 0, '30', 2, 5, 0, 1, 1, '2000', 1, 2, 'COM02', 'FERNÁNDEZ RUIZ, ANTONIO', '16/02/2026', 'Autónomo. Recoge en la tienda de Alcalá.', 'ES74');

-- Suppliers.
INSERT INTO proveedores VALUES ('P0001', 'B46183208', '', '', 'HERRAMAX SUMINISTROS', 'CALLE CIUDAD DE SEVILLA, 9, P.I. FUENTE DEL JARRO', 'PATERNA', 'VALENCIA', 'ESPAÑA', 46988, 961342870, 0, 0, 0, 'www.herramax-suministros.es', 'pedidos@herramax.es', 961342871, 'CARLOS NAVARRO GIL', 627553104, 'cnavarro@herramax.es', 'PEDIDOS', 961342870, 'pedidos@herramax.es', '', 0, '', '0081', '0275', 65, 1562238, 0, 0, '306', 0, 'HERRAMAX SUMINISTROS INDUSTRIALES S.L.', '08/01/2026', 'Portes pagados en pedidos superiores a 300 euros.', 'ES34');
INSERT INTO proveedores VALUES ('P0002', 'A50274190', '', '', 'FIJALIA', 'CARRETERA DE LOGROÑO, KM 7', 'ZARAGOZA', 'ZARAGOZA', 'ESPAÑA', 50011, 976458210, 976458211, 0, 0, '', 'comercial@fijalia.es', 0, 'MARTA LASHERAS PÉREZ', 655018273, 'mlasheras@fijalia.es', '', 0, '', '', 0, '', '0049', '1500', 5, 201987654, 10, 0, '369', 1, 'FIJACIONES ARAGONESAS S.A.', '08/01/2026', '', 'ES12');
INSERT INTO proveedores VALUES ('P0003', 'B41735622', '', '', 'DISTRIBUCIONES BRILLASOL', 'AVENIDA DE LA INDUSTRIA, 31', 'DOS HERMANAS', 'SEVILLA', 'ESPAÑA', 41703, 954721336, 0, 0, 0, '', 'ventas@brillasol.es', 0, 'MANUEL ROMERO VEGA', 662390418, 'mromero@brillasol.es', '', 0, '', '', 0, '', '2100', '1500', 62, 200451876, 0, 0, 'T30', 0, 'BRILLASOL DROGUERÍA S.L.', '15/01/2026', 'Entrega los martes.', 'ES66');
INSERT INTO proveedores VALUES ('P0004', '70251634C', 'JOSÉ LUIS', 'SANZ MARTÍN', 'LÁCTEOS Y BEBIDAS SANZ', 'CAMINO DE LA VEGA, 4', 'TORREJÓN DE ARDOZ', 'MADRID', 'ESPAÑA', 28850, 916750932, 0, 609775312, 0, '', 'jlsanz.distri@correo.es', 0, '', 0, '', '', 0, '', '', 0, '', '', '', 0, 0, 0, 0, 'CON', 0, 'SANZ MARTÍN, JOSÉ LUIS', '02/02/2026', 'Reparto diario antes de las 9:00.', '');
