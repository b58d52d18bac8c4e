-- Demo delivery notes of 2026 and their counters. Values as the delivery-note
-- screen stores them: the customer copied as shown, descriptions cut to the
-- entry box's 26 characters, prices without VAT from the products at VAT 21
-- with three decimals, gross and discounts as the totals
-- row showed them. The central shop (1) has two notes of its own; note 1 of the
-- Alcalá shop (2) came in with the branch's package, so it is 'E' and the
-- central shop's counter of shop 2 stands at its number. Both shops have a
-- note 1: a note is its shop, series, year and number.

INSERT INTO series VALUES ('VN', 2026, 1, 'AV', 2);
INSERT INTO series VALUES ('VN', 2026, 2, 'AV', 1);

-- Central 1: a bar's drinks, 30-day receipt, VAT 21 and R.E. 5.2 (total 59.78).
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 1, '', 'AGUA6X15', 'AGUA MINERAL NATURAL PACK ', 10, '2.025', '', '', '20.25', 0, 0, '20.25', '1', 0, 0, '00', '00', '00', '00', 1, 01, '1');
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 1, '', 'CAFE250', 'CAFÉ MOLIDO NATURAL 250 G', 6, '2.884', '', '', '17.304', 0, 0, '17.304', '1', 0, 0, '00', '00', '00', '00', 1, 01, '1');
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 1, '', 'LECHEE1', 'LECHE ENTERA BRIK 1 L', 12, '0.818', '', '', '9.816', 0, 0, '9.816', '1', 0, 0, '00', '00', '00', '00', 1, 01, '1');
INSERT INTO cabecera_albaran_venta VALUES (01, 'AV', 2026, 1, '02/03/2026', 00, '', 01, '', '', 'P', 'B86930419', ' ', 'CALLE DE LA PALOMA, 8', 'MADRID', '28005', 'MADRID', 'ESPAÑA', 'R30', 1, '2100', '1500', '61', '0600254312', 1, '', '', '', '', '', '', 0, 0, '47.37', '0', '0', '', 21, 5.2, 0, '0', 'ES17');

-- Central 2: a building firm, 30/60 days, 10 % off every line, and a deduction
-- line taken off after tax (total 133.36).
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 2, '', 'TORN440', 'TORNILLO MADERA 4X40 CAJA ', 20, '3.512', '', '', '70.24', 10, 0, '63.216', '1', 0, 0, '00', '00', '00', '00', 2, 01, '1');
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 2, '', 'SILT280', 'SILICONA TRANSPARENTE 280 ', 12, '4.298', '', '', '51.576', 10, 0, '46.418', '1', 0, 0, '00', '00', '00', '00', 2, 01, '1');
INSERT INTO detalle_albaran_venta VALUES (01, 'AV', 2026, 2, '', 'DSC', 'DESCUENTO PRONTO PAGO', 1, '5.000', '', '', '5', 0, 0, '5', '1', 0, 0, '00', '00', '00', '00', 2, 01, '1');
INSERT INTO cabecera_albaran_venta VALUES (01, 'AV', 2026, 2, '09/03/2026', 00, '', 01, '', '', 'P', 'B84125731', ' ', 'AVENIDA DE GUADALAJARA, 25, NAVE 3', 'ALCALÁ DE HENARES', '28806', 'MADRID', 'ESPAÑA', '306', 2, '0182', '1008', '74', '0200127745', 2, '', '', '', '', '', '', 0, 0, '121.82', '12.18', '0', '', 21, 5.2, 0, '0', 'ES77');

-- Alcalá 1, received: a plumber's tools, 30 days, 5 % off (total 88.66).
INSERT INTO detalle_albaran_venta VALUES (02, 'AV', 2026, 1, '', 'TALA750', 'TALADRO PERCUTOR 750 W', 1, '66.033', '', '', '66.033', 5, 0, '62.731', '1', 0, 0, '00', '00', '00', '00', 1, 01, '1');
INSERT INTO detalle_albaran_venta VALUES (02, 'AV', 2026, 1, '', 'TACO6', 'TACO NYLON 6 MM BOLSA 50 U', 4, '1.983', '', '', '7.932', 5, 0, '7.535', '1', 0, 0, '00', '00', '00', '00', 1, 01, '1');
INSERT INTO cabecera_albaran_venta VALUES (02, 'AV', 2026, 1, '10/03/2026', 00, '', 01, '', '', 'E', '02853917P', 'ANTONIO FERNÁNDEZ RUIZ', 'CALLE DE LOS SANTOS NIÑOS, 14', 'ALCALÁ DE HENARES', '28801', 'MADRID', 'ESPAÑA', '30', 1, '0081', '0275', '64', '0001983420', 1, '', '', '', '', '', '', 0, 0, '73.96', '3.7', '0', '', 21, 5.2, 0, '0', 'ES74');
