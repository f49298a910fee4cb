// The game's content as loaded for a run: content/build.json (the scene list, layer and tag
// names, which layers meet), the scenes it lists, and the templates and assets they reference.
// Everything is read and checked when loaded; every error is collected, none stops the load.
//
//   ContentErrors errors;
//   auto content = Content::Load(std::make_unique<DirectorySource>("content"), errors);
//   content->Install(engine);   // layer names and rules, and the engine's scene list
//
// The Content must outlive the engines it is installed into and every Ref to its assets.
//
// An object in a scene ({"objects": [...]}) or template (one object) file:
//   {"id", "name", "tag", "layer", "active", "persistent" (roots), "transform": {"position",
//    "rotation" (Euler degrees), "scale"}, "components": [{"type", "id", "enabled", ...fields}],
//    "children": [...]}
// With "template": "template:name" the object starts as a copy of that template's tree: the
// keys given override the root's; a component of a type the template's object already has sets
// that component's fields, others add to it; a child named as one of the template's children is
// that child (its keys, components and children are read the same way), others add to it. Ids
// inside the template stay its own; an "id" given to a named child makes it referable here.
// References: "#id" (an object or component of the same file; for a component field, the first
// fitting component), "#id/Type", "template:name", "asset:path".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/content_source.h"
#include "engine/content/object_template.h"

namespace sk {

class Engine;
class ContentStore;

class Content {
  public:
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Reads build.json and the scenes it lists (and all they reference). Never fails outright:
    // what could not be read is reported in `errors` and left out.
    static std::unique_ptr<Content> Load(std::unique_ptr<ContentSource> source,
                                         ContentErrors& errors);
    // Also every template and asset file present, referenced or not (`skirmish check`).
    void LoadEverything(ContentErrors& errors);

    // Names the engine's layers, sets which of them meet, and replaces its scene list with the
    // build's scenes.
    void Install(Engine& engine) const;
    int sceneCount() const;
    const std::string& sceneName(int buildIndex) const;  // "level01"
    // Fills the engine with scene `buildIndex`'s objects, dormant (a scene list populate).
    void Populate(int buildIndex, Engine& engine) const;

    // By name ("enemy_basic") or path ("guns/rifle"); read on first use. nullptr with errors
    // added when missing or broken.
    ObjectTemplate* FindTemplate(std::string_view name, ContentErrors& errors);
    Asset* FindAsset(std::string_view path, ContentErrors& errors);

    // The layer number a layer name has in this build; -1 when none.
    int LayerNamed(std::string_view name) const;
    const ContentSource& source() const;

  private:
    explicit Content(std::unique_ptr<ContentStore> store);
    std::unique_ptr<ContentStore> store_;
};

}  // namespace sk
