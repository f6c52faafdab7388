#include "Theme/ThemeLook.h"

#include <cmath>
#include <utility>

#include "Common/ColorTools.h"
#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"

namespace {

using engine::Color;
using engine::Json;

using engine::json::DataReader;

ThemeLook::Part Circle(float r, bool tinted, Color c = Color::White(), glm::vec2 offset = {0, 0}) {
  ThemeLook::Part p;
  p.kind = ThemeLook::Part::Kind::Circle;
  p.radius = r;
  p.tinted = tinted;
  p.color = c;
  p.offset = offset;
  return p;
}

void ReadPart(DataReader& r, ThemeLook::Part& part) {
  engine::ShapeDef::Read(r, part);
  r.Flag("tinted", part.tinted);
  ColorTools::ReadColor(r, "color", part.color);
}

// The pairs are not put in order here; the burst set-up raises a maximum that lies below its
// minimum. A puff count of 0 means no second burst.
void ReadEffect(DataReader& r, ThemeLook::Effect& e) {
  ColorTools::ReadColor(r, "color", e.color);
  ColorTools::ReadColor(r, "endColor", e.endColor);
  r.Integer("count", e.count, 0, 500);
  r.Pair("speed", e.speedMin, e.speedMax);
  r.Pair("size", e.sizeMin, e.sizeMax);
  r.Pair("life", e.lifeMin, e.lifeMax);
  r.Number("gravity", e.gravity);
  r.Number("lifeTime", e.lifeTime);
  r.Integer("puffCount", e.puffCount, 0, 100);
  ColorTools::ReadColor(r, "puffColor", e.puffColor);
}

}  // namespace

// Five colours make a ramp of four phases. Parts are listed back to front, as the skin template
// draws later ones on top: the ring is a tinted disc, a dark disc over it and a smaller tinted
// disc, which leaves a dark band from radius 0.22 to 0.34.
ThemeLook ThemeLook::Default(std::string templateName) {
  ThemeLook look;
  look.templateName = std::move(templateName);
  look.style = Theme::ThemeStyle::Dark;
  look.enemyColors = {Color::FromBytes(255, 59, 48), Color::FromBytes(255, 45, 149), Color::FromBytes(255, 214, 10),
                      Color::FromBytes(10, 132, 255), Color::FromBytes(48, 209, 88)};
  Skin orb{"Orb", {Circle(0.5f, true), Circle(0.16f, false, Color(1, 1, 1, 0.35f), {-0.2f, 0.2f})}};
  Skin ring{"Ring", {Circle(0.5f, true), Circle(0.34f, false, Color(0, 0, 0, 0.25f)), Circle(0.22f, true)}};
  look.skins = {orb, ring};
  look.hit = Effect{};
  look.die = Effect{};
  // The death burst is larger and faster than the hit burst, which keeps the struct's 8 particles.
  // The members not set here, such as gravity and lifeTime, keep the struct's values.
  look.die.count = 20;
  look.die.speedMin = 3.0f;
  look.die.speedMax = 7.0f;
  look.die.sizeMin = 0.12f;
  look.die.sizeMax = 0.3f;
  look.die.lifeMin = 0.3f;
  look.die.lifeMax = 0.7f;
  look.die.puffCount = 6;
  return look;
}

ThemeLook::Body ThemeLook::BodyFromJson(const Json& json, std::string_view source) {
  Body b;
  DataReader r(json, std::string(source), "enemyBody");
  r.Number("radius", b.radius);
  r.Number("gravityScale", b.gravityScale);
  r.Number("bounciness", b.bounciness);
  r.Number("friction", b.friction);
  r.Number("drag", b.drag);
  r.Number("mass", b.mass);
  r.Number("spinSpeed", b.spinSpeed);
  r.Number("shadowFadeHeight", b.shadowFadeHeight);
  // The radius sizes the collider and scales the drawing by radius / 0.5, so 0 or less would leave
  // no body. The struct's own initial value, 0.5, takes its place.
  if (b.radius <= 0.0f) {
    r.Fail("radius", "is not above 0");
    b.radius = Body{}.radius;
  }
  if (b.mass <= 0.0f) {
    r.Fail("mass", "is not above 0");
    b.mass = Body{}.mass;
  }
  if (b.shadowFadeHeight <= 0.0f) {
    r.Fail("shadowFadeHeight", "is not above 0");
    b.shadowFadeHeight = Body{}.shadowFadeHeight;
  }
  // The spin range is built as -spinSpeed to +spinSpeed, so a negative number would turn its ends
  // round; -40 becomes 40.
  b.spinSpeed = std::fabs(b.spinSpeed);
  return b;
}

ThemeLook ThemeLook::FromJson(const Json& json, const std::string& templateName, std::string_view source,
                              const Body& body) {
  // Everything below only overwrites this, so an early return or a missing section still leaves a
  // full look.
  ThemeLook look = Default(templateName);
  look.body = body;
  DataReader r(json, std::string(source), "themes." + templateName);
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the look of " + templateName +
                       " is not an object; the default is used");
    return look;
  }
  // Starts at the default's index, Dark = 1, and is copied back only when the reader reports a
  // choice.
  int style = static_cast<int>(look.style);
  // The style's names are the theme's own: Light first, as the enumeration counts.
  if (r.Choice("style", style, {"Light", "Dark"})) look.style = static_cast<Theme::ThemeStyle>(style);
  if (const Json* colors = r.Find("enemyColors")) {
    std::vector<Color> ramp;
    // The first bad colour ends the loop and the whole default ramp stays, as a ramp with a gap
    // would shift the other colours to different values. An empty list passes, and the lookup then
    // answers white.
    bool ok = colors->is_array();
    for (size_t i = 0; ok && i < colors->size(); ++i) {
      Color c;
      ok = ColorTools::ReadColorValue(r, (*colors)[i], "enemyColors[" + std::to_string(i) + "]", c);
      ramp.push_back(c);
    }
    if (ok) {
      look.enemyColors = std::move(ramp);
    } else {
      r.Fail("enemyColors", "is not a list of colours");
    }
  }
  if (const Json* skins = r.Find("skins")) {
    if (!skins->is_array() || skins->empty()) {
      r.Fail("skins", "is not a list of skins");
    } else {
      std::vector<Skin> read;
      for (size_t i = 0; i < skins->size(); ++i) {
        DataReader sr = r.Entry((*skins)[i], "skins", i);
        Skin skin;
        // Counts by place in the list, so the second entry is "Skin2" even if the first was
        // dropped.
        skin.name = "Skin" + std::to_string(i + 1);
        sr.Text("name", skin.name);
        const Json* parts = sr.Find("parts");
        // A skin without shapes would be invisible, so it alone is left out and the others are
        // still read.
        if (!parts || !parts->is_array() || parts->empty()) {
          sr.Fail("parts", "is not a list of shapes");
          continue;
        }
        for (size_t j = 0; j < parts->size(); ++j) {
          Part part;
          DataReader pr = sr.Entry((*parts)[j], "parts", j);
          ReadPart(pr, part);
          skin.parts.push_back(part);
        }
        read.push_back(std::move(skin));
      }
      // If every entry was dropped, the default Orb and Ring stay.
      if (!read.empty()) look.skins = std::move(read);
    }
  }
  if (const Json* c = r.Find("carrier")) {
    DataReader cr = r.Member(*c, "carrier");
    cr.Text("name", look.carrier.name);
    ColorTools::ReadColor(cr, "body", look.carrier.body);
    ColorTools::ReadColor(cr, "band", look.carrier.band);
    ColorTools::ReadColor(cr, "mark", look.carrier.mark);
    ColorTools::ReadColor(cr, "crack", look.carrier.crack);
  }
  // The pointers let one body serve both effects and write straight into the look. Members the
  // text omits keep that effect's own default: a dieEffect without puffCount still has 6 puffs, a
  // hitEffect 0.
  for (auto [name, effect] : {std::pair{"hitEffect", &look.hit}, {"dieEffect", &look.die}}) {
    if (const Json* e = r.Find(name)) {
      DataReader er = r.Member(*e, name);
      ReadEffect(er, *effect);
    }
  }
  if (const Json* n = r.Find("number")) {
    DataReader nr = r.Member(*n, "number");
    ColorTools::ReadColor(nr, "color", look.number.color);
    ColorTools::ReadColor(nr, "flash", look.number.flash);
    ColorTools::ReadColor(nr, "darkPlate", look.number.darkPlate);
    ColorTools::ReadColor(nr, "lightPlate", look.number.lightPlate);
    nr.Integer("fontSize", look.number.fontSize, 8, 200);
    nr.Number("plateHeight", look.number.plateHeight);
    nr.Number("margin", look.number.margin);
  }
  if (const Json* b = r.Find("background")) {
    DataReader br = r.Member(*b, "background");
    ColorTools::ReadColor(br, "color", look.background.color);
    ColorTools::ReadColor(br, "accent", look.background.accent);
    // Any text is accepted here; a name the background builder does not know gives the plain base
    // colour.
    br.Text("pattern", look.background.pattern);
  }
  return look;
}

std::vector<ThemeLook> ThemeLook::ParseLooks(std::string_view text, std::string_view source) {
  std::vector<ThemeLook> looks;
  engine::Json json;
  try {
    json = engine::json::ParseBounded(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + " is not valid JSON (" + e.what() + "); the default looks are used");
    return looks;
  }
  ThemeLook::Body body;
  if (json.is_object() && json.contains("enemyBody")) body = ThemeLook::BodyFromJson(json["enemyBody"], source);
  if (!json.is_object() || !json.contains("themes") || !json["themes"].is_object()) {
    engine::Log::Error(std::string(source) + " has no \"themes\" object; the default looks are used");
    return looks;
  }
  for (const auto& [name, member] : json["themes"].items())
    looks.push_back(ThemeLook::FromJson(member, name, source, body));
  return looks;
}
