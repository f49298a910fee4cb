#include "app/render/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_event.h"
#include "engine/ui/scroll_view.h"

namespace sk {
namespace {

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.max().x && p.y <= r.max().y;
}

// Empty (size 0) where they do not meet.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vector2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    return {lo, {std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)}};
}

// World canvases and labels draw past their rects: a label stands out of a small one.
constexpr Rect kUnclipped{{-1e9f, -1e9f}, {2e9f, 2e9f}};

// What a parent hands its children while the walk goes down.
struct Context {
    // The canvas being filled, by place: a pointer would not survive the list growing.
    std::vector<UiCanvas>* canvases = nullptr;  // null outside any canvas
    size_t canvasIndex = 0;
    Rect parent;          // layout rect, before scaling
    Rect clip;            // shown (scaled) units
    Vector2 scale{1, 1};  // layout -> shown: p * scale + offset
    Vector2 offset;
    const WidgetRect* scrollContent = nullptr;  // the content of the scroll view above
    const ScrollView* scroll = nullptr;
    Rect viewport;  // that scroll view's viewport, layout units
};

class Walker {
  public:
    explicit Walker(UiLayout& out) : out_(out) {}

    void Visit(SceneObject& object, Context ctx, const Rect* placed);

  private:
    void StartCanvas(SceneObject& object, const Canvas& canvas, Context& ctx);
    void AddElement(SceneObject& object, const Context& ctx, const Rect& layoutRect, bool hasRect,
                    Vector2 scale);
    void VisitChildren(SceneObject& object, const Context& ctx, const Rect& layoutRect);

    UiLayout& out_;
};

Rect Shown(const Rect& r, Vector2 scale, Vector2 offset) {
    const Vector2 a = Times(r.min, scale) + offset;
    const Vector2 b = Times(r.max(), scale) + offset;
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {lo, Vector2{std::max(a.x, b.x), std::max(a.y, b.y)} - lo};
}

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
    const WidgetRect* rect = object.GetComponent<WidgetRect>();
    if (made.world) {
        made.worldOrigin = object.transform().position();
        made.worldUnitsPerCanvasUnit =
            kWorldUnitsPerCanvasUnit * std::abs(object.transform().worldScale().y);
        ctx.parent = rect ? rect->canvasRect() : Rect{};
        ctx.clip = kUnclipped;
    } else {
        ctx.parent = {{0, 0}, Canvas::kReferenceSize};
        ctx.clip = ctx.parent;
    }
    auto& list = made.world ? out_.world : out_.screen;
    list.push_back(std::move(made));
    ctx.canvases = &list;
    ctx.canvasIndex = list.size() - 1;
    ctx.scale = {1, 1};
    ctx.offset = {};
    ctx.scrollContent = nullptr;
}

void Walker::AddElement(SceneObject& object, const Context& ctx, const Rect& layoutRect,
                        bool hasRect, Vector2 scale) {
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
    e.rect = Shown(layoutRect, ctx.scale, ctx.offset);
    e.clip = ctx.clip;
    e.scale = scale;
    e.hasRect = hasRect;
    (*ctx.canvases)[ctx.canvasIndex].elements.push_back(e);
}

void Walker::Visit(SceneObject& object, Context ctx, const Rect* placed) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) {
            return;  // a switched-off canvas hides everything on it
        }
        StartCanvas(object, *canvas, ctx);
        AddElement(object, ctx, ctx.parent, object.GetComponent<WidgetRect>() != nullptr, {1, 1});
        VisitChildren(object, ctx, ctx.parent);
        return;
    }
    if (!ctx.canvases) {
        // Outside any canvas only a label shows: it stands in the world at its object.
        if (Text* text = Live<Text>(object)) {
            UiCanvas loose;
            loose.world = true;
            loose.worldOrigin = object.transform().position();
            loose.worldUnitsPerCanvasUnit =
                kWorldUnitsPerCanvasUnit * std::abs(object.transform().worldScale().y);
            loose.sortingOrder = text->sortingOrder;
            const WidgetRect* rect = object.GetComponent<WidgetRect>();
            UiElement e;
            e.object = &object;
            e.text = text;
            e.hasRect = rect != nullptr;
            e.rect = rect ? Rect{Vector2{} - Times(rect->sizeDelta, rect->pivot), rect->sizeDelta}
                          : Rect{};
            e.clip = kUnclipped;
            loose.elements.push_back(e);
            out_.world.push_back(std::move(loose));
        }
        for (Transform* child : object.transform().children()) {
            Visit(child->object(), ctx, nullptr);
        }
        return;
    }

    const WidgetRect* rt = object.GetComponent<WidgetRect>();
    Rect layout = placed ? *placed : rt ? rt->RectIn(ctx.parent) : ctx.parent;
    if (rt && rt == ctx.scrollContent) {
        // The scroll view places its content: as wide as the viewport, its top moved up by
        // the scroll offset.
        const float height = ctx.scroll->contentHeight();
        layout = {{ctx.viewport.min.x, ctx.viewport.max().y + ctx.scroll->scrollOffset() - height},
                  {ctx.viewport.size.x, height}};
    }
    // The object's own scale works about its pivot, on it and everything under it.
    const Vector3 s = object.transform().localScale();
    const Vector2 pivot = layout.min + Times(layout.size, rt ? rt->pivot : Vector2{0.5f, 0.5f});
    const Vector2 own{s.x, s.y};
    ctx.offset = ctx.offset + Times(pivot - Times(pivot, own), ctx.scale);
    ctx.scale = Times(ctx.scale, own);
    AddElement(object, ctx, layout, rt != nullptr, ctx.scale);

    if (const ScrollView* view = Live<ScrollView>(object); view && view->content) {
        ctx.scroll = view;
        ctx.scrollContent = view->content.get();
        ctx.viewport = {layout.center() - view->viewportSize * 0.5f, view->viewportSize};
        ctx.clip = Intersect(ctx.clip, Shown(ctx.viewport, ctx.scale, ctx.offset));
    }
    VisitChildren(object, ctx, layout);
}

void Walker::VisitChildren(SceneObject& object, const Context& ctx, const Rect& layoutRect) {
    Context inner = ctx;
    inner.parent = layoutRect;
    const WidgetRect* rt = object.GetComponent<WidgetRect>();
    if (!rt || rt != ctx.scrollContent) {
        for (Transform* child : object.transform().children()) {
            Visit(child->object(), inner, nullptr);
        }
        return;
    }
    // Rows stack from the content's top, each as tall as its sizeDelta.y (scroll_view.h).
    inner.scrollContent = nullptr;
    float top = layoutRect.max().y;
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
        const Rect across = rowRect->RectIn(layoutRect);
        const Rect placed{{across.min.x, top - rowRect->sizeDelta.y},
                          {across.size.x, rowRect->sizeDelta.y}};
        top -= rowRect->sizeDelta.y;
        Visit(row, inner, &placed);
    }
}

}  // namespace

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
            if ((e->button || e->takesPointer) && Contains(e->rect, point) &&
                Contains(e->clip, point)) {
                return &*e;
            }
        }
    }
    return nullptr;
}

}  // namespace sk
