#include "model/process_seed.h"

#include <chrono>
#include <exception>
#include <random>

#ifdef __linux__
#include <sys/random.h>
#endif

namespace lossless {
namespace {

// 64 bits from the operating system; where it has none to give, whatever the standard
// library's source gives, and failing that the clock, which still differs from run to run.
uint64_t systemRandom() {
#ifdef __linux__
  uint64_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == sizeof value) return value;
#endif
  try {
    std::random_device device;
    return uint64_t{device()} << 32 ^ device();
  } catch (const std::exception&) {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

uint64_t processSeed() {
  static const uint64_t seed = systemRandom();
  return seed;
}

}  // namespace lossless
