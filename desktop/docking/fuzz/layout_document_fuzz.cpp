// Layout files are outside input: no byte string may crash the reader, and
// whatever it accepts must survive being written and read back.
#include "desktop/docking/layout/layout_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ardo::docking;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LayoutReadResult read = readLayoutDocument(bytes);
    if (!read.document) return 0;
    const LayoutReadResult again = readLayoutDocument(writeLayoutDocument(*read.document));
    if (!again.document) std::abort();
    return 0;
}
