#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Color.h"

namespace Engine {

struct MaterialColor {
    std::string name;
    Color value;

    static void Reflect(RecordBuilder<MaterialColor>& b);
};

// How a surface is drawn: a shader name, a main colour, an emission colour and further named
// colour properties. The names "_Color" and "_EmissionColor" address the main and the emission
// colour. Authored as content/Resources/<name>.json and shared by every view that uses it;
// a view that writes to its material gets an instance of its own (RenderView::material()).
class Material : public Asset {
public:
    std::string shader = "Standard";
    // A PNG or JPEG image of the content folder (ImageFile), by its path; empty for none. The
    // content checker refuses a name that leads out of the folder and a file that does not
    // decode. Particles draw it; meshes do not (they carry no texture coordinates).
    std::string texture;
    Color color = Color::White();
    Color emissionColor = Color::Black();
    std::vector<MaterialColor> colors;

    static void Reflect(TypeBuilder<Material>& b);

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";

    bool HasColor(std::string_view property) const;
    // Opaque black for a property the material does not have.
    Color GetColor(std::string_view property) const;
    // Adds the property when the material does not have it yet.
    void SetColor(std::string_view property, Color value);

    // A copy of every field, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
};

}  // namespace Engine
