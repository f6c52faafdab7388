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

/// How far from its anchor a block may stand, or how large it may be, in canvas pixels.
constexpr float kLayoutReach = 4000;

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
  r.WarnUnknownMembers("motion field");
}

/// A point or size as [x, y]; sizes must be above 0.
void ReadPoints(engine::json::DataReader& r, std::initializer_list<std::pair<const char*, glm::vec2*>> points,
                bool sizes) {
  for (const auto& [name, point] : points) {
    r.Parsed(
        name, *point,
        [sizes](const engine::Json& v) -> std::optional<glm::vec2> {
          if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
          const glm::vec2 p(v[0].get<float>(), v[1].get<float>());
          const float low = sizes ? 1.0f : -kLayoutReach;
          // Written as a negated in-range test so that NaN, which fails these comparisons, is
          // refused too. One bad half refuses the pair: as a size, [300, 0] is dropped whole
          // because 0 is below 1, while as a position it is fine.
          if (!(p.x >= low && p.x <= kLayoutReach && p.y >= low && p.y <= kLayoutReach)) return std::nullopt;
          return p;
        },
        sizes ? "a pair of sizes [width, height] from 1 to 4000" : "a pair of numbers [x, y] from -4000 to 4000");
  }
}

void ReadLayout(engine::json::DataReader& file, UiStyle::Layout& l) {
  std::optional<engine::json::DataReader> layout = file.Object("layout");
  if (!layout) return;
  if (auto r = layout->Object("menu")) {
    UiStyle::Layout::Menu& m = l.menu;
    ReadPoints(*r,
               {{"logo", &m.logo},
                {"bottomPanel", &m.bottomPanel},
                {"playButton", &m.playButton},
                {"buttonRow", &m.buttonRow},
                {"afterLevelFace", &m.afterLevelFace},
                {"settings", &m.settings}},
               false);
    ReadPoints(*r, {{"menuButton", &m.menuButton}}, true);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("results")) {
    UiStyle::Layout::Results& m = l.results;
    ReadPoints(*r, {{"card", &m.card}}, false);
    ReadPoints(*r, {{"cardSize", &m.cardSize}}, true);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("levelInfo")) {
    UiStyle::Layout::LevelInfo& m = l.levelInfo;
    ReadPoints(*r,
               {{"progress", &m.progress},
                {"levelGems", &m.levelGems},
                {"pauseCard", &m.pauseCard},
                {"bossBanner", &m.bossBanner},
                {"levelPassCard", &m.levelPassCard}},
               false);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("store")) {
    UiStyle::Layout::Store& m = l.store;
    ReadPoints(*r, {{"unlockCount", &m.unlockCount}}, false);
    ReadPoints(*r, {{"titleSize", &m.titleSize}, {"cellSize", &m.cellSize}, {"cellPitch", &m.cellPitch}}, true);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("upgrades")) {
    UiStyle::Layout::Upgrades& m = l.upgrades;
    const std::pair<const char*, float*> lengths[] = {{"sheetHeight", &m.sheetHeight},
                                                      {"rowHeight", &m.rowHeight},
                                                      {"tabPitch", &m.tabPitch},
                                                      {"petCellPitch", &m.petCellPitch}};
    for (const auto& [name, field] : lengths) r->Number(name, *field, 1, kLayoutReach);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("signIn")) {
    UiStyle::Layout::SignIn& m = l.signIn;
    ReadPoints(*r, {{"dayCell", &m.dayCell}, {"dayPitch", &m.dayPitch}, {"sundaySize", &m.sundaySize}}, true);
    r->WarnUnknownMembers("place");
  }
  if (auto r = layout->Object("wallet")) {
    ReadPoints(*r, {{"shown", &l.wallet.shown}, {"hidden", &l.wallet.hidden}}, false);
    r->WarnUnknownMembers("place");
  }
  layout->WarnUnknownMembers("screen");
}

// The single current style. It is made with the defaults on first use, so Current works even
// before Install, and it lives until the program ends. SetCurrent assigns into this same object,
// so a reference taken earlier stays valid and shows the new values.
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
    c->WarnUnknownMembers("colour");
  }

  std::optional<engine::json::DataReader> f = file.Object("fontSizes");
  FontSizes& t = s.fontSizes;
  const std::pair<const char*, int*> fonts[] = {{"huge", &t.huge}, {"title", &t.title},     {"heading", &t.heading},
                                                {"body", &t.body}, {"caption", &t.caption}, {"small", &t.small}};
  if (f) {
    for (const auto& [name, field] : fonts) f->Integer(name, *field, 8, 400);
    f->WarnUnknownMembers("font size");
  }

  std::optional<engine::json::DataReader> z = file.Object("sizes");
  Sizes& d = s.sizes;
  const std::pair<const char*, float*> sizes[] = {{"panelRadius", &d.panelRadius},   {"buttonRadius", &d.buttonRadius},
                                                  {"buttonHeight", &d.buttonHeight}, {"smallButton", &d.smallButton},
                                                  {"iconSize", &d.iconSize},         {"padding", &d.padding},
                                                  {"spacing", &d.spacing},           {"topBarHeight", &d.topBarHeight},
                                                  {"textOutline", &d.textOutline},   {"buttonLip", &d.buttonLip}};
  if (z) {
    for (const auto& [name, field] : sizes) z->Number(name, *field, 0, 2000);
    z->Number("pressedScale", d.pressedScale, 0.5, 1);
    z->WarnUnknownMembers("size");
  }

  std::optional<engine::json::DataReader> m = file.Object("motions");
  Motions& a = s.motions;
  const std::pair<const char*, Motion*> motions[] = {
      {"playPulse", &a.playPulse},     {"newDotPulse", &a.newDotPulse},   {"gemBob", &a.gemBob},
      {"cardPopIn", &a.cardPopIn},     {"picturePopIn", &a.picturePopIn}, {"titleFadeIn", &a.titleFadeIn},
      {"trophyPopIn", &a.trophyPopIn}, {"heartBeat", &a.heartBeat},       {"menuSlide", &a.menuSlide}};
  if (m) {
    for (const auto& [name, motion] : motions) {
      if (std::optional<engine::json::DataReader> r = m->Object(name)) ReadMotion(*r, *motion);
    }
    m->WarnUnknownMembers("motion");
  }
  ReadLayout(file, s.layout);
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

// Copies the style but draws nothing: the sprites keep the earlier radii and switch colours until
// RegisterArt runs.
void UiStyle::SetCurrent(const UiStyle& style) { CurrentStyle() = style; }

void UiStyle::Install() {
  SetCurrent(LoadAsset());
  RegisterArt(Current());
}

// Radii may be fractions in the file but are drawn in whole pixels, with halves rounded away from
// zero, so 40.5 becomes 41. The pill's 64 and the 128 of the disc and the fade are fixed and do
// not follow the style.
void UiStyle::RegisterArt(const UiStyle& style) {
  engine::SpriteArt::RoundedRect(kPanelSprite, static_cast<int>(std::lround(style.sizes.panelRadius)));
  engine::SpriteArt::RoundedRect(kButtonSprite, static_cast<int>(std::lround(style.sizes.buttonRadius)));
  engine::SpriteArt::RoundedRect(kPillSprite, 64);
  engine::SpriteArt::RoundedRect(kFrameSprite, static_cast<int>(std::lround(style.sizes.buttonRadius)), 6);
  engine::SpriteArt::Disc(kDiscSprite, 128);
  engine::SpriteArt::VerticalFade(kFadeSprite, 128);
  // The two switch tracks are the only shapes here given a colour from the style, so a new primary
  // or disabled colour needs the art registered again.
  engine::SpriteArt::RoundedRect(kSwitchOnSprite, 64, 0, style.colors.primary);
  engine::SpriteArt::RoundedRect(kSwitchOffSprite, 64, 0, style.colors.disabled);
}

engine::Color UiStyle::Darker(const engine::Color& c, float amount) {
  const float k = 1.0f - amount;
  return engine::Color(c.r * k, c.g * k, c.b * k, c.a);
}
