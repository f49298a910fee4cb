#include "app/sim/trace.h"

#include <string>

#include "engine/core/time.h"

namespace sk {

void Trace::Write(std::string_view event, nlohmann::ordered_json fields) {
    if (!out_) {
        return;
    }
    nlohmann::ordered_json line;
    const Clock& clock = Time::clock();
    line["t"] = static_cast<double>(static_cast<float>(clock.time));
    line["frame"] = clock.frameCount;
    line["event"] = event;
    for (auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    std::string text = line.dump();
    text += '\n';
    // One write of the whole line, then the flush: a file stream hands it to the system in one
    // call, so a kill never leaves the line split behind a buffered part of it.
    out_->write(text.data(), static_cast<std::streamsize>(text.size()));
    out_->flush();
}

}  // namespace sk
