/*
 * Draws a frame in two steps: the meshes through GL, then the UI into an ImGui draw list. Each
 * step fits its own letterbox, the first in framebuffer pixels and the second in window units.
 */
#include "app/render/renderer.h"

#include <epoxy/gl.h>

#include "engine/ui/letterbox.h"

namespace sk {
namespace {

constexpr Color kBars{0.02f, 0.02f, 0.03f, 1};       // outside the canvas
constexpr Color kBackground{0.17f, 0.2f, 0.25f, 1};  // behind the scene

void ClearTo(Color c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const Content& content, const ImFont& labelFont,
                                           std::string* error) {
    // make_unique cannot reach the private constructor.
    std::unique_ptr<Renderer> r(new Renderer(content, labelFont));
    r->meshes_ = MeshPass::Create(error);
    if (!r->meshes_) {
        return nullptr;
    }
    return r;
}

void Renderer::DrawWorld(const Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the scissor but not the viewport, so a scissor left on would keep the bars
    // from being cleared.
    glDisable(GL_SCISSOR_TEST);
    ClearTo(kBars);
    const Letterbox box = Letterbox::Fit(static_cast<float>(width), static_cast<float>(height));
    const Vector2 size = box.size();
    // GL counts rows from the bottom of the framebuffer.
    const GLint x = static_cast<GLint>(box.origin.x + 0.5f);
    // The box's origin is measured from the top: height 1000, origin 100 and size 600 put its
    // bottom row at 300.
    const GLint y = static_cast<GLint>(static_cast<float>(height) - box.origin.y - size.y + 0.5f);
    const GLsizei w = static_cast<GLsizei>(size.x + 0.5f), h = static_cast<GLsizei>(size.y + 0.5f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    ClearTo(kBackground);
    glViewport(x, y, w, h);
    // Without a main camera the canvas stays plain background.
    if (const Camera* camera = Camera::main()) {
        meshes_->Draw(engine, *camera);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void Renderer::DrawUi(ImDrawList& list, const Engine& engine, Vector2 windowSize,
                      const Button* pressed, const JoystickView& joystick) {
    const Letterbox box = Letterbox::Fit(windowSize.x, windowSize.y);
    LayOutUi(engine, layout_);
    ui_.Draw(list, layout_, box, Camera::main(), pressed);
    ui_.DrawJoystick(list, box, joystick);
}

}  // namespace sk
