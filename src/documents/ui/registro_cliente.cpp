/*
 * Builds the customer's labelled report lines, pairing each fixed label with the current text of a
 * search list or box, in a fixed order.
 */
#include "documents/ui/registro_cliente.h"

#include "parties/ui/party_search.h"

// apellidos and nombre are dereferenced unchecked, so both must be non-null.
std::vector<CampoRegistro> CamposClienteRegistro(const PartySearch& search,
                                                 const TextBox* apellidos, const TextBox* nombre) {
    return {{QStringLiteral("NIF"), search.Combonif->Text()},
            {QStringLiteral("CODIGO"), search.Combocodigo->Text()},
            {QStringLiteral("NOMBRE FISCAL"), search.Combonombrefiscal->Text()},
            {QStringLiteral("NOMBRE COMERCIAL"), search.Combonombrecomercial->Text()},
            {QStringLiteral("APELLIDOS"), apellidos->Text()},
            {QStringLiteral("NOMBRE"), nombre->Text()}};
}
