/*
 * Gets and sets fields and calls methods on live objects, using JSON values. Each call looks up
 * the field or method by name first; writes and arguments then go through a Decoder, which asks a
 * RuntimeContext to resolve names of templates, assets, layers and files. A set decodes into a
 * scratch object and touches the target only once no errors were collected.
 */
#include "engine/content/internal/field_json.h"

#include "engine/content/content.h"
#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/field_ops.h"
#include "engine/content/internal/json_file.h"

namespace sk {
namespace {

// Dumping through Json adds the quotes and escapes any inside, so an odd name still reads clearly
// in a message.
std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}

// A write at run time: no file, so no "#id" references; templates and assets come from the
// content when there is one.
class RuntimeContext final : public DecodeContext {
  public:
    // `content` may be null: template, asset and file lookups then report an error, while layer
    // names still resolve through Layers. The pointer is not owned and must outlive the context.
    explicit RuntimeContext(Content* content) : content_(content) {}

    bool FindLocal(std::string_view, std::string_view, RefTarget,
                   const std::function<bool(Object*)>&, std::string_view, LocalTarget&, Object*&,
                   std::string& error) override {
        error = "\"#id\" references only work inside content files";
        return false;
    }
    ObjectTemplate* FindTemplate(std::string_view name, std::string& error) override {
        if (!content_) {
            error = "no content to find templates in";
            return nullptr;
        }
        ContentErrors errors;
        ObjectTemplate* t = content_->FindTemplate(name, errors);
        // The decoder takes one error string, so only the first problem is passed on, flattened
        // with its file and pointer.
        error = errors.empty() ? std::string() : errors.front().ToString();
        return t;
    }
    Asset* FindAsset(std::string_view path, std::string& error) override {
        if (!content_) {
            error = "no content to find assets in";
            return nullptr;
        }
        ContentErrors errors;
        Asset* a = content_->FindAsset(path, errors);
        error = errors.empty() ? std::string() : errors.front().ToString();
        return a;
    }
    int LayerNamed(std::string_view name) const override {
        return content_ ? content_->LayerNamed(name) : Layers::NameToLayer(name);
    }
    std::string ProbeFile(std::string_view path) const override {
        return content_ ? ProbeContentFile(content_->source(), path)
                        : "no content to find files in";
    }

  private:
    Content* content_;
};

// Returns null with `error` set on failure. `type` is filled in as soon as the type is known,
// because callers need it again to turn the object into the owner pointer that field accessors
// expect.
const FieldInfo* FindField(const Object& target, std::string_view field, const TypeInfo*& type,
                           std::string& error) {
    type = TypeInfo::Of(target);
    if (!type) {
        error = "the target's type is not registered";
        return nullptr;
    }
    const FieldInfo* info = type->FindField(field);
    if (!info) {
        error = "unknown field " + Quoted(field) + " of " + type->name;
    }
    return info;
}

}  // namespace

std::optional<Json> GetField(const Object& target, std::string_view field, std::string* error) {
    const TypeInfo* type = nullptr;
    std::string problem;
    const FieldInfo* info = FindField(target, field, type, problem);
    if (!info) {
        if (error) {
            *error = problem;
        }
        return std::nullopt;
    }
    // The const_cast only serves the signature of `self`; the slot is read, not written.
    return Encode(*info->type, info->in(type->self(const_cast<Object*>(&target))));
}

ContentErrors SetField(Object& target, std::string_view field, const Json& value,
                       Content* content) {
    const TypeInfo* type = nullptr;
    std::string problem;
    const FieldInfo* info = FindField(target, field, type, problem);
    if (!info) {
        // File and pointer stay empty, since the fault is in the request and not in a place within
        // the value.
        return {{{}, {}, problem}};
    }
    // Read into a scratch instance first, so a value with an error changes nothing.
    std::unique_ptr<Object> scratch = type->create();
    void* from = info->in(type->self(&target));
    void* into = info->in(type->self(scratch.get()));
    // Starts the scratch field from the current value instead of the type's default, so decoding
    // works on top of what the target holds now.
    info->type->assign(into, from);
    ContentErrors errors;
    RuntimeContext context(content);
    Decoder decoder(errors, {}, context);
    // Puts the field's name in the pointer of errors found below it.
    decoder.Enter(field);
    decoder.Read(*info->type, value, into, info->limits);
    if (!errors.empty()) {
        return errors;
    }
    // A declared setter gets the decoded value and may clamp or report it, so the field can end up
    // different from what was asked. `into` lives in the scratch object, so the setter must not
    // keep a reference to it after returning.
    if (info->set) {
        info->set(type->self(&target), into);
    } else {
        info->type->assign(from, into);
    }
    return errors;
}

ContentErrors CallMethod(Component& target, std::string_view method, const Json& argument) {
    const MethodEntry* entry = MethodTable::Find(target, method);
    if (!entry) {
        const TypeInfo* type = TypeInfo::Of(target);
        return {{{},
                 {},
                 "no method " + Quoted(method) + " on " + (type ? type->name : "this component")}};
    }
    ContentErrors errors;
    // Without content, an argument that needs a template or asset lookup is refused with an error.
    RuntimeContext context(nullptr);
    Decoder decoder(errors, {}, context);
    MethodArg arg;
    // The method runs only when its argument was decoded to the kind the entry declares; otherwise
    // the collected errors are returned and the target is not called.
    if (decoder.ReadArgument(entry->arg, &argument, arg)) {
        entry->call(target, arg);
    }
    return errors;
}

}  // namespace sk
