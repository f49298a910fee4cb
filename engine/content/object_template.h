// A template: an object tree read from content/templates/<name>.json that is only ever copied.
//
// It is kept as data, not as a dormant tree in the engine: it then outlives any one engine (the
// content is read once per run, tests make an engine each), scene loads cannot destroy it, and no
// Find*, tag search or scene walk can ever meet it. Its components are held as prototypes
// (default-constructed, fields read from the file) outside any object; a clone copies their
// schema fields and points references inside the template at its own objects.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace sk {

struct ProtoTree;

class ObjectTemplate final : public Object {
  public:
    ObjectTemplate(std::string name, std::unique_ptr<ProtoTree> tree);
    ~ObjectTemplate() override;

    const std::string& name() const { return name_; }  // "enemy_basic"
    const ProtoTree& tree() const { return *tree_; }

  private:
    std::string name_;
    std::unique_ptr<ProtoTree> tree_;
};

using ObjectTemplateRef = Ref<ObjectTemplate>;

}  // namespace sk
