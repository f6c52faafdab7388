#include "Screens/UiStyle.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Common/ColorTools.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteArt.h"

namespace {

UiStyle& CurrentStyle() {
  static UiStyle style;
  return style;
}

/// Reads one group of the file (an object of named values) into the matching fields.
class GroupReader {
 public:
  GroupReader(const engine::Json& root, const char* group, std::string_view source) : source_(source), group_(group) {
    auto it = root.find(group);
    if (it == root.end()) return;
    if (!it->is_object()) {
      Bad("is not an object");
      return;
    }
    json_ = &*it;
  }

  void Color(const char* name, engine::Color& out) {
    const engine::Json* v = Member(name);
    if (!v) return;
    if (!v->is_string()) return BadField(name, "is not a colour text like \"#RRGGBB\"");
    const std::string text = v->get<std::string>();
    const size_t digits = text.size() - (text.rfind('#', 0) == 0 ? 1 : 0);
    if (digits != 6 && digits != 8) return BadField(name, "is not a colour text like \"#RRGGBB\"");
    try {
      out = ColorTools::GetColorFromHex(text);
    } catch (const std::invalid_argument&) {
      BadField(name, "is not a colour text like \"#RRGGBB\"");
    }
  }

  void Int(const char* name, int& out, int min, int max) {
    const engine::Json* v = Member(name);
    if (!v) return;
    if (!v->is_number()) return BadField(name, "is not a number");
    const double d = v->get<double>();
    if (!(d >= min && d <= max)) return BadField(name, "is out of range");
    out = static_cast<int>(std::lround(d));
  }

  void Float(const char* name, float& out, float min, float max) {
    const engine::Json* v = Member(name);
    if (!v) return;
    if (!v->is_number()) return BadField(name, "is not a number");
    const double d = v->get<double>();
    if (!(d >= min && d <= max)) return BadField(name, "is out of range");
    out = static_cast<float>(d);
  }

 private:
  const engine::Json* Member(const char* name) const {
    if (!json_) return nullptr;
    auto it = json_->find(name);
    return it == json_->end() ? nullptr : &*it;
  }
  void Bad(const std::string& what) const {
    engine::Log::Warning(std::string(source_) + ": \"" + group_ + "\" " + what + "; keeping its defaults");
  }
  void BadField(const char* name, const char* what) const {
    engine::Log::Warning(std::string(source_) + ": \"" + group_ + "." + name + "\" " + what + "; keeping the default");
  }

  std::string_view source_;
  const char* group_;
  const engine::Json* json_ = nullptr;
};

}  // namespace

UiStyle UiStyle::FromJson(const engine::Json& json, std::string_view source) {
  UiStyle s;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the UI style is not a JSON object; using the default style");
    return s;
  }
  GroupReader c(json, "colors", source);
  Colors& k = s.colors;
  const std::pair<const char*, engine::Color*> colors[] = {{"dim", &k.dim},
                                                           {"panel", &k.panel},
                                                           {"panelInset", &k.panelInset},
                                                           {"header", &k.header},
                                                           {"text", &k.text},
                                                           {"textDark", &k.textDark},
                                                           {"textMuted", &k.textMuted},
                                                           {"outline", &k.outline},
                                                           {"primary", &k.primary},
                                                           {"secondary", &k.secondary},
                                                           {"accent", &k.accent},
                                                           {"danger", &k.danger},
                                                           {"video", &k.video},
                                                           {"disabled", &k.disabled},
                                                           {"gem", &k.gem},
                                                           {"shade", &k.shade}};
  for (const auto& [name, field] : colors) c.Color(name, *field);

  GroupReader f(json, "fontSizes", source);
  FontSizes& t = s.fontSizes;
  const std::pair<const char*, int*> fonts[] = {{"huge", &t.huge}, {"title", &t.title},     {"heading", &t.heading},
                                                {"body", &t.body}, {"caption", &t.caption}, {"small", &t.small}};
  for (const auto& [name, field] : fonts) f.Int(name, *field, 8, 400);

  GroupReader z(json, "sizes", source);
  Sizes& d = s.sizes;
  const std::pair<const char*, float*> sizes[] = {
      {"panelRadius", &d.panelRadius},   {"buttonRadius", &d.buttonRadius}, {"panelWidth", &d.panelWidth},
      {"buttonWidth", &d.buttonWidth},   {"buttonHeight", &d.buttonHeight}, {"smallButton", &d.smallButton},
      {"iconSize", &d.iconSize},         {"padding", &d.padding},           {"spacing", &d.spacing},
      {"topBarHeight", &d.topBarHeight}, {"textOutline", &d.textOutline},   {"buttonLip", &d.buttonLip}};
  for (const auto& [name, field] : sizes) z.Float(name, *field, 0.0f, 2000.0f);
  z.Float("pressedScale", d.pressedScale, 0.5f, 1.0f);
  return s;
}

UiStyle UiStyle::FromJsonText(std::string_view text, std::string_view source) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + ": not valid JSON (" + e.what() + "); using the default style");
    return UiStyle();
  }
  return FromJson(json, source);
}

UiStyle UiStyle::LoadAsset() {
  std::optional<std::string> text = ResourceLoader::LoadText(kAssetFile);
  if (!text) {
    engine::Log::Warning(std::string("UI style ") + kAssetFile + " missing; using the default style");
    return UiStyle();
  }
  return FromJsonText(*text, ResourceLoader::AssetPath(kAssetFile));
}

const UiStyle& UiStyle::Current() { return CurrentStyle(); }

void UiStyle::SetCurrent(const UiStyle& style) { CurrentStyle() = style; }

void UiStyle::Install() {
  SetCurrent(LoadAsset());
  RegisterArt(Current());
}

void UiStyle::RegisterArt(const UiStyle& style) {
  engine::SpriteArt::RoundedRect(kPanelSprite, static_cast<int>(std::lround(style.sizes.panelRadius)));
  engine::SpriteArt::RoundedRect(kButtonSprite, static_cast<int>(std::lround(style.sizes.buttonRadius)));
  engine::SpriteArt::RoundedRect(kPillSprite, 64);
  engine::SpriteArt::RoundedRect(kFrameSprite, static_cast<int>(std::lround(style.sizes.buttonRadius)), 6);
  engine::SpriteArt::Disc(kDiscSprite, 128);
  engine::SpriteArt::VerticalFade(kFadeSprite, 128);
  engine::SpriteArt::RoundedRect(kSwitchOnSprite, 64, 0, style.colors.primary);
  engine::SpriteArt::RoundedRect(kSwitchOffSprite, 64, 0, style.colors.disabled);
}

engine::Color UiStyle::Darker(const engine::Color& c, float amount) {
  const float k = 1.0f - amount;
  return engine::Color(c.r * k, c.g * k, c.b * k, c.a);
}
