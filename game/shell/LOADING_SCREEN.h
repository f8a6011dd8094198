// The screen shown while the game starts up: the splash pictures one after another, each for a fixed
// time, then the background with the start-up progress as a percentage. Laid out by
// "loading_screen.xml" of the configuration repository. Owns its splash and background sprites and
// the percentage font, and one subscription of each picture and document it fetched; gives them
// back (and clears the resource cache) when destroyed. Main thread only. A splash file that cannot
// be loaded is left out, a missing background shows the default texture, a missing font leaves
// the percentage undrawn; a missing layout document is reported by fIsBuilt (the game then ends).
#pragma once

#include <vector>

#include "framework/types/QS_VECTOR2.h"

namespace pugi {
class xml_node;
}

namespace QEL {
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
class QC_SPRITE;
}  // namespace QEL

class LOADING_SCREEN {
 public:
  // The layout document, as the resource cache names it.
  static constexpr const char* LAYOUT_DOCUMENT = "XML/config loading_screen.xml";
  // Seconds per splash until the document says otherwise.
  static constexpr float DEFAULT_TIME_PER_SPLASH = 2.0f;
  // The longest frame delta a splash counts (a longer one is clamped, also for the rest of the pass).
  static constexpr float MAX_FRAME_DELTA = 0.13f;
  static constexpr int FONT_BUFFER = 600;
  static constexpr int FONT_LETTER_SPACING = -3;

  // Builds the screen from the layout document; the table (not owned) names the font.
  explicit LOADING_SCREEN(const QEL::QC_LOCALIZATION_MANAGER* table);
  ~LOADING_SCREEN();
  LOADING_SCREEN(const LOADING_SCREEN&) = delete;
  LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

  // False when the layout document was missing (the screen is then empty).
  bool fIsBuilt() const { return _bBuilt; }
  // Advances the splash timer by the frame delta. Always 1.
  int fUpdate();
  // The current splash, or once they are over the background and the percentage.
  void fRender(int percent);
  // True once every splash has been shown (at once without splashes).
  bool fIsDone() const;

  void sInitSplashes(const pugi::xml_node& node);
  void sInitBackground(const pugi::xml_node& node);
  void sInitFont(const char* key, const QEL::QC_LOCALIZATION_MANAGER* table);

  std::vector<QEL::QC_SPRITE*> _vSplashes;  // owned
  float _fTimePerSplash = DEFAULT_TIME_PER_SPLASH;
  float _fTimer = 0.0f;
  QEL::QS_VECTOR2 _vPercentPos;
  int _iCurrentSplash = 0;
  QEL::QC_FONT* _pFont = nullptr;        // owned
  QEL::QC_SPRITE* _pBackground = nullptr;  // owned

 private:
  void fPlaceCentred(QEL::QC_SPRITE* sprite) const;
  void fDeleteBackground();
  void fDeleteFont();

  bool _bBuilt = false;
};
