#include "Theme/ThemeLook.h"

#include <cmath>
#include <exception>

#include "Common/ColorTools.h"
#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Json;

class Reader {
 public:
  Reader(std::string_view source, std::string where) : source_(source), where_(std::move(where)) {}

  void Fail(const std::string& member, const std::string& why) const {
    engine::Log::Error(std::string(source_) + ": " + where_ + "." + member + " " + why + "; the default is used");
  }

  bool Color(const Json& obj, const char* name, engine::Color& out) const {
    const Json* v = Find(obj, name);
    return v && ColorValue(*v, name, out);
  }
  bool ColorValue(const Json& value, const std::string& name, engine::Color& out) const {
    const Json* v = &value;
    if (!v->is_string()) {
      Fail(name, "is not a colour text");
      return false;
    }
    try {
      out = ColorTools::GetColorFromHex(v->get<std::string>());
      return true;
    } catch (const std::exception&) {
      Fail(name, "is not a hexadecimal colour");
      return false;
    }
  }
  bool Number(const Json& obj, const char* name, float& out) const {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      Fail(name, "is not a number");
      return false;
    }
    out = v->get<float>();
    return true;
  }
  bool Integer(const Json& obj, const char* name, int& out, int lo, int hi) const {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
      Fail(name, "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return false;
    }
    out = static_cast<int>(v->get<int64_t>());
    return true;
  }
  bool Text(const Json& obj, const char* name, std::string& out) const {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (!v->is_string()) {
      Fail(name, "is not a text");
      return false;
    }
    out = v->get<std::string>();
    return true;
  }
  bool Flag(const Json& obj, const char* name, bool& out) const {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (!v->is_boolean()) {
      Fail(name, "is not true or false");
      return false;
    }
    out = v->get<bool>();
    return true;
  }
  bool Pair(const Json& obj, const char* name, float& a, float& b) const {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      Fail(name, "is not a pair of numbers");
      return false;
    }
    a = (*v)[0].get<float>();
    b = (*v)[1].get<float>();
    return true;
  }
  Reader Sub(const std::string& member) const { return Reader(source_, where_ + "." + member); }

  static const Json* Find(const Json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
  }

 private:
  std::string_view source_;
  std::string where_;
};

ThemeLook::Part Circle(float r, bool tinted, Color c = Color::White(), glm::vec2 offset = {0, 0}) {
  ThemeLook::Part p;
  p.kind = ThemeLook::Part::Kind::Circle;
  p.radius = r;
  p.tinted = tinted;
  p.color = c;
  p.offset = offset;
  return p;
}

void ReadPart(const Reader& r, const Json& json, ThemeLook::Part& part) {
  std::string kind;
  if (r.Text(json, "shape", kind)) {
    if (kind == "circle") {
      part.kind = ThemeLook::Part::Kind::Circle;
    } else if (kind == "polygon") {
      part.kind = ThemeLook::Part::Kind::Polygon;
    } else if (kind == "star") {
      part.kind = ThemeLook::Part::Kind::Star;
    } else if (kind == "roundedRect") {
      part.kind = ThemeLook::Part::Kind::RoundedRect;
    } else if (kind == "capsule") {
      part.kind = ThemeLook::Part::Kind::Capsule;
    } else {
      r.Fail("shape", "is not one of circle, polygon, star, roundedRect, capsule");
    }
  }
  r.Number(json, "radius", part.radius);
  r.Integer(json, "sides", part.sides, 3, 64);
  r.Number(json, "inner", part.innerRadius);
  r.Number(json, "rotation", part.rotation);
  r.Pair(json, "offset", part.offset.x, part.offset.y);
  r.Pair(json, "size", part.size.x, part.size.y);
  r.Flag(json, "tinted", part.tinted);
  r.Color(json, "color", part.color);
}

void ReadEffect(const Reader& r, const Json& json, ThemeLook::Effect& e) {
  r.Color(json, "color", e.color);
  r.Color(json, "endColor", e.endColor);
  r.Integer(json, "count", e.count, 0, 500);
  r.Pair(json, "speed", e.speedMin, e.speedMax);
  r.Pair(json, "size", e.sizeMin, e.sizeMax);
  r.Pair(json, "life", e.lifeMin, e.lifeMax);
  r.Number(json, "gravity", e.gravity);
  r.Number(json, "lifeTime", e.lifeTime);
  r.Integer(json, "puffCount", e.puffCount, 0, 100);
  r.Color(json, "puffColor", e.puffColor);
}

}  // namespace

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
  Reader r(source, "enemyBody");
  r.Number(json, "radius", b.radius);
  r.Number(json, "gravityScale", b.gravityScale);
  r.Number(json, "bounciness", b.bounciness);
  r.Number(json, "friction", b.friction);
  r.Number(json, "drag", b.drag);
  r.Number(json, "mass", b.mass);
  if (b.radius <= 0.0f) {
    r.Fail("radius", "is not above 0");
    b.radius = Body{}.radius;
  }
  if (b.mass <= 0.0f) {
    r.Fail("mass", "is not above 0");
    b.mass = Body{}.mass;
  }
  return b;
}

ThemeLook ThemeLook::FromJson(const Json& json, const std::string& templateName, std::string_view source,
                              const Body& body) {
  ThemeLook look = Default(templateName);
  look.body = body;
  Reader r(source, "themes." + templateName);
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the look of " + templateName +
                       " is not an object; the default is used");
    return look;
  }
  std::string style;
  if (r.Text(json, "style", style)) {
    if (style == "Light") {
      look.style = Theme::ThemeStyle::Light;
    } else if (style == "Dark") {
      look.style = Theme::ThemeStyle::Dark;
    } else {
      r.Fail("style", "is neither Light nor Dark");
    }
  }
  if (const Json* colors = Reader::Find(json, "enemyColors")) {
    std::vector<Color> ramp;
    bool ok = colors->is_array();
    for (size_t i = 0; ok && i < colors->size(); ++i) {
      Color c;
      ok = r.ColorValue((*colors)[i], "enemyColors[" + std::to_string(i) + "]", c);
      ramp.push_back(c);
    }
    if (ok) {
      look.enemyColors = std::move(ramp);
    } else {
      r.Fail("enemyColors", "is not a list of colours");
    }
  }
  if (const Json* skins = Reader::Find(json, "skins")) {
    if (!skins->is_array() || skins->empty()) {
      r.Fail("skins", "is not a list of skins");
    } else {
      std::vector<Skin> read;
      for (size_t i = 0; i < skins->size(); ++i) {
        const Json& s = (*skins)[i];
        Reader sr = r.Sub("skins[" + std::to_string(i) + "]");
        Skin skin;
        skin.name = "Skin" + std::to_string(i + 1);
        sr.Text(s, "name", skin.name);
        const Json* parts = Reader::Find(s, "parts");
        if (!parts || !parts->is_array() || parts->empty()) {
          sr.Fail("parts", "is not a list of shapes");
          continue;
        }
        for (size_t j = 0; j < parts->size(); ++j) {
          Part part;
          ReadPart(sr.Sub("parts[" + std::to_string(j) + "]"), (*parts)[j], part);
          skin.parts.push_back(part);
        }
        read.push_back(std::move(skin));
      }
      if (!read.empty()) look.skins = std::move(read);
    }
  }
  if (const Json* c = Reader::Find(json, "carrier")) {
    Reader cr = r.Sub("carrier");
    cr.Text(*c, "name", look.carrier.name);
    cr.Color(*c, "body", look.carrier.body);
    cr.Color(*c, "band", look.carrier.band);
    cr.Color(*c, "mark", look.carrier.mark);
    cr.Color(*c, "crack", look.carrier.crack);
  }
  if (const Json* e = Reader::Find(json, "hitEffect")) ReadEffect(r.Sub("hitEffect"), *e, look.hit);
  if (const Json* e = Reader::Find(json, "dieEffect")) ReadEffect(r.Sub("dieEffect"), *e, look.die);
  if (const Json* n = Reader::Find(json, "number")) {
    Reader nr = r.Sub("number");
    nr.Color(*n, "color", look.number.color);
    nr.Color(*n, "flash", look.number.flash);
    nr.Color(*n, "darkPlate", look.number.darkPlate);
    nr.Color(*n, "lightPlate", look.number.lightPlate);
    nr.Integer(*n, "fontSize", look.number.fontSize, 8, 200);
    nr.Number(*n, "plateHeight", look.number.plateHeight);
    nr.Number(*n, "margin", look.number.margin);
  }
  if (const Json* b = Reader::Find(json, "background")) {
    Reader br = r.Sub("background");
    br.Color(*b, "color", look.background.color);
    br.Color(*b, "accent", look.background.accent);
    br.Text(*b, "pattern", look.background.pattern);
  }
  return look;
}
