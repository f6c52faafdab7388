/*
 * Joins asset paths to one root folder, reads files whole, and keeps a name-to-template map. The
 * root and the map are shared by the whole process, so a changed root affects later loads only,
 * and templates must be registered before they are looked up. Failed loads are logged and give an
 * empty result.
 */
#include "Tools/ResourceLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace {

// Created on first use, so it is ready even for callers that run during static initialization.
std::string& Root() {
  static std::string root = "assets";
  return root;
}

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, engine::Template, std::less<>>& Templates() {
  static std::map<std::string, engine::Template, std::less<>> templates;
  return templates;
}

}  // namespace

void ResourceLoader::SetAssetRoot(std::string path) { Root() = std::move(path); }

const std::string& ResourceLoader::AssetRoot() { return Root(); }

std::string ResourceLoader::AssetPath(std::string_view relativePath) {
  // An absolute relativePath replaces the root instead of being appended to it.
  return (std::filesystem::path(Root()) / std::filesystem::path(relativePath)).string();
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view relativePath) {
  const std::string path = AssetPath(relativePath);
  std::error_code ec;
  // The error_code overload does not throw on a file system error; a folder is refused here too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Error("Asset not found: " + path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Asset could not be read: " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file gives an empty string, not nullopt.
  text << in.rdbuf();
  return text.str();
}

void ResourceLoader::RegisterTemplate(std::string name, engine::Template prefab) {
  Templates().insert_or_assign(std::move(name), std::move(prefab));
}

engine::Template ResourceLoader::LoadTemplate(std::string_view name) {
  auto& templates = Templates();
  auto it = templates.find(name);
  if (it == templates.end()) {
    engine::Log::Error("No template named \"" + std::string(name) + "\"");
    return {};
  }
  return it->second;
}

bool ResourceLoader::HasTemplate(std::string_view name) { return Templates().find(name) != Templates().end(); }

void ResourceLoader::ClearTemplates() { Templates().clear(); }
