// Moved to text/; kept until the benchmarks include it from there.
#pragma once

#include "text/text_run.h"
