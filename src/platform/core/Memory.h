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

// Hands the free pages inside the heap back to the system. Blocks under the
// mapping threshold are carved from the heap; when a whole screen of them goes,
// the pages they leave stay resident until the heap's top shrinks past them.
// Worth its cost (a walk of the free lists) after a screen is dropped.
void releaseFreed();

}  // namespace vp::memory
