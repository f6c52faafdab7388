#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { angle_ += engine::Time::deltaTime() * 90.0f; }
  float angle_ = 0;
};

// One frame of 1,000 active objects, each with one updating component.
void BM_Frame1000Objects(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) e.CreateObject("o")->AddComponent<Spinner>();
  e.Tick(0.016f);
  for (auto _ : state) e.Tick(0.016f);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
