#include "engine/sdk/RewardedAdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Above every canvas of the game.
constexpr int kSortingOrder = 30000;

// With anchors {0,0} to {1,1} and zero size the child fills its parent; with equal anchors `size`
// is its actual size, and `position` is the pivot's offset from that point.
RectTransform* Child(GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
  GameObject* go = parent->engine()->CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  RectTransform* rt = RectTransform::Require(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

Text* Label(GameObject* go, const std::string& text, int size) {
  Text* t = go->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  // Text takes no pointer hits, so a press on the "X" reaches the button's image behind it.
  t->SetRaycastTarget(false);
  t->SetColor(Color::White());
  return t;
}

}  // namespace

RewardedAdOverlay::~RewardedAdOverlay() { Hide(); }

bool RewardedAdOverlay::Show(float seconds, std::function<void()> onClose) {
  Hide();
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || !engine->GetSystem<UISystem>()) return false;

  GameObject* root = engine->CreateObject("RewardedAdOverlay");
  engine->DontDestroyOnLoad(root);
  RectTransform::Require(root);
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);

  Face face = faceBuilder_ ? faceBuilder_(*root) : BuildPlainFace(*root);
  if (!face.countdown || !face.close) {
    Log::Warning("Rewarded ad overlay: its face lacks a countdown or a close button; the plain face is shown");
    engine->Destroy(root);
    root = engine->CreateObject("RewardedAdOverlay");
    engine->DontDestroyOnLoad(root);
    RectTransform::Require(root);
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    face = BuildPlainFace(*root);
  }
  countdown_ = face.countdown;
  face.close->onClick.AddListener([onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  close_ = face.close;
  root_ = root;
  shownSeconds_ = -1;
  SetSecondsLeft(seconds);
  return true;
}

RewardedAdOverlay::Face RewardedAdOverlay::BuildPlainFace(GameObject& root) {
  RectTransform* shade = Child(&root, "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  shade->gameObject()->AddComponent<Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.94f));
  RectTransform* title = Child(&root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {900, 120});
  Label(title->gameObject(), "Rewarded video", 72);
  RectTransform* count = Child(&root, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 220});
  Face face;
  face.countdown = Label(count->gameObject(), "", 160);
  RectTransform* close = Child(&root, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
  close->gameObject()->AddComponent<Image>()->SetColor(Color(0.35f, 0.35f, 0.4f, 1));
  face.close = close->gameObject()->AddComponent<Button>();
  RectTransform* x = Child(close->gameObject(), "X", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Label(x->gameObject(), "X", 80);
  return face;
}

void RewardedAdOverlay::SetSecondsLeft(float seconds) {
  Text* t = countdown_.Get();
  if (!t) return;
  // Rounded up, so 4.2 shows as 5 and 0 appears only once the time is up; the text is touched only
  // when the whole number changes.
  int whole = seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0;
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  t->SetText(std::to_string(whole));
}

std::string RewardedAdOverlay::countdownText() const {
  Text* t = countdown_.Get();
  return t ? t->text() : std::string();
}

void RewardedAdOverlay::Hide() {
  if (GameObject* root = root_.Get()) {
    // The root may already be on its way out, so destruction is not requested twice; the handles
    // are reset either way.
    if (!root->destroyRequested()) root->engine()->Destroy(root);
  }
  root_.Reset();
  countdown_.Reset();
  close_.Reset();
}

}  // namespace engine
