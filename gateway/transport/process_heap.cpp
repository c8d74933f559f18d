#include "gateway/transport/process_heap.h"

#include <malloc.h>

namespace ArdoVizedo {

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void HandBackFreeMemory() { malloc_trim(0); }

} // namespace ArdoVizedo
