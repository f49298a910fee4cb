/*
 * Turns one run's figures into a string, either three lines for a reader or one JSON object for a
 * script, with the same figures and counts in both, so a new one has to be added in two places.
 */
#include "bench/arena/arena_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace sk::arena {

std::string ArenaText(const ArenaFigures& f) {
    const ArenaCounts& c = f.counts;
    // snprintf writes at most 511 characters and the closing null here, so text that outgrows the
    // buffer is cut short.
    char text[512];
    std::snprintf(
        text, sizeof text,
        "arena: %d fighters, %d bullets, %d frames\n"
        "frame: median %.4f ms, p99 %.4f ms; %.3f us per fighter; peak memory %.1f MB\n"
        "paths %llu, arrivals %llu, queries %llu, hits %llu, rays %llu, "
        "rays blocked %llu, trigger notices %llu\n",
        f.fighters, f.bullets, f.frames, f.frameMedianMs, f.frameP99Ms, f.fighterUs, f.peakRssMb,
        static_cast<unsigned long long>(c.paths), static_cast<unsigned long long>(c.arrivals),
        static_cast<unsigned long long>(c.queries), static_cast<unsigned long long>(c.hits),
        static_cast<unsigned long long>(c.rays), static_cast<unsigned long long>(c.blocked),
        static_cast<unsigned long long>(c.notices));
    return text;
}

std::string ArenaJson(const ArenaFigures& f) {
    const ArenaCounts& c = f.counts;
    // ordered_json keeps the keys in the order written here, where plain json would sort them by
    // name.
    const nlohmann::ordered_json json = {
        {"fighters", f.fighters},
        {"bullets", f.bullets},
        {"frames", f.frames},
        {"frame_median_ms", f.frameMedianMs},
        {"frame_p99_ms", f.frameP99Ms},
        {"fighter_us", f.fighterUs},
        {"peak_rss_mb", f.peakRssMb},
        {"paths", c.paths},
        {"arrivals", c.arrivals},
        {"queries", c.queries},
        {"hits", c.hits},
        {"rays", c.rays},
        {"rays_blocked", c.blocked},
        {"trigger_notices", c.notices},
    };
    // Without an indent argument, dump gives a single line with no newline at its end.
    return json.dump();
}

}  // namespace sk::arena
