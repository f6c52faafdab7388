#pragma once
#include <memory>
#include <vector>

#include "Buff/BaseBuff.h"
#include "Enemy/EnemyController.h"
#include "RuntimeList/EnemyList.h"
#include "Tools/Singleton/PersistentSingleton.h"
#include "engine/core/GameObject.h"

/// An enemy-wide effect: its type and the one parameter record every enemy shares.
struct EnemiesBuffInfo {
  BuffType type;
  std::shared_ptr<BaseBuffParameter> parameter;
};

/// Attaches and detaches timed effects by type, puts an effect on every live enemy, and remembers
/// such enemy-wide effects so that enemies appearing while one lasts receive it too.
class BuffHelper : public PersistentSingleton<BuffHelper> {
 public:
  /// The live enemies (set by the scene; the spawner fills the same list).
  std::shared_ptr<EnemyList> aliveEnemies;

  /// Restarts root's effect of type t with the new parameter, adding the component if needed.
  BaseBuff* AttachByType(const BuffType& t, engine::GameObject* root,
                         const std::shared_ptr<BaseBuffParameter>& parameter);

  template <typename T>
  T* Attach(engine::GameObject* root, const std::shared_ptr<BaseBuffParameter>& parameter) {
    return static_cast<T*>(AttachByType(BuffType::Of<T>(), root, parameter));
  }

  template <typename T>
  void Detach(engine::GameObject* root) {
    if (!root) return;
    if (T* buff = root->GetComponent<T>()) buff->EndEffect();
  }

  /// `excludeBoss` keeps the effect off a boss; its children still receive it.
  template <typename T>
  std::shared_ptr<EnemiesBuffInfo> AttachToEnemies(const std::shared_ptr<BaseBuffParameter>& parameter,
                                                   bool excludeBoss) {
    auto info = std::make_shared<EnemiesBuffInfo>(EnemiesBuffInfo{BuffType::Of<T>(), parameter});
    _enemiesBuffInfos.push_back(info);
    for (EnemyController* enemy : LiveEnemies())
      if (!(excludeBoss && IsBoss(*enemy))) Attach<T>(enemy->gameObject(), parameter);
    return info;
  }

  /// Stops giving the effect to new enemies; with `destroy`, also ends every live enemy's effect
  /// of that type, whatever source queued it.
  template <typename T>
  void DetachFromEnemies(const std::shared_ptr<EnemiesBuffInfo>& info, bool destroy) {
    std::erase(_enemiesBuffInfos, info);
    if (!destroy) return;
    for (EnemyController* enemy : LiveEnemies()) Detach<T>(enemy->gameObject());
  }

  /// Gives a new enemy every remembered enemy-wide effect.
  void MonitorNewEnemy(engine::GameObject* enemy);

  const std::vector<std::shared_ptr<EnemiesBuffInfo>>& enemiesBuffInfos() const { return _enemiesBuffInfos; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<EnemyController*> LiveEnemies() const;
  static bool IsBoss(const EnemyController& enemy);

  std::vector<std::shared_ptr<EnemiesBuffInfo>> _enemiesBuffInfos;
};
