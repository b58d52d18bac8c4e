-- Demo invoices of 2026 and their counter (company TORVELANDI: prices and line
-- amounts with three decimals). Values as the invoice screen stores them: the
-- customer copied as shown, prices without VAT from the products at VAT 21,
-- gross and discounts as the totals row showed them.

-- Counter of the direct invoices: two given this year.
INSERT INTO series VALUES ('VN', 2026, 0, 'FD', 2);

-- 1: a building firm, 30/60 days, 10 % discount on every line, VAT 21 and R.E. 5.2.
INSERT INTO detalle_factura_venta VALUES (01, 'VD', 2026, 1, '', 'TORN440', 'TORNILLO MADERA 4X40 CAJA 100 UDS', 10, '3.512', '', '', '35.12', 10, 0, '31.608', '1', 0, 0, '00', '00', '00', '00', 0, 01, '1', '');
INSERT INTO detalle_factura_venta VALUES (01, 'VD', 2026, 1, '', 'TACO6', 'TACO NYLON 6 MM BOLSA 50 UDS', 10, '1.983', '', '', '19.83', 10, 0, '17.847', '1', 0, 0, '00', '00', '00', '00', 0, 01, '1', '');
INSERT INTO detalle_factura_venta VALUES (01, 'VD', 2026, 1, '', 'SILT280', 'SILICONA TRANSPARENTE 280 ML', 6, '4.298', '', '', '25.788', 10, 0, '23.209', '1', 0, 0, '00', '00', '00', '00', 0, 01, '1', '');
INSERT INTO cabecera_factura_venta VALUES (01, 'VD', 2026, 1, '20/02/2026', 00, '', 01, '', '', '1', 'B84125731', ' ', 'AVENIDA DE GUADALAJARA, 25, NAVE 3', 'ALCALÁ DE HENARES', '28806', 'MADRID', 'ESPAÑA', '306', 2, '0182', '1008', '74', '0200127745', 0, '', '', '', '', '', '', 0, 0, '80.74', '8.07', '0', '', 21, 5.2, 0, '0', 'ES77');

-- 2: a private customer paying cash, with a deduction line taken off after tax.
INSERT INTO detalle_factura_venta VALUES (01, 'VD', 2026, 2, '', 'TALA750', 'TALADRO PERCUTOR 750 W', 1, '66.033', '', '', '66.033', 0, 0, '66.033', '1', 0, 0, '00', '00', '00', '00', 0, 01, '1', 'Entrega a domicilio el 06/03/2026.');
INSERT INTO detalle_factura_venta VALUES (01, 'VD', 2026, 2, '', 'DSC', 'DESCUENTO PROMOCIÓN', 1, '5.000', '', '', '5', 0, 0, '5', '1', 0, 0, '00', '00', '00', '00', 0, 01, '1', 'Entrega a domicilio el 06/03/2026.');
INSERT INTO cabecera_factura_venta VALUES (01, 'VD', 2026, 2, '05/03/2026', 00, '', 01, '', '', '1', '50734218J', 'MARÍA GARCÍA LÓPEZ', 'CALLE DE EMBAJADORES, 112, 3º B', 'MADRID', '28012', 'MADRID', 'ESPAÑA', 'CON', 1, '0049', '1500', '08', '0201345678', 0, '', '', '', '', '', '', 0, 0, '66.03', '0', '0', '', 21, 0, 0, '0', 'ES54');
