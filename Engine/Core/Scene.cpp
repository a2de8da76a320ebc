/*
 * Owns the scene's objects in _objects, an unordered array, and keeps the top-level ones in order
 * in _roots; objects below a root are reached through the children of its transform. An object
 * stores its place in both arrays, so it can be taken out without a search, and code that moves
 * entries must update those numbers. Walks and teardown start at the roots, while Destroy requests
 * go to the Application.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>

#include "Engine/Core/Application.h"
#include "Engine/Core/detail/Lifecycle.h"
#include "Engine/Log/Log.h"

namespace Engine {

Scene::Scene(std::string name, bool playing) : _name(std::move(name)), _playing(playing) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::Create(std::string name, Transform* parent, bool active) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *obj;
    ref._activeSelf = active;
    Insert(std::move(obj));
    if (parent) {
        if (&parent->sceneObject().scene() != this)
            throw InvalidOperationError("The parent of a new object must be in the same scene.");
        ref._transform->_parent = parent;
        parent->LinkChild(ref._transform, -1);
        // An active child under an inactive parent starts with _activeInTree false.
        ref._activeInTree = active && parent->sceneObject().IsActiveInTree();
    } else {
        AddRoot(&ref);
        ref._activeInTree = active;
    }
    return ref;
}

void Scene::Insert(std::unique_ptr<SceneObject> o) {
    o->_scene = this;
    o->_sceneIndex = uint32_t(_objects.size());
    _objects.push_back(std::move(o));
}

// Fills the gap with the last object: releasing A from {A, B, C} leaves {C, B}, with C's
// _sceneIndex now 0. Returns null when this scene does not own o.
std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
    uint32_t i = o->_sceneIndex;
    if (i >= _objects.size() || _objects[i].get() != o) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(_objects[i]);
    // If o is the last entry, back() is the slot just emptied, and renumbering it would
    // dereference null.
    if (i + 1 != _objects.size()) {
        _objects[i] = std::move(_objects.back());
        _objects[i]->_sceneIndex = i;
    }
    _objects.pop_back();
    return out;
}

void Scene::AddRoot(SceneObject* o, int index) {
    if (o->_rootSlot < _roots.size() && _roots[o->_rootSlot] == o) return;
    // index counts live roots, not slots. With {A, hole, B}, index 2 equals the number of live
    // roots and appends; index 1 first compacts to {A, B} and then gives {A, X, B}.
    if (index < 0 || size_t(index) >= _roots.size() - _rootHoles) {
        o->_rootSlot = uint32_t(_roots.size());
        _roots.push_back(o);
        return;
    }
    CompactRoots();
    _roots.insert(_roots.begin() + index, o);
    for (size_t i = size_t(index); i < _roots.size(); ++i) _roots[i]->_rootSlot = uint32_t(i);
}

void Scene::RemoveRoot(SceneObject* o) {
    const uint32_t slot = o->_rootSlot;
    if (slot >= _roots.size() || _roots[slot] != o) return;
    o->_rootSlot = ~0u;
    if (slot + 1 == _roots.size()) {
        _roots.pop_back();
        return;
    }
    // A hole instead of a shift keeps the slots of the other roots right until CompactRoots
    // renumbers them.
    _roots[slot] = nullptr;
    ++_rootHoles;
}

// Works in place: out never passes the entry being read, and the order of the roots is kept.
void Scene::CompactRoots() const {
    size_t out = 0;
    for (SceneObject* r : _roots) {
        if (!r) continue;
        r->_rootSlot = uint32_t(out);
        _roots[out++] = r;
    }
    _roots.resize(out);
    _rootHoles = 0;
}

void Scene::ForEach(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    struct Walk {
        static void Go(SceneObject& o, bool inactive, const std::function<void(SceneObject&)>& f) {
            if (!inactive && !o.IsActiveInTree()) return;
            f(o);
            for (Transform* c : o.transform().children()) Go(c->sceneObject(), inactive, f);
        }
    };
    auto roots = this->roots();
    for (SceneObject* r : roots) Walk::Go(*r, includeInactive, fn);
}

// Returns the first match in the active scene, depth first with parents before children, or null.
// An object that is not active in the tree is skipped with its whole subtree.
SceneObject* Scene::FindByName(std::string_view name) {
    SceneObject* found = nullptr;
    struct Walk {
        static bool Go(SceneObject& o, std::string_view n, SceneObject*& out) {
            if (!o.IsActiveInTree()) return false;
            if (o.name() == n) {
                out = &o;
                return true;
            }
            for (Transform* c : o.transform().children())
                if (Go(c->sceneObject(), n, out)) return true;
            return false;
        }
    };
    for (SceneObject* r : Scenes::Active().roots())
        if (Walk::Go(*r, name, found)) break;
    return found;
}

std::vector<SceneObject*> Scene::FindAllByTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    Scenes::Active().ForEach([&](SceneObject& o) {
        if (o.HasTag(tag)) out.push_back(&o);
    });
    return out;
}

void Scene::BeginPlay() {
    _playing = true;
    auto roots = this->roots();
    for (SceneObject* r : roots)
        if (r->IsAlive()) Lifecycle::Awaken(*r);
}

void Scene::AdoptAll(Scene& other) {
    auto roots = other.roots();
    for (SceneObject* r : roots) {
        struct Move {
            static void Go(Scene& from, Scene& to, SceneObject& o) {
                // Ownership moves between the arrays while the object stays at its address, so
                // pointers to it hold.
                to.Insert(from.Release(&o));
                for (Transform* c : o.transform().children()) Go(from, to, c->sceneObject());
            }
        };
        Move::Go(other, *this, *r);
        // Must precede AddRoot: both use _rootSlot, and AddRoot would overwrite the slot that
        // RemoveRoot looks up in the other scene.
        other.RemoveRoot(r);
        AddRoot(r);
    }
}

// Makes at most eight passes, so callbacks that keep creating objects cannot hold it forever; what
// is left then is freed by the final clear.
void Scene::DestroyAll() {
    // Callbacks may create objects while the scene goes down; sweep until it is empty.
    for (int pass = 0; pass < 8 && !_objects.empty(); ++pass) {
        auto roots = this->roots();
        if (_playing && Application::Exists()) {
            // Sleep goes over all the roots before the first Bury.
            for (SceneObject* r : roots)
                if (r->IsAlive()) Lifecycle::Sleep(*r);
            for (SceneObject* r : roots)
                if (r->IsAlive()) Lifecycle::Bury(*r);
        } else {
            for (SceneObject* r : roots)
                if (r->IsAlive()) Lifecycle::Bury(*r);
        }
        // Everything retired this pass is freed now; objects made by the callbacks stay for the next.
        std::vector<std::unique_ptr<SceneObject>> keep;
        for (auto& o : _objects)
            if (o && o->IsAlive()) keep.push_back(std::move(o));
        // Dead roots are dropped before _objects.clear(), since IsAlive reads objects that clear
        // frees.
        CompactRoots();
        _roots.erase(std::remove_if(_roots.begin(), _roots.end(), [](SceneObject* r) { return !r->IsAlive(); }),
                     _roots.end());
        for (size_t i = 0; i < _roots.size(); ++i) _roots[i]->_rootSlot = uint32_t(i);
        _objects.clear();
        for (auto& o : keep) {
            // Children of dead parents were retired with them.
            Insert(std::move(o));
        }
    }
    _roots.clear();
    _rootHoles = 0;
    _objects.clear();
}

namespace Scenes {
Scene& Active() { return Application::Current().ActiveScene(); }
}  // namespace Scenes

void Destroy(Object* object, float delay) {
    // A null or already retired object is ignored, but the memory must not have been freed yet,
    // since IsAlive reads it.
    if (!object || !object->IsAlive()) return;
    Application::Current().QueueDestroy(*object, delay);
}

void DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    Application::Current().DestroyImmediately(*object);
}

}  // namespace Engine
