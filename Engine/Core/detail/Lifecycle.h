#pragma once
// Internal: the steps of a component's life, shared by SceneObject, Scene and Application.
#include <string_view>

namespace Engine {
class Component;
class SceneObject;

class Lifecycle {
public:
// Runs OnCreated once, if the component's scene plays.
static void Create(Component& c);
// Runs OnEnabled and hands the component to the frame lists.
static void Enable(Component& c);
// Takes it out of the frame lists and runs OnDisabled; with objectDeactivated its routines stop.
static void Disable(Component& c, bool objectDeactivated);
// OnCreated / OnEnabled for every component of the active part of the subtree.
static void Awaken(SceneObject& root);
// Disable for every live component of the subtree, parents first.
static void Sleep(SceneObject& root);
// OnDestroyed for every created component of the subtree, then takes everything out of the
// engine's lists and the object table.
static void Bury(SceneObject& root);
static void BuryComponent(Component& c);
static bool Plays(const SceneObject& o);
};
}  // namespace Engine
