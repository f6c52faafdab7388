#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// A parameter store (bools, integers, floats, triggers) plus pose rules that turn the
/// parameters into the name of the pose to show. Renderers with pose sprites read currentPose().
///
/// Pose rules are checked in the order they were added; the first that holds names the pose
/// ("" when none does). A trigger rule consumes its trigger in the animator's Update and holds
/// its pose for a while. Parameters may be named or given by StringToHash(name).
class Animator : public Component {
 public:
  ENGINE_CLONEABLE(Animator)

  static int StringToHash(std::string_view name);

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value) { bools_[id] = value; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;

  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value) { ints_[id] = value; }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value) { floats_[id] = value; }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;

  /// A trigger stays set until a pose rule consumes it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id) { triggers_[id] = true; }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { triggers_[id] = false; }
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const;
  /// True once per SetTrigger: clears the trigger when it was set.
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
  bool ConsumeTrigger(int id);

  void AddBoolPose(std::string pose, std::string_view parameter, bool value = true);
  void AddIntegerPose(std::string pose, std::string_view parameter, int value);
  void AddTriggerPose(std::string pose, std::string_view parameter, float holdSeconds);
  /// The pose the parameters ask for now; "" for the default pose.
  const std::string& currentPose() const;

  void Update() override;

  /// The first animator on this object or below it (active objects only, depth first).
  static Animator* FindInHierarchy(const GameObject& root);

 private:
  struct PoseRule {
    enum class Kind { Bool, Integer, Trigger } kind;
    std::string pose;
    int parameter;
    int value;
    float holdSeconds;
    float heldUntil = -1.0f;  // in this animator's clock
  };
  std::map<int, bool> bools_;
  std::map<int, int> ints_;
  std::map<int, float> floats_;
  std::map<int, bool> triggers_;
  std::vector<PoseRule> rules_;
  float clock_ = 0.0f;
};

}  // namespace engine
