#include "Engine/Rendering/Material.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

void MaterialColor::Reflect(RecordBuilder<MaterialColor>& b) {
    b.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

void Material::Reflect(TypeBuilder<Material>& b) {
    b.Field("shader", &Material::shader)
        .Field("texture", &Material::texture)
        .Field("color", &Material::color)
        .Field("emissionColor", &Material::emissionColor)
        .Field("colors", &Material::colors)
        .Validate([](const Material& m, std::vector<std::string>& problems) {
            ImageFile::Check("texture", m.texture, problems);
        });
}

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
    colors.push_back({std::string(property), value});
}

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
