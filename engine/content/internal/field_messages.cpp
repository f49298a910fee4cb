/*
 * Builds the pieces of text that content errors are made of: a shortened view of an offending
 * value, the complaint about a bad path, and the readable name of a field's type.
 * CheckRelativePath doubles as the check itself, since an empty result means the path is
 * acceptable. It judges the text alone and does not touch the disk.
 */
#include "engine/content/field_access.h"
#include "engine/content/internal/field_codec.h"
#include "engine/content/type_registry.h"

namespace sk {
namespace {

std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}

}  // namespace

// Invalid UTF-8 is replaced during the dump, where the default handler would throw in the middle
// of reporting an error. Text of up to 40 bytes is returned whole.
std::string Got(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    size_t cut = 40;
    if (text.size() > cut) {
        // Never inside a UTF-8 sequence: the message may be written out as JSON again.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            // text[cut] is the first byte to be dropped. With a three-byte character at bytes 39
            // to 41, cut steps from 40 to 39, the lead byte, and the whole character goes.
            --cut;
        }
        text = text.substr(0, cut) + "...";
    }
    return text;
}

std::string CheckRelativePath(std::string_view path) {
    const std::string shown = Quoted(path);
    if (path.empty()) {
        return "empty path";
    }
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return "path " + shown + " leaves the content folder";
    }
    size_t start = 0;
    // `<=` gives a trailing slash one more, empty part: for "a/" start reaches 2, the size, and
    // the path is refused. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (part == "..") {
            return "path " + shown + " leaves the content folder";
        }
        if (part.empty() || part == ".") {
            return "path " + shown + " is not a plain relative path";
        }
        start = end + 1;
    }
    return {};
}

std::string FieldTypeName(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Color:
            return "Color";
        case FieldKind::LayerMask:
            return "LayerMask";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Path:
            return "path";
        case FieldKind::List:
            return "list of " + FieldTypeName(*type.element);
        case FieldKind::Record:
            return type.record->name;
        case FieldKind::Event:
            return "EventBinding";
        case FieldKind::Ref:
            // References are named by the second switch, from what they point to.
            break;
    }
    switch (type.refTarget) {
        case RefTarget::Object:
            return "Ref<SceneObject>";
        case RefTarget::Transform:
            return "Ref<Transform>";
        case RefTarget::ObjectTemplate:
            return "Ref<ObjectTemplate>";
        case RefTarget::Asset:
        case RefTarget::Component: {
            // A registered type goes by its registered name; the Component base has its own
            // wording for when it is not registered.
            const TypeInfo* info = TypeRegistry::Find(type.refType);
            if (info) {
                return "Ref<" + info->name + ">";
            }
            return type.refType == typeid(Component) ? "Ref<Component>"
                                                     : std::string("Ref<unregistered type>");
        }
    }
    return {};
}

}  // namespace sk
