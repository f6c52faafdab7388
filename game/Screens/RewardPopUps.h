#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class CollectGemAnimation;
class OfflineIncomeController;
class SignInController;
class UnlockSuccessController;

/// The between-level pop-ups: the unlock announcement, the offline income and the seven-day
/// sign-in. Each is built hidden on its own canvas, a card over a dim with a clear main action
/// and a close button.
class RewardPopUps {
 public:
  struct Unlock {
    engine::GameObject* root = nullptr;
    UnlockSuccessController* controller = nullptr;
    engine::Button* unlock = nullptr;
    engine::Button* close = nullptr;
  };
  static Unlock BuildUnlock(engine::Engine& engine);

  struct OfflineIncome {
    engine::GameObject* root = nullptr;
    OfflineIncomeController* controller = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* doubled = nullptr;
  };
  /// `fly` pays the income into the wallet.
  static OfflineIncome BuildOfflineIncome(engine::Engine& engine, CollectGemAnimation* fly);

  struct SignIn {
    engine::GameObject* root = nullptr;
    SignInController* controller = nullptr;
    engine::Button* close = nullptr;
  };
  static SignIn BuildSignIn(engine::Engine& engine, CollectGemAnimation* fly);
};
