/*
 * Draws a debug window over the running game with ImGui. Draw smooths the timings, then fills two
 * child panes: DrawTree walks the scene from its roots and sets selected_ on a click, and
 * DrawSelected shows that object's transform and components. The tree comes first, so a click
 * shows in the fields within the same frame. It must be called between ImGui's NewFrame and
 * Render.
 */
#include "app/render/inspector.h"

#include <cxxabi.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/field_access.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"

namespace sk {
namespace {

// How much of each new frame time the shown figure takes: steady enough to read.
constexpr float kSmoothing = 0.05f;

// The registered name is used when the type has one. Otherwise the C++ name is demangled, and
// shown raw if that fails.
std::string TypeName(const Component& c) {
    if (const TypeInfo* info = TypeInfo::Of(c)) {
        return info->name;
    }
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(c).name();
}

void Vector3Line(const char* label, Vector3 v) {
    ImGui::Text("%-9s %8.3f %8.3f %8.3f", label, v.x, v.y, v.z);
}

}  // namespace

void Inspector::Draw(Engine& engine, const FrameStats& stats) {
    // Smoothing stops too while hidden, so the figures resume from their last values when it is
    // shown again.
    if (!visible_) {
        return;
    }
    // With 16 ms shown, one slow frame of 36 ms moves the figure to 17 ms: 5% of the difference.
    frameMs_ += (stats.frameSeconds * 1000 - frameMs_) * kSmoothing;
    workMs_ += (stats.workSeconds * 1000 - workMs_) * kSmoothing;
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 560}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // False when the window is collapsed, and End is still required then. The window's close
    // button clears visible_, just as Toggle would.
    if (!ImGui::Begin("Inspector (F1)", &visible_)) {
        ImGui::End();
        return;
    }
    ImGui::Text("frame %.2f ms (%.0f fps), work %.2f ms", frameMs_,
                frameMs_ > 0 ? 1000 / frameMs_ : 0.f, workMs_);
    ImGui::Text("objects %zu  routines %zu  tweens %d", engine.objectCount(),
                engine.scheduler().routineCount(), Tween::ActiveCount());
    ImGui::Text("scene %d %s, frame %lld, time %.2f s", engine.activeSceneIndex(),
                engine.activeSceneName().c_str(), static_cast<long long>(engine.frameCount()),
                engine.clock().time);
    ImGui::Separator();
    if (ImGui::BeginChild("tree", {0, ImGui::GetContentRegionAvail().y * 0.45f}, true)) {
        for (Transform* root : engine.roots()) {
            DrawTree(*root);
        }
    }
    // EndChild is due whatever BeginChild returned, so it stands outside the if.
    ImGui::EndChild();
    if (ImGui::BeginChild("fields", {0, 0}, true)) {
        DrawSelected();
    }
    ImGui::EndChild();
    ImGui::End();
}

void Inspector::DrawTree(Transform& node) {
    SceneObject& object = node.object();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (selected_.get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    // Each node has the same label, "node", so the handle's index is what gives it an ID of its
    // own. Objects that share a name still open and close separately.
    ImGui::PushID(static_cast<int>(object.handle().index));
    // Kept in a variable so that the push and the pop of the colour stay paired.
    const bool inactive = !object.activeInHierarchy();
    if (inactive) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    // The name goes in as an argument, so a % in it is printed and not read as a format.
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (inactive) {
        ImGui::PopStyleColor();
    }
    // A click on the arrow only opens or closes the node; the selection stays as it was.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        selected_ = &object;
    }
    if (open) {
        for (Transform* child : node.children()) {
            DrawTree(*child);
        }
        // TreeNodeEx pushes a level only when it returns true, so the pop belongs inside this
        // branch.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::DrawSelected() {
    // Looked up again each frame; null means there is nothing to show, as before the first pick.
    SceneObject* object = selected_.get();
    if (!object) {
        ImGui::TextDisabled("pick an object in the tree");
        return;
    }
    ImGui::Text("%s  tag %.*s  layer %d  %s", object->name().c_str(),
                static_cast<int>(object->tag().size()), object->tag().data(), object->layer(),
                object->activeSelf() ? "active" : "inactive");
    const Transform& t = object->transform();
    Vector3Line("position", t.position());
    Vector3Line("rotation", t.eulerAngles());
    Vector3Line("scale", t.localScale());
    for (const auto& c : object->components()) {
        // Two components of one type have the same title, and would share one header state without
        // an ID each.
        ImGui::PushID(static_cast<int>(c->handle().index));
        const std::string title = TypeName(*c) + (c->enabled() ? "" : " (disabled)");
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const FieldLine& f : InspectFields(*c)) {
                const std::string type = f.limits.empty() ? f.type : f.type + ", " + f.limits;
                ImGui::TextWrapped("%s (%s): %s", f.name.c_str(), type.c_str(), f.value.c_str());
            }
        }
        ImGui::PopID();
    }
}

}  // namespace sk
