#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Template.h"

/// Where the game's designer data comes from: text files under the asset folder, and templates
/// that the game's code registers by name so that data files can refer to them.
class ResourceLoader {
 public:
  /// The folder that holds the asset files ("assets" relative to the working folder until set).
  static void SetAssetRoot(std::string path);
  static const std::string& AssetRoot();
  /// `relativePath` under the asset folder.
  static std::string AssetPath(std::string_view relativePath);

  /// The whole file, or nothing (with an error line) when it is missing or unreadable.
  static std::optional<std::string> LoadText(std::string_view relativePath);

  /// Makes a template known under `name` (a later registration of the same name replaces it).
  static void RegisterTemplate(std::string name, engine::Template prefab);
  /// The template registered under `name`; an empty template, with an error line, when none is.
  static engine::Template LoadTemplate(std::string_view name);
  static bool HasTemplate(std::string_view name);
  static void ClearTemplates();
};
