/*
 * Moves a pickup from its drop to rest: Reset places and launches the body, and contact with the
 * wall object named "Bottom" goes to OnHitBottomWall, which damps the speed. The sideways speeds
 * come from one queue shared by the whole process, so successive drops of different pickups draw
 * from the same sequence. Awake and Reset both make sure that queue exists.
 */
#include "Collectable/DroppableBehaviour.h"

#include <cmath>

#include "Shared/Layers.h"
#include "engine/core/GameObject.h"

void DroppableBehaviour::InitSpeedXShuffleQueue() {
  if (_speedXShuffleQueue) return;
  _speedXShuffleQueue.emplace();
  for (float speed : {-2.0f, 2.0f, -3.0f, 3.0f}) _speedXShuffleQueue->Add(speed);
}

void DroppableBehaviour::Awake() {
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody2D>();
  InitSpeedXShuffleQueue();
}

void DroppableBehaviour::Reset(const glm::vec3& position) {
  InitSpeedXShuffleQueue();
  engine::Rigidbody2D* body = _rigidbody.Get();
  if (body) body->SetPosition({position.x, position.y});
  transform().SetPosition(position);
  if (!body) return;
  body->WakeUp();
  body->SetVelocity({_speedXShuffleQueue->GetNext(), 0.0f});
}

void DroppableBehaviour::OnHitBottomWall() {
  engine::Rigidbody2D* body = _rigidbody.Get();
  if (!body || body->IsSleeping()) return;
  glm::vec2 velocity = body->velocity() / 3.0f;
  body->SetVelocity(velocity);
  // The sleep test uses the speed already cut to a third: falling at -6 leaves -2 and the body
  // goes on, while -1.2 leaves -0.4, within the default 0.5, and it sleeps.
  if (std::abs(velocity.y) <= _sleepSpeedY) body->Sleep();
}

void DroppableBehaviour::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (other && other->layer() == Layers::Wall() && other->name() == "Bottom") OnHitBottomWall();
}

void DroppableBehaviour::RemapRefs(const engine::CloneMap& map) { map.Remap(_rigidbody); }
