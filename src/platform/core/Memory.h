#pragma once

namespace vp::memory {

// Sets the C allocator up for a game that frees large blocks all the time
// (decoded bitmaps, cached pictures, movie files, the screens of a closed slot):
// every block of 128 KiB or more gets a mapping of its own, handed back to the
// system when it is freed. Left to itself, glibc raises that threshold after the
// first such frees, and the blocks of each later screen land in the heap, whose
// holes it keeps: resident memory then grows by tens of MiB with every screen.
// Called once at start, before the game allocates.
void configureAllocator();

}  // namespace vp::memory
