/*
 * Draws the scene's primitive shapes with one lit shader program. Draw gathers the enabled
 * MeshViews under the roots, splits them by alpha, and sends the opaque ones and then the
 * translucent ones through DrawItem. DrawItem takes its buffers from MeshFor, which builds each
 * shape and size once and keeps it in meshes_ until the pass is destroyed. Create, Draw and the
 * destructor all need the GL context to be current.
 */
#include "app/render/mesh_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/camera_matrices.h"
#include "app/render/gl_program.h"
#include "app/render/primitive_mesh.h"

namespace sk {
namespace {

// Attribute locations 0 and 1 must match the ones MeshFor sets up. Normals have a matrix of their
// own because uModel would tilt them under an uneven scale.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// A normal facing away from the camera is turned round when uTwoSided is set, so both sides of a
// flat shape are lit. A surface turned from the light keeps 0.45 of its colour, and one facing it
// gets 0.45 + 0.55 = 1.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform bool uTwoSided;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (uTwoSided && dot(n, uCameraPosition - vWorld) < 0.0) {
        n = -n;
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (0.45 + 0.55 * diffuse), uColor.a);
}
)";

// Sunlight from above, a little from the left and from behind the usual camera.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));
// What a renderer without a material is drawn in.
constexpr Color kNoMaterial{0.8f, 0.8f, 0.8f, 1};

}  // namespace

std::unique_ptr<MeshPass> MeshPass::Create(std::string* error) {
    std::unique_ptr<MeshPass> pass(new MeshPass);
    // On failure `error` holds the log, and the half-made pass is destroyed with program 0, which
    // glDeleteProgram ignores.
    pass->program_ = BuildGlProgram(kVertexShader, kFragmentShader, error);
    if (!pass->program_) {
        return nullptr;
    }
    const GLuint p = pass->program_;
    // Locations are fixed once the program is linked, so they are looked up here and not in each
    // frame.
    pass->modelLoc_ = glGetUniformLocation(p, "uModel");
    pass->viewProjectionLoc_ = glGetUniformLocation(p, "uViewProjection");
    pass->normalMatrixLoc_ = glGetUniformLocation(p, "uNormalMatrix");
    pass->colorLoc_ = glGetUniformLocation(p, "uColor");
    pass->lightLoc_ = glGetUniformLocation(p, "uLightDirection");
    pass->cameraLoc_ = glGetUniformLocation(p, "uCameraPosition");
    pass->twoSidedLoc_ = glGetUniformLocation(p, "uTwoSided");
    return pass;
}

MeshPass::~MeshPass() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(2, mesh.buffers);
    }
    glDeleteProgram(program_);
}

const MeshPass::GpuMesh& MeshPass::MeshFor(PrimitiveShape shape, Vector3 size) {
    // Sizes are compared exactly. A shape whose size changes every frame would add a new mesh each
    // time, so animate the transform's scale instead.
    const MeshKey key{shape, size.x, size.y, size.z};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second;
    }
    const MeshData data = BuildPrimitive(shape, size);
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(2, mesh.buffers);
    // Bound before the buffers, because the vertex array records the attribute setup and the index
    // buffer that follow. DrawItem then needs to bind only this.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh.
    glBindVertexArray(0);
    return meshes_.emplace(key, mesh).first->second;
}

void MeshPass::Draw(const Engine& engine, const Camera& camera) {
    // Cleared once, before the loop, since the results of all roots are gathered in the same list.
    found_.clear();
    for (const Transform* root : engine.roots()) {
        root->object().GetComponentsInChildren(found_);
    }
    opaque_.clear();
    translucent_.clear();
    const Transform& eye = camera.transform();
    const Vector3 forward = eye.forward();
    for (const MeshView* r : found_) {
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        const MaterialAsset* material = r->material.get();
        const Color color = material ? material->color : kNoMaterial;
        // Distance along the view direction, measured at the object's position: 3 units ahead
        // gives 3, and behind the camera is negative. Only the translucent sort uses it.
        const float depth = Dot(r->transform().position() - eye.position(), forward);
        (color.a < 1 ? translucent_ : opaque_).push_back({r, color, depth});
    }
    // Translucent surfaces last, farthest first, over what they let through.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLoc_, 1, GL_FALSE, glm::value_ptr(ViewProjection(camera)));
    glUniform3fv(lightLoc_, 1, glm::value_ptr(kLightDirection));
    glUniform3fv(cameraLoc_, 1, glm::value_ptr(ToGlm(eye.position())));
    // The state is set in full here, as other drawing in the frame may have left it different.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // quads and rings are seen from both sides
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque items need no sorting, since the depth test keeps the nearest surface.
    for (const Item& item : opaque_) {
        DrawItem(item);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent items are still tested against the opaque depth but do not write their own, so
    // one cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    for (const Item& item : translucent_) {
        DrawItem(item);
    }
    // Turned on again because glClear leaves the depth buffer as it is while the mask is off.
    glDepthMask(GL_TRUE);
    // Off again, so flat drawing after this pass is not tested against the scene's depth.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void MeshPass::DrawItem(const Item& item) {
    const MeshView& r = *item.renderer;
    const GpuMesh& mesh = MeshFor(r.shape, r.size);
    // A shape that yields no triangles is skipped before its matrices are worked out.
    if (mesh.indexCount == 0) {
        return;
    }
    const glm::mat4 model = ModelMatrix(r.transform());
    // The upper 3x3 part holds rotation and scale without the position, which must not move a
    // normal. With a scale of (2, 1, 1) its inverse transpose halves the normal's x, which keeps
    // it at right angles to the stretched surface.
    const glm::mat3 linear(model);
    // A scale of 0 flattens the shape and has no inverse: its normals keep their directions.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    glUniformMatrix4fv(modelLoc_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrixLoc_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(colorLoc_, item.color.r, item.color.g, item.color.b, item.color.a);
    // Only quads are flipped towards the camera; other shapes are lit by the normals they were
    // built with.
    glUniform1i(twoSidedLoc_, r.shape == PrimitiveShape::Quad ? 1 : 0);
    glBindVertexArray(mesh.vertexArray);
    // The null pointer is an offset of 0 into the index buffer that the vertex array holds.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace sk
