#include "Player/PlayerShooting.h"

#include <cmath>

#include "Bullet/Bullet.h"
#include "Common/SaturatingCast.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Theme/Theme.h"
#include "Tools/AudioController.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/core/Engine.h"

int PlayerShooting::kFireHash() {
  static const int hash = engine::Animator::StringToHash("Fire");
  return hash;
}

float PlayerShooting::firePower() const { return _currentLevel ? _currentLevel->firePower : 0.0f; }
float PlayerShooting::bulletsPerSecond() const { return _currentLevel ? _currentLevel->bulletsPerSecond : 0.0f; }

void PlayerShooting::Awake() { _screenTouch = GetComponent<ScreenTouchHandler>(); }

// With _firing cleared, the next touched frame counts as a new touch, so time spent disabled is
// not owed as bullets.
void PlayerShooting::OnDisable() {
  _firing = false;
  if (engine::ParticleSystem* flash = _flash.Get()) flash->Stop();
}

void PlayerShooting::Update() {
  ScreenTouchHandler* touch = _screenTouch.Get();
  const float now = engine::Time::time();
  if (touch && touch->isScreenTouched()) {
    if (!_firing) {
      // The first touched frame only starts the touch's clock.
      _firing = true;
      // _nextFireTime is not reset with the clock, so lifting the finger and tapping again cannot
      // beat the running fire timer.
      _lastFireTime = now;
      _bulletCountNeeded = 0.0f;
      _firePowerNeeded = 0.0f;
      if (engine::ParticleSystem* flash = _flash.Get()) flash->Play();
    } else if (_nextFireTime <= now && _currentLevel) {
      Fire();
      if (AudioController* audio = AudioController::instance()) audio->PlayFireAudio();
      // Counted from now, not from the moment the shot was due. A late shot loses nothing, since
      // Fire counts bullets from the real elapsed time.
      _nextFireTime = now + _currentLevel->fireTimer;
    }
  } else if (_firing) {
    _firing = false;
    if (engine::ParticleSystem* flash = _flash.Get()) flash->Stop();
    if (AudioController* audio = AudioController::instance()) audio->StopFireAudio();
  }
}

int PlayerShooting::TakeBulletCount(float& bulletCountNeeded, float elapsedSeconds, float bulletsPerSecond) {
  float need = bulletCountNeeded + elapsedSeconds * bulletsPerSecond;
  float whole = std::trunc(need);
  // One shot is bounded: what is owed beyond it (a long frame, an absurd rate) is dropped
  // rather than spawned in one frame.
  if (whole > static_cast<float>(kMaxBulletsPerShot)) {
    bulletCountNeeded = 0.0f;
    return kMaxBulletsPerShot;
  }
  // The bound above keeps this cast within int range. At 10 bullets per second, 0.25 s gives 2.5:
  // 2 are fired and 0.5 is carried, so the next 0.25 s fires 3. After only 0.05 s the need is 0.5,
  // one bullet is still fired and -0.5 is carried.
  int n = whole >= 1.0f ? static_cast<int>(whole) : 1;
  bulletCountNeeded = need - static_cast<float>(n);
  return n;
}

int PlayerShooting::TakeBulletPower(float& firePowerNeeded, float firePower) {
  float p = firePowerNeeded + firePower;
  float power = std::trunc(p);
  firePowerNeeded = p - power;
  return SaturatingCast::ToInt(power);
}

// Three lanes 0.1 apart around 0 start at -0.1; two start at -0.05, so an even count leaves no
// lane on the centre.
float PlayerShooting::FirstLaneX(float centerX, float laneDistance, int count) {
  return centerX - laneDistance * static_cast<float>(count - 1) * 0.5f;
}

void PlayerShooting::Fire() {
  const float now = engine::Time::time();
  const int n = TakeBulletCount(_bulletCountNeeded, now - _lastFireTime, bulletsPerSecond());
  engine::Transform* point = FirePoint();
  const glm::vec3 centre = point->position();
  const float firstX = FirstLaneX(centre.x, bulletCenterDistance, n);
  for (int i = 0; i < n; ++i) {
    const int power = TakeBulletPower(_firePowerNeeded, firePower());
    engine::GameObject* go = Bullet::GetBullet();
    if (!go) continue;  // no bullet template: nothing to show, the carries still run
    go->SetActive(true);
    if (Bullet* bullet = go->GetComponent<Bullet>()) {
      // Every bullet leaves the fire point and slides to its lane.
      const float laneX = firstX + bulletCenterDistance * static_cast<float>(i);
      bullet->Reset(centre.x, {laneX, centre.y, centre.z}, power, 0);
    }
  }
  _lastFireTime = now;
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(kFireHash());
}

void PlayerShooting::ResetForNewLevel() {
  SessionStats* session = SessionStats::instance();
  // Without a session or a level this is null: Update then does not call Fire, and both rates read
  // as zero.
  _currentLevel = session ? session->currentLevel() : nullptr;
  _nextFireTime = 0.0f;
  if (engine::ParticleSystem* flash = _flash.Get(); flash && _currentLevel)
    flash->main.duration = _currentLevel->fireTimer;
}

void PlayerShooting::ReloadBullet() {
  // A light theme takes the dark bullet and a dark theme the light one, so bullets always read.
  const Theme* theme = Theme::current();
  const bool light = !theme || theme->IsThemeStyleLight();
  const engine::Template& pick = light ? darkBulletTemplate : lightBulletTemplate;
  // The pool is shared, so it is not rebuilt while the pick stays the same, as on a revive in the
  // same theme.
  if (_bulletLoaded && *_bulletLoaded == pick.name()) return;
  Bullet::Reload(pick);
  _bulletLoaded = pick.name();
}

void PlayerShooting::SetupCharacter(PlayerCharacter& character) {
  engine::Transform* point = character.firePoint();
  // A character without a fire point shoots from the player object.
  firePoint = point ? point->gameObject() : gameObject();
  lightBulletTemplate = character.lightBulletTemplate;
  darkBulletTemplate = character.darkBulletTemplate;
  bulletCenterDistance = character.bulletPadding;
  _animator = character.animator;
  CharacterCollider* collider = character.characterCollider.Get();
  _flash = collider ? collider->flashParticles() : nullptr;
  // Kept still until Update plays it on the first touched frame.
  if (engine::ParticleSystem* flash = _flash.Get()) flash->Stop();
}

engine::Transform* PlayerShooting::FirePoint() const {
  engine::GameObject* fp = firePoint.Get();
  return fp ? &fp->transform() : &transform();
}

void PlayerShooting::RemapRefs(const engine::CloneMap& map) { map.Remap(firePoint, _screenTouch, _animator, _flash); }
