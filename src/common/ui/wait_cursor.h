// The wait cursor while a statement waits for another program's lock on datos.mdb (up to ten
// seconds): the screen cannot answer meanwhile, and the cursor says why.
#pragma once

// Sets the database's lock-wait hook to show the wait cursor for the length of each wait.
void ShowWaitCursorWhileLocked();
