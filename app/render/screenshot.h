// Saving what the window drew: the back buffer, read before the swap, as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sk {

// GL reads rows bottom up; PNG rows run top down.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);

// The current context's back buffer, `width` x `height` pixels, as an RGB PNG at `path`.
// False with the reason in `error` when the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace sk
