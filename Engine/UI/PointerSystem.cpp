/*
 * Runs the pointer step. Update takes the mouse and then the touches, and for each pointer casts a
 * ray (Locate), moves the hover (Hover) and works through Press, Drag and Release, which call
 * components through Send. The casts fill one hit list ordered by TopFirst, and its front entry
 * becomes the pointer's hit. What a press finds stays in that button's ButtonState until the
 * release, so later callbacks go to the objects chosen at the press. Code outside the step reads
 * results through Pointer and IsOverUi, which cast first if the step left the mouse's hit stale.
 */
#include "Engine/UI/PointerSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/detail/PhysicsPointerCaster.h"
#include "Engine/UI/detail/UiSystem.h"

namespace Engine {

namespace {
// Longest gap, from press to press, that still raises clickCount.
constexpr float kDoubleClickSeconds = 0.3f;

// Whether x is drawn after (on top of) y: later in a depth-first walk of the hierarchy.
bool DrawnAfter(const Transform& x, const Transform& y) {
    // Compares the two root-to-node chains at the first place they differ. With x at
    // root/panel/icon and y at root/label, panel (sibling 0) meets label (sibling 1): 0 > 1 is
    // false, so y is on top. The buffers are thread_local because sorting calls this repeatedly
    // and can reuse their memory.
    if (&x == &y) return false;
    thread_local std::vector<const Transform*> cx, cy;
    cx.clear();
    cy.clear();
    for (const Transform* t = &x; t; t = t->parent()) cx.push_back(t);
    for (const Transform* t = &y; t; t = t->parent()) cy.push_back(t);
    std::reverse(cx.begin(), cx.end());
    std::reverse(cy.begin(), cy.end());
    size_t i = 0;
    while (i < cx.size() && i < cy.size() && cx[i] == cy[i]) ++i;
    if (i == cx.size()) return false;  // x is an ancestor of y: y is drawn after it
    if (i == cy.size()) return true;
    return cx[i]->siblingIndex() > cy[i]->siblingIndex();
}

// Sort order for hits, front-most first. It must return false for equal hits, as std::sort
// requires.
bool TopFirst(const PointerHit& a, const PointerHit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return DrawnAfter(a.graphic->transform(), b.graphic->transform());
    }
    if (a.sortDistance != b.sortDistance) return a.sortDistance < b.sortDistance;
    // Two canvases at the same distance are kept apart by group, so the hierarchy comparison below
    // only decides between graphics of one canvas.
    if (a.sortGroup != b.sortGroup) return a.sortGroup < b.sortGroup;
    if (a.isUi && b.isUi) return DrawnAfter(a.graphic->transform(), b.graphic->transform());
    return false;
}

void Invoke(Component& c, uint32_t bit, const PointerEvent& e) {
    switch (bit) {
        case kOnPointerDown: c.OnPointerDown(e); break;
        case kOnPointerUp: c.OnPointerUp(e); break;
        case kOnPointerClick: c.OnPointerClick(e); break;
        case kOnPointerEnter: c.OnPointerEnter(e); break;
        case kOnPointerExit: c.OnPointerExit(e); break;
        case kOnDragBegin: c.OnDragBegin(e); break;
        case kOnDrag: c.OnDrag(e); break;
        case kOnDragEnd: c.OnDragEnd(e); break;
        default: break;
    }
}
}  // namespace

PointerSystem::PointerSystem() {
    // The hook captures this, so the destructor has to remove it while an application still
    // exists.
    _hook = Application::Current().AddHook(FrameHook::Pointer, [this] { Update(); });
    AddCaster(PhysicsPointerCaster{});
}

PointerSystem::~PointerSystem() {
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

PointerSystem& PointerSystem::Get() { return Application::Current().Module<PointerSystem>(); }

int PointerSystem::AddCaster(Caster caster) {
    // Ids count up from 1 and are not handed out again after RemoveCaster, so an old id can't
    // remove a newer caster. The physics caster added by the constructor takes the first one.
    int id = _nextCaster++;
    _casters.emplace_back(id, std::move(caster));
    return id;
}

void PointerSystem::RemoveCaster(int id) {
    std::erase_if(_casters, [id](const auto& c) { return c.first == id; });
}

// ---- ray casts ------------------------------------------------------------------------------

void PointerSystem::CastUi(Vec2 screen, std::vector<PointerHit>& out) const {
    out.clear();
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    for (UiGraphic* g : ui->raycastTargets()) {
        if (!g->raycastTarget()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        UiRect* rect = g->rect();
        if (!rect) continue;
        bool overlay = canvas->mode() == CanvasMode::ScreenOverlay;
        // An early test for overlay graphics only; the exact decision is still left to
        // ScreenToLocal and HitTest.
        if (overlay && !rect->MayContainOverlayPoint(screen)) continue;
        Vec2 local;
        float distance = 0;
        if (!rect->ScreenToLocal(screen, canvas, local, &distance)) continue;
        if (!overlay) {
            // A world-space graphic needs an event camera, and a hit beyond its far plane is
            // dropped.
            Camera* cam = canvas->eventCamera();
            if (!cam || distance > cam->farClip()) continue;
        }
        if (!g->HitTest(local, rect->rect())) continue;
        // A graphic its groups exclude adds no hit at all, so whatever lies behind it can take the
        // pointer.
        if (!UiGroup::RaycastsAllowedAt(g->sceneObject())) continue;
        PointerHit h;
        h.object = &g->sceneObject();
        h.graphic = g;
        h.worldPosition = rect->transform().ToWorld(Vec3{local, 0});
        h.worldNormal = -rect->transform().forward();
        h.distance = overlay ? 0 : distance;
        h.screenPosition = screen;
        h.isUi = true;
        h.overlay = overlay;
        h.sortingOrder = canvas->sortingOrder();
        h.sortGroup = canvas->id().index;
        h.sortDistance = h.distance;
        out.push_back(h);
    }
    // The graphics of one world-space canvas stay together, in drawing order, at the distance
    // of its nearest hit.
    for (PointerHit& h : out) {
        // TopFirst ranks overlay hits by sorting order and hierarchy and doesn't read their
        // sortDistance.
        if (h.overlay) continue;
        // Hits of one canvas at 5.0 and 5.2 both get sortDistance 5.0, so a collider at 5.1 sorts
        // behind both instead of between them. The distance field itself keeps the true value.
        for (const PointerHit& o : out)
            if (!o.overlay && o.sortGroup == h.sortGroup) h.sortDistance = std::min(h.sortDistance, o.distance);
    }
    std::sort(out.begin(), out.end(), TopFirst);
}

void PointerSystem::CastAll(Vec2 screen, std::vector<PointerHit>& out) const {
    CastUi(screen, out);
    if (_casters.empty()) return;
    size_t first = out.size();
    for (const auto& [id, caster] : _casters) caster(screen, out);
    // Casters need not fill these three fields: they are overwritten here. Each of their hits gets
    // a group of its own, starting at 2^32, above any canvas index that fits in 32 bits. At equal
    // distance the UI graphic therefore comes before the collider.
    for (size_t i = first; i < out.size(); ++i) {
        PointerHit& h = out[i];
        h.screenPosition = screen;
        h.sortDistance = h.distance;
        h.sortGroup = (uint64_t(1) << 32) + i;
    }
    // The UI hits are sorted already, but a collider may lie in front of a world-space canvas, so
    // the whole list is sorted again.
    std::sort(out.begin(), out.end(), TopFirst);
}

std::vector<PointerHit> PointerSystem::CastAll(Vec2 screen) const {
    std::vector<PointerHit> out;
    CastAll(screen, out);
    return out;
}

bool PointerSystem::IsOverUi() {
    Vec2 p = InputSystem::Get().PointerPosition();
    uint64_t frame = Time::FrameIndex();
    // One cast answers all calls made in the same frame at the same position.
    if (frame != _overUiFrame || p != _overUiPosition) {
        std::vector<PointerHit> hits;
        CastUi(p, hits);
        _overUi = !hits.empty();
        _overUiFrame = frame;
        _overUiPosition = p;
    }
    return _overUi;
}

// Finds a tracked pointer and brings its hit up to date, or returns null for an unknown id, such
// as a finger that has lifted. Setting _hitsRead makes MouseCastNeeded return true from then on.
// Only the hit is refreshed here: no enter or exit is sent.
PointerSystem::PointerState* PointerSystem::Fresh(int pointerId) {
    for (PointerState& s : _pointers) {
        if (s.id != pointerId) continue;
        _hitsRead = true;
        if (s.hitStale) {
            CastAll(s.position, _hits);
            SetHit(s, _hits.empty() ? PointerHit{} : _hits.front());
        }
        return &s;
    }
    return nullptr;
}

bool PointerSystem::IsOverUi(int pointerId) {
    PointerState* s = Fresh(pointerId);
    return s && s->hit.isUi && s->hit.object;
}

const PointerEvent* PointerSystem::Pointer(int pointerId) {
    PointerState* s = Fresh(pointerId);
    // This points into _pointers, which Update may grow or erase from, so callers must not keep it
    // across pointer steps.
    return s ? &s->buttons[0].event : nullptr;
}

// ---- delivery -------------------------------------------------------------------------------

SceneObject* PointerSystem::FindHandler(SceneObject* object, uint32_t bit) {
    if (!object || !object->IsAlive()) return nullptr;
    // The walk starts at the object itself and stops at the first one with a matching component.
    // Disabled components and those about to be destroyed are passed over, so a parent can handle
    // the event instead.
    for (Transform* t = &object->transform(); t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        for (auto& c : o.components())
            if ((c->Type().callbacks() & bit) && c->IsActiveAndEnabled() && !c->IsDestroyPending()) return &o;
    }
    return nullptr;
}

void PointerSystem::Send(SceneObject* target, uint32_t bit, const PointerEvent& e) {
    if (!target || !target->IsAlive()) return;
    // Handlers may add or remove components, or destroy the object: call a snapshot, checking
    // each entry before the call. (Handlers can't reach Send again, so one buffer serves.)
    _receivers.clear();
    for (auto& c : target->components())
        if ((c->Type().callbacks() & bit) && c->IsActiveAndEnabled() && !c->IsDestroyPending()) _receivers.emplace_back(c.get());
    for (const Ptr<Component>& p : _receivers) {
        Component* c = p.Get();
        // An earlier receiver in this loop may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded([c] { return c->ToString(); }, [&] { Invoke(*c, bit, e); });
    }
}

// ---- the frame ------------------------------------------------------------------------------

PointerSystem::PointerState& PointerSystem::StateFor(int id) {
    for (PointerState& s : _pointers)
        if (s.id == id) return s;
    // Growing the vector can move the existing states, so a reference obtained before this call
    // must not be used after it.
    _pointers.emplace_back();
    _pointers.back().id = id;
    return _pointers.back();
}

// Refreshes the fields that follow the pointer and leaves the press data, click count, drag flag
// and delta alone. The event returned is the stored one, so what Press writes to it is still there
// for Drag and Release.
PointerEvent& PointerSystem::EventOf(PointerState& s, int button) {
    PointerEvent& e = s.buttons[button].event;
    e.pointerId = s.id;
    e.button = button;
    e.position = s.position;
    e.hit = s.hit;
    return e;
}

void PointerSystem::SetHit(PointerState& s, const PointerHit& hit) {
    s.hit = hit;
    s.hitStale = false;
    // Pointer hands out a button's event directly, without going through EventOf, so the events
    // need the new hit too.
    for (ButtonState& b : s.buttons) b.event.hit = hit;
}

void PointerSystem::Locate(PointerState& s, Vec2 position, Vec2 delta) {
    s.position = position;
    s.hasPosition = true;
    CastAll(position, _hits);
    SetHit(s, _hits.empty() ? PointerHit{} : _hits.front());
    for (ButtonState& b : s.buttons) {
        b.event.delta = delta;
        b.event.position = position;
        b.event.pointerId = s.id;
    }
}

bool PointerSystem::MouseCastNeeded(const PointerState& s, Vec2 position, const InputSystem& input) const {
    if (_hitsRead || !s.hasPosition || position != s.position) return true;
    // Even under a resting mouse a hovered object can move away or be disabled, which has to lead
    // to an exit.
    if (s.enterTarget.Get() || s.exitTarget.Get()) return true;
    // Likewise an object with a hover handler can move under a mouse that stays still.
    if (Application::Current().LiveHoverReceivers() > 0) return true;
    for (int b = 0; b < kButtons; ++b)
        if (s.buttons[b].down || input.MousePressed(b) || input.MouseReleased(b)) return true;
    return false;
}

// Enter and exit handlers are tracked separately because they can be different objects. If a child
// handles only enter and its parent only exit, moving from the child onto the parent sends no
// exit, since the exit handler is still the parent. Exit goes out before enter, and a null object
// ends the hover.
void PointerSystem::Hover(PointerState& s, SceneObject* over) {
    SceneObject* enter = FindHandler(over, kOnPointerEnter);
    SceneObject* exit = FindHandler(over, kOnPointerExit);
    if (s.exitTarget.Get() != exit) {
        SceneObject* old = s.exitTarget.Get();
        s.exitTarget = exit;
        if (old) Send(old, kOnPointerExit, EventOf(s, 0));
    }
    if (s.enterTarget.Get() != enter) {
        s.enterTarget = enter;
        if (enter) Send(enter, kOnPointerEnter, EventOf(s, 0));
    }
}

void PointerSystem::Press(PointerState& s, int button) {
    ButtonState& b = s.buttons[button];
    PointerEvent& e = EventOf(s, button);
    SceneObject* over = s.hit.object.Get();
    SceneObject* down = FindHandler(over, kOnPointerDown);
    SceneObject* click = FindHandler(over, kOnPointerClick);
    float now = Time::RealNow();
    // The count grows only on the same click handler within the time limit: presses at 10.0 s and
    // 10.2 s that both click give 1 and then 2, while a next press at 11.0 s starts again at 1.
    e.clickCount = click && b.lastClickTarget.Get() == click && now - b.lastClickTime <= kDoubleClickSeconds ? e.clickCount + 1 : 1;
    e.pressPosition = s.position;
    e.pressTime = now;
    e.pressHit = s.hit;
    e.dragging = false;
    e.delta = {};
    // Without a down handler the click handler counts as pressed. Drag compares this object with
    // the drag target to decide whether a click remains possible.
    e.pressTarget = down ? down : click;
    b.upTarget = FindHandler(over, kOnPointerUp);
    b.clickTarget = click;
    b.dragBeginTarget = FindHandler(over, kOnDragBegin);
    b.dragTarget = FindHandler(over, kOnDrag);
    b.dragEndTarget = FindHandler(over, kOnDragEnd);
    // An object that handles only drag begin or drag end still makes a drag possible; with none of
    // the three, Drag never starts one.
    e.dragTarget = b.dragTarget ? b.dragTarget : (b.dragBeginTarget ? b.dragBeginTarget : b.dragEndTarget);
    b.down = true;
    b.eligibleForClick = true;
    // Sent last, when all targets are stored, so a handler that rearranges the hierarchy doesn't
    // change who receives the rest of this press.
    if (down) Send(down, kOnPointerDown, e);
}

void PointerSystem::Drag(PointerState& s, int button) {
    ButtonState& b = s.buttons[button];
    if (!b.down) return;
    PointerEvent& e = EventOf(s, button);
    if (!e.dragging && e.dragTarget) {
        Vec2 moved = s.position - e.pressPosition;
        // Squared lengths avoid a root: with the threshold at 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag. The second test keeps a threshold of 0 from starting one
        // without movement.
        if (moved.SqrLength() >= _dragThreshold * _dragThreshold && moved.SqrLength() > 0) {
            e.dragging = true;
            // A drag taken by another object than the pressed one ends the chance of a click.
            if (e.dragTarget.Get() != e.pressTarget.Get()) b.eligibleForClick = false;
            Send(b.dragBeginTarget.Get(), kOnDragBegin, e);
            if (b.dragTarget) Send(b.dragTarget.Get(), kOnDrag, e);
            // The first drag call has just been sent; going on would send a second one in the same
            // step.
            return;
        }
    }
    if (e.dragging && e.delta != Vec2{}) Send(b.dragTarget.Get(), kOnDrag, e);
}

// Sends up, then click, then drag end. A canceled touch still gets up and drag end, so handlers
// can finish what they began, but no click.
void PointerSystem::Release(PointerState& s, int button, bool canceled) {
    ButtonState& b = s.buttons[button];
    if (!b.down) return;
    PointerEvent& e = EventOf(s, button);
    b.down = false;
    Send(b.upTarget.Get(), kOnPointerUp, e);
    // Looked up after the up handlers have run, so a click handler they disabled is not clicked.
    SceneObject* click = FindHandler(s.hit.object.Get(), kOnPointerClick);
    if (!canceled && b.eligibleForClick && click && b.clickTarget.Get() == click) {
        b.lastClickTarget = click;
        // The press time is stored, not the release time, so holding a click longer uses up part
        // of the double-click interval.
        b.lastClickTime = e.pressTime;
        Send(click, kOnPointerClick, e);
    }
    if (e.dragging) Send(b.dragEndTarget.Get(), kOnDragEnd, e);
    e.dragging = false;
    e.pressTarget = nullptr;
    e.dragTarget = nullptr;
    // The last click's target and time are kept, because the next Press needs them for its click
    // count.
    b.upTarget = b.clickTarget = b.dragBeginTarget = b.dragTarget = b.dragEndTarget = nullptr;
}

void PointerSystem::Update() {
    if (!_enabled) return;
    InputSystem* input = Application::Current().FindModule<InputSystem>();
    if (!input) return;
    for (PointerState& s : _pointers) s.seen = false;

    if (input->MousePresent()) {
        PointerState& s = StateFor(PointerEvent::kMouse);
        s.seen = true;
        Vec2 p = input->MousePosition();
        if (MouseCastNeeded(s, p, *input)) {
            // The first known position has no predecessor, so its delta is zero rather than a jump
            // from the origin.
            Locate(s, p, s.hasPosition ? p - s.position : Vec2{});
            Hover(s, s.hit.object.Get());
        } else {
            // Nothing this step could deliver depends on the hit: leave it to a reader.
            s.hitStale = true;
            // Locate didn't run, so the previous step's movement would otherwise remain readable
            // in the events.
            for (ButtonState& b : s.buttons) b.event.delta = {};
        }
        for (int b = 0; b < kButtons; ++b) {
            // Press comes before Release, so a button that goes down and up within one frame still
            // clicks.
            if (input->MousePressed(b)) Press(s, b);
            else Drag(s, b);
            if (input->MouseReleased(b)) Release(s, b, false);
        }
    }

    for (const Touch& t : input->Touches()) {
        // Touches made from the mouse are skipped, since the mouse was handled above.
        if (t.fromMouse) continue;
        if (t.phase == TouchPhase::Began) {
            // A new finger may reuse the id of one that lifted: start afresh.
            std::erase_if(_pointers, [&](const PointerState& s) { return s.id == t.fingerId; });
        }
        PointerState& s = StateFor(t.fingerId);
        s.seen = true;
        Locate(s, t.position, t.delta);
        Hover(s, s.hit.object.Get());
        if (t.phase == TouchPhase::Began) {
            Press(s, 0);
        } else {
            // The step in which a finger lifts also passes here, so its last movement is delivered
            // before the release.
            Drag(s, 0);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(s, 0, t.phase == TouchPhase::Canceled);
            // A lifted finger is over nothing, so its hover handler gets an exit.
            Hover(s, nullptr);
            s.finished = true;
        }
    }

    // Finished fingers and those not reported in this step are dropped only now, when no reference
    // into the vector is in use. The mouse entry stays even while no mouse is present.
    std::erase_if(_pointers, [](const PointerState& s) { return s.finished || (!s.seen && s.id != PointerEvent::kMouse); });
}

}  // namespace Engine
