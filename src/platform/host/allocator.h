#pragma once

#include <cstddef>

namespace corvane {

/// Sets the C library's allocator up for an app that changes scenes: every thread allocates from one
/// arena (the video decoder starts threads, and each would take an arena of its own that keeps its
/// pages after the film has ended; the engine, the layouts and the picture all run on one thread, so
/// more arenas buy no speed), and blocks of a megabyte or more (downloads, decoded pictures, video
/// frames) are mapped on their own, so that they go back to the system as soon as they are freed
/// instead of raising the size below which the allocator keeps what was freed. It must run before
/// the first thread starts.
void TuneAllocator();

/// Gives the free memory inside the allocator's arena back to the system when more than `keepBytes`
/// has been freed since it last did; true when it did (never where the C library cannot tell). A
/// screen or scene that went leaves its memory in the arena, which the allocator returns only from its
/// top. Call it from one thread.
bool GiveBackFreedMemory(std::size_t keepBytes);

/// Unmaps the pages wholly inside the `size` bytes at `data`, which must be constant data of the
/// program or of a library (an embedded resource): they stay in the system's file cache and are mapped
/// again, unchanged, the next time they are read. Worth it for data read once whole (a font file as it
/// is registered) or a little at a time from far apart (one icon among thousands, whose every read maps
/// a run of pages around it). Does nothing for memory that is not a read-only part of a loaded file.
void ReleaseProgramPages(const void* data, std::size_t size);

/// Lets go of the pages of the program that were read only as it was loaded (the table of its
/// pointers to fix up where it was loaded). Call it once, at the start of main.
void ReleaseLoadTimePages();

}  // namespace corvane
