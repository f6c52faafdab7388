#pragma once
#include <functional>

/// How the screens reach the offline-income and unlock pop-ups, which install these calls while
/// they exist. With none installed the menu goes on as if nothing were due: the finish action
/// of the income check runs at once and no unlock pop-up shows.
struct OfflineIncomeLink {
  /// The in-level display asks the next main menu to look for income again (time away may have
  /// passed during a pause).
  static inline std::function<void()> requestPayoutCheck;
  /// Looks for offline income; `onFinish` runs when nothing is paid or the pop-up closes.
  static inline std::function<void(std::function<void()> onFinish)> checkOfflineIncome;
  /// Shows the unlock pop-ups of what became unlocked, in order.
  static inline std::function<void()> showUnlockPopups;

  static void RequestPayoutCheck() {
    if (requestPayoutCheck) requestPayoutCheck();
  }
  static void CheckOfflineIncome(std::function<void()> onFinish) {
    if (checkOfflineIncome) {
      checkOfflineIncome(std::move(onFinish));
    } else if (onFinish) {
      onFinish();
    }
  }
  static void ShowUnlockPopups() {
    if (showUnlockPopups) showUnlockPopups();
  }
};
