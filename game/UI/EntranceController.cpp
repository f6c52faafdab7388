/*
 * Picks what the entry scene shows by language, waits out a short pause in a coroutine, then loads
 * the next scene.
 */
#include "UI/EntranceController.h"

#include "Localization/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void EntranceController::Start() { StartCoroutine(StartShowAdvicePanel()); }

engine::Routine EntranceController::StartShowAdvicePanel() {
  if (LocalizationManager::IsChinese()) {
    if (engine::GameObject* advice = _advicePanel.Get()) advice->SetActive(true);
  } else {
    // The panel's parent is switched off, not just the panel, so everything else under that parent
    // disappears with it.
    if (engine::GameObject* advice = _advicePanel.Get())
      if (engine::Transform* parent = advice->transform().parent()) parent->gameObject()->SetActive(false);
    if (engine::GameObject* black = _blackPanel.Get()) black->SetActive(true);
  }
  co_await engine::WaitForSeconds(_duration);
  engine::Engine::Current().LoadScene(kGameSceneIndex);
  engine::Log::Info("enter game....");
}
