/*
 * Builds everything one run needs, in dependency order: registered types, content, settings store,
 * random seed, then the engine that content and store are attached to. Open stops at the first
 * stage that fails and returns null. The start-up scene is left to Boot, so a caller can connect
 * its observers in between. CheckContent shares the type registration and folder search but needs
 * neither store nor engine.
 */
#include "app/sim/session.h"

#include "app/sim/content_location.h"

#include <cstdlib>
#include <system_error>

#include "engine/content/type_registry.h"
#include "engine/core/random.h"
#include "engine/nav/nav_prefetch.h"
#include "engine/store/settings_store.h"
#include "game/game_types.h"

namespace sk {
namespace {

// mkdtemp creates the folder and overwrites the X's in place, hence the mutable string. An empty
// path means it failed.
std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skirmish-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

void RegisterTypes() {
    skirmish::RegisterGameTypes();
}

// The folder given, else the one found from the binary; empty with the reason on `err`.
std::string ContentDirOrFound(const std::string& given, std::ostream& err) {
    if (!given.empty()) {
        return given;
    }
    std::string looked;
    const std::filesystem::path found = FindContentDir(&looked);
    if (found.empty()) {
        err << "no content folder found (looked in " << looked << "); give --content DIR\n";
    }
    return found.string();
}

}  // namespace

// The session exists before its parts do, so an early return runs the destructor on what was built
// so far, and a temporary folder already made is removed.
std::unique_ptr<Session> Session::Open(const SessionOptions& options, std::ostream& err) {
    RegisterTypes();
    std::unique_ptr<Session> s(new Session);

    const std::string contentDir = ContentDirOrFound(options.contentDir, err);
    if (contentDir.empty()) {
        return nullptr;
    }
    ContentErrors errors;
    s->content_ = Content::Load(std::make_unique<DirectorySource>(contentDir), errors);
    if (!errors.empty()) {
        for (const ContentError& e : errors) {
            err << e.ToString() << '\n';
        }
        return nullptr;
    }

    std::filesystem::path storePath = options.storePath;
    // freshStore wins over a given storePath, which is then ignored.
    if (options.freshStore) {
        s->freshFolder_ = MakeTempFolder();
        if (s->freshFolder_.empty()) {
            err << "cannot make a temporary folder for the fresh store\n";
            return nullptr;
        }
        storePath = s->freshFolder_ / "settings.db";
    } else if (storePath.empty()) {
        storePath = SettingsFile::DefaultPath();
    }
    std::string message;
    s->store_ = SettingsFile::Open(storePath, &message);
    if (!s->store_) {
        err << message << '\n';  // it names the store
        return nullptr;
    }

    // A given seed also stands in for the clock the game seeds from at start-up.
    Random::FixClockSeed(options.seed);
    // Must follow FixClockSeed, or a given seed would come too late for this first seeding.
    Random::Seed(Random::SeedFromClock());
    s->engine_ = std::make_unique<Engine>();
    s->content_->Install(*s->engine_);
    // Loads start their navigation build while the scene comes to life.
    s->engine_->Service<NavPrefetch>();
    SettingsStore::Bind(*s->engine_, s->store_.get());
    return s;
}

// The order matters. The engine was bound to the store by raw pointer, so it goes first, and the
// store goes before the folder that holds its file. The content is still alive here and is
// destroyed with the members, after this body.
Session::~Session() {
    engine_.reset();
    store_.reset();
    if (!freshFolder_.empty()) {
        // The error code form reports a failed removal here instead of throwing from the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(freshFolder_, ignored);
    }
}

void Session::Boot() {
    engine_->LoadSceneNow(0);
}

// A missing content folder counts as one error.
int CheckContent(const std::string& givenDir, std::ostream& out) {
    RegisterTypes();
    const std::string contentDir = ContentDirOrFound(givenDir, out);
    if (contentDir.empty()) {
        return 1;
    }
    ContentErrors errors;
    std::unique_ptr<Content> content =
        Content::Load(std::make_unique<DirectorySource>(contentDir), errors);
    // Adds to the same list as the load above, so one check reports both kinds together.
    content->LoadEverything(errors);
    for (const ContentError& e : errors) {
        out << e.ToString() << '\n';
    }
    return static_cast<int>(errors.size());
}

}  // namespace sk
