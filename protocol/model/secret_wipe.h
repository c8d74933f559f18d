#pragma once

// Overwrites secrets (passwords, tokens) before their memory is given back,
// in a way the optimiser may not drop.

#include <cstddef>
#include <string>
#include <vector>

namespace Tessel::Model {

void wipeMemory(void* data, std::size_t size);

/// Zeroes the whole buffer of the text (its capacity, not only its length)
/// and leaves it empty.
void wipeText(std::string& text);

void wipeBytes(std::vector<unsigned char>& bytes);

} // namespace Tessel::Model
