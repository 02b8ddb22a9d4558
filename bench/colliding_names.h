// Names built against the attribute registry's unseeded hash, to make it probe: 8-byte names
// whose hashes share their low 32 bits, so that every table of up to 2^32 slots puts them in
// one run, and 16-byte names with one and the same 64-bit hash, tag included. Each name costs a
// few inversions of the hash's steps; a name of bytes outside a name's rules is skipped. A
// hash seeded per process makes them ordinary names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lossless {

// Whether `byte` may stand in a generated name anywhere in a component or dependency line:
// printable or from 128 up, and none of ',', '-', '>'.
bool nameByte(unsigned char byte);

// `count` distinct names of 8 bytes whose hashes agree in the low 32 bits.
std::vector<std::string> namesSharingLowBits(int64_t count);

// `count` distinct names of 16 bytes with one hash.
std::vector<std::string> namesSharingHash(int64_t count);

}  // namespace lossless
