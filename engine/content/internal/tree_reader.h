// Reads a scene file ({"objects": [...]}) or a template file (one root object) into a
// ProtoTree. Objects and their ids come first, component fields after, so a reference may
// name an object further down the file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/proto_tree.h"
#include "engine/content/internal/store_context.h"

namespace sk {

class TreeReader final : public StoreContext {
  public:
    TreeReader(ContentStore& store, ContentErrors& errors, std::string file, ProtoTree& tree);

    void ReadScene(const Json& doc);
    void ReadTemplate(const Json& doc, const std::string& defaultName);

    bool FindLocal(std::string_view id, std::string_view type, RefTarget target,
                   const std::function<bool(Object*)>& fits, std::string_view want,
                   LocalTarget& out, Object*& witness, std::string& error) override;

  private:
    struct Id {
        int object = 0;
        int component = Fixup::kObject;
        std::string pointer;  // where it was given
    };
    struct Pending {
        int object = 0;
        int component = 0;
        const Json* entry = nullptr;
        std::vector<std::string> pointer;
        bool overrides = false;  // sets fields of a placed template's component
    };

    void ReadObject(const Json& v, int parent, int depth);
    int PlacedChild(const Json& v, int parent) const;
    int StartObject(const Json& v, int parent);
    void ReadKey(const std::string& key, const Json& value, int index, int depth);
    void ReadTransform(const Json& v, int index);
    void ReadComponent(const Json& v, int index);
    int PlacedComponent(int index, const TypeInfo* type) const;
    void AddId(const Json& v, int object, int component);
    void ReadFields();
    static void DropOverriddenFixups(const TypeInfo& type, const Json& entry,
                                     std::vector<Fixup>& fixups);

    ProtoTree& tree_;
    Decoder decoder_;
    std::map<std::string, Id, std::less<>> ids_;
    std::vector<Pending> pending_;
    std::map<int, size_t> placed_;  // object index from a placed template -> components it gave
};

}  // namespace sk
