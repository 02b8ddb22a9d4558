// Moved to text/; kept until the explainer and the benchmarks include it from there.
#pragma once

#include "text/section_reader.h"
#include "text/text_run.h"
