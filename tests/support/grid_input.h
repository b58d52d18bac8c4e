// Drives a grid the way a user does: real mouse events on the cell, after scrolling it into
// view. Rows below the header only.
#pragma once

class Grid;

void ClickCell(Grid* grid, int row, int col);
void DoubleClickCell(Grid* grid, int row, int col);
