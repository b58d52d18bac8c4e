// Program start: the shared connection on the program folder's datos.mdb, then the main window.
#pragma once

class MDI;

// Opens datos.mdb of the program folder as the shared connection and shows the main window,
// maximised. When the file is missing, is not the program's database or is of another
// version (CheckDatos), shows the error and returns null: no window appears.
MDI* StartProgram();
