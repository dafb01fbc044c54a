#pragma once

// For the paint box's change of device pixel ratio (the window went to a screen of
// another scale): the tiles and boardbmp are made again at the new ratio, boardbmp
// with what it showed, drawn anew from the position (the letters at the new
// resolution, not resampled). The screen is not touched: the paint box's repaint
// shows it.
void RemakeBoardImages();
