/*
 * Stores named colours, floats and textures in one map of variants, where declaring a property
 * fixes its type. Setters and getters look the name up and check the type, so a wrong name or type
 * leaves the map alone or yields a fallback. A pointer to the "_Color" entry is kept beside the
 * map and must be renewed by Relink when the map is replaced or gains entries.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, bool declareDefaults) : name_(std::move(name)) {
  if (declareDefaults) {
    DeclareColor(kColor);
    DeclareTexture(kMainTex);
  }
}

// The pointer must not be copied: it would lead into the other material's map.
Material::Material(const Material& other) : name_(other.name_), properties_(other.properties_) { Relink(); }

Material& Material::operator=(const Material& other) {
  if (this != &other) {
    name_ = other.name_;
    properties_ = other.properties_;
    Relink();
  }
  return *this;
}

// Map nodes stay put when other entries are added and when a value is assigned, so the setters
// need no Relink.
void Material::Relink() {
  auto it = properties_.find(kColor);
  color_ = it == properties_.end() ? nullptr : &it->second;
}

Color Material::color() const {
  // Null when "_Color" is not declared; the type check covers a "_Color" declared as a float or
  // texture.
  if (color_)
    if (auto* c = std::get_if<Color>(color_)) return *c;
  return Color::White();
}

std::shared_ptr<Material> Material::Create(std::string name, const Color& color) {
  auto m = std::make_shared<Material>(std::move(name));
  m->SetColor(color);
  return m;
}

void Material::DeclareColor(std::string_view property, const Color& initial) {
  // Declaring a name again replaces its value and may change its type.
  properties_.insert_or_assign(std::string(property), Value(initial));
  Relink();
}
void Material::DeclareFloat(std::string_view property, float initial) {
  properties_.insert_or_assign(std::string(property), Value(initial));
  Relink();
}
void Material::DeclareTexture(std::string_view property) {
  properties_.insert_or_assign(std::string(property), Value(SpriteRef()));
  Relink();
}

bool Material::HasProperty(std::string_view property) const { return properties_.find(property) != properties_.end(); }

void Material::SetColor(std::string_view property, const Color& color) {
  auto it = properties_.find(property);
  // Without the type check, assigning would silently turn a float or texture property into a
  // colour.
  if (it != properties_.end() && std::holds_alternative<Color>(it->second)) it->second = color;
}

Color Material::GetColor(std::string_view property) const {
  auto it = properties_.find(property);
  if (it != properties_.end())
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
  return Color::White();
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = properties_.find(property);
  if (it != properties_.end() && std::holds_alternative<float>(it->second)) it->second = value;
}

float Material::GetFloat(std::string_view property) const {
  auto it = properties_.find(property);
  if (it != properties_.end())
    if (auto* f = std::get_if<float>(&it->second)) return *f;
  return 0.0f;
}

void Material::SetTexture(std::string_view property, SpriteRef texture) {
  auto it = properties_.find(property);
  if (it != properties_.end() && std::holds_alternative<SpriteRef>(it->second)) it->second = std::move(texture);
}

SpriteRef Material::GetTexture(std::string_view property) const {
  auto it = properties_.find(property);
  if (it != properties_.end())
    if (auto* t = std::get_if<SpriteRef>(&it->second)) return *t;
  return nullptr;
}

}  // namespace engine
