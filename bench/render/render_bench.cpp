// Frame building costs on the real (headless) renderer: 1,000 sprites with one texture, a text of
// 200 glyphs, and 2,000 live particles (stepping and drawing). Counters report the draws and the
// submissions that reached the device. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"

using namespace QEL;

namespace {

constexpr int kSprites = 1000;
constexpr int kGlyphs = 200;
constexpr int kParticles = 2000;

// Creates the app and the renderer on first call and shares them across all benchmarks; if fInit
// fails the renderer is deleted, but app stays set, so every later call returns null without
// retrying.
QC_RENDER* sRenderer() {
  static QC_APP* app = nullptr;
  static QC_RENDER* render = nullptr;
  if (!app) {
    app = new QC_APP();
    app->fInit("bench");
    render = new QC_RENDER();
    if (render->fInit(app->fGetWindow(), 0.1f, 0.0f) != 1) {
      delete render;
      render = nullptr;
    }
  }
  return render;
}

// RGBA pixels, all bytes 255: 4 bytes per pixel, so 32 by 32 gives 4,096 bytes.
QS_TEXTURE* sWhiteTexture(QC_RENDER* render, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
  return render->fTextureLoadPixels(pixels.data(), width, height);
}

void sReport(benchmark::State& state, const QC_RENDER* render) {
  state.counters["draws"] = render->_iDrawCalls;
  state.counters["submissions"] = render->_iFlushes;
}

// CPU time to transform and batch 1,000 sprites and hand the batch to the device.
void BM_ThousandSpritesBuildAndSubmit(benchmark::State& state) {
  QC_RENDER* render = sRenderer();
  if (!render) return state.SkipWithError("no renderer");
  QS_TEXTURE* texture = sWhiteTexture(render, 32, 32);
  std::vector<QC_SPRITE*> sprites;
  // Grid of 40 columns 25 px apart and rows 30 px apart, so sprite 85 sits at (125, 60) and the
  // 1,000 sprites fill 25 rows; rotation grows by 0.01 per sprite.
  for (int i = 0; i < kSprites; ++i) {
    QC_SPRITE* sprite = new QC_SPRITE(texture);
    sprite->fSetPos(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f, 0.0f);
    sprite->fSetRotation(static_cast<float>(i) * 0.01f);
    sprites.push_back(sprite);
  }
  // Scene start and end run paused, so the timed part is only the sprites' fRender calls and
  // Render; counters are read before fEndScene.
  for (auto _ : state) {
    state.PauseTiming();
    render->fBeginScene();
    state.ResumeTiming();
    for (QC_SPRITE* sprite : sprites) sprite->fRender();
    render->Render();
    state.PauseTiming();
    sReport(state, render);
    render->fEndScene();
    state.ResumeTiming();
  }
  for (QC_SPRITE* sprite : sprites) delete sprite;
  render->fTextureRelease(texture);
}
BENCHMARK(BM_ThousandSpritesBuildAndSubmit)->Unit(benchmark::kMicrosecond);

// The whole frame, presentation included (rasterised by the software driver here).
void BM_ThousandSpritesWholeFrame(benchmark::State& state) {
  QC_RENDER* render = sRenderer();
  if (!render) return state.SkipWithError("no renderer");
  QS_TEXTURE* texture = sWhiteTexture(render, 32, 32);
  // One sprite is moved and drawn 1,000 times per frame, on the same grid as above.
  QC_SPRITE sprite(texture);
  for (auto _ : state) {
    render->fBeginScene();
    for (int i = 0; i < kSprites; ++i) {
      sprite.fSetPos(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f, 0.0f);
      sprite.fRender();
    }
    render->fEndScene();
    sReport(state, render);
  }
  render->fTextureRelease(texture);
}
BENCHMARK(BM_ThousandSpritesWholeFrame)->Unit(benchmark::kMicrosecond);

void BM_TextOf200Glyphs(benchmark::State& state) {
  QC_RENDER* render = sRenderer();
  if (!render) return state.SkipWithError("no renderer");
  QS_TEXTURE* texture = sWhiteTexture(render, 256, 64);
  // Describes characters 32 to 127 in 8 by 16 cells, 32 per row: code 65 is slot 33 at x 8, y 16;
  // three rows fill 48 of the texture's 64 pixels.
  std::string description = "<font><common lineHeight=\"20\"/><chars>";
  for (int code = 32; code < 128; ++code) {
    const int slot = code - 32;
    description += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string((slot % 32) * 8) + "\" y=\"" +
                   std::to_string((slot / 32) * 16) + "\" width=\"8\" height=\"16\"/>";
  }
  description += "</chars></font>";
  pugi::xml_document document;
  document.load_string(description.c_str());
  QC_FONT font(document.child("font"), texture, 600);
  font.fSetHotSpot(QETEC::HS_CENTER);
  std::wstring text;
  // Codes cycle through 33 to 122, so the text holds no spaces.
  for (int i = 0; i < kGlyphs; ++i) text.push_back(static_cast<wchar_t>(33 + i % 90));
  for (auto _ : state) {
    state.PauseTiming();
    render->fBeginScene();
    state.ResumeTiming();
    // Only the glyph building and Render are timed, as with the sprites.
    font.Render(512, 384, text.c_str());
    render->Render();
    state.PauseTiming();
    sReport(state, render);
    render->fEndScene();
    state.ResumeTiming();
  }
  render->fTextureRelease(texture);
}
BENCHMARK(BM_TextOf200Glyphs)->Unit(benchmark::kMicrosecond);

// A system holding 2,000 live particles (they live far longer than the benchmark runs).
struct QS_PARTICLE_FIELD {
  // Declared before system, so the random exists when the system is built and filled.
  QC_RANDOM random{0};
  QC_PARTICLE_SYSTEM_EX system{nullptr, nullptr};
  explicit QS_PARTICLE_FIELD(QS_TEXTURE* texture) {
    system.fSetTexture(texture);
    system.fMaxCountSet(kParticles);
    system.fSetArea(512.0f, 384.0f, 300.0f);
    system.fSpeadAngleSet(6.0f);
    system.fGravitiSet(0.0f, 0.0f);
    system.fSpreadSet(0.0f, 1.0f);
    system.fGetPatternParticle()->_fLifeTime = 1.0e6f;
    system.fSetEmissionPerSecond(1000.0f);
    system.fStartEmission();
    sfDt = 1.0f / 120.0f;
    while (system._iCount < kParticles) system.fUpdate();
  }
  // Clears the static random context so it does not refer to this field's destroyed random.
  ~QS_PARTICLE_FIELD() { QC_RANDOM::_context = nullptr; }
};

void BM_TwoThousandParticlesUpdate(benchmark::State& state) {
  // No texture: updating needs no renderer, so this benchmark runs even when sRenderer fails.
  QS_PARTICLE_FIELD field(nullptr);
  for (auto _ : state) field.system.fUpdate();
  state.counters["live"] = field.system._iCount;
}
BENCHMARK(BM_TwoThousandParticlesUpdate)->Unit(benchmark::kMicrosecond);

void BM_TwoThousandParticlesDraw(benchmark::State& state) {
  QC_RENDER* render = sRenderer();
  if (!render) return state.SkipWithError("no renderer");
  QS_TEXTURE* texture = sWhiteTexture(render, 8, 8);
  QS_PARTICLE_FIELD field(texture);
  for (auto _ : state) {
    state.PauseTiming();
    render->fBeginScene();
    state.ResumeTiming();
    // Render is not called here, so only building the particles' draws is timed; fEndScene runs
    // paused.
    field.system.fRender();
    state.PauseTiming();
    render->fEndScene();
    state.ResumeTiming();
  }
  state.counters["live"] = field.system._iCount;
  render->fTextureRelease(texture);
}
BENCHMARK(BM_TwoThousandParticlesDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
