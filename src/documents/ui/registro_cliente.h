// The customer's lines of a failed save's report, as the screens that save a customer's
// document write them (invoice, delivery note, account card): NIF, code, the two names from the
// search lists, surname and name from their boxes.
#pragma once

#include "documents/error_log.h"

#include <vector>

class PartySearch;
class TextBox;

std::vector<CampoRegistro> CamposClienteRegistro(const PartySearch& search,
                                                 const TextBox* apellidos, const TextBox* nombre);
