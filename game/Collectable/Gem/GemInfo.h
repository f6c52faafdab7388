#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

/// One denomination of the gem table: its value, the material its gems and their flying copies
/// are drawn with, and the colour the front end uses for it.
struct GemInfo {
  int value = 0;
  std::shared_ptr<engine::Material> material;
  engine::Color color = engine::Color::White();

  GemInfo() = default;
  GemInfo(int val, engine::Color c) : value(val), color(c) {}
};
