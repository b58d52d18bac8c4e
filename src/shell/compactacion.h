// Compacting datos.mdb of the program folder: the file as it was is kept in datos.tmp, a
// compacted copy is written beside it and takes its place in one step.
#pragma once

#include <functional>

// Runs the compaction with the shared connection closed by the caller. After each step it
// calls progress(steps, counter): steps of the ten a run takes, counter the step's number
// (an error box names the step that failed). Refuses (AppError) while any program has the
// file open; datos.mdb is always the old or the new file.
void CompactarDatos(const std::function<void(int steps, int counter)>& progress);
