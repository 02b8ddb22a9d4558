// Times the whole in-memory run on generated inputs, from reading to verdict, and the lossless
// test alone (tableau, chase, verdict) of the shipped engine, of its chase to the fixpoint and
// of the pass-by-pass baseline on the benchmark families, without the file I/O that
// bench/run_benchmarks.sh includes.
#include <benchmark/benchmark.h>

#include <string>

#include "chase/chase.h"
#include "recorded_chase/pass_chase.h"
#include "input_families.h"
#include "sample_inputs.h"
#include "text/text_run.h"

namespace {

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
  std::string input = lossless::starInput(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(lossless::runOnText(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_Star)->RangeMultiplier(4)->Range(16, 1024);

void BM_ReversedChain(benchmark::State& state) {
  std::string input = reversedChainInput(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(lossless::runOnText(input));
}
BENCHMARK(BM_ReversedChain)->RangeMultiplier(4)->Range(16, 256);

lossless::Model modelOf(const lossless::GeneratedInput& input) {
  lossless::Model model;
  for (const std::string& line : input.componentLines) {
    lossless::addComponentLine(line, model.registry, model.components);
  }
  for (const std::string& line : input.dependencyLines) {
    lossless::addDependencyLine(line, model.registry, model.dependencies);
  }
  return model;
}

using LosslessTest = bool (*)(const lossless::Model&);

// The lossless test of one engine on one generated input, whose verdict it must give.
void timeTest(benchmark::State& state, const lossless::GeneratedInput& input, LosslessTest test) {
  lossless::Model model = modelOf(input);
  for (auto _ : state) {
    if (test(model) != input.lossless) state.SkipWithError("wrong verdict");
  }
}

// One family's input, variant by variant (0 early, 1 late, 2 lossy), at the size given.
void timeFamily(benchmark::State& state, std::string_view family, LosslessTest test) {
  auto variant = static_cast<lossless::Variant>(state.range(0));
  timeTest(state, lossless::generateInput(family, variant, state.range(1), 1), test);
}

void BM_Engine(benchmark::State& state, std::string_view family) {
  timeFamily(state, family, lossless::testLossless);
}
void BM_Passes(benchmark::State& state, std::string_view family) {
  timeFamily(state, family, lossless::testLosslessByPasses);
}
// The tableau engine to its fixpoint with nothing settled before it: on the lossy inputs that
// the bound on 0s settles at once, what the chase itself would cost.
bool fixpointVerdict(const lossless::Model& model) {
  return lossless::testLosslessWith(model, lossless::runChase);
}
void BM_Fixpoint(benchmark::State& state, std::string_view family) {
  timeFamily(state, family, fixpointVerdict);
}

// Three variants, each at doubling sizes.
void familyArguments(benchmark::internal::Benchmark* benchmark, int64_t smallest, int64_t largest) {
  for (int64_t variant = 0; variant < 3; ++variant) {
    for (int64_t size = smallest; size <= largest; size *= 2) benchmark->Args({variant, size});
  }
  benchmark->ArgNames({"variant", "size"})->Unit(benchmark::kMillisecond);
}

#define FAMILY_BENCHMARKS(family, smallest, largest)                           \
  BENCHMARK_CAPTURE(BM_Engine, family, #family)->Apply([](auto* benchmark) {   \
    familyArguments(benchmark, smallest, largest);                             \
  });                                                                          \
  BENCHMARK_CAPTURE(BM_Passes, family, #family)->Apply([](auto* benchmark) {   \
    familyArguments(benchmark, smallest, largest);                             \
  });                                                                          \
  BENCHMARK_CAPTURE(BM_Fixpoint, family, #family)->Apply([](auto* benchmark) { \
    familyArguments(benchmark, smallest, largest);                             \
  })

FAMILY_BENCHMARKS(components, 1000, 4000);
FAMILY_BENCHMARKS(attributes, 10000, 40000);
FAMILY_BENCHMARKS(dependencies, 10000, 40000);
FAMILY_BENCHMARKS(chain, 250, 1000);

// On the shapes built against the stages (see run_benchmarks.sh for what each one attacks), the
// tool's pipeline (`BM_Shape`) and the tableau engine alone to its fixpoint (`BM_FixpointShape`):
// what each stage, and each special path of the engine, must show a gain on. Arguments: variant,
// size, extent (0: the shape's default).
void timeShape(benchmark::State& state, std::string_view shape, LosslessTest test) {
  auto variant = static_cast<lossless::Variant>(state.range(0));
  timeTest(state, lossless::generateInput(shape, variant, state.range(1), 1, state.range(2)), test);
}
void BM_Shape(benchmark::State& state, std::string_view shape) {
  timeShape(state, shape, lossless::testLossless);
}
void BM_FixpointShape(benchmark::State& state, std::string_view shape) {
  timeShape(state, shape, fixpointVerdict);
}

#define SHAPE_BENCHMARK(shape, ...)                      \
  BENCHMARK_CAPTURE(BM_Shape, shape, #shape)             \
      ->ArgsProduct({__VA_ARGS__})                       \
      ->ArgNames({"variant", "size", "extent"})          \
      ->Unit(benchmark::kMillisecond);                   \
  BENCHMARK_CAPTURE(BM_FixpointShape, shape, #shape)     \
      ->ArgsProduct({__VA_ARGS__})                       \
      ->ArgNames({"variant", "size", "extent"})          \
      ->Unit(benchmark::kMillisecond)

SHAPE_BENCHMARK(awake, {1, 2}, {88, 250}, {0});
SHAPE_BENCHMARK(resplit, {2}, {250}, {1, 30});
SHAPE_BENCHMARK(shuffled, {1, 2}, {4000}, {0});
SHAPE_BENCHMARK(cclong, {2}, {1000}, {0});
SHAPE_BENCHMARK(wllong, {2}, {500}, {0});
SHAPE_BENCHMARK(pairs, {2}, {1024}, {500});
SHAPE_BENCHMARK(random, {2}, {5000}, {256});
SHAPE_BENCHMARK(tallbits, {1, 2}, {20000}, {0});

}  // namespace
