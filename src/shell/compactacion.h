// Compacting datos.mdb of the program folder: the file as it was is kept in datos.tmp, a
// compacted copy is written beside it and takes its place in one step.
#pragma once

#include <functional>

// Runs the compaction with the shared connection closed by the caller. After each step it
// calls progress(steps, counter): steps of the ten a run takes, counter the step's number
// (an error box names the step that failed).
//
// First of all it refuses (AppError, counter 0) while any program has the file open: nothing
// is written then. The backup is made through the engine, so it is a sound database even when
// another program crashed in the middle of a write (the engine rolls that write back first); it
// is written under a name of its own and takes the place of datos.tmp only once complete, so
// the previous backup stays until a new one is whole. A step that fails removes what the run
// wrote (a partial backup, a partial compdatos.mdb and their journals), never a file it found.
// datos.mdb is always the old or the new file.
void CompactarDatos(const std::function<void(int steps, int counter)>& progress);
