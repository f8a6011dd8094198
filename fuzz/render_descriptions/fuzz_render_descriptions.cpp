// Feeds one XML document to both description loaders: the bitmap font (then measures and lays out
// text made of its own glyphs under every anchor) and the particle system (then runs it for a
// while). No renderer exists, so nothing reaches a device; the layout and particle arithmetic run.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"

namespace {

constexpr int kBufferSize = 600;
constexpr int kTextLength = 40;
constexpr int kSteps = 240;
constexpr int kAnchors = 9;
constexpr int kSpacings[] = {0, -8, 3};

void sExerciseFont(const pugi::xml_node& root, QEL::QS_TEXTURE* texture) {
  QEL::QC_FONT font(root, texture, kBufferSize);
  std::wstring wide;
  std::string narrow;
  for (const auto& entry : font._mLetters) {
    if (static_cast<int>(wide.size()) >= kTextLength) break;
    wide.push_back(static_cast<wchar_t>(entry.first));
    narrow.push_back(static_cast<char>(entry.first));
    if (wide.size() % 7 == 0) {
      wide.push_back(L'\n');
      narrow.push_back('\n');
    }
  }
  for (int spacing : kSpacings) {
    font._iLetterSpacing = spacing;
    for (int anchor = 0; anchor < kAnchors; ++anchor) {
      font.fSetHotSpot(static_cast<QEL::QETEC::HOT_SPOT>(anchor));
      font.Render(10, 20, wide.c_str());
      font.Render(10, 20, narrow.c_str());
      font.fRender(0, 0, L"%s %d", wide.c_str(), anchor);
      font.fRender(0, 0, "%s %d", narrow.c_str(), anchor);
      font.GetLineLen(wide.c_str());
      font.GetLineLen(narrow.c_str());
    }
  }
  font.fSetSize(2.5f);
  font.Render(0, 0, wide.c_str());
}

void sExerciseParticles(const pugi::xml_node& root, QEL::QS_TEXTURE* texture) {
  QEL::QC_RANDOM random(0);
  QEL::QC_PARTICLE_SYSTEM_EX system(nullptr, nullptr);
  // Without a resource cache the description gives no texture; the size arithmetic wants one.
  QEL::fLoadParticleSystem(&system, root);
  system.fSetTexture(texture);
  system.fStartEmission();
  QEL::sfDt = 1.0f / 120.0f;
  for (int step = 0; step < kSteps; ++step) {
    if (step == kSteps / 2) system.fSetAreaPos(100.0f, 50.0f);
    system.fUpdate();
  }
  system.fStopEmission();
  system.fUpdate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  const pugi::xml_node root = document.first_child();
  QEL::QS_TEXTURE texture(0, QEL::QS_POINT(256, 128));
  sExerciseFont(root, &texture);
  sExerciseParticles(root, &texture);
  return 0;
}
