#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/SceneObject.h"

namespace Engine {

// Owns a tree of scene objects. Only the active scene plays (runs component callbacks); other
// scenes hold templates or objects being loaded.
class Scene {
public:
    explicit Scene(std::string name, bool playing = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int buildIndex() const { return _buildIndex; }
    void SetBuildIndex(int index) { _buildIndex = index; }
    // Whether component callbacks run: the scene plays and no build is in progress.
    bool IsPlaying() const { return _playing && _suspended == 0; }
    // While suspended, new objects and components get no callbacks (used while cloning or
    // building a tree); Resume then starts them with SceneObject::StartLifecycle.
    void SuspendLifecycle() { ++_suspended; }
    void ResumeLifecycle() { --_suspended; }

    // A new object under parent (at the root when null), active unless `active` is false.
    SceneObject& Create(std::string name, Transform* parent = nullptr, bool active = true);
    const std::vector<SceneObject*>& roots() const {
        if (_rootHoles > 0) CompactRoots();
        return _roots;
    }
    size_t ObjectCount() const { return _objects.size(); }

    // Walks the objects in hierarchy order; inactive subtrees are skipped unless asked for.
    void ForEach(const std::function<void(SceneObject&)>& fn, bool includeInactive = false) const;

    template <class T>
    std::vector<T*> FindAllOf(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* root : roots()) Collect<T>(*root, includeInactive, out);
        return out;
    }

    // Searches of the active scene, in hierarchy order, active objects unless asked otherwise.
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false);
    template <class T>
    static T* FindFirst(bool includeInactive = false);
    static SceneObject* FindByName(std::string_view name);
    static std::vector<SceneObject*> FindAllByTag(std::string_view tag);

    // Starts a scene that was built while not playing: every object's OnCreated / OnEnabled.
    void BeginPlay();
    // Moves every root object of `other` into this scene (used when a loaded scene replaces
    // the active one). Both scenes must be idle.
    void AdoptAll(Scene& other);
    // Destroys every object now (OnDisabled for all, then OnDestroyed for all).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Application;
    friend class Transform;
    template <class T>
    static bool CollectFirst(SceneObject& o, bool includeInactive, T*& out) {
        if (!includeInactive && !o.IsActiveInTree()) return false;
        if (T* t = o.Get<T>()) {
            out = t;
            return true;
        }
        for (Transform* c : o.transform().children())
            if (CollectFirst<T>(c->sceneObject(), includeInactive, out)) return true;
        return false;
    }
    template <class T>
    static void Collect(SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.IsActiveInTree()) return;
        for (T* t : o.GetAll<T>()) out.push_back(t);
        for (Transform* c : o.transform().children()) Collect<T>(c->sceneObject(), includeInactive, out);
    }
    void AddRoot(SceneObject* o, int index = -1);
    // Leaves a hole (constant time: many short-lived roots must not cost a shift each); the
    // holes are closed, keeping order, when the list is next read.
    void RemoveRoot(SceneObject* o);
    void CompactRoots() const;
    std::unique_ptr<SceneObject> Release(SceneObject* o);
    void Insert(std::unique_ptr<SceneObject> o);

    std::string _name;
    int _buildIndex = -1;
    bool _playing;
    int _suspended = 0;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    mutable std::vector<SceneObject*> _roots;
    mutable size_t _rootHoles = 0;
};

namespace Scenes {
// The scene that plays.
Scene& Active();
}  // namespace Scenes

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) {
    return Scenes::Active().FindAllOf<T>(includeInactive);
}

template <class T>
T* Scene::FindFirst(bool includeInactive) {
    T* out = nullptr;
    for (SceneObject* root : Scenes::Active().roots())
        if (CollectFirst<T>(*root, includeInactive, out)) break;
    return out;
}

// Marks a scene object or component for removal at the end of the frame, or after `delay`
// seconds of game time. Handles stay valid until then.
void Destroy(Object* object, float delay = 0);
// Removes a scene object or component at once: its callbacks run and its handles read null.
void DestroyNow(Object* object);

}  // namespace Engine
