// How the web engine keeps memory in the pages' processes. The pages are the app's own, loaded
// once from the bundle and routed inside; nothing is gained by the engine caching documents for
// revisits, and a day of tab switching must not leave the main page's process holding what each
// route once drew. The GTK backend only translates these values.
#pragma once

#include <cstdint>

namespace vesk::config {

enum class EngineCacheModel {
    DocumentViewer,  // no memory or page cache: what a page no longer shows is let go
};

struct WebMemory {
    EngineCacheModel cache_model = EngineCacheModel::DocumentViewer;
    // The engine's memory checks in every web process: above `conservative` × `limit_mib` it lets
    // go of what it can rebuild (caches, collected script objects), above `strict` × `limit_mib`
    // of all it can, checked every `poll_seconds`. A page is never ended for its size.
    unsigned limit_mib = 0;
    double conservative = 0;
    double strict = 0;
    double poll_seconds = 0;
};

// The settings for a machine with `physical_mib` of memory (0: not known).
WebMemory web_memory_for(std::uint64_t physical_mib);

// This machine's physical memory in MiB, 0 when it cannot be read.
std::uint64_t physical_memory_mib();

}  // namespace vesk::config
