/*
 * Stores parameters under hashes of their names and derives a pose from them. Bool and integer
 * rules read the stored values directly, so a change shows at the next currentPose call. Trigger
 * rules go through Update, which turns a set trigger into an end time on the animator's own clock.
 */
#include "engine/render/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs, so ids can be kept in static fields.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, so the hash is the same whether
    // char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetTrigger(int id) const {
  auto it = triggers_.find(id);
  return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(int id) {
  auto it = triggers_.find(id);
  if (it == triggers_.end() || !it->second) return false;
  it->second = false;
  return true;
}

void Animator::AddBoolPose(std::string pose, std::string_view parameter, bool value) {
  rules_.push_back({PoseRule::Kind::Bool, std::move(pose), StringToHash(parameter), value ? 1 : 0, 0.0f});
}

void Animator::AddIntegerPose(std::string pose, std::string_view parameter, int value) {
  rules_.push_back({PoseRule::Kind::Integer, std::move(pose), StringToHash(parameter), value, 0.0f});
}

void Animator::AddTriggerPose(std::string pose, std::string_view parameter, float holdSeconds) {
  rules_.push_back({PoseRule::Kind::Trigger, std::move(pose), StringToHash(parameter), 0, holdSeconds});
}

const std::string& Animator::currentPose() const {
  // Static, because the caller gets a reference that has to outlive this call.
  static const std::string none;
  for (const PoseRule& r : rules_) {
    switch (r.kind) {
      case PoseRule::Kind::Bool:
        // A parameter never set reads as false, so a rule asking for false holds from the start.
        if (GetBool(r.parameter) == (r.value != 0)) return r.pose;
        break;
      case PoseRule::Kind::Integer:
        if (GetInteger(r.parameter) == r.value) return r.pose;
        break;
      case PoseRule::Kind::Trigger:
        if (clock_ < r.heldUntil) return r.pose;
        break;
    }
  }
  return none;
}

void Animator::Update() {
  clock_ += Time::deltaTime();
  // Consumed at clock 2.0 with a hold of 0.5, the pose shows until 2.5; firing again meanwhile
  // restarts the hold.
  for (PoseRule& r : rules_)
    if (r.kind == PoseRule::Kind::Trigger && ConsumeTrigger(r.parameter)) r.heldUntil = clock_ + r.holdSeconds;
}

Animator* Animator::FindInHierarchy(const GameObject& root) { return root.GetComponentInChildren<Animator>(); }

}  // namespace engine
