#pragma once
#include <cstdint>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

class Component;
class SceneObject;
class UiGraphic;

// One result of a pointer ray cast: a UI graphic or a 3D collider under a screen point.
struct PointerHit {
    Ptr<SceneObject> object;
    Ptr<UiGraphic> graphic;    // UI hits
    Ptr<Component> collider;   // 3D hits
    Vec3 worldPosition;
    Vec3 worldNormal;
    // Along the camera ray for world-space UI and 3D hits; 0 on overlay canvases.
    float distance = 0;
    Vec2 screenPosition;
    bool isUi = false;
    bool overlay = false;      // on a screen overlay canvas
    int sortingOrder = 0;      // of the hit's root canvas

    explicit operator bool() const { return ObjectTable::Resolve(object.id()) != nullptr; }

    // Used by the pointer system to order hits top-most first.
    float sortDistance = 0;
    uint64_t sortGroup = 0;
};

// The state of one pointer (the mouse, or one finger) as the pointer callbacks receive it.
struct PointerEvent {
    static constexpr int kMouse = -1;

    // kMouse for the mouse, else the finger id of the touch.
    int pointerId = kMouse;
    // The button of this event: 0 primary (left, or the finger), 1 right, 2 middle.
    int button = 0;
    Vec2 position;
    // Movement since the last frame.
    Vec2 delta;
    Vec2 pressPosition;
    float pressTime = 0;  // real time of the press
    // Presses in quick succession at the same place count up (double click = 2).
    int clickCount = 0;
    bool dragging = false;
    // What is under the pointer now, and what was under it at the press.
    PointerHit hit;
    PointerHit pressHit;
    // The object that received the press (or, without a press handler, the click handler).
    Ptr<SceneObject> pressTarget;
    Ptr<SceneObject> dragTarget;

    bool IsTouch() const { return pointerId >= 0; }
};

}  // namespace Engine
