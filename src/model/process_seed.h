// A number drawn once a process from the operating system, which seeds the hashes of names and
// of dependency sides: no fixed input can be built to make them collide, and nothing written
// depends on it. Cost: one system call, at the first use.
#pragma once

#include <cstdint>

namespace lossless {

uint64_t processSeed();

}  // namespace lossless
