// What every report format shows of one explained input: its model, the symbols' names, and
// the columns within the width cap. The first shownColumns columns are shown, all or none of
// the rest; a report says how many it left out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "explain/explanation.h"
#include "explain/report.h"
#include "explain/symbol_names.h"

namespace lossless {

struct ReportScope {
  ReportScope(const Explanation& explained, const ReportOptions& chosen)
      : explanation(explained),
        model(explained.model),
        options(chosen),
        names(explained.initial),
        shownColumns(std::min<size_t>(explained.model.attributeCount(), chosen.maxColumns)) {}

  size_t columnsLeftOut() const { return model.attributeCount() - shownColumns; }

  // A component's columns once each, in the order written.
  std::vector<int32_t> componentColumns(int64_t row) const {
    std::vector<int32_t> columns;
    for (int32_t column : model.components.row(row)) {
      if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
        columns.push_back(column);
      }
    }
    return columns;
  }

  const Explanation& explanation;
  const Model& model;
  const ReportOptions& options;
  SymbolNames names;
  size_t shownColumns;
};

}  // namespace lossless
