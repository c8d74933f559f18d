#pragma once
// What the C library's allocator holds for the process, read as a check on
// what the server counts (MemoryBudget::NoteHeap), and its free memory handed
// back to the system once connections have gone. Kept free of C++20 and of
// websocketpp: the transport's source includes it.
//
// Threads: any; the allocator locks its own arenas.

#include <cstddef>

namespace ArdoVizedo {

// The bytes the allocator has handed out and not had back, in every arena
// and in its own mappings.
std::size_t HeapInUse();
// Gives the allocator's free pages back to the system.
void HandBackFreeMemory();
// Lets what a thread's arena held go back to the system once it is freed,
// whichever thread frees it; called once, before the program's threads start.
void KeepFreedMemoryReturnable();

} // namespace ArdoVizedo
