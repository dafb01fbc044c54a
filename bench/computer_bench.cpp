#include <benchmark/benchmark.h>

#include "game/board.h"
#include "game/computer.h"

namespace {

// Gaps 7, 6, 2, 9, 4: a non-zero nim-sum, so the winning move is searched.
void BM_ChooseComputerMoveWinning(benchmark::State& state) {
  const std::uint8_t columns[5][2] = {{2, 10}, {1, 8}, {4, 7}, {1, 11}, {3, 8}};
  ClearBoard();
  rowcount = 5;
  for (std::uint8_t row = 1; row <= 5; ++row) {
    SetPiece(pcComputer, row, columns[row - 1][0]);
    SetPiece(pcPlayer, row, columns[row - 1][1]);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseComputerMove());
  }
}
BENCHMARK(BM_ChooseComputerMoveWinning);

// The standard start with 4 rows has nim-sum 0: a random move.
void BM_ChooseComputerMoveRandom(benchmark::State& state) {
  rowcount = 4;
  NewSetup(false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseComputerMove());
  }
}
BENCHMARK(BM_ChooseComputerMoveRandom);

}  // namespace
