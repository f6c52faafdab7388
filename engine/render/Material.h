#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Color.h"

namespace engine {

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

/// A set of named drawing properties, as a shader would declare them: colours, floats and
/// textures. The default material declares "_Color" (white) and "_MainTex" (none). Setting a
/// property the material does not declare has no effect, as with a shader that lacks it.
/// Copying a material makes an independent instance.
class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string name = "Default", bool declareDefaults = true);
  Material(const Material& other);
  Material& operator=(const Material& other);
  static std::shared_ptr<Material> Create(std::string name, const Color& color = Color::White());

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void DeclareColor(std::string_view property, const Color& initial = Color::White());
  void DeclareFloat(std::string_view property, float initial = 0.0f);
  void DeclareTexture(std::string_view property);

  bool HasProperty(std::string_view property) const;
  void SetColor(std::string_view property, const Color& color);
  /// White when the material has no such colour.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, SpriteRef texture);
  SpriteRef GetTexture(std::string_view property) const;

  /// "_Color" and "_MainTex".
  Color color() const;
  void SetColor(const Color& c) { SetColor(kColor, c); }
  SpriteRef mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(SpriteRef texture) { SetTexture(kMainTex, std::move(texture)); }

 private:
  using Value = std::variant<Color, float, SpriteRef>;
  void Relink();
  std::string name_;
  std::map<std::string, Value, std::less<>> properties_;
  // "_Color" is read for every renderer every frame: keep where it lives instead of looking it up.
  const Value* color_ = nullptr;
};

}  // namespace engine
