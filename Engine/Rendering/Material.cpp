/*
 * Gives code one way to read and write a material's colours by name, and describes the fields to
 * reflection and the content checker. HasColor, GetColor and SetColor all test the two reserved
 * names first and then search the further colours from the front. Clone makes the separate copy
 * that can be changed without touching the shared material.
 */
#include "Engine/Rendering/Material.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

void MaterialColor::Reflect(RecordBuilder<MaterialColor>& b) {
    b.Field("name", &MaterialColor::name,
            "property name, as code and colour tweens address it; \"_Color\" and \"_EmissionColor\" always mean "
            "the material's color and emissionColor, not an entry here")
        .Field("value", &MaterialColor::value, "the property's colour");
}

void Material::Reflect(TypeBuilder<Material>& b) {
    b.Field("shader", &Material::shader,
            "how meshes are lit: a name containing \"Unlit\" draws the colour as it is, any other is lit by the "
            "directional light and the ambient light")
        .Field("texture", &Material::texture,
               "PNG or JPEG image of the content folder, by its path (empty: none); particles draw it, meshes do not")
        .Field("color", &Material::color,
               "main colour (\"_Color\"); tints meshes, sprites, particles and trails; a mesh whose alpha is below 1 "
               "is drawn among the transparent views")
        .Field("emissionColor", &Material::emissionColor,
               "light of the mesh's own (\"_EmissionColor\"), added whatever the lights; black for none")
        .Field("colors", &Material::colors,
               "further named colours, for code that reads or writes them (a flash, a team colour); the renderer "
               "draws only color and emissionColor")
        .Validate([](const Material& m, std::vector<std::string>& problems) {
            // An empty texture passes; any other name is loaded and decoded in full, and a failure
            // becomes a problem text.
            ImageFile::Check("texture", m.texture, problems);
        });
}

// A further colour that carries a reserved name is never reached here, nor by GetColor or
// SetColor. Of two entries with the same name, the first one counts.
bool Material::HasColor(std::string_view property) const {
    if (property == kMainColor || property == kEmissionColor) return true;
    for (const MaterialColor& c : colors)
        if (c.name == property) return true;
    return false;
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    if (property == kEmissionColor) return emissionColor;
    for (const MaterialColor& c : colors)
        if (c.name == property) return c.value;
    return Color::Black();
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    if (property == kEmissionColor) {
        emissionColor = value;
        return;
    }
    for (MaterialColor& c : colors)
        if (c.name == property) {
            c.value = value;
            return;
        }
    // Growing the vector can move its entries, so references into colors do not survive adding a
    // property.
    colors.push_back({std::string(property), value});
}

// Each field is copied by hand, so a field added to the class must be added here too. The suffix
// is appended every time: a clone of "Rock (Instance)" is named "Rock (Instance) (Instance)".
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    m->shader = shader;
    m->texture = texture;
    m->color = color;
    m->emissionColor = emissionColor;
    m->colors = colors;
    m->SetName(name() + " (Instance)");
    return m;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Material, Engine::Asset)
