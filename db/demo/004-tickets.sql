-- Demo tickets of 2026 at the central shop and their counter. Values as the
-- point-of-sale screen stores them: reference and description padded with
-- blanks to 13 and 47 characters, the unit price as the line total divided by
-- the units, and the header's VAT that of every line (10 % included).

-- Counter of the central shop's tickets: two charged this year.
INSERT INTO series VALUES ('VN', 2026, 1, 'TI', 2);

-- 1: hardware and milk, by the administrator.
INSERT INTO cabecera_diaria_ticket VALUES ('1', 'TI', 2026, 1, '1 ', 'ADMINISTRADOR', '09/03/2026', '10:15:32', 22.79, 0.00, 3.16, 0, 0, 1, 0);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 1, '', '', '', '', 'MART500      ', '', '', '', 'MARTILLO DE CARPINTERO 500 G                   ', 12.95, 1, 12.95, 21);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 1, '', '', '', '', 'LECHEE1      ', '', '', '', 'LECHE ENTERA BRIK 1 L                          ', 0.99, 6, 5.94, 4);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 1, '', '', '', '', 'LAVA750      ', '', '', '', 'LAVAVAJILLAS CONCENTRADO 750 ML                ', 1.95, 2, 3.90, 21);

-- 2: coffee, water and a cloth, by the cashier; coffee and water at 10 %.
INSERT INTO cabecera_diaria_ticket VALUES ('1', 'TI', 2026, 2, '2 ', 'LUCÍA MARTÍN', '12/03/2026', '18:42:05', 11.42, 0.00, 1.20, 0, 0, 1, 0);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 2, '', '', '', '', 'CAFE250      ', '', '', '', 'CAFÉ MOLIDO NATURAL 250 G                      ', 3.49, 2, 6.98, 10);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 2, '', '', '', '', 'BAYE3        ', '', '', '', 'BAYETA MULTIUSO PACK 3 UDS                     ', 1.99, 1, 1.99, 21);
INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', 2026, 2, '', '', '', '', 'AGUA6X15     ', '', '', '', 'AGUA MINERAL NATURAL PACK 6 X 1,5 L            ', 2.45, 1, 2.45, 10);
