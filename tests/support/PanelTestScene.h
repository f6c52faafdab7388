#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Animations/BaseAnimationController.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/UiTestScene.h"

namespace paneltest {

// Frames of 1/64 s, exact in binary, so tween ends land on frame boundaries.
constexpr float kDt = 1.0f / 64.0f;

inline int FramesFor(float seconds) { return static_cast<int>(seconds * 64.0f + 0.5f); }

/// The UI scene with a tween system, and helpers to run it by seconds.
class PanelScene : public uitest::UiScene {
 protected:
  void SetUp() override {
    uitest::UiScene::SetUp();
    engine::TweenSystem::Of(engine);
  }

  void Run(float seconds) { engine.RunFrames(FramesFor(seconds), kDt); }

  /// An inactive panel element on the canvas with a panel component of type T.
  template <typename T>
  T* Panel(const std::string& name, bool withGroup = true) {
    engine::RectTransform* rect = Element(name);
    engine::GameObject* go = rect->gameObject();
    go->SetActive(false);
    if (withGroup) go->AddComponent<engine::CanvasGroup>();
    return go->AddComponent<T>();
  }
};

/// Records the panel hooks and action fields of one panel into a shared log.
template <typename Base>
class Recording : public Base {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;

  void Watch(std::vector<std::string>& into, std::string panelName) {
    log = &into;
    name = std::move(panelName);
    this->inStartAction = [this] { Note("inStartAction"); };
    this->inFinishAction = [this] { Note("inFinishAction"); };
    this->outStartAction = [this] { Note("outStartAction"); };
    this->outFinishAction = [this] { Note("outFinishAction"); };
  }

 protected:
  void OnInStart() override {
    Note("OnInStart");
    Base::OnInStart();
  }
  void OnOutStart(engine::GameObject* next) override {
    Note("OnOutStart");
    Base::OnOutStart(next);
  }

 private:
  void Note(const std::string& what) {
    if (log) log->push_back(name + "." + what);
  }
};

}  // namespace paneltest
