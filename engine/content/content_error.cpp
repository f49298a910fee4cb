/*
 * Joins the non-empty parts of an error with ": ", so a message alone prints without a leading
 * separator.
 */
#include "engine/content/content_error.h"

namespace sk {

std::string ContentError::ToString() const {
    std::string out = file;
    for (const std::string* part : {&pointer, &message}) {
        if (part->empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ": ";
        }
        out += *part;
    }
    return out;
}

}  // namespace sk
