/*
 * Plays one game by alternating the autopilot's step with an engine frame of fixed length, until
 * the first level ends or a time bound is reached. The seed goes to both the session and the
 * autopilot, and the figures are then copied into a GameRow. The level must be stored after the
 * session opens and before Boot.
 */
#include "app/sim/balance_game.h"

#include <sstream>

#include "app/sim/autopilot.h"
#include "app/sim/session.h"
#include "engine/store/settings_store.h"
#include "game/flow/store_keys.h"

namespace sk {
namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kStartBound = 60;  // the start screen, the shop glance and the countdown

// Cuts after the last "gun_", so "gun_rifle" gives "rifle"; a name without it is kept whole.
std::string ShortGunName(const std::string& picture) {
    const size_t cut = picture.rfind("gun_");
    return cut == std::string::npos ? picture : picture.substr(cut + 4);
}

}  // namespace

bool ContentOpens(const std::string& contentDir, std::string* problem) {
    SessionOptions options;
    options.contentDir = contentDir;
    options.freshStore = true;
    std::ostringstream err;
    std::unique_ptr<Session> session = Session::Open(options, err);
    if (!session) {
        *problem = err.str();
        return false;
    }
    return true;
}

std::optional<GameRow> PlayBalanceGame(const std::string& contentDir, int level, uint64_t seed,
                                       std::string* problem) {
    SessionOptions options;
    options.contentDir = contentDir;
    options.freshStore = true;
    options.seed = seed;
    std::ostringstream err;
    std::unique_ptr<Session> session = Session::Open(options, err);
    if (!session) {
        *problem = err.str();
        return std::nullopt;
    }
    // A player who has reached this level: the start-up scene is chosen from the stored level.
    SettingsStore::SetInt(skirmish::StoreKeys::kLevel, level);
    Trace silent(nullptr);
    Autopilot autopilot(session->engine(), silent, seed);
    session->Boot();
    const Clock& clock = session->engine().clock();
    GameRow row;
    row.level = level;
    row.seed = seed;
    while (true) {
        autopilot.Step(clock.time);
        const std::vector<LevelFigures>& played = autopilot.levels();
        const bool started = !played.empty();
        if (started && played.front().ended) {
            row.outcome = played.front().won ? Outcome::kWon : Outcome::kLost;
            break;
        }
        // Two clocks apply: the level's own seconds once it has started, the engine's clock before
        // that. The end is tested first, so a game that ends right at the bound still counts as
        // won or lost.
        if ((started && played.front().seconds >= kStallSeconds) ||
            (!started && clock.time >= kStartBound)) {
            row.outcome = Outcome::kStalled;
            break;
        }
        session->engine().Frame(kFrame);
    }
    // A game that stalled before any level started has no figures, and its row keeps the zeros.
    if (!autopilot.levels().empty()) {
        const LevelFigures& figures = autopilot.levels().front();
        row.seconds = figures.seconds;
        row.kills = figures.kills;
        row.damageTaken = figures.damageTaken;
        row.moneyEarned = figures.moneyEarned;
        for (const std::string& gun : figures.gunsPicked) {
            row.guns.push_back(ShortGunName(gun));
        }
    }
    return row;
}

}  // namespace sk
