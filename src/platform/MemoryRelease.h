#pragma once

#include <QtGlobal>

// Gives the system back the memory the allocator still holds after large frees.
//
// The engine's browser side allocates several MiB per page from the C heap. When pages are
// discarded or closed, the allocator keeps the freed pages mapped for reuse, so the program's
// resident size stays where it was with every page open. Called once the engine has let go of a
// page, this returns those pages.
namespace MemoryRelease {

// Returns how many KiB the resident size dropped (0 where nothing could be released).
qint64 releaseFreedMemory();

} // namespace MemoryRelease
