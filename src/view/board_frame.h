#pragma once

// The two-pixel black frame round the paint box, on the window's own surface.
void DrawFrame();
// Erases the paint box and its frame on the window, then gives the paint box and
// boardbmp the size of the current rowcount and draws the empty grid.
void ResizeBoard();
