#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Theme/Theme.h"
#include "engine/core/Color.h"
#include "engine/json/Json.h"
#include "engine/render/ShapeDef.h"

/// The designer's description of one theme's look (assets/theme_looks.json): the colour ramp and
/// style, flat vector skins made of shapes, the carrier, the hit and death effects, the number
/// plates and the background. The templates are built from it in code (ThemeLibrary).
struct ThemeLook {
  /// One flat shape of a skin, in the skin's own units (a size-1 enemy is 1 unit across).
  struct Part : engine::ShapeDef {
    /// Takes the enemy's colour from the ramp; otherwise keeps `color`.
    bool tinted = false;
    engine::Color color = engine::Color::White();
  };
  struct Skin {
    std::string name;
    std::vector<Part> parts;
  };
  struct Carrier {
    std::string name = "Crate";
    engine::Color body = engine::Color::FromBytes(255, 196, 0);
    engine::Color band = engine::Color::FromBytes(141, 110, 99);
    engine::Color mark = engine::Color::FromBytes(255, 255, 255);
    engine::Color crack = engine::Color::FromBytes(62, 39, 35);
  };
  struct Effect {
    engine::Color color = engine::Color::White();
    engine::Color endColor = engine::Color::White().WithAlpha(0.0f);
    int count = 8;
    float speedMin = 2.0f, speedMax = 4.0f;
    float sizeMin = 0.08f, sizeMax = 0.16f;
    float lifeMin = 0.2f, lifeMax = 0.4f;
    float gravity = 0.0f;
    /// Seconds before the pooled effect goes back to its pool.
    float lifeTime = 1.0f;
    /// A second, slower burst of large soft discs (the death puff); 0 for none.
    int puffCount = 0;
    engine::Color puffColor = engine::Color::White().WithAlpha(0.5f);
  };
  struct Number {
    engine::Color color = engine::Color::White();
    engine::Color flash = engine::Color::FromBytes(255, 224, 102);
    engine::Color darkPlate = engine::Color(0.0f, 0.0f, 0.0f, 0.78f);
    engine::Color lightPlate = engine::Color(1.0f, 1.0f, 1.0f, 0.95f);
    int fontSize = 40;
    float plateHeight = 56.0f;
    float margin = 50.0f;
  };
  struct Background {
    engine::Color color = engine::Color::FromBytes(20, 24, 46);
    engine::Color accent = engine::Color::FromBytes(30, 36, 66);
    /// "plain", "dots", "stripes", "grid", "bubbles" or "chevrons".
    std::string pattern = "dots";
  };
  /// Physics of the enemy body (shared by every theme; read from the file's "enemyBody").
  struct Body {
    float radius = 0.5f;
    float gravityScale = 0.05f;
    float bounciness = 1.0f;
    float friction = 0.0f;
    float drag = 0.0f;
    float mass = 1.0f;
    /// Fastest spin of the drawing, degrees per second either way (each enemy draws its own).
    float spinSpeed = 40.0f;
    /// Height above the floor at which an enemy's shadow has shrunk to nothing.
    float shadowFadeHeight = 16.0f;
  };

  std::string templateName;
  Theme::ThemeStyle style = Theme::ThemeStyle::Dark;
  std::vector<engine::Color> enemyColors;
  std::vector<Skin> skins;
  Carrier carrier;
  Effect hit;
  Effect die;
  Number number;
  Background background;
  Body body;

  /// The look a theme falls back to when the file lacks it.
  static ThemeLook Default(std::string templateName);
  /// Reads one theme's member of the file. A bad member is logged (naming `source`) and keeps
  /// the default; never throws.
  static ThemeLook FromJson(const engine::Json& json, const std::string& templateName, std::string_view source,
                            const Body& body);
  static Body BodyFromJson(const engine::Json& json, std::string_view source);

  /// The designer file of the looks, in assets/.
  static constexpr const char* kAssetFile = "theme_looks.json";
  /// The looks described by a designer text (never throws; errors are logged naming `source`).
  static std::vector<ThemeLook> ParseLooks(std::string_view text, std::string_view source);
};
