/*
 * Gives the content tests their component and asset types, with the schemas that tie JSON keys to
 * members, and helpers that load content from memory. The components' methods write a line to one
 * shared journal, so a test can tell which calls ran and in what order. LoadErrors registers the
 * types, lays the given files over a minimal build.json, runs the load and returns the errors as
 * text.
 */
#include "tests/engine/content/content_test_types.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"

namespace sk::test {

std::vector<std::string>& Journal() {
    // Built on first use and kept until the program ends, so entries pile up across tests until
    // someone clears them.
    static std::vector<std::string> journal;
    return journal;
}

void Describe(EnumSchema<Stance>& s) {
    s.Value("Idle", Stance::Idle).Value("Guard", Stance::Guard).Value("Charge", Stance::Charge);
}

void Waypoint::Describe(RecordSchema<Waypoint>& s) {
    s.Field("point", &Waypoint::point);
    s.Field("wait", &Waypoint::wait).Min(0);
}

void Prize::Describe(Schema<Prize>& s) {
    s.Field("count", &Prize::count).Min(1);
    s.Field("icon", &Prize::icon);
    s.Field("spawn", &Prize::spawn);
    s.Field("next", &Prize::next);
}

void Sentry::Note(const std::string& what) {
    Journal().push_back(object().name() + "." + what);
}

void Sentry::Fire() {
    ++shots;
    Note("Fire");
}

void Sentry::Reload(int rounds) {
    ammo += rounds;
    Note("Reload " + std::to_string(rounds));
}

void Sentry::Aim(float degrees) {
    // The cast drops the fraction, so 12.7 is noted as 12 and the text does not depend on how
    // floats are printed.
    Note("Aim " + std::to_string(static_cast<int>(degrees)));
}

void Sentry::Say(std::string words) {
    Note("Say " + words);
}

void Sentry::Arm(bool on) {
    armed = on;
    Note(on ? "Arm true" : "Arm false");
}

// The strings are the names JSON uses for fields and for the methods an event may call, so
// changing one breaks the test content that uses it. A member not named here, such as shots, is
// not copied by Clone.
void Sentry::Describe(Schema<Sentry>& s) {
    s.Field("ammo", &Sentry::ammo);
    s.Field("range", &Sentry::range);
    s.Field("armed", &Sentry::armed);
    s.Field("callsign", &Sentry::callsign);
    s.Field("size", &Sentry::size);
    s.Field("aim", &Sentry::aim);
    s.Field("tint", &Sentry::tint);
    s.Field("targets", &Sentry::targets);
    s.Field("stance", &Sentry::stance);
    s.Field("partner", &Sentry::partner);
    s.Field("muzzle", &Sentry::muzzle);
    s.Field("buddy", &Sentry::buddy);
    s.Field("shell", &Sentry::shell);
    s.Field("badge", &Sentry::badge);
    s.Field("prize", &Sentry::prize);
    s.Field("patrol", &Sentry::patrol);
    s.Field("route", &Sentry::route);
    s.Field("phrases", &Sentry::phrases);
    s.Field("onAlarm", &Sentry::onAlarm);
    s.Field("manual", &Sentry::manual);
    s.Method("Fire", &Sentry::Fire);
    s.Method("Reload", &Sentry::Reload);
    s.Method("Aim", &Sentry::Aim);
    s.Method("Say", &Sentry::Say);
    s.Method("Arm", &Sentry::Arm);
}

void Beacon::Ping() {
    Journal().push_back(object().name() + ".Ping");
}

void Beacon::Describe(Schema<Beacon>& s) {
    s.Field("target", &Beacon::target);
    s.Method("Ping", &Beacon::Ping);
}

void Gauge::Describe(Schema<Gauge>& s) {
    s.Field("notches", &Gauge::notches).Min(1);
    s.Field("level", &Gauge::level).Range(0, 1);
    s.Field("load", &Gauge::load).Max(0.1f);
    // Both limits are strict, so 0 and 180 themselves are refused, while Range above accepts its
    // two ends.
    s.Field("angle", &Gauge::angle).Above(0).Below(180);
    s.Field("anchor", &Gauge::anchor).Range(0, 1);
    s.Field("label", &Gauge::label).NonEmpty();
    // On a list the limit holds for each element, so an empty list passes.
    s.Field("marks", &Gauge::marks).Min(0);
    // NonEmpty is about the list and Required about its entries: at least one pin, and none of
    // them empty.
    s.Field("pins", &Gauge::pins).NonEmpty().Required();
    // The lower limit on wait comes from Waypoint's own schema and is not repeated here.
    s.Field("stops", &Gauge::stops);
    s.Field("needle", &Gauge::needle).Required();
}

void RegisterTestTypes() {
    RegisterEngineTypes();
    TypeRegistry::Add<Sentry>("Sentry");
    TypeRegistry::Add<Beacon>("Beacon");
    TypeRegistry::Add<Gauge>("Gauge");
    // The name is what JSON gives as the type, here in lower case for an asset, while the
    // components above go by their class names.
    TypeRegistry::Add<Prize>("prize");
}

std::unique_ptr<MemorySource> TestSource(std::vector<std::string> scenes) {
    auto source = std::make_unique<MemorySource>();
    // The JSON library turns a brace list of pairs that start with a string into an object, so
    // layers maps "0" to "Default" and is not an array of arrays.
    nlohmann::json build = {{"scenes", scenes},
                            {"layers", {{"0", "Default"}, {"8", "Player"}, {"9", "Enemy"}}}};
    source->Add("build.json", build.dump());
    return source;
}

std::vector<std::string> LoadErrors(const std::vector<std::pair<std::string, std::string>>& files,
                                    std::unique_ptr<Content>* content) {
    RegisterTestTypes();
    auto source = TestSource();
    for (const auto& [path, text] : files) {
        source->Add(path, text);
    }
    ContentErrors errors;
    auto loaded = Content::Load(std::move(source), errors);
    std::vector<std::string> lines;
    for (const ContentError& e : errors) {
        lines.push_back(e.ToString());
    }
    // The pointer may be null when a caller wants just the errors; the loaded content is then
    // freed on return.
    if (content) {
        *content = std::move(loaded);
    }
    return lines;
}

std::string RepoContentDir() {
    // Three levels up from the folder of this source is the repository root. The path is the one
    // the compiler was given, so if that was relative, the result depends on the working
    // directory.
    return (std::filesystem::path(__FILE__).parent_path() / "../../../content")
        .lexically_normal()
        .string();
}

}  // namespace sk::test
