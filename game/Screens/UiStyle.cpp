#include "Screens/UiStyle.h"

#include <optional>
#include <utility>
#include <vector>

#include "Common/ColorTools.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/DataReader.h"
#include "engine/render/SpriteArt.h"

namespace {

/// A motion's fields over its defaults; a duration of 0 would make a loop spin without end in
/// one frame, so durations start at a hundredth of a second.
void ReadMotion(engine::json::DataReader& r, UiStyle::Motion& m) {
  r.Number("from", m.from, -2000, 2000);
  r.Number("to", m.to, -2000, 2000);
  r.Number("duration", m.duration, 0.01, 60);
  r.Number("delay", m.delay, 0, 60);
  int loop = m.loop;
  if (r.Integer("loop", loop, -1, 1000)) {
    if (loop == 0) {
      r.Fail("loop", "is 0 (use 1 or more, or -1 for endless)");
    } else {
      m.loop = loop;
    }
  }
  r.Flag("pingPong", m.pingPong);
  r.Parsed(
      "ease", m.ease,
      [](const engine::Json& v) -> std::optional<engine::Ease> {
        return v.is_string() ? engine::ParseEase(v.get<std::string>()) : std::nullopt;
      },
      "the name of an ease (Linear, SineInOut, BackOut, ...)");
}

UiStyle& CurrentStyle() {
  static UiStyle style;
  return style;
}

}  // namespace

UiStyle UiStyle::FromJson(const engine::Json& json, std::string_view source) {
  UiStyle s;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the UI style is not a JSON object; using the default style");
    return s;
  }
  engine::json::DataReader file(json, std::string(source));
  std::optional<engine::json::DataReader> c = file.Object("colors");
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
  if (c) {
    for (const auto& [name, field] : colors) ColorTools::ReadColor(*c, name, *field);
  }

  std::optional<engine::json::DataReader> f = file.Object("fontSizes");
  FontSizes& t = s.fontSizes;
  const std::pair<const char*, int*> fonts[] = {{"huge", &t.huge}, {"title", &t.title},     {"heading", &t.heading},
                                                {"body", &t.body}, {"caption", &t.caption}, {"small", &t.small}};
  if (f) {
    for (const auto& [name, field] : fonts) f->Integer(name, *field, 8, 400);
  }

  std::optional<engine::json::DataReader> z = file.Object("sizes");
  Sizes& d = s.sizes;
  const std::pair<const char*, float*> sizes[] = {
      {"panelRadius", &d.panelRadius},   {"buttonRadius", &d.buttonRadius}, {"panelWidth", &d.panelWidth},
      {"buttonWidth", &d.buttonWidth},   {"buttonHeight", &d.buttonHeight}, {"smallButton", &d.smallButton},
      {"iconSize", &d.iconSize},         {"padding", &d.padding},           {"spacing", &d.spacing},
      {"topBarHeight", &d.topBarHeight}, {"textOutline", &d.textOutline},   {"buttonLip", &d.buttonLip}};
  if (z) {
    for (const auto& [name, field] : sizes) z->Number(name, *field, 0, 2000);
    z->Number("pressedScale", d.pressedScale, 0.5, 1);
  }

  std::optional<engine::json::DataReader> m = file.Object("motions");
  Motions& a = s.motions;
  const std::pair<const char*, Motion*> motions[] = {
      {"playPulse", &a.playPulse},     {"newDotPulse", &a.newDotPulse},   {"gemBob", &a.gemBob},
      {"cardPopIn", &a.cardPopIn},     {"picturePopIn", &a.picturePopIn}, {"titleFadeIn", &a.titleFadeIn},
      {"trophyPopIn", &a.trophyPopIn}, {"heartBeat", &a.heartBeat}};
  if (m) {
    for (const auto& [name, motion] : motions) {
      if (std::optional<engine::json::DataReader> r = m->Object(name)) ReadMotion(*r, *motion);
    }
  }
  return s;
}

UiStyle UiStyle::FromJsonText(std::string_view text, std::string_view source) {
  std::optional<engine::Json> json = engine::json::ParseDataText(text, source, "using the default style");
  return json ? FromJson(*json, source) : UiStyle();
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
