#include "protocol/model/secret_wipe.h"

#include <string.h>

namespace Tessel::Model {

void wipeMemory(void* data, std::size_t size) {
    if (data != nullptr && size != 0) explicit_bzero(data, size);
}

void wipeText(std::string& text) {
    // The capacity covers the inline buffer too, which a move leaves behind.
    wipeMemory(text.data(), text.capacity());
    text.clear();
}

void wipeBytes(std::vector<unsigned char>& bytes) {
    wipeMemory(bytes.data(), bytes.capacity());
    bytes.clear();
}

} // namespace Tessel::Model
