// The payment methods (table formapago): how many due dates a method has (1 to 12) and the days
// from the document date to each. The party screens show a method's name; the documents derive
// their due dates from its count and days.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

inline constexpr int kDiasFormaPago = 12;

// One row of formapago (the due-date schedule of the documents reads its own FormaPago from
// it). A number the table holds without a value (Null) is nullopt, which the
// screen shows as an empty box. All twelve days are always written; a day beyond the count
// holds whatever was saved there, and readers go by the count.
struct FilaFormaPago {
    QString codigo; // up to 3 characters, stored upper-cased
    QString nombre; // up to 50 characters, stored upper-cased
    std::optional<int> vencimientos;
    std::array<std::optional<int>, kDiasFormaPago> dias;
};

// The columns in table order: every statement here names them from this list, and so do the
// rows tests and benchmarks write by hand (common/statement.h InsertInto).
const QStringList& ColumnasFormaPago();

enum class OrdenFormasPago { PorCodigo, PorNombre };

// Every method, by code or by name.
std::vector<FilaFormaPago> ListarFormasPago(OrdenFormasPago orden);
// The method of the code, or the first stored of that name; nullopt when there is none. The
// value is compared as every text of the database (letter case and trailing blanks do not
// count).
std::optional<FilaFormaPago> LeerFilaFormaPago(const QString& codigo);
std::optional<FilaFormaPago> LeerFilaFormaPagoPorNombre(const QString& nombre);
// Adds the method, its code and name upper-cased. A code already stored is refused by the
// table's key (DbError).
void InsertarFormaPago(const FilaFormaPago& fila);
// Rewrites the name (upper-cased), the count and the twelve days of the method with the row's
// code. Returns the number of rows changed (0 when the code is not stored).
int ModificarFormaPago(const FilaFormaPago& fila);
// Removes the method of the code; parties and documents that name it stay as they are.
// Returns the number of rows removed.
int BorrarFormaPago(const QString& codigo);
