/*
 * Draws the debug window with Dear ImGui: scene objects as a tree or filtered list on the left,
 * the picked object's components on the right. The two panes share the selection, which a
 * reference field's button can also move. EditValue picks a widget by the value's kind, calls
 * itself for list elements and record fields, and hands kinds without a widget to a text field
 * backed by ValueText and SetValueText. Edits go straight into the component's memory, and the
 * result tells whether something changed. The drawing calls need an open ImGui frame.
 */
#include "Engine/Rendering/DebugInspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Engine/Content/detail/FieldIO.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Rendering/RenderSystem.h"

namespace Engine {

namespace {
// An id that resolves to no object reads as None, so callers need no null check.
std::string RefName(ObjectId id) {
    Object* o = ObjectTable::Resolve(id);
    return o ? o->ToString() : "None";
}

// Text fields keep what the user is typing between frames, per widget id.
struct PendingText {
    // The widget being typed into, or whose last Enter was rejected; 0 stands for none, which is
    // what p = {} resets it to.
    ImGuiID id = 0;
    std::string text;
    std::string error;
};
// One slot is enough because ImGui has one active text field at a time. It is a function static,
// so the draft outlives the frame.
PendingText& Pending() {
    static PendingText pending;
    return pending;
}

// The field edits a local copy, and the value is written on Enter alone. The draft is parked in
// the pending slot, as the copy would otherwise start from the stored value again in the next
// frame.
bool EditAsText(const char* label, const ValueType& type, void* value) {
    ImGuiID id = ImGui::GetID(label);
    PendingText& p = Pending();
    std::string shown = p.id == id ? p.text : DebugInspector::ValueText(type, value);
    bool changed = false;
    if (ImGui::InputText(label, &shown, ImGuiInputTextFlags_EnterReturnsTrue)) {
        std::string error;
        // On success the slot is emptied, so the next frame shows the value as the writer formats
        // it. On failure the text and the reason stay for the user to correct.
        if (DebugInspector::SetValueText(type, value, shown, &error)) {
            p = {};
            changed = true;
        } else {
            p = {id, shown, error};
        }
    } else if (ImGui::IsItemActive()) {
        p.id = id;
        p.text = shown;
    } else if (p.id == id && !ImGui::IsItemActive() && p.error.empty()) {
        // The field was left without Enter and without a rejected text: drop the draft and show
        // the stored value again.
        p = {};
    }
    if (p.id == id && !p.error.empty()) ImGui::TextColored({1, 0.4f, 0.3f, 1}, "%s", p.error.c_str());
    return changed;
}
}  // namespace

// References take a short path; other kinds go through the content writer with a callback that
// puts names in place of nested ids. The JSON dump throws on text that is not valid UTF-8, and the
// reason is then shown in angle brackets instead of ending the frame.
std::string DebugInspector::ValueText(const ValueType& type, const void* value) {
    if (type.kind == ValueKind::ObjectRef) return RefName(type.getRef(value));
    try {
        Content::Json j = Content::WriteValue(type, value, [](ObjectId id) { return Content::Json(RefName(id)); });
        return j.dump();
    } catch (const std::exception& e) {
        return std::string("<") + e.what() + ">";
    }
}

// Parses the text as JSON, loosens it for strings and enum names, then lets the content reader
// store it. An exception or a collected reference counts as failure and sends the old value back
// through the reader. Typing abc into an int field fails at the parse, before the value is
// touched.
bool DebugInspector::SetValueText(const ValueType& type, void* value, std::string_view text, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (type.kind == ValueKind::ObjectRef) return fail("references are set by selecting objects, not by text");
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // that can be tested.
    Content::Json j = Content::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        // Bare words are texts and enum names: spare the user the quotes.
        if (type.kind == ValueKind::String || type.kind == ValueKind::Enum) j = std::string(text);
        else return fail("not a value: " + std::string(text));
    }
    // Text such as 42 or true is valid JSON of another type, and a string field takes it
    // literally. Quoted input is already a string here, so its quotes are not stored.
    if (type.kind == ValueKind::String && !j.is_string()) j = std::string(text);
    // Lists and records are read element by element; keep the old value to put back when a
    // later element fails, so a failed edit changes nothing.
    Content::Json before = Content::WriteValue(type, value, [](ObjectId) { return Content::Json(); });
    Content::ReadContext ctx("inspector");
    std::string problem;
    try {
        Content::ReadValue(type, j, value, ctx, "");
        // Nested references are collected by the reader rather than thrown, so a read without an
        // exception can still have to be rejected.
        if (!ctx.refs.empty()) problem = "references are set by selecting objects, not by text";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) return true;
    // A fresh context, so nothing gathered by the failed read carries over.
    Content::ReadContext restore("inspector");
    try {
        Content::ReadValue(type, before, value, restore, "");
    } catch (const std::exception&) {
        // The old value came from the same type's writer; it reads back.
    }
    return fail(problem);
}

// When this returns true, the value in memory has already been written. The owner may be null;
// reference fields then have no select button.
bool DebugInspector::EditValue(const char* label, const ValueType& type, void* value, DebugInspector* owner) {
    switch (type.kind) {
        case ValueKind::Bool: return ImGui::Checkbox(label, static_cast<bool*>(value));
        case ValueKind::Int: {
            int64_t v = type.getInt(value);
            if (ImGui::DragScalar(label, ImGuiDataType_S64, &v, 0.2f, &type.minInt, &type.maxInt)) {
                // The drag limits do not bind a number typed in with Ctrl+click, so the result is
                // clamped before it is stored: with limits 0 and 255, a typed 300 becomes 255.
                type.setInt(value, std::clamp(v, type.minInt, type.maxInt));
                return true;
            }
            return false;
        }
        case ValueKind::Float: {
            // Edited as a float but written back on a change alone, so merely showing a double
            // does not round it.
            float v = float(type.getFloat(value));
            if (ImGui::DragFloat(label, &v, 0.01f, 0, 0, "%.3f")) {
                type.setFloat(value, double(v));
                return true;
            }
            return false;
        }
        case ValueKind::String: return ImGui::InputText(label, static_cast<std::string*>(value));
        case ValueKind::Vec2: return ImGui::DragFloat2(label, &static_cast<Vec2*>(value)->x, 0.01f);
        case ValueKind::Vec3: return ImGui::DragFloat3(label, &static_cast<Vec3*>(value)->x, 0.01f);
        case ValueKind::Quat: {
            auto* q = static_cast<Quat*>(value);
            // The angles are derived anew on each draw and converted back on a change alone, so an
            // untouched rotation does not drift.
            Vec3 euler = q->Euler();
            if (ImGui::DragFloat3(label, &euler.x, 0.5f)) {
                *q = Quat::FromEuler(euler);
                return true;
            }
            return false;
        }
        case ValueKind::Color:
            return ImGui::ColorEdit4(label, &static_cast<Color*>(value)->r, ImGuiColorEditFlags_Float);
        case ValueKind::Enum: {
            const auto& entries = type.EnumEntries();
            int64_t current = type.getInt(value);
            // The number is the fallback text: a stored 7 that no entry names shows as 7.
            std::string preview = std::to_string(current);
            for (const auto& e : entries)
                if (e.value == current) preview = e.name;
            bool changed = false;
            if (ImGui::BeginCombo(label, preview.c_str())) {
                for (const auto& e : entries) {
                    if (ImGui::Selectable(e.name.c_str(), e.value == current)) {
                        type.setInt(value, e.value);
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
            return changed;
        }
        case ValueKind::LayerMask:
            return ImGui::InputScalar(label, ImGuiDataType_U32, &static_cast<LayerMask*>(value)->bits, nullptr, nullptr,
                                      "%08X", ImGuiInputTextFlags_CharsHexadecimal);
        case ValueKind::ObjectRef: {
            Object* target = ObjectTable::Resolve(type.getRef(value));
            std::string name = target ? target->ToString() : "None";
            ImGui::LabelText(label, "%s", name.c_str());
            SceneObject* object = dynamic_cast<SceneObject*>(target);
            // Selection works on scene objects, so a reference to a component leads to the object
            // that carries it.
            if (auto* c = dynamic_cast<Component*>(target)) object = &c->sceneObject();
            if (object && owner) {
                ImGui::SameLine();
                // These buttons share one label; the field's name in the id keeps two reference
                // fields apart.
                ImGui::PushID(label);
                if (ImGui::SmallButton("select")) owner->Select(object);
                ImGui::PopID();
            }
            return false;
        }
        case ValueKind::List: {
            size_t n = type.listSize(value);
            bool changed = false;
            if (ImGui::TreeNode(label, "%s [%zu]", label, n)) {
                const ValueType& element = *type.element();
                for (size_t i = 0; i < n; ++i) {
                    std::string item = "[" + std::to_string(i) + "]";
                    ImGui::PushID(int(i));
                    // The |= makes the call whatever changed before it. A short-circuiting ||
                    // would leave out the widgets after the first edited element.
                    changed |= EditValue(item.c_str(), element, type.listAt(value, i), owner);
                    ImGui::PopID();
                }
                // A list type without a resize function keeps its length and gets no buttons.
                if (type.listResize) {
                    if (ImGui::SmallButton("+")) {
                        type.listResize(value, n + 1);
                        changed = true;
                    }
                    ImGui::SameLine();
                    if (n > 0 && ImGui::SmallButton("-")) {
                        type.listResize(value, n - 1);
                        changed = true;
                    }
                }
                ImGui::TreePop();
            }
            return changed;
        }
        case ValueKind::Record: {
            bool changed = false;
            if (ImGui::TreeNode(label)) {
                for (const FieldInfo& f : *type.recordFields())
                    changed |= EditValue(f.name.c_str(), *f.type, f.Address(value), owner);
                ImGui::TreePop();
            }
            return changed;
        }
        case ValueKind::Curve:
        case ValueKind::Custom: return EditAsText(label, type, value);
    }
    return false;
}

std::vector<const MethodInfo*> DebugInspector::ButtonMethods(const TypeInfo& type) {
    std::vector<const MethodInfo*> out;
    // Walks from the type itself up to its bases. If a base and a derived type both register Open,
    // FindMethod on the derived type returns the derived entry, so the base's entry fails the
    // address test and is left out.
    for (const TypeInfo* t = &type; t; t = t->base())
        for (const MethodInfo& m : t->methods()) {
            if (m.arg != ArgKind::None || m.isStatic) continue;
            // FindMethod picks the most derived registration of a name: show only that one.
            if (type.FindMethod(m.name) == &m) out.push_back(&m);
        }
    return out;
}

bool DebugInspector::PressButton(Component& component, std::string_view method) {
    // The same conditions as in ButtonMethods, tested again because callers pass a bare name.
    const MethodInfo* m = component.Type().FindMethod(method);
    if (!m || m->arg != ArgKind::None || m->isStatic) return false;
    return component.CallMethod(method);
}

void DebugInspector::Draw() {
    if (!_open) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    // The window leaves a margin on small screens: a display 640 wide gives 620 rather than 720.
    ImGui::SetNextWindowSize({std::min(720.0f, io.DisplaySize.x - 20), std::min(560.0f, io.DisplaySize.y - 20)},
                             ImGuiCond_FirstUseEver);
    // False means collapsed or hidden. ImGui wants End even then, unlike BeginTable below, whose
    // End call belongs inside the if.
    if (!ImGui::Begin("Inspector (F1)", &_open)) {
        ImGui::End();
        return;
    }
    if (RenderSystem* rs = RenderSystem::Find()) {
        bool debug = rs->debugDraw();
        if (ImGui::Checkbox("Debug shapes (F2)", &debug)) rs->SetDebugDraw(debug);
        ImGui::SameLine();
    }
    ImGui::Text("%.1f fps", double(io.Framerate));
    if (ImGui::BeginTable("inspector", 2, ImGuiTableFlags_Resizable | ImGuiTableFlags_BordersInnerV)) {
        ImGui::TableNextColumn();
        ImGui::BeginChild("hierarchy");
        if (Application::Exists()) DrawHierarchy(Application::Current().ActiveScene());
        ImGui::EndChild();
        ImGui::TableNextColumn();
        ImGui::BeginChild("fields");
        if (SceneObject* o = selected()) DrawSelected(*o);
        else ImGui::TextDisabled("Select an object on the left.");
        ImGui::EndChild();
        ImGui::EndTable();
    }
    ImGui::End();
}

void DebugInspector::DrawHierarchy(const Scene& scene) {
    ImGui::InputTextWithHint("##filter", "filter by name", &_filter);
    ImGui::Text("%s: %zu objects", scene.name().c_str(), scene.ObjectCount());
    if (!_filter.empty()) {
        // A flat list of matches: deep hierarchies are quicker to search this way.
        scene.ForEach(
            [this](SceneObject& o) {
                // A case-sensitive substring match.
                if (o.name().find(_filter) == std::string::npos) return;
                // Objects may share a name, so the table index tells their rows apart.
                ImGui::PushID(int(o.id().index));
                if (ImGui::Selectable(o.name().c_str(), &o == selected())) Select(&o);
                ImGui::PopID();
            },
            true);
        return;
    }
    for (SceneObject* root : scene.roots()) DrawNode(*root);
}

void DebugInspector::DrawNode(SceneObject& object) {
    const auto& children = object.transform().children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf is drawn without pushing a tree level, so TreePop below is called for nodes with
    // children alone; the two conditions must stay in step.
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (&object == selected()) flags |= ImGuiTreeNodeFlags_Selected;
    bool inactive = !object.IsActiveInTree();
    if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The id comes from the object's index, not its name, so renaming a node keeps it open and
    // siblings of one name stay separate.
    bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(uintptr_t(object.id().index)), flags, "%s",
                                  object.name().c_str());
    // Popped before the children are drawn, as each node decides on its own dimming.
    if (inactive) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
    if (open && !children.empty()) {
        // Copy: selecting or editing may change the children while they are drawn.
        for (Transform* child : std::vector<Transform*>(children)) DrawNode(child->sceneObject());
        ImGui::TreePop();
    }
}

void DebugInspector::DrawSelected(SceneObject& object) {
    // With the object in the id, a field being edited for one object is not mistaken for the same
    // field of the next one selected.
    ImGui::PushID(int(object.id().index));
    std::string name = object.name();
    if (ImGui::InputText("name", &name)) object.SetName(name);
    bool active = object.IsActiveSelf();
    if (ImGui::Checkbox("active", &active)) object.SetActive(active);
    ImGui::SameLine();
    int layer = object.layer();
    ImGui::SetNextItemWidth(80);
    // Layers run from 0 to 31, one per bit of a mask. Other input is dropped, and the field shows
    // the old layer again next frame.
    if (ImGui::InputInt("layer", &layer) && layer >= 0 && layer < 32) object.SetLayer(layer);
    std::string tag = object.tag();
    if (ImGui::InputText("tag", &tag)) object.SetTag(tag);

    Transform& t = object.transform();
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        if (ImGui::DragFloat3("position", &p.x, 0.01f)) t.SetLocalPosition(p);
        if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
        if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.SetLocalScale(s);
        // Read after the edits above, so the world position already reflects them.
        Vec3 w = t.position();
        ImGui::TextDisabled("world %.2f %.2f %.2f", double(w.x), double(w.y), double(w.z));
    }

    int index = 0;
    bool pressed = false;
    for (const auto& c : object.components()) {
        Component* component = c.get();
        // Counted before the skip below, so a component's widget id does not depend on whether
        // those ahead of it are drawn.
        ++index;
        // The transform has its own section above.
        if (!component || !component->IsAlive() || component == static_cast<Component*>(&t)) continue;
        const TypeInfo& type = component->Type();
        ImGui::PushID(index);
        std::string header = type.fullName().empty() ? type.name() : type.fullName();
        if (ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) component->SetEnabled(enabled);
            for (const FieldInfo* f : type.AllFields()) EditValue(f->name.c_str(), *f->type, f->Address(component), this);
            if (type.AllFields().empty()) ImGui::TextDisabled("no reflected fields");
            bool first = true;
            for (const MethodInfo* m : ButtonMethods(type)) {
                if (!first) ImGui::SameLine();
                first = false;
                if (ImGui::SmallButton(m->name.c_str())) {
                    // The method may add or destroy components, or the object: draw it anew
                    // next frame.
                    pressed = true;
                    PressButton(*component, std::string(m->name));
                    break;
                }
            }
        }
        // Popped before the break, or leaving the loop early would unbalance ImGui's id stack.
        ImGui::PopID();
        // An edit may have destroyed the object (a field that triggers it): stop drawing it.
        if (pressed || !object.IsAlive()) break;
    }
    ImGui::PopID();
}

}  // namespace Engine
