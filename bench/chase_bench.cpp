// Times the whole in-memory run on generated inputs, from reading to verdict.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/text_run.h"

namespace {

// Components K,Ai and the dependencies K->Ai: lossless once every Ai is reached.
std::string starInput(int64_t size) {
  std::string input;
  for (int64_t i = 0; i < size; ++i) input += "K,A" + std::to_string(i) + "\n";
  input += "\n";
  for (int64_t i = 0; i < size; ++i) input += "K->A" + std::to_string(i) + "\n";
  return input;
}

// A0->A1, ..., listed last link first: one more pass for each link.
std::string reversedChainInput(int64_t size) {
  std::string input;
  for (int64_t i = 0; i < size; ++i) {
    input += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  }
  input += "\n";
  for (int64_t i = size - 1; i >= 0; --i) {
    input += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  }
  return input;
}

void BM_Star(benchmark::State& state) {
  std::string input = starInput(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(lossless::runOnText(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_Star)->RangeMultiplier(4)->Range(16, 1024);

void BM_ReversedChain(benchmark::State& state) {
  std::string input = reversedChainInput(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(lossless::runOnText(input));
}
BENCHMARK(BM_ReversedChain)->RangeMultiplier(4)->Range(16, 256);

}  // namespace
