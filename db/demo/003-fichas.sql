-- Demo account cards: entries as the card screens store them, some generated
-- from the due dates of the party's payment method (the whole amount on the
-- first, an equal instalment on each), some marked collected or paid ('C').
-- Each header holds the count, the main total (customer debe, supplier haber),
-- the collected total (the other amount of the marked entries), the previous
-- year's balance and the date of the last movement.

-- REFORMAS HENARES, 30/60 days, payment day 10.
INSERT INTO detalle_fichas_clientes VALUES (2025, 'B84125731', 'C0003', 1, '1', 'FC', '', '306', 'FRA. 2025/118 REFORMA BAÑO', '10/11/2025', 350.00, 175.00, 'C');
INSERT INTO detalle_fichas_clientes VALUES (2025, 'B84125731', 'C0003', 2, '1', 'FC', '', '306', 'FRA. 2025/118 REFORMA BAÑO', '10/12/2025', 0.00, 175.00, 'C');
INSERT INTO cabecera_fichas_clientes VALUES (2025, 'B84125731', 'C0003', 2, 350.00, 350.00, 0.00, '10/12/2025');
INSERT INTO detalle_fichas_clientes VALUES (2026, 'B84125731', 'C0003', 1, '1', 'FC', '', '306', 'FRA. 1 MATERIAL DE OBRA', '10/03/2026', 91.71, 45.85, 'C');
INSERT INTO detalle_fichas_clientes VALUES (2026, 'B84125731', 'C0003', 2, '1', 'FC', '', '306', 'FRA. 1 MATERIAL DE OBRA', '10/04/2026', 0.00, 45.86, '');
INSERT INTO detalle_fichas_clientes VALUES (2026, 'B84125731', 'C0003', 3, '1', 'FC', '', '306', 'PEDIDO 2026/311 AZULEJOS', '02/11/2026', 228.40, 0.00, '');
INSERT INTO detalle_fichas_clientes VALUES (2026, 'B84125731', 'C0003', 4, '1', 'FC', '', 'T1', 'ENTREGA A CUENTA', '02/11/2026', 0.00, 100.00, 'C');
INSERT INTO cabecera_fichas_clientes VALUES (2026, 'B84125731', 'C0003', 4, 320.11, 145.85, 0.00, '02/11/2026');

-- MARÍA GARCÍA LÓPEZ, cash: charged and collected on the day.
INSERT INTO detalle_fichas_clientes VALUES (2026, '50734218J', 'C0002', 1, '1', 'FC', '', 'CON', 'FRA. 2 TALADRO PERCUTOR', '05/03/2026', 74.90, 74.90, 'C');
INSERT INTO cabecera_fichas_clientes VALUES (2026, '50734218J', 'C0002', 1, 74.90, 74.90, 0.00, '05/03/2026');

-- BAR EL RINCÓN, direct debit at 30 days, payment day 5: pending.
INSERT INTO detalle_fichas_clientes VALUES (2026, 'B86930419', 'C0004', 1, '2', 'FC', '', 'R30', 'FRA. 9 MENAJE DE HOSTELERÍA', '05/11/2026', 182.50, 182.50, '');
INSERT INTO cabecera_fichas_clientes VALUES (2026, 'B86930419', 'C0004', 1, 182.50, 0.00, 0.00, '05/11/2026');

-- HERRAMAX SUMINISTROS, 30/60 days: the first instalment paid.
INSERT INTO detalle_fichas_proveedores VALUES (2026, 'B46183208', 'P0001', 1, '1', 'FC', '', '306', 'FRA. H-2026/0457 HERRAMIENTA', '12/10/2026', 1200.00, 600.00, 'C');
INSERT INTO detalle_fichas_proveedores VALUES (2026, 'B46183208', 'P0001', 2, '1', 'FC', '', '306', 'FRA. H-2026/0457 HERRAMIENTA', '12/11/2026', 0.00, 600.00, '');
INSERT INTO cabecera_fichas_proveedores VALUES (2026, 'B46183208', 'P0001', 2, 1200.00, 600.00, 0.00, '12/10/2026');

-- FIJALIA: last year paid in cash; this year's invoice still pending.
INSERT INTO detalle_fichas_proveedores VALUES (2025, 'A50274190', 'P0002', 1, '1', 'FC', '', 'CON', 'FRA. F-5120 TORNILLERÍA', '05/06/2025', 95.00, 95.00, 'C');
INSERT INTO cabecera_fichas_proveedores VALUES (2025, 'A50274190', 'P0002', 1, 95.00, 95.00, 0.00, '05/06/2025');
INSERT INTO detalle_fichas_proveedores VALUES (2026, 'A50274190', 'P0002', 1, '1', 'FC', '', '369', 'FRA. F-8812 TACOS Y ANCLAJES', '20/11/2026', 310.50, 0.00, '');
INSERT INTO cabecera_fichas_proveedores VALUES (2026, 'A50274190', 'P0002', 1, 310.50, 0.00, 0.00, '20/11/2026');
