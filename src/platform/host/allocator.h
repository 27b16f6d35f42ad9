#pragma once

namespace corvane {

/// Makes every thread of the process allocate from the one arena of the C library. The video decoder
/// starts a thread for each processor, and each would take an arena of its own that keeps its pages
/// after the film has ended: after the intro the process held some 20 MB more, for good. The engine,
/// the layouts and the picture all run on one thread, so the arenas bought no speed. It must run before
/// the first thread starts.
void ShareOneAllocatorArena();

}  // namespace corvane
