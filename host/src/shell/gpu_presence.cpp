/*
 * Scans a device folder for a name starting with "renderD", such as "renderD128".
 */
#include "shell/gpu_presence.h"

#include <string>
#include <system_error>

namespace vesk::shell {

bool has_gpu_render_node(const std::filesystem::path& dri_dir) {
    std::error_code error;
    // An unreadable or missing folder sets error and ends the loop, giving false.
    for (std::filesystem::directory_iterator it(dri_dir, error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace vesk::shell
