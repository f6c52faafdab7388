/*
 * Times a world render pass into a recording graphics object, and the triangulation of one concave
 * polygon. Both build their input before the timed loop, and neither needs a window.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Shapes.h"

using namespace engine;

// One world pass over a busy play area: sort by depth and draw (into the recorder).
static void BM_WorldRenderPass(benchmark::State& state) {
  HeadlessGraphics graphics;
  Graphics::SetCurrent(&graphics);
  Engine engine;
  RenderSystem render;
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine.CreateObject("r");
    // 37 shares no factor with 100, so depths run 100, 137, 174, 111 and so on, which gives the
    // sort unordered input. With 500 objects each depth is shared by five.
    go->transform().SetPosition(
        {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i % 9) - 4.0f, static_cast<float>((i * 37) % 100 + 100)});
    go->AddComponent<ShapeRenderer>(i % 2 ? Shape2D::Circle(0.4f) : Shape2D::RoundedRect({0.8f, 0.5f}, 0.1f));
  }
  for (auto _ : state) {
    graphics.BeginFrame(Color::Black());
    render.Render();
    benchmark::DoNotOptimize(graphics.calls().size());
  }
  state.SetItemsProcessed(state.iterations() * n);
  // graphics is a local, so the global pointer to it must be cleared before it is destroyed.
  Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_WorldRenderPass)->Arg(100)->Arg(500);

// Triangulating a concave outline (the SDL backend does this for every polygon it fills).
static void BM_TriangulateConcave(benchmark::State& state) {
  std::vector<glm::vec2> star;
  // Radii alternate between 1 and 0.4 every 18 degrees, making a star with ten points.
  for (int i = 0; i < 20; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 20.0f;
    float r = i % 2 ? 0.4f : 1.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  for (auto _ : state) benchmark::DoNotOptimize(shapes::Triangulate(star));
}
BENCHMARK(BM_TriangulateConcave);
