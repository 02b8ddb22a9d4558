// Times each of the checks beside the verdict (lossless-join-explain's sections after it) on the
// four benchmark families at their sizes and on random inputs of 64 attributes and 1,000
// dependencies, and counts what each cap left out: the counters say where a section stopped.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "chase/chase.h"
#include "checks/attribute_closure.h"
#include "checks/candidate_keys.h"
#include "checks/component_index.h"
#include "checks/normal_forms.h"
#include "checks/preservation.h"
#include "checks/repair.h"
#include "input_families.h"

namespace {

using lossless::Model;

Model modelOf(const lossless::GeneratedInput& input) {
  Model model;
  for (const std::string& line : input.componentLines) {
    lossless::addComponentLine(line, model.registry, model.components);
  }
  for (const std::string& line : input.dependencyLines) {
    lossless::addDependencyLine(line, model.registry, model.dependencies);
  }
  return model;
}

// 64 attributes: `components` components of `width` columns drawn at random (A0..A63 spread
// over them first, so every one is in some), and 1,000 lines of one to three names -> one.
lossless::GeneratedInput wideInput(int64_t components, int64_t width) {
  std::mt19937 random(7);
  auto name = [](uint32_t column) { return "A" + std::to_string(column); };
  lossless::GeneratedInput input;
  input.componentLines.resize(static_cast<size_t>(components));
  for (uint32_t column = 0; column < 64; ++column) {
    std::string& line = input.componentLines[column % components];
    line += (line.empty() ? "" : ",") + name(column);
  }
  for (std::string& line : input.componentLines) {
    for (int64_t more = width - 64 / components; more > 0; --more)
      line += "," + name(random() % 64);
  }
  for (int k = 0; k < 1000; ++k) {
    std::string left = name(random() % 64);
    for (uint32_t more = random() % 3; more > 0; --more) left += "," + name(random() % 64);
    input.dependencyLines.push_back(left + "->" + name(random() % 64));
  }
  return input;
}

// 64 attributes on a path of 63 components A(i),A(i+1), the chain A0->A1, ... listed last link
// first, and 1,000 lines in all, the rest two or three names -> one at random: Z grows one
// column a round along the path, the worst case of the preservation test.
lossless::GeneratedInput pathInput() {
  std::mt19937 random(11);
  auto name = [](uint32_t column) { return "A" + std::to_string(column); };
  lossless::GeneratedInput input;
  for (uint32_t i = 0; i < 63; ++i) input.componentLines.push_back(name(i) + "," + name(i + 1));
  for (uint32_t i = 63; i-- > 0;) input.dependencyLines.push_back(name(i) + "->" + name(i + 1));
  while (input.dependencyLines.size() < 1000) {
    std::string left = name(random() % 64) + "," + name(random() % 64);
    if (random() % 2 == 0) left += "," + name(random() % 64);
    input.dependencyLines.push_back(left + "->" + name(random() % 64));
  }
  return input;
}

// 64 attributes in one component, as 32 pairs A(i)<->B(i), and 936 lines A(i),B(j)->B(i) that
// they imply: 2^32 keys, far past the search's cap.
lossless::GeneratedInput pairsInput() {
  lossless::GeneratedInput input;
  std::string component;
  for (int i = 0; i < 32; ++i) {
    std::string a = "A" + std::to_string(i);
    std::string b = "B" + std::to_string(i);
    component += (component.empty() ? "" : ",") + a + "," + b;
    input.dependencyLines.push_back(a + "->" + b);
    input.dependencyLines.push_back(b + "->" + a);
  }
  input.componentLines.push_back(component);
  for (int i = 0; input.dependencyLines.size() < 1000; ++i) {
    input.dependencyLines.push_back("A" + std::to_string(i % 32) + ",B" + std::to_string(i % 31) +
                                    "->B" + std::to_string(i % 32));
  }
  return input;
}

enum class Section { kPreservation, kKeys, kNormalForms, kRepair };

void timeSection(benchmark::State& state, const Model& model, Section section) {
  lossless::ComponentIndex components(model.components, model.attributeCount());
  lossless::AttributeClosure closure(model.dependencies, model.attributeCount());
  const bool lossless = lossless::decideLossless(model, nullptr);
  state.counters["lossless"] = lossless;
  if (section == Section::kRepair && lossless) {
    state.SkipWithError("the repair is for a lossy join");
    return;
  }
  for (auto _ : state) {
    const int64_t stepsBefore = closure.steps();
    switch (section) {
      case Section::kPreservation: {
        lossless::PreservationCheck check = lossless::checkPreservation(components, closure);
        state.counters["lost"] = static_cast<double>(check.lostCount);
        state.counters["unchecked"] = static_cast<double>(check.uncheckedCount);
        break;
      }
      case Section::kKeys: {
        lossless::KeysCheck check = lossless::findCandidateKeys(closure);
        state.counters["keys"] = static_cast<double>(check.keysFound);
        state.counters["complete"] = check.complete;
        break;
      }
      case Section::kNormalForms: {
        int64_t notChecked = 0;
        for (const auto& form : lossless::findNormalForms(components, closure)) {
          notChecked += form.form == lossless::NormalForm::kNotChecked;
        }
        state.counters["notChecked"] = static_cast<double>(notChecked);
        break;
      }
      case Section::kRepair: {
        auto key = lossless::findCandidateKeys(closure).keys.front();
        lossless::RepairCheck check = lossless::findRepair(model, components, key, false);
        state.counters["added"] = static_cast<double>(check.added.size());
        state.counters["withinKey"] = check.withinKey;
        state.counters["complete"] = check.complete;
        break;
      }
    }
    state.counters["closureSteps"] = static_cast<double>(closure.steps() - stepsBefore);
  }
}

// range(0): the section; range(1): the variant (0 early, 1 late, 2 lossy); range(2): the size.
void BM_Family(benchmark::State& state, std::string_view family) {
  auto variant = static_cast<lossless::Variant>(state.range(1));
  Model model = modelOf(lossless::generateInput(family, variant, state.range(2), 1));
  timeSection(state, model, static_cast<Section>(state.range(0)));
}

// range(0): the section; range(1) components of range(2) columns.
void BM_Wide(benchmark::State& state) {
  Model model = modelOf(wideInput(state.range(1), state.range(2)));
  timeSection(state, model, static_cast<Section>(state.range(0)));
}

// range(0): the section.
void BM_Path(benchmark::State& state) {
  Model model = modelOf(pathInput());
  timeSection(state, model, static_cast<Section>(state.range(0)));
}

// range(0): the section.
void BM_Pairs(benchmark::State& state) {
  Model model = modelOf(pairsInput());
  timeSection(state, model, static_cast<Section>(state.range(0)));
}

void familyArguments(benchmark::internal::Benchmark* benchmark, int64_t size) {
  benchmark->ArgNames({"section", "variant", "size"})->Unit(benchmark::kMillisecond);
  for (int64_t section = 0; section < 3; ++section) {
    for (int64_t variant : {1, 2}) benchmark->Args({section, variant, size});
  }
  benchmark->Args({3, 2, size});  // the repair, for the lossy variant alone
}

BENCHMARK_CAPTURE(BM_Family, components, "components")->Apply([](auto* b) {
  familyArguments(b, 100000);
});
BENCHMARK_CAPTURE(BM_Family, attributes, "attributes")->Apply([](auto* b) {
  familyArguments(b, 200000);
});
BENCHMARK_CAPTURE(BM_Family, dependencies, "dependencies")->Apply([](auto* b) {
  familyArguments(b, 1000000);
});
BENCHMARK_CAPTURE(BM_Family, chain, "chain")->Apply([](auto* b) { familyArguments(b, 100000); });
BENCHMARK(BM_Wide)
    ->ArgNames({"section", "components", "width"})
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{0, 1, 2, 3}, {4, 8}, {16, 20}});
BENCHMARK(BM_Path)->ArgName("section")->Unit(benchmark::kMillisecond)->DenseRange(0, 3);
BENCHMARK(BM_Pairs)->ArgName("section")->Unit(benchmark::kMillisecond)->DenseRange(0, 2);

}  // namespace
