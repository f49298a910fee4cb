/*
 * Reads the back buffer into memory, turns it the right way up and writes it as a PNG.
 */
#include "app/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace sk {

void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // The indices meet in the middle, so an odd height leaves its centre row alone: of 5 rows, 0
    // swaps with 4 and 1 with 3.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top * stride),
                         pixels.begin() + static_cast<ptrdiff_t>((top + 1) * stride),
                         pixels.begin() + static_cast<ptrdiff_t>(bottom * stride));
    }
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string* error) {
    constexpr int kChannels = 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                kChannels);
    glReadBuffer(GL_BACK);
    // By default GL pads rows to 4 bytes: a row 5 pixels wide would take 16 bytes, not 15, and
    // overrun the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, width, height, kChannels);
    if (!stbi_write_png(path.c_str(), width, height, kChannels, pixels.data(), width * kChannels)) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace sk
