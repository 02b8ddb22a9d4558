// Times the explainer's chase under functional, multivalued and join dependencies
// (--dependencies general), from the numbered tableau to the verdict, on three shapes: a join
// dependency along a path of components (lossless), a multivalued dependency that splits a
// star of components (lossy, a quadratic number of added rows), and a join of single-attribute
// components whose rows would pass the limit (refused).
#include <benchmark/benchmark.h>

#include <string>

#include "recorded_chase/general_chase.h"
#include "general_shapes.h"
#include "model/component_lines.h"
#include "model/general_dependency_lines.h"

namespace {

struct Input {
  lossless::AttributeRegistry registry;
  lossless::ComponentList components;
  lossless::GeneralDependencyList dependencies;
};

// Components A0,A1 .. A(n-1),An and the join dependency over them.
void pathJoin(Input& input, int64_t size) {
  std::string join = "*(";
  for (int64_t i = 0; i < size; ++i) {
    std::string component = "A" + std::to_string(i) + ",A" + std::to_string(i + 1);
    lossless::addComponentLine(component, input.registry, input.components);
    join += (i > 0 ? "|" : "") + component;
  }
  lossless::addGeneralDependencyLine(join + ")", input.registry, input.dependencies);
}

// Components K,Ai and K->>A0: every row agrees on K, so A0 pairs with every rest.
void starSplit(Input& input, int64_t size) {
  for (int64_t i = 0; i < size; ++i) {
    lossless::addComponentLine("K,A" + std::to_string(i), input.registry, input.components);
  }
  lossless::addGeneralDependencyLine("K->>A0", input.registry, input.dependencies);
}

// Components A0 .. A(n-1), one attribute each, and their join: n^n rows.
void singleJoin(Input& input, int64_t size) {
  std::string join = "*(";
  for (int64_t i = 0; i < size; ++i) {
    lossless::addComponentLine("A" + std::to_string(i), input.registry, input.components);
    join += (i > 0 ? "|A" : "A") + std::to_string(i);
  }
  lossless::addGeneralDependencyLine(join + ")", input.registry, input.dependencies);
}

// One of general_shapes.h's inputs, by its index in kGeneralShapeNames.
template <size_t kIndex>
void shaped(Input& input, int64_t size) {
  lossless::GeneralShape shape = lossless::generalShape(lossless::kGeneralShapeNames[kIndex], size);
  for (const std::string& line : shape.components) {
    lossless::addComponentLine(line, input.registry, input.components);
  }
  for (const std::string& line : shape.dependencies) {
    lossless::addGeneralDependencyLine(line, input.registry, input.dependencies);
  }
}

template <void (*kShape)(Input&, int64_t)>
void BM_GeneralChase(benchmark::State& state) {
  Input input;
  kShape(input, state.range(0));
  lossless::Tableau initial =
      lossless::numberedTableau(input.components, input.registry.attributeCount());
  int64_t rows = 0;
  for (auto _ : state) {
    lossless::Tableau tableau = initial;
    lossless::GeneralChaseTrace trace = lossless::runGeneralChase(tableau, input.dependencies);
    rows = tableau.rowCount;
    benchmark::DoNotOptimize(trace);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_TEMPLATE(BM_GeneralChase, pathJoin)
    ->RangeMultiplier(4)
    ->Range(16, 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, starSplit)
    ->RangeMultiplier(4)
    ->Range(16, 256)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, singleJoin)->DenseRange(4, 8, 2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// star, starb, fdchain, mvdchain, jdrepeat, growrepeat, wide.
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<0>)->DenseRange(8, 20, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<1>)->DenseRange(8, 20, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<2>)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<3>)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<4>)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<5>)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeneralChase, shaped<6>)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
