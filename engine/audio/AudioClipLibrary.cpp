/*
 * Keeps one process-wide table of clips by name, along with the missing names already logged, so
 * that Get warns once for each.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, AudioClipRef, std::less<>> clips;
  std::set<std::string, std::less<>> reported;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

AudioClipRef AudioClipLibrary::Register(const std::string& name, AudioClip clip) {
  clip.name = name;
  auto ref = std::make_shared<const AudioClip>(std::move(clip));
  // Replacing an entry leaves older references valid, since holders share ownership of their clip.
  S().clips.insert_or_assign(name, ref);
  return ref;
}

AudioClipRef AudioClipLibrary::Find(std::string_view name) {
  auto it = S().clips.find(name);
  return it == S().clips.end() ? nullptr : it->second;
}

AudioClipRef AudioClipLibrary::Get(std::string_view name) {
  if (AudioClipRef c = Find(name)) return c;
  if (S().reported.find(name) == S().reported.end()) {
    S().reported.emplace(name);
    Log::Warning("Missing audio clip: " + std::string(name));
  }
  return nullptr;
}

std::vector<std::string> AudioClipLibrary::names() {
  std::vector<std::string> out;
  for (auto& [n, c] : S().clips) out.push_back(n);
  return out;
}

void AudioClipLibrary::Clear() {
  S().clips.clear();
  // Forgetting the reports means a name still missing is logged again after Clear.
  S().reported.clear();
}

}  // namespace engine
