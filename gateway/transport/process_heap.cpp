#include "gateway/transport/process_heap.h"

#include <malloc.h>

namespace ArdoVizedo {

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void HandBackFreeMemory() { malloc_trim(0); }

// Small blocks freed into fast bins stay apart from their arena's free space
// until a consolidation, and a consolidation never shrinks the arena of
// another thread than the main one: the arenas of a live session's threads
// kept what its model had held long after it went (hundreds of MiB for a
// site's desktops). Without fast bins each free merges at once, and an
// arena whose free top passes the trim threshold shrinks as it is freed; the
// per-thread caches still serve the small blocks' fast path.
void KeepFreedMemoryReturnable() { mallopt(M_MXFAST, 0); }

} // namespace ArdoVizedo
