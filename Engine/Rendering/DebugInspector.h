#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Ptr.h"

namespace Engine {

class Component;
class SceneObject;
class Scene;
class TypeInfo;
struct MethodInfo;
struct ValueType;

// The debug inspector: the active scene's hierarchy and every reflected field of the selected
// object's components, editable while the game runs, with a button for each of a component's
// methods that take no argument. Drawn with Dear ImGui into the current
// ImGui frame by the window's renderer; F1 toggles it there.
class DebugInspector {
public:
    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    void Toggle() { _open = !_open; }

    // Null once the selected object is destroyed.
    SceneObject* selected() const { return _selected.Get(); }
    void Select(SceneObject* object) { _selected = object; }

    // The inspector window, when open, into the current ImGui frame.
    void Draw();

    // A value as the content files write it (JSON), and the reverse: the inspector's text
    // fields edit values that have no widget of their own this way. References show the name
    // of what they point at and cannot be set from text.
    static std::string ValueText(const ValueType& type, const void* value);
    // False (with the reason) when the text is not a value of the type; the value is then unchanged.
    static bool SetValueText(const ValueType& type, void* value, std::string_view text, std::string* error = nullptr);
    // The widgets of one value; true when the user changed it this frame.
    static bool EditValue(const char* label, const ValueType& type, void* value, DebugInspector* owner = nullptr);

    // The methods a component of `type` shows as buttons: those registered by name that take no
    // argument and are not static, from the type and its bases, the type's own first; a name
    // that a derived type registers again shows once.
    static std::vector<const MethodInfo*> ButtonMethods(const TypeInfo& type);
    // What a button does: runs the method on that component through the same call-by-name path
    // as authored events (Component::CallMethod). False when it is not one of its buttons.
    static bool PressButton(Component& component, std::string_view method);

private:
    void DrawHierarchy(const Scene& scene);
    void DrawNode(SceneObject& object);
    void DrawSelected(SceneObject& object);

    bool _open = false;
    Ptr<SceneObject> _selected;
    std::string _filter;
};

}  // namespace Engine
