// The products table: the row as the products screen writes it, its statements, and the
// look-up by reference or bar code that the invoice, delivery-note and point-of-sale screens run
// on every line.
#pragma once

#include "common/app_error.h"

#include <QString>
#include <array>
#include <optional>

// What a document line takes from the product of a typed code.
struct ProductoEncontrado {
    QString referencia;
    QString descripcion;
    // The price the customer pays, VAT included.
    double pvp = 0;
    // A codigo_iva of the VAT types.
    int codigoIva = 0;
};

// The product whose reference or one of whose three bar codes equals the code, as typed: letter
// case and trailing blanks do not count, as in every text comparison of the database. When
// several products match, the one whose reference matches comes first, then the one stored
// first. An empty code is no product (most bar codes are empty). It reads the indexes of the
// four columns, never the whole table.
std::optional<ProductoEncontrado> BuscarProducto(const QString& codigo);
// The first product, in the order stored, whose description contains the text upper-cased,
// letter case aside. Every character of the text stands for itself, "%" and "_" included.
std::optional<ProductoEncontrado> BuscarProductoPorDescripcion(const QString& texto);

// One row of productos, column by column. The texts go in as given: the writers below upper-case
// the columns stored upper-cased and fill the columns no screen uses.
struct Producto {
    QString division, gfamilia, familia, articulo;
    QString referencia, descripcion, marca, modelo;
    double coste = 0;
    double pvp = 0; // VAT included
    double garantia = 0;
    std::array<double, 5> dtotar{}; // percent, tariffs 1 to 5
    double pvpOferta = 0;
    QString inicioOferta, finOferta; // dd/mm/yyyy
    double unidadesOferta = 0;
    double peso = 0;
    std::array<QString, 3> barras;
    QString coleccion, temporada;
    int codigoIva = 0;
};

// Adds the row. The reference is not tested here: the screen does that before.
void InsertarProducto(const Producto& p);
// Rewrites every column of the row with the product's reference but its structure node and
// the reference itself. Returns the number of rows changed.
int ModificarProducto(const Producto& p);
// Removes the rows with that reference; document lines that name it stay as they are.
void BorrarProducto(const QString& referencia);
// The price rewrite of the price changes, for one row named by its rowid: references are not
// unique, and a rewrite by reference would raise every product sharing it once per row.
// Returns the number of rows changed (0 when the row is gone).
int CambiarPrecio(qint64 fila, double pvp);

// A structure node: the products placed in it are those a node's price change raises.
struct NodoProductos {
    QString division, gfamilia, familia, articulo;
};

// A price change the database refused. referencia: the product it stopped at; empty when the
// products could not even be read.
class PreciosError : public AppError {
public:
    PreciosError(const AppError& cause, QString referencia)
        : AppError(cause), referencia_(std::move(referencia)) {}
    const QString& Referencia() const { return referencia_; }

private:
    QString referencia_;
};

// Raises by `porcentaje` percent the price of every product of the node, or, without a node,
// of every product with a reference and a price above 0. Each row is rewritten once, by its
// rowid (CambiarPrecio), in reference order, all in one transaction: a rewrite the database
// refuses leaves every price as it was and throws PreciosError. The new price is not rounded,
// but it is reduced to the 15 significant digits the number form keeps, so that a rise of 10 %
// on 12.1 stores 13.31 and not its binary neighbour.
void AumentarPrecios(double porcentaje, const std::optional<NodoProductos>& nodo);
