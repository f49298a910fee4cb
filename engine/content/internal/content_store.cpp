/*
 * Loads the build, its scenes and the templates and assets they lead to, collecting problems
 * instead of stopping at the first. LoadBuild must run before LoadEverything, since files are read
 * against the layer and tag names it gathers. Readers started here come back to the store for more
 * content, so lookups nest; slots entered in the maps before their files are parsed let such
 * cycles end. Templates that fields refer to wait in a queue that Drain empties, while assets and
 * placed templates are read on the spot.
 */
#include "engine/content/internal/content_store.h"

#include <algorithm>

#include "engine/content/internal/asset_reader.h"
#include "engine/content/internal/json_file.h"
#include "engine/content/internal/layer_collisions.h"
#include "engine/content/internal/tree_reader.h"
#include "engine/content/type_registry.h"

namespace sk {
namespace {

// Dumping as JSON adds the quotes and escapes any inside the name, so messages show it as a file
// would spell it.
std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}

// "scenes/level01.json" gives "level01". Only the last dot counts, so "a.b.json" gives "a.b".
std::string Stem(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string TemplateFile(std::string_view name) {
    return "templates/" + std::string(name) + ".json";
}

std::string AssetFile(std::string_view path) {
    return "assets/" + std::string(path) + ".json";
}

}  // namespace

// These defaults hold when build.json says nothing: layer 0 has a name and every layer meets all
// the others.
ContentStore::ContentStore(std::unique_ptr<ContentSource> source) : source_(std::move(source)) {
    layers_[0] = "Default";
    layerMeets_.fill(LayerMask::All());
}

ContentStore::~ContentStore() = default;

// ---------------------------------------------------------------------------------------------
// build.json

void ContentStore::LoadBuild(ContentErrors& errors) {
    // Scenes are read inside ReadBuild and may queue templates, so Drain comes last.
    if (std::optional<Json> doc = ReadJsonFile(*source_, "build.json", errors)) {
        buildRead_ = doc->is_object();
        ReadBuild(*doc, errors);
    }
    Drain(errors);
}

// Layers, collisions and tags come before scenes because reading a scene looks those names up. A
// problem in one section is reported and the next is still read.
void ContentStore::ReadBuild(const Json& doc, ContentErrors& errors) {
    const std::string file = source_->Display("build.json");
    auto error = [&](std::string pointer, std::string message) {
        errors.push_back({file, std::move(pointer), std::move(message)});
    };
    if (!doc.is_object()) {
        error({}, "expected {\"scenes\": [...], \"layers\": {...}}, got " + Got(doc));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "scenes" && key != "layers" && key != "layerCollisions" && key != "tags") {
            error("/" + key, "unknown key " + Quoted(key) + " of the build");
        }
    }
    if (const auto layers = doc.find("layers"); layers != doc.end()) {
        if (!layers->is_object()) {
            error("/layers", "expected {\"8\": \"Player\", ...}, got " + Got(*layers));
        }
        // An empty object stands in for a value of the wrong kind, so the loop below has nothing
        // to do once the error is reported.
        const Json named = layers->is_object() ? *layers : Json::object();
        for (const auto& [key, value] : named.items()) {
            const std::string at = "/layers/" + key;
            int layer = -1;
            // The digit and length tests keep stoi from throwing: "x" and "123" stay at -1. "32"
            // converts but fails the range test below.
            if (!key.empty() && key.size() <= 2 &&
                std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                layer = std::stoi(key);
            }
            if (layer < 0 || layer > 31) {
                error(at, "expected a layer number from 0 to 31, got " + Quoted(key));
            } else if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                // Finding the name on the same layer is fine, so {"0": "Default"} passes. {"8":
                // "Default"} is refused while layer 0 still has that name.
                error(at, "expected a layer name, got " + Got(value));
            } else if (LayerNamed(value.get<std::string>()) >= 0 &&
                       LayerNamed(value.get<std::string>()) != layer) {
                error(at, "layer name " + Got(value) + " is given twice");
            } else {
                layers_[static_cast<size_t>(layer)] = value.get<std::string>();
            }
        }
    }
    if (const auto rules = doc.find("layerCollisions"); rules != doc.end()) {
        layerMeets_ = ReadLayerCollisions(*rules, layers_, file, errors);
    }
    if (const auto tags = doc.find("tags"); tags != doc.end()) {
        if (!tags->is_array()) {
            error("/tags", "expected a list of tag names, got " + Got(*tags));
        }
        // The is_array test in the condition skips the loop for a value already reported above.
        for (size_t i = 0; tags->is_array() && i < tags->size(); ++i) {
            const Json& tag = (*tags)[i];
            if (tag.is_string() && !tag.get_ref<const std::string&>().empty()) {
                tags_.push_back(tag.get<std::string>());
            } else {
                error("/tags/" + std::to_string(i), "expected a tag name, got " + Got(tag));
            }
        }
    }
    const auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) {
        error("/scenes", "expected a list of scene files, got " +
                             (scenes == doc.end() ? "nothing" : Got(*scenes)));
        return;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& entry = (*scenes)[i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!entry.is_string()) {
            error(at, "expected a scene file, got " + Got(entry));
            continue;
        }
        const std::string& path = entry.get_ref<const std::string&>();
        // The spelling is checked before the source is asked, so a path that fails the check is
        // not probed.
        std::string problem = CheckRelativePath(path);
        if (problem.empty()) {
            problem = source_->Probe(path);
            if (!problem.empty()) {
                problem = source_->Display(path) + ": " + problem;
            }
        }
        if (!problem.empty()) {
            error(at, std::move(problem));
            continue;
        }
        // Entries refused above get no scene, so positions in scenes_ can differ from those in
        // build.json. A scene whose file fails to parse keeps its place with an empty tree. The
        // reader holds a reference into scenes_.back(), which is good only until the next
        // push_back; it is finished by then.
        scenes_.push_back({Stem(path), {}});
        if (std::optional<Json> scene = ReadJsonFile(*source_, path, errors)) {
            TreeReader(*this, errors, source_->Display(path), scenes_.back().tree)
                .ReadScene(*scene);
        }
    }
}

void ContentStore::LoadEverything(ContentErrors& errors) {
    // Without the build's layer and tag names every file would be wrong; the build's own error
    // is the one to mend.
    if (!buildRead_) {
        return;
    }
    for (const std::string& file : source_->List("templates")) {
        // The prefix is 10 characters and the suffix 5, hence 15: "templates/enemy.json" has 20,
        // leaving 5 for "enemy".
        std::string name = file.substr(10, file.size() - 15);  // "templates/" ... ".json"
        std::string error;
        // Null with an empty error means the slot is broken and its problem is already recorded,
        // so adding one here would repeat it.
        if (!ReferTemplate(name, error) && !error.empty()) {
            errors.push_back({source_->Display(file), {}, error});
        }
    }
    for (const std::string& file : source_->List("assets")) {
        // A broken asset has reported its own errors.
        std::string ignored;
        // "assets/" is 7 characters and ".json" 5: "assets/anim/enemy.json" has 22, leaving 10 for
        // "anim/enemy".
        FindAsset(file.substr(7, file.size() - 12), ignored, errors);  // "assets/" ... ".json"
    }
    // Runs after both loops, since the first only queues templates and the assets' fields may
    // queue more.
    Drain(errors);
}

// Unnamed layers hold an empty string and are passed over, so looking up an empty name gives -1
// and not the first free layer.
int ContentStore::LayerNamed(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].empty() && layers_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A build that lists no tags accepts any tag but the empty one. "Untagged" is accepted whether
// listed or not.
bool ContentStore::TagAllowed(std::string_view tag) const {
    if (tag.empty()) {
        return false;
    }
    return tags_.empty() || tag == "Untagged" ||
           std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// ---------------------------------------------------------------------------------------------
// Templates

ContentStore::TemplateSlot* ContentStore::NewTemplate(std::string_view name, std::string& error) {
    if (std::string problem = CheckRelativePath(name); !problem.empty()) {
        error = "template " + Quoted(name) + ": " + problem;
        return nullptr;
    }
    const std::string file = TemplateFile(name);
    const std::string problem = source_->Probe(file);
    // A missing file gets no slot, so each reference to it reports its own error. Any other
    // problem below makes a broken slot that is reported once.
    if (problem == ContentSource::kNoSuchFile) {
        error =
            "no template " + Quoted(name) + " (" + source_->Display(file) + ": " + problem + ")";
        return nullptr;
    }
    auto tree = std::make_unique<ProtoTree>();
    TemplateSlot slot;
    // The template takes ownership of the tree; this raw pointer lets ReadTemplate fill it later.
    slot.tree = tree.get();
    slot.value = std::make_unique<ObjectTemplate>(std::string(name), std::move(tree));
    if (!problem.empty()) {
        // The file's fault, told once; whoever refers to it says nothing more.
        refused_.push_back({source_->Display(file), {}, problem});
        slot.state = State::Broken;
    }
    // Inserting into a std::map moves no existing element, so this pointer stays good while nested
    // reads add templates.
    return &templates_.emplace(std::string(name), std::move(slot)).first->second;
}

// Hands out the template's address before its file is read, which is what lets a template refer to
// itself. The address stays the same once the tree is filled.
ObjectTemplate* ContentStore::ReferTemplate(std::string_view name, std::string& error) {
    auto it = templates_.find(name);
    TemplateSlot* slot = it != templates_.end() ? &it->second : NewTemplate(name, error);
    if (!slot) {
        return nullptr;
    }
    if (slot->state == State::Broken) {
        return nullptr;  // its file has told why
    }
    // Only a slot made by this call is queued. An older one is already queued, being read or done,
    // so a name enters the queue once.
    if (it == templates_.end()) {
        waiting_.emplace_back(name);
    }
    return slot->value.get();
}

// Placing needs the tree's contents now, so a waiting template is read before returning. If an
// earlier reference queued it, its name stays in the queue and Drain skips it by its state.
ObjectTemplate* ContentStore::PlaceTemplate(std::string_view name, std::string& error,
                                            ContentErrors& errors) {
    auto it = templates_.find(name);
    TemplateSlot* slot = it != templates_.end() ? &it->second : NewTemplate(name, error);
    if (!slot) {
        return nullptr;
    }
    if (slot->state == State::Reading) {
        std::string chain;
        // The chain starts where this name was first placed and leaves out what led there: with x,
        // a and b being read, placing a again reports "a -> b -> a".
        for (auto at = std::find(placing_.begin(), placing_.end(), name); at != placing_.end();
             ++at) {
            chain += *at + " -> ";
        }
        error = "template " + Quoted(name) + " contains itself: " + chain + std::string(name);
        return nullptr;
    }
    if (slot->state == State::Waiting) {
        // A file that cannot be read reports so itself, and a broken one has.
        ReadTemplate(std::string(name), *slot, errors);
    }
    return slot->state == State::Broken ? nullptr : slot->value.get();
}

void ContentStore::ReadTemplate(const std::string& name, TemplateSlot& slot,
                                ContentErrors& errors) {
    // The state and the chain are set before parsing, because a placement met inside the file
    // comes back to PlaceTemplate, which tests both.
    slot.state = State::Reading;
    placing_.push_back(name);
    const std::string file = TemplateFile(name);
    if (std::optional<Json> doc = ReadJsonFile(*source_, file, errors)) {
        TreeReader(*this, errors, source_->Display(file), *slot.tree).ReadTemplate(*doc, name);
    }
    placing_.pop_back();
    // A tree with at least one object counts as read even if some of its fields reported errors.
    // Without objects there is nothing to place.
    slot.state = slot.tree->objects.empty() ? State::Broken : State::Read;
}

void ContentStore::Drain(ContentErrors& errors) {
    errors.insert(errors.end(), refused_.begin(), refused_.end());
    refused_.clear();
    // Reading a template can queue others, so this runs until the queue is empty. The name is
    // copied out first, since new entries may move the vector's storage.
    while (!waiting_.empty()) {
        const std::string name = waiting_.back();
        waiting_.pop_back();
        // The lookup finds a slot because names are queued only after theirs was made, and slots
        // are not erased.
        TemplateSlot& slot = templates_.find(name)->second;
        if (slot.state == State::Waiting) {
            ReadTemplate(name, slot, errors);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Assets

Asset* ContentStore::FindAsset(std::string_view path, std::string& error, ContentErrors& errors) {
    if (std::string problem = CheckRelativePath(path); !problem.empty()) {
        error = "asset " + Quoted(path) + ": " + problem;
        return nullptr;
    }
    auto it = assets_.find(path);
    if (it == assets_.end()) {
        const std::string file = AssetFile(path);
        const std::string problem = source_->Probe(file);
        if (problem == ContentSource::kNoSuchFile) {
            error =
                "no asset " + Quoted(path) + " (" + source_->Display(file) + ": " + problem + ")";
            return nullptr;
        }
        // The slot goes in before the read, so a failed asset stays as a null entry and later
        // lookups do not open the file again. A missing file returned above leaves no entry and is
        // probed anew each time.
        it = assets_.emplace(std::string(path), AssetSlot{}).first;
        if (!problem.empty()) {
            errors.push_back({source_->Display(file), {}, problem});
            // The error string stays empty here: the problem went to the list under the asset's
            // own file, and the referring field adds nothing.
            return nullptr;
        }
        // A file that cannot be read reports so itself.
        ReadAsset(path, it->second, errors);
    }
    // Null for a broken file, which has told why once; whoever refers to it says nothing more.
    return it->second.value.get();
}

void ContentStore::ReadAsset(std::string_view path, AssetSlot& slot, ContentErrors& errors) {
    const std::string file = AssetFile(path);
    std::optional<Json> doc = ReadJsonFile(*source_, file, errors);
    if (!doc) {
        return;
    }
    AssetReader reader(*this, errors, source_->Display(file));
    // In its slot before its fields are read, so assets that name each other meet one object.
    slot.value = reader.Create(*doc);
    // Only a failed Create leaves the slot null. Errors in the fields are reported, but the asset
    // stays available with what could be read.
    if (slot.value) {
        slot.value->assetPath_ = std::string(path);
        reader.ReadFields(*doc, *slot.value);
    }
}

}  // namespace sk
