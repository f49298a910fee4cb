/*
 * Gives the game access to the content held in a ContentStore and hands it to an engine. Load
 * fills the store from a source, Install passes the layer setup and scene list to the engine, and
 * each scene's objects are built when its populate callback runs. The two Find methods look up
 * single templates and assets, and make sure a failed lookup leaves at least one error for its
 * caller.
 */
#include "engine/content/content.h"

#include "engine/content/internal/content_store.h"
#include "engine/content/internal/tree_builder.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

namespace sk {

Content::Content(std::unique_ptr<ContentStore> store) : store_(std::move(store)) {}

Content::~Content() = default;

std::unique_ptr<Content> Content::Load(std::unique_ptr<ContentSource> source,
                                       ContentErrors& errors) {
    std::unique_ptr<Content> content(
        new Content(std::make_unique<ContentStore>(std::move(source))));
    content->store_->LoadBuild(errors);
    // Returned even when errors were added, so the caller has to look at `errors` to learn whether
    // the load was complete.
    return content;
}

void Content::LoadEverything(ContentErrors& errors) {
    store_->LoadEverything(errors);
}

void Content::Install(Engine& engine) const {
    Layers::Reset();
    const auto& layers = store_->layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        Layers::SetName(static_cast<int>(i), layers[i]);
    }
    const LayerMeets& meets = store_->layerMeets();
    for (int a = 0; a < Layers::kCount; ++a) {
        // Starting at a visits each pair once, including a layer with itself: for three layers 00,
        // 01, 02, 11, 12, 22. The answer for a pair is thus read from the lower-numbered layer's
        // set.
        for (int b = a; b < Layers::kCount; ++b) {
            Layers::SetMeet(a, b, meets[static_cast<size_t>(a)].Contains(b));
        }
    }
    engine.scenes().Clear();
    for (int i = 0; i < sceneCount(); ++i) {
        // The callback keeps `this` and the index and reads the scene when it runs, which is why
        // the Content must outlive the engine.
        engine.scenes().Add({sceneName(i), [this, i](Engine& e) { Populate(i, e); }});
    }
}

int Content::sceneCount() const {
    return static_cast<int>(store_->scenes().size());
}

const std::string& Content::sceneName(int buildIndex) const {
    // A negative index turns into a huge size_t, so at()'s range check catches it too.
    return store_->scenes().at(static_cast<size_t>(buildIndex)).name;
}

void Content::Populate(int buildIndex, Engine& engine) const {
    BuildTree(store_->scenes().at(static_cast<size_t>(buildIndex)).tree, engine, nullptr);
}

ObjectTemplate* Content::FindTemplate(std::string_view name, ContentErrors& errors) {
    // Compared with the count at the end to tell whether this call has already reported a reason.
    const size_t before = errors.size();
    std::string error;
    ObjectTemplate* t = store_->ReferTemplate(name, error);
    store_->Drain(errors);
    if (!error.empty()) {
        errors.push_back({{}, {}, error});
    }
    // A template can exist and still have no objects; callers get nullptr for that as well, so a
    // returned template has a root to clone.
    if (!t || t->tree().objects.empty()) {
        // A file that told why while the content loaded is named again for this caller.
        if (errors.size() == before) {
            // dump() puts the name in quotes and escapes it, so odd characters stay readable in
            // the message.
            errors.push_back(
                {{}, {}, "template " + Json(std::string(name)).dump() + " could not be read"});
        }
        return nullptr;
    }
    return t;
}

Asset* Content::FindAsset(std::string_view path, ContentErrors& errors) {
    const size_t before = errors.size();
    std::string error;
    Asset* a = store_->FindAsset(path, error, errors);
    if (!error.empty()) {
        errors.push_back({{}, {}, error});
    }
    store_->Drain(errors);
    // Checked after both sources of errors are in, so the general message appears just when
    // nothing more specific was added.
    if (!a && errors.size() == before) {
        errors.push_back(
            {{}, {}, "asset " + Json(std::string(path)).dump() + " could not be read"});
    }
    return a;
}

int Content::LayerNamed(std::string_view name) const {
    return store_->LayerNamed(name);
}

const ContentSource& Content::source() const {
    return store_->source();
}

}  // namespace sk
