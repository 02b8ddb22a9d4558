// What the explainer's chase under functional, multivalued and join dependencies must give for
// any input bytes read with --dependencies general: on inputs small enough, the verdict and the
// fixpoint of the step-by-step chase, and a final tableau that satisfies every dependency.
// Shared by the fuzzer and its replay.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// An empty string when the general chase of `input` is right, else what was wrong.
std::string checkGeneralChase(std::string_view input);

}  // namespace lossless
