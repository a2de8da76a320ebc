#include "Engine/Core/SceneObject.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/detail/Lifecycle.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/detail/Schedulers.h"
#include "Engine/Core/detail/SpareVectors.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
// A lifecycle callback or a called method of `c`, logged as "<what> of <component>" when it throws.
template <class F>
void Guard(Component& c, const char* what, F&& f) {
    Guarded([&] { return std::string(what) + " of " + c.ToString(); }, std::forward<F>(f));
}

// Copies of an object's components or children for the walks of activation and destruction,
// which run on every spawn and every removal: they share one stack per element type, each walk's
// copy above the copies of the walks around it, so switching a warm object on and off or
// destroying one allocates nothing. Read by index: a nested walk may grow the stack while an
// outer one reads it.
template <class T>
class StackCopy {
public:
    // Copies must end in the reverse order of their construction, which scoping each to its loop
    // ensures, because the destructor cuts the shared stack back to this mark.
    StackCopy() : _start(Stack().size()) {}
    ~StackCopy() { Stack().resize(_start); }
    StackCopy(const StackCopy&) = delete;
    StackCopy& operator=(const StackCopy&) = delete;

    void Add(T* item) { Stack().push_back(item); }
    void Seal() { _end = Stack().size(); }

    struct Iterator {
        size_t i;
        T* operator*() const { return Stack()[i]; }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i != other.i; }
    };
    Iterator begin() const { return {_start}; }
    Iterator end() const { return {_end}; }

private:
    static std::vector<T*>& Stack() {
        static std::vector<T*> stack;
        return stack;
    }
    size_t _start;
    size_t _end = _start;
};

struct ComponentsOf : StackCopy<Component> {
    explicit ComponentsOf(const SceneObject& o) {
        for (auto& c : o.components()) Add(c.get());
        Seal();
    }
};

struct ChildrenOf : StackCopy<SceneObject> {
    explicit ChildrenOf(const SceneObject& o) {
        for (Transform* t : o.transform().children()) Add(&t->sceneObject());
        Seal();
    }
};

// A whole subtree, parents before their children.
struct SubtreeOf : StackCopy<SceneObject> {
    explicit SubtreeOf(SceneObject& root) {
        AddTree(root);
        Seal();
    }
    void AddTree(SceneObject& o) {
        Add(&o);
        for (Transform* t : o.transform().children()) AddTree(t->sceneObject());
    }
};
}  // namespace

namespace {
// The application's count of live enter and exit handlers follows IsActiveAndEnabled.
void CountHover(const Component& c, int delta) {
    if (c.Type().callbacks() & (kOnPointerEnter | kOnPointerExit)) Application::Current().CountLiveHoverReceivers(delta);
}
}  // namespace

bool Lifecycle::Plays(const SceneObject& o) { return o.scene().IsPlaying() && Application::Exists(); }

void Lifecycle::Create(Component& c) {
    if (c._created || !c.IsAlive()) return;
    // Set before the callback, so a nested request or a throw does not lead to a second OnCreated.
    c._created = true;
    Guard(c, "OnCreated", [&] { c.OnCreated(); });
}

void Lifecycle::Enable(Component& c) {
    if (c._live || !c.IsAlive() || !c._enabled) return;
    c._live = true;
    CountHover(c, 1);
    Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
    if (c._live && c.IsAlive()) Application::Current().ComponentGoesLive(c);
}

void Lifecycle::Disable(Component& c, bool objectDeactivated) {
    if (!c._live) return;
    c._live = false;
    CountHover(c, -1);
    Application::Current().ComponentLeaves(c);
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
    if (objectDeactivated) Application::Current().routines().StopAll(c);
}

void Lifecycle::Awaken(SceneObject& root) {
    if (!root.IsActiveInTree() || !Plays(root) || !root.IsAlive()) return;
    for (Component* c : ComponentsOf(root)) {
        if (!root.IsActiveInTree()) return;  // a callback switched the object off
        if (!c->IsAlive()) continue;
        Create(*c);
        if (c->IsAlive() && c->enabled() && root.IsActiveInTree()) Enable(*c);
    }
    // The recursive call returns at once for a child that is itself switched off, so its whole
    // branch stays asleep.
    for (SceneObject* child : ChildrenOf(root))
        if (child->IsAlive() && &child->transform().parent()->sceneObject() == &root) Awaken(*child);
}

void Lifecycle::Sleep(SceneObject& root) {
    for (Component* c : ComponentsOf(root)) {
        if (!c->IsAlive()) continue;
        if (c->_live) {
            Disable(*c, true);
        } else {
            // Routines belong to the object's activity, not to the component's enabled flag.
            Application::Current().routines().StopAll(*c);
        }
    }
    for (SceneObject* child : ChildrenOf(root))
        if (child->IsAlive()) Sleep(*child);
}

void Lifecycle::BuryComponent(Component& c) {
    if (!c.IsAlive()) return;
    if (c._live) Disable(c, true);
    if (c._created) {
        c._created = false;
        Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    }
    if (Application::Exists()) {
        auto& app = Application::Current();
        if (c._live) {
            app.ComponentLeaves(c);
            CountHover(c, -1);
        }
        c._live = false;
        if (app.HasSchedulers()) {
            app.routines().StopAll(c);
            app.calls().DropOwner(c);
        }
    }
    c.Retire();
}

void Lifecycle::Bury(SceneObject& root) {
    // OnDestroyed for the whole subtree, parents first, then retire everything.
    SubtreeOf all(root);
    for (SceneObject* o : all)
        for (Component* c : ComponentsOf(*o))
            if (c->IsAlive() && c->_created) {
                if (c->_live) Disable(*c, true);
                c->_created = false;
                Guard(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
            }
    for (SceneObject* o : all) {
        for (Component* c : ComponentsOf(*o)) BuryComponent(*c);
        o->Retire();
    }
}


SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene) {
    _type = &TypeInfo::Of<SceneObject>();  // known here: no lookup by typeid on the first cast
    SetName(std::move(name));
    SpareVectors<std::unique_ptr<Component>>::Take(_components);
    if (_components.capacity() == 0) _components.reserve(4);  // the transform and a few more
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    _transform->_object = this;
    _transform->_transform = _transform;
    _transform->_type = &TypeInfo::Of<Transform>();  // known here: no lookup when it goes live
    _transform->_created = true;
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() { SpareVectors<std::unique_ptr<Component>>::Give(_components); }

std::string SceneObject::ToString() const { return name() + " (SceneObject)"; }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentRangeError("A layer must be between 0 and 31, not " + Text::Number(layer) + ".");
    _layer = layer;
}

void SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->_object = this;
    raw->_transform = _transform;
    raw->_type = &type;
    // Linked and stored before any callback, so OnCreated can reach its object and the lookups can
    // find the component. raw survives growth of the vector because it points at the heap object.
    _components.push_back(std::move(c));
    if (_activeInTree && Lifecycle::Plays(*this)) {
        Lifecycle::Create(*raw);
        if (raw->IsAlive() && raw->enabled() && _activeInTree) Lifecycle::Enable(*raw);
    }
}

Component* SceneObject::Add(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

Component* SceneObject::GetByType(const TypeInfo& type) const {
    for (auto& c : _components)
        if (c->IsAlive() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* p = _transform->parent();
    // An object without a parent counts as having an active one. Switching on a child of an
    // inactive parent changes only _activeSelf; the child wakes when the parent does.
    bool parentActive = p ? p->sceneObject()._activeInTree : true;
    RefreshActive(parentActive);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // An unchanged flag leaves the descendants' flags unchanged too, since they derive from this
    // one and their own _activeSelf.
    if (now == _activeInTree) return;
    // Flags of the whole subtree first, so callbacks see a consistent hierarchy.
    struct Flags {
        static void Set(SceneObject& o, bool parent) {
            bool v = parent && o._activeSelf;
            o._activeInTree = v;
            for (Transform* c : o._transform->children()) Set(c->sceneObject(), v);
        }
    };
    Flags::Set(*this, parentActive);
    if (!Lifecycle::Plays(*this)) return;
    if (now) {
        Lifecycle::Awaken(*this);
    } else {
        Lifecycle::Sleep(*this);
    }
}

void SceneObject::StartLifecycle() { Lifecycle::Awaken(*this); }

int SceneObject::Call(std::string_view method, const MethodArg& arg) {
    int ran = 0;
    for (Component* c : ComponentsOf(*this)) {
        if (!c->IsAlive()) continue;
        if (!c->Type().FindMethod(method)) continue;
        if (c->CallMethod(method, arg)) ++ran;
    }
    if (ran == 0) Log::Warning(Text::Format("{0} has no method {1} that can be called by name.", ToString(), std::string(method)));
    return ran;
}

}  // namespace Engine
