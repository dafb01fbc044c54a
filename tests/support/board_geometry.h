#pragma once

// Where the window's layout puts the board, in the window's logical pixels, and the
// size of one cell: the one statement of it for the tests that read pixels and for the
// window test scripts, which read these lines (tests/drivers/lib/real-window.bash).
inline constexpr int kBoardLeft = 336;
inline constexpr int kBoardTop = 18;
inline constexpr int kCell = 40;
