// Evaluations per second of typical calculator inputs, and of the costlier exact cases.
#include "Evaluator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// An overflowing input still counts as one evaluation, with the cost of its throw and catch; any
// other exception ends the run.
void EvaluateAll(benchmark::State& state, const std::vector<std::string>& inputs) {
  for (auto _ : state) {
    for (const std::string& input : inputs) {
      try {
        benchmark::DoNotOptimize(Evaluate(input));
      } catch (const FloatingPointOverflow&) {
      }
    }
  }
  // Counts expressions, not passes over the list: ten inputs add 10 items per iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}

void BM_TypicalInputs(benchmark::State& state) {
  EvaluateAll(state, {"7*6", "10/4", "1/3", "2.5+2.5", "10-20", "123.45*67.8", "0.03/2", "1999.99-0.01",
                      "abc", "4 + 4"});
}
BENCHMARK(BM_TypicalInputs);

// Reaches double's limits: the largest finite value, the smallest positive one, and a product of
// 1e600, beyond its range.
void BM_LargeAndSmall(benchmark::State& state) {
  EvaluateAll(state, {"1e18*1e18", "1e20*1e20", "1.7976931348623157e308*1", "1e-300/7", "1e300*1e300",
                      "4.9e-324*1"});
}
BENCHMARK(BM_LargeAndSmall);

// The 1004-character input is built once, before the timed loop.
void BM_LongOperand(benchmark::State& state) {
  EvaluateAll(state, {"0." + std::string(1000, '3') + "*3"});
}
BENCHMARK(BM_LongOperand);

}  // namespace
