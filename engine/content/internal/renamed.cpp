/*
 * Looks an outdated name up in a small fixed table and returns the text to append to an error
 * message, or an empty string when there is no entry. Types and fields share the table, and an
 * empty `record` marks a type.
 */
#include "engine/content/internal/renamed.h"

#include <array>

namespace sk {
namespace {

struct Renamed {
    std::string_view record;  // empty for a type
    std::string_view before;
    std::string_view now;
};

// A field's row gives its record by the present name, so "sharedMaterial" is found under
// "MeshView" and not under "MeshRenderer".
constexpr std::array kRenamed{
    Renamed{"", "RectTransform", "WidgetRect"},
    Renamed{"", "MeshRenderer", "MeshView"},
    Renamed{"", "CameraBrain", "CameraSelector"},
    Renamed{"MeshView", "sharedMaterial", "material"},
    Renamed{"ParticleEffect", "playOnAwake", "playOnEnabled"},
};

std::string Hint(std::string_view record, std::string_view name) {
    for (const Renamed& r : kRenamed) {
        if (r.record == record && r.before == name) {
            return ": it is called \"" + std::string(r.now) + "\" now";
        }
    }
    return {};
}

}  // namespace

std::string RenamedTypeHint(std::string_view name) {
    return Hint({}, name);
}

std::string RenamedFieldHint(std::string_view record, std::string_view field) {
    return Hint(record, field);
}

}  // namespace sk
