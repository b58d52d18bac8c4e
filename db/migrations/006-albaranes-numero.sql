-- The control screen lists a shop's notes of a year by number: in one state, or in any state
-- (Todos). The list index (shop, year, state, number) serves the first; for the second it
-- leaves every note of the year to be sorted by number. With (shop, year, number) the notes
-- come in number order as they are read.
CREATE INDEX cabecera_albaran_venta_numero
    ON cabecera_albaran_venta (tienda_cabecera_albaran_venta, ejercicio_cabecera_albaran_venta,
                               numero_cabecera_albaran_venta);
