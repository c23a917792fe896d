#pragma once

// Large blocks go back to the system when freed. The C library of most Linux systems raises the
// size it maps on its own each time a large block is freed, and keeps everything below it in
// each thread's pool: after reading a long history, the next saves' buffers and the screen's
// pictures stayed resident for good. Fixing the size keeps them separate. Does nothing where
// the library works otherwise. Call once, first thing.
namespace FreedMemory {
void returnLargeBlocks();
} // namespace FreedMemory
