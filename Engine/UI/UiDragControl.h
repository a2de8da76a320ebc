#pragma once
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// An on-screen drag area: a finger or mouse press on it (it needs a graphic that takes the
// pointer, an invisible image will do) turns the pointer's movement into input of the named
// axes until the release. `sensitivity` is the axis input of a drag across the whole screen
// width. An empty axis name leaves that direction out.
class UiDragControl final : public Component {
public:
    static void Reflect(TypeBuilder<UiDragControl>& type);

    const std::string& horizontalAxis() const { return _horizontalAxis; }
    void SetHorizontalAxis(std::string name) { _horizontalAxis = std::move(name); }
    const std::string& verticalAxis() const { return _verticalAxis; }
    void SetVerticalAxis(std::string name) { _verticalAxis = std::move(name); }
    float sensitivity() const { return _sensitivity; }
    void SetSensitivity(float s) { _sensitivity = s; }

    bool IsDragging() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDisabled() override;

private:
    std::string _horizontalAxis = "Horizontal";
    std::string _verticalAxis;
    float _sensitivity = 10;
    int _drag = 0;
};

}  // namespace Engine
