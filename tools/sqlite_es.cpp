// A loadable extension for the sqlite3 shell and other tools that load extensions: registers
// the Spanish collation ES (and the Unicode-aware upper, lower and like) that the text columns
// and indexes of datos.mdb use, so that such a tool can check the file and write into it with
// the index order the program keeps:
//   sqlite3 -cmd ".load /ruta/libcorvalent_es" datos.mdb "PRAGMA integrity_check"
#include "common/collation.h"

#include <sqlite3.h>

// The entry point the engine looks for in libcorvalent_es.so.
extern "C" __attribute__((visibility("default"))) int
sqlite3_corvalentes_init(sqlite3* db, char** /*error*/, const void* /*api*/) {
    RegisterSpanishText(db);
    return SQLITE_OK;
}
