#include "app/render/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_event.h"
#include "engine/ui/scroll_view.h"

namespace sk {
namespace {

bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.max().x && p.y <= r.max().y;
}

// Empty (size 0) where they do not meet.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vector2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    return {lo, {std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)}};
}

// The upright rect around `local` once posed.
Rect Bounds(const UiPose& pose, const Rect& local) {
    const Vector2 corners[] = {pose(local.min), pose({local.max().x, local.min.y}),
                               pose({local.min.x, local.max().y}), pose(local.max())};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

// World canvases and labels draw past their rects: a label stands out of a small one.
constexpr Rect kUnclipped{{-1e9f, -1e9f}, {2e9f, 2e9f}};

// A frame on the way down from the canvas, composed as Transform composes world poses (a
// position turned and scaled by the parent's rotation and world scale), so what is drawn
// stands where game code reads the transforms.
struct Frame {
    Vector2 origin;  // canvas space
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    Frame Child(Vector2 localPosition, const Transform& t) const {
        const Vector3 offset = rotation * Scale(scale, {localPosition.x, localPosition.y, 0});
        return {origin + XY(offset), rotation * t.localRotation(), Scale(scale, t.localScale())};
    }
    UiPose pose() const {
        return {origin, XY(rotation * Vector3{scale.x, 0, 0}),
                XY(rotation * Vector3{0, scale.y, 0})};
    }
};

// What a parent hands its children while the walk goes down.
struct Context {
    // The canvas being filled, by place: a pointer would not survive the list growing.
    std::vector<UiCanvas>* canvases = nullptr;  // null outside any canvas
    size_t canvasIndex = 0;
    Rect parent;                                // the parent's rect, in the parent's frame
    Frame frame;                                // the parent's frame
    Rect clip;                                  // canvas space
    const WidgetRect* scrollContent = nullptr;  // the content of the scroll view above
    const ScrollView* scroll = nullptr;
    Rect viewport;  // that scroll view's viewport, in its frame
};

class Walker {
  public:
    explicit Walker(UiLayout& out) : out_(out) {}

    void Visit(SceneObject& object, const Context& ctx, const Rect* placed);

  private:
    void StartCanvas(SceneObject& object, const Canvas& canvas, Context& ctx);
    void AddElement(SceneObject& object, const Context& ctx, const Frame& frame, const Rect& local,
                    bool hasRect);
    void AddLooseLabel(SceneObject& object, Text& text);
    void VisitChildren(SceneObject& object, const Context& ctx, const Rect& local);

    UiLayout& out_;
};

template <class T>
T* Live(const SceneObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool TakesPointer(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if ((dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get())) &&
            c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void Walker::StartCanvas(SceneObject& object, const Canvas& canvas, Context& ctx) {
    UiCanvas made;
    made.canvas = &canvas;
    made.world = canvas.renderMode == RenderMode::WorldSpace;
    made.sortingOrder = canvas.sortingOrder;
    ctx.parent = FrameRectOf(object.transform());
    ctx.frame = {};
    if (made.world) {
        made.worldOrigin = object.transform().position();
        made.worldUnitsPerCanvasUnit =
            kWorldUnitsPerCanvasUnit * std::abs(object.transform().worldScale().y);
        ctx.clip = kUnclipped;
    } else {
        // Canvas space starts at the reference's corner; the canvas's frame at its centre.
        ctx.frame.origin = Canvas::kReferenceSize * 0.5f;
        ctx.clip = {{0, 0}, Canvas::kReferenceSize};
    }
    auto& list = made.world ? out_.world : out_.screen;
    list.push_back(std::move(made));
    ctx.canvases = &list;
    ctx.canvasIndex = list.size() - 1;
    ctx.scrollContent = nullptr;
}

void Walker::AddElement(SceneObject& object, const Context& ctx, const Frame& frame,
                        const Rect& local, bool hasRect) {
    UiElement e;
    e.object = &object;
    e.image = Live<Image>(object);
    e.text = Live<Text>(object);
    e.button = Live<Button>(object);
    e.particles = Live<UIParticle>(object);
    e.takesPointer = TakesPointer(object);
    if (!e.image && !e.text && !e.button && !e.particles && !e.takesPointer) {
        return;
    }
    e.local = local;
    e.pose = frame.pose();
    e.rect = Bounds(e.pose, local);
    e.clip = ctx.clip;
    e.scale = XY(frame.scale);
    e.hasRect = hasRect;
    (*ctx.canvases)[ctx.canvasIndex].elements.push_back(e);
}

// Outside any canvas only a label shows: it stands in the world at its object.
void Walker::AddLooseLabel(SceneObject& object, Text& text) {
    UiCanvas loose;
    loose.world = true;
    loose.worldOrigin = object.transform().position();
    loose.worldUnitsPerCanvasUnit =
        kWorldUnitsPerCanvasUnit * std::abs(object.transform().worldScale().y);
    loose.sortingOrder = text.sortingOrder;
    const WidgetRect* rect = object.GetComponent<WidgetRect>();
    UiElement e;
    e.object = &object;
    e.text = &text;
    e.hasRect = rect != nullptr;
    e.local =
        rect ? Rect{Vector2{} - Scale(rect->sizeDelta, rect->pivot), rect->sizeDelta} : Rect{};
    e.rect = e.local;
    e.clip = kUnclipped;
    loose.elements.push_back(e);
    out_.world.push_back(std::move(loose));
}

void Walker::Visit(SceneObject& object, const Context& outer, const Rect* placed) {
    if (!object.activeInHierarchy()) {
        return;
    }
    Context ctx = outer;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) {
            return;  // a switched-off canvas hides everything on it
        }
        StartCanvas(object, *canvas, ctx);
        AddElement(object, ctx, ctx.frame, ctx.parent,
                   object.GetComponent<WidgetRect>() != nullptr);
        VisitChildren(object, ctx, ctx.parent);
        return;
    }
    if (!ctx.canvases) {
        if (Text* text = Live<Text>(object)) {
            AddLooseLabel(object, *text);
        }
        for (Transform* child : object.transform().children()) {
            Visit(child->object(), ctx, nullptr);
        }
        return;
    }

    const Transform& t = object.transform();
    const WidgetRect* rt = object.GetComponent<WidgetRect>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // Where it stands in its parent's frame, and its rect in its own frame.
    Vector2 at = XY(t.localPosition());
    Rect local = rt ? rt->LocalRectIn(ctx.parent) : Rect{ctx.parent.min - at, ctx.parent.size};
    if (rt && rt == ctx.scrollContent &&
        ctx.scroll == t.parent()->object().GetComponent<ScrollView>()) {
        // The scroll view places its content: as wide as the viewport, its top moved up by
        // the scroll offset.
        const float height = ctx.scroll->contentHeight();
        placed = nullptr;
        const Rect r{
            {ctx.viewport.min.x, ctx.viewport.max().y + ctx.scroll->scrollOffset() - height},
            {ctx.viewport.size.x, height}};
        at = r.min + Scale(r.size, pivot);
        local = {Vector2{} - Scale(r.size, pivot), r.size};
    }
    if (placed) {
        at = placed->min + Scale(placed->size, pivot);
        local = {Vector2{} - Scale(placed->size, pivot), placed->size};
    }
    ctx.frame = ctx.frame.Child(at, t);
    AddElement(object, ctx, ctx.frame, local, rt != nullptr);

    if (const ScrollView* view = Live<ScrollView>(object); view && view->content) {
        ctx.scroll = view;
        ctx.scrollContent = view->content.get();
        ctx.viewport = {local.center() - view->viewportSize * 0.5f, view->viewportSize};
        ctx.clip = Intersect(ctx.clip, Bounds(ctx.frame.pose(), ctx.viewport));
    }
    VisitChildren(object, ctx, local);
}

void Walker::VisitChildren(SceneObject& object, const Context& ctx, const Rect& local) {
    Context inner = ctx;
    inner.parent = local;
    const WidgetRect* rt = object.GetComponent<WidgetRect>();
    if (!rt || rt != ctx.scrollContent) {
        for (Transform* child : object.transform().children()) {
            Visit(child->object(), inner, nullptr);
        }
        return;
    }
    // Rows stack from the content's top, each as tall as its sizeDelta.y (scroll_view.h).
    inner.scrollContent = nullptr;
    float top = local.max().y;
    bool first = true;
    for (Transform* child : object.transform().children()) {
        SceneObject& row = child->object();
        const WidgetRect* rowRect = row.GetComponent<WidgetRect>();
        if (!row.activeSelf() || !rowRect) {
            Visit(row, inner, nullptr);
            continue;
        }
        if (!first) {
            top -= ctx.scroll->spacing;
        }
        first = false;
        const Rect across = rowRect->RectIn(local, {});
        const Rect placed{{across.min.x, top - rowRect->sizeDelta.y},
                          {across.size.x, rowRect->sizeDelta.y}};
        top -= rowRect->sizeDelta.y;
        Visit(row, inner, &placed);
    }
}

}  // namespace

std::optional<Vector2> UiPose::Inverse(Vector2 point) const {
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::abs(det) < 1e-8f) {
        return std::nullopt;
    }
    const Vector2 d = point - origin;
    return Vector2{(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
}

void LayOutUi(const Engine& engine, UiLayout& out) {
    out.screen.clear();
    out.world.clear();
    Walker walker(out);
    for (Transform* root : engine.roots()) {
        walker.Visit(root->object(), Context{}, nullptr);
    }
    std::stable_sort(
        out.screen.begin(), out.screen.end(),
        [](const UiCanvas& a, const UiCanvas& b) { return a.sortingOrder < b.sortingOrder; });
}

const UiElement* HitTest(const UiLayout& layout, Vector2 point) {
    for (auto c = layout.screen.rbegin(); c != layout.screen.rend(); ++c) {
        for (auto e = c->elements.rbegin(); e != c->elements.rend(); ++e) {
            if (!(e->button || e->takesPointer) || !Contains(e->clip, point)) {
                continue;
            }
            const std::optional<Vector2> local = e->pose.Inverse(point);
            if (local && Contains(e->local, *local)) {
                return &*e;
            }
        }
    }
    return nullptr;
}

}  // namespace sk
