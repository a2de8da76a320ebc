#pragma once
#include <string>

#include "Engine/Core/Object.h"

namespace Engine {

// Base of authored data that lives for the whole process once loaded: settings assets,
// controller descriptions, materials, clips. Loaded by name through Assets::Load<T>; every
// reference to an asset yields the same shared instance.
class Asset : public Object {
public:
    Asset() = default;
    // Called once after the asset's fields were read from content.
    virtual void OnLoaded() {}

    const std::string& name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }

private:
    std::string _name;
};

}  // namespace Engine
