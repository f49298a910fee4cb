// The loaded build: the source, build.json's names and scenes, and every template and asset
// read so far. Templates a field refers to are read after the file that names them (so a
// template may refer to itself); templates placed inside a tree are read at once, and a chain
// of placements that comes back to a template being read is refused.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/content_source.h"
#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/layer_collisions.h"
#include "engine/content/internal/proto_tree.h"
#include "engine/content/object_template.h"

namespace sk {

class ContentStore {
  public:
    struct Scene {
        std::string name;  // the file's stem: "level01"
        ProtoTree tree;
    };

    explicit ContentStore(std::unique_ptr<ContentSource> source);
    ~ContentStore();

    void LoadBuild(ContentErrors& errors);
    void LoadEverything(ContentErrors& errors);
    // Reads the templates referred to and not read yet.
    void Drain(ContentErrors& errors);

    ObjectTemplate* ReferTemplate(std::string_view name, std::string& error);
    ObjectTemplate* PlaceTemplate(std::string_view name, std::string& error, ContentErrors& errors);
    Asset* FindAsset(std::string_view path, std::string& error, ContentErrors& errors);

    int LayerNamed(std::string_view name) const;
    bool TagAllowed(std::string_view tag) const;
    const std::array<std::string, 32>& layers() const { return layers_; }
    const LayerMeets& layerMeets() const { return layerMeets_; }
    const std::vector<Scene>& scenes() const { return scenes_; }
    const ContentSource& source() const { return *source_; }

  private:
    enum class State { Waiting, Reading, Read, Broken };
    struct TemplateSlot {
        std::unique_ptr<ObjectTemplate> value;
        ProtoTree* tree = nullptr;
        State state = State::Waiting;
    };
    struct AssetSlot {
        std::unique_ptr<Asset> value;  // null when the file could not be made into an asset
    };

    void ReadBuild(const Json& doc, ContentErrors& errors);
    TemplateSlot* NewTemplate(std::string_view name, std::string& error);
    void ReadTemplate(const std::string& name, TemplateSlot& slot, ContentErrors& errors);
    void ReadAsset(std::string_view path, AssetSlot& slot, ContentErrors& errors);

    std::unique_ptr<ContentSource> source_;
    bool buildRead_ = false;  // build.json was there and an object
    std::array<std::string, 32> layers_;
    LayerMeets layerMeets_;
    std::vector<std::string> tags_;  // empty: any tag
    std::vector<Scene> scenes_;
    std::map<std::string, TemplateSlot, std::less<>> templates_;
    std::vector<std::string> waiting_;  // referred to, not read yet
    std::vector<std::string> placing_;  // the chain of templates being read
    std::map<std::string, AssetSlot, std::less<>> assets_;
    ContentErrors refused_;  // files found but refused (a link out), for the next Drain
};

}  // namespace sk
