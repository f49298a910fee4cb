// JSON to fields and back. Reading checks every value against the field's type and reports
// each problem at its JSON pointer; a value that does not fit leaves the field as it was.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/internal/proto_tree.h"
#include "engine/content/schema.h"

namespace sk {

using Json = nlohmann::json;

// A "#id" or "#id/Type" reference found in the file being read.
struct LocalTarget {
    int object = 0;
    int component = Fixup::kObject;  // or kTransform, or a component index
};

// What a read needs from its surroundings: the file's own objects, templates, assets, the
// build's layer names, files under the content folder.
class DecodeContext {
  public:
    virtual ~DecodeContext() = default;
    // `type` empty for "#id". `want` describes what fits, for messages ("Ref<Door>").
    // `fits` says whether a component (a prototype) is acceptable. False with `error` set.
    virtual bool FindLocal(std::string_view id, std::string_view type, RefTarget target,
                           const std::function<bool(Object*)>& fits, std::string_view want,
                           LocalTarget& out, Object*& witness, std::string& error) = 0;
    virtual ObjectTemplate* FindTemplate(std::string_view name, std::string& error) = 0;
    virtual Asset* FindAsset(std::string_view path, std::string& error) = 0;
    virtual int LayerNamed(std::string_view name) const = 0;
    // Empty when the file is there.
    virtual std::string ProbeFile(std::string_view path) const = 0;
};

class Decoder {
  public:
    Decoder(ContentErrors& errors, std::string file, DecodeContext& context)
        : errors_(errors), file_(std::move(file)), context_(context) {}

    // The JSON pointer of the value being read, one key or index at a time.
    void Enter(std::string_view key);
    void Enter(size_t index);
    void Leave() { pointer_.pop_back(); }
    std::vector<std::string> Mark() const { return pointer_; }
    void Restore(std::vector<std::string> mark) { pointer_ = std::move(mark); }
    std::string Pointer() const;
    void Error(std::string message);
    void ErrorAt(std::string_view key, std::string message);

    // Reads one value of `type` into `slot`; a value outside `limits` is an error.
    void Read(const FieldType& type, const Json& value, void* slot, const FieldLimits& limits = {});
    // Reads an object's keys as the record's fields, except the keys in `skip`. A field left out
    // must keep within its limits with the value it has, unless the read is `partial` (an entry
    // that changes some fields of a component already written elsewhere).
    void ReadFields(const RecordInfo& record, const Json& object, void* owner,
                    std::initializer_list<std::string_view> skip = {}, bool partial = false);

    // A method argument of `kind` (`value` null when none was given).
    bool ReadArgument(ArgKind kind, const Json* value, MethodArg& out);

    // The references to the file's own objects met since the last take, by slot path.
    std::vector<Fixup> TakeFixups() { return std::exchange(fixups_, {}); }

  private:
    bool WithinLimits(const FieldType& type, const Json& value, const void* slot,
                      const FieldLimits& limits);
    void ReadValue(const FieldType& type, const Json& value, void* slot, const FieldLimits& limits);
    void ReadRef(const FieldType& type, const Json& value, void* slot);
    void ReadEvent(const Json& value, EventBinding& binding);
    bool ReadCall(const Json& value, ContentCall& call, bool& local, LocalTarget& at);
    void ReadLayerMask(const Json& value, LayerMask& mask);

    ContentErrors& errors_;
    std::string file_;
    DecodeContext& context_;
    std::vector<std::string> pointer_;
    SlotPath slot_;
    std::vector<Fixup> fixups_;
};

Json Encode(const FieldType& type, const void* slot);

// Empty when the value in `slot` keeps within `limits`; what was expected otherwise ("expected
// at least 0.01"). `given` is the JSON the value was read from, null for a field left out.
std::string LimitViolation(const FieldType& type, const FieldLimits& limits, const void* slot,
                           const Json* given);
// What a list's limits ask of each element: all but NonEmpty.
FieldLimits ElementLimits(const FieldLimits& limits);

// "\"three\"", "3.5", "[1,2]" (long values cut short): the "got ..." of messages.
std::string Got(const Json& value);
// Empty when `path` stays inside the content folder by its spelling; why not otherwise.
std::string CheckRelativePath(std::string_view path);

}  // namespace sk
