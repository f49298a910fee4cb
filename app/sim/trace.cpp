#include "app/sim/trace.h"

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
    *out_ << line.dump() << '\n';
}

}  // namespace sk
