// The showcase: draws the game's own content with the real renderer into the logical
// screen, reads each picture back and writes it as a PNG into a folder: dealt boards in every tile
// set over a room with the in-game panel backs, a strip of five-frame buttons, and two panels of
// text in the game's four fonts (English and German). Owns the sprites, fonts, tables and boards it
// makes and one subscription of every picture it asks for. Main thread only, once the game service
// is initialised and the content repositories are open. A picture that falls back to the default
// texture, a missing document, a glyph a font lacks, a tile outside the board area, two button
// frames that look alike, or a flat or unwritable picture is reported and counted as a failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "game/shell/MAHJONG_CONTENT.h"

namespace QEL {
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
}  // namespace QEL
class MAHJONG_LAYOUT;

// Pixels of one picture read back from the screen, RGBA rows from the top.
struct QS_SHOT {
  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vRgba;

  // Mean difference of the colour channels of two equally sized rectangles (top-left corners given).
  double fRegionDifference(int x0, int y0, int x1, int y1, int width, int height) const;
  // True when every channel of every pixel stays within a few levels of the first pixel.
  bool fIsFlat() const;
};

class SHOWCASE {
 public:
  // Seed of the game's random generator for every deal, so the pictures repeat run after run.
  static constexpr unsigned DEAL_SEED = 20240;

  // Pictures go to `folder` (absolute, created beforehand).
  explicit SHOWCASE(const std::string& folder);
  ~SHOWCASE();
  SHOWCASE(const SHOWCASE&) = delete;
  SHOWCASE& operator=(const SHOWCASE&) = delete;

  // Draws and writes every picture; the number of failures (0 when every check passed).
  int fRun();

 private:
  // One tile set of "tiles.xml": its name and a short label for file names.
  struct QS_SET {
    std::string _sName;
    std::string _sLabel;
  };
  // The four fonts of the game, owned; null when a description is missing.
  struct QS_FONTS {
    std::unique_ptr<QEL::QC_FONT> _pRegular;
    std::unique_ptr<QEL::QC_FONT> _pBold;
    std::unique_ptr<QEL::QC_FONT> _pStroke;
    std::unique_ptr<QEL::QC_FONT> _pBig;
  };

  // --- Scenes (SHOWCASE_SCENES.cpp) ------------------------------------------------------------------
  // A level dealt with the fixed seed, drawn once per set (or with the first set only).
  void fShowBoard(const char* level, const char* room, const std::vector<QS_SET>& sets, bool darken);
  void fDrawBoard(MAHJONG_LAYOUT& board, QEL::QC_SPRITE* darken);
  // Tiles whose body leaves the board area or reaches into a panel zone of the in-game screen.
  void fCheckBoardPlacement(const MAHJONG_LAYOUT& board);
  void fDrawHud();
  void fShowButtons();
  void fShowPanels();
  // One panel of texts of the table at the panel's centre.
  void fDrawPanel(const QEL::QC_LOCALIZATION_MANAGER& table, int x, int y);
  // Draws a text of the table with the font, colour and anchor at (x, y); reports glyphs it lacks.
  void fText(QEL::QC_FONT* font, const std::wstring& text, uint32_t colour, int anchor, int x, int y);

  // --- Content and pictures (SHOWCASE.cpp) -----------------------------------------------------------
  std::vector<QS_SET> fReadSets();
  // A picture of the resource cache, subscribed; reports a fallback to the default texture.
  QEL::QS_TEXTURE* fPicture(const std::string& name);
  // A sprite of the picture (owned by the showcase, kept to the end) showing frame `frame` of a
  // columns x rows grid at one frame's size, with its hot spot at `anchor`.
  QEL::QC_SPRITE* fSprite(const std::string& name, int columns = 1, int rows = 1, int frame = 0,
                          int anchor = QEL::QETEC::HS_CENTER);
  // The picture stretched over the whole screen.
  void fDrawFullScreen(const std::string& name);
  // The fonts as the game builds them, from the descriptions and pages the table names.
  void fLoadFonts(const QEL::QC_LOCALIZATION_MANAGER& table);
  std::unique_ptr<QEL::QC_FONT> fFont(const QEL::QC_LOCALIZATION_MANAGER& table,
                                      const MAHJONG_CONTENT::FONT_SPEC& spec);
  // A strings table from the workbook of that resource name; null (reported) when it is missing.
  std::unique_ptr<QEL::QC_LOCALIZATION_MANAGER> fTable(const std::string& name);

  // --- Pictures ----------------------------------------------------------------------------------
  // Opens a frame for the picture of that file name; false (reported) when the renderer refuses.
  bool fBeginShot(const std::string& file);
  // Reads the screen back, closes the frame and writes the PNG; checks that the file reads back at
  // the screen's size and is not flat. The pixels, empty on failure.
  QS_SHOT fEndShot();
  void fFail(const std::string& text);

  std::string _sFolder;
  std::string _sShot;  // file name of the picture being drawn
  int _iFailures = 0;
  std::vector<std::string> _vMissing;  // "<picture file>/<name>" of every picture reported missing
  std::vector<QEL::QS_TEXTURE*> _vPictures;                // one subscription each
  std::vector<std::unique_ptr<QEL::QC_SPRITE>> _vSprites;  // owned
  std::unique_ptr<QEL::QC_LOCALIZATION_MANAGER> _pTable;   // the game's strings table
  QS_FONTS _fonts;
};
