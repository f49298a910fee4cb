#include "app/sim/content_location.h"

#include <system_error>
#include <vector>

namespace sk {

namespace fs = std::filesystem;

fs::path FindContentDir(std::string* looked) {
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> places;
    if (!ec) {
        const fs::path dir = binary.parent_path();
        places.push_back(dir / "content");
        places.push_back((dir / SKIRMISH_INSTALLED_CONTENT).lexically_normal());
        // Only a binary in the build tree falls back to the sources: an installed one that
        // lost its content must say so, not quietly read a checkout.
        if (fs::equivalent(dir, SKIRMISH_BUILD_BIN_DIR, ec)) {
            places.push_back(SKIRMISH_SOURCE_CONTENT);
        }
    }
    looked->clear();
    for (const fs::path& place : places) {
        if (fs::is_directory(place, ec)) {
            return place;
        }
        *looked += (looked->empty() ? "" : ", ") + place.string();
    }
    return {};
}

}  // namespace sk
