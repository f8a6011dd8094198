// The game's table of constants: window title, save-folder names, a few effect timings, sound
// switches, the screens' text colours, the cheat switch and the edition's companion files.
// Read once, on first use of GetInstance, from "consts.xml", "fx_params.xml" and "editions.xml"
// through the resource cache; the instance lives until the program ends. Main thread only.
// A missing document or attribute reads as empty text, 0 or false; the colours and the edition's
// file names then take the defaults below. Nothing is reported.
#pragma once

#include <string>

#include "framework/types/QS_COLOR.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class MAHJONG_CONSTS {
 public:
  // Companion files of this edition, relative to the game folder, opened when the game ends.
  struct EDITION {
    std::string _sUrlFile;
    std::string _sExeFile;
  };

  static constexpr const char* CONSTS_DOCUMENT = "consts.xml";
  static constexpr const char* EFFECTS_DOCUMENT = "fx_params.xml";
  static constexpr const char* EDITIONS_DOCUMENT = "editions.xml";
  static constexpr const char* CHEATS_FILE = "cheating.txt";
  static constexpr const char* DEFAULT_URL_FILE = "play.url";
  static constexpr const char* DEFAULT_EXE_FILE = "fscommand/wgame.exe";
  static constexpr int PANEL_OFFSET = -300;
  static constexpr uint32_t DEFAULT_COLOR = 0xFFFFFFFFu;
  static constexpr uint32_t DEFAULT_SHADOW_COLOR = 0x22000000u;

  // The single instance, built from the resource cache on the first call.
  static MAHJONG_CONSTS* GetInstance();

  // A table built from the given documents (null = missing), with the cheat switch read from the
  // current directory as for the instance. The instance itself is built this way.
  MAHJONG_CONSTS(const pugi::xml_document* consts, const pugi::xml_document* effects,
                 const pugi::xml_document* editions);

  // Fills the colours from the "colors" element; a null node gives the defaults.
  void sInitColors(const pugi::xml_node& colors);
  // Fills _edition from "editions.xml"; a null document gives the defaults.
  void sInitEditions(const pugi::xml_document* editions);
  // True when the cheat file names an existing file (not a folder) in the current directory.
  static bool sCheatFileExists();

  EDITION _edition;
  std::string _sWindowHeader;
  std::string _sCompanyName;
  std::string _sDocumentsFolderName;
  bool _bBlendMultiply = false;
  bool _bShowDebug = false;
  bool _bCheats = false;
  float _fPackLevelHighlight = 0.0f;
  float _fRemoveChipLevelComplete = 0.0f;
  float _fAbilityTipLvl1 = 0.0f;
  float _fAbilityTipLvl2 = 0.0f;
  float _fAbilityTipLvl3 = 0.0f;
  float _fAbilityTipLvl4 = 0.0f;
  float _fComicsFadeinSpeed = 0.0f;
  float _fRemoveChipBezierDuration = 0.0f;
  float _fChipTrailFrequency = 0.0f;
  float _fChipTrailLength = 0.0f;
  float _fAbilityShowTipFlickering = 0.0f;
  float _fTutorialFlickering = 0.0f;
  float _fStorebtnFlickering = 0.0f;
  float _fPauseFadeInOut = 0.0f;
  float _fMultiplierSoundDelay = 0.0f;
  bool _bSound = false;
  bool _bMusic = false;
  float _fTrophiesStoreHeaderTextSpace = 0.0f;
  int _iPanelOffset = PANEL_OFFSET;
  std::string _sSaveFolderStudio;
  std::string _sSaveFolderGame;

  // Text colours (32-bit ARGB), in the reading order of the "colors" element.
  QEL::QS_COLOR _clrButtons;
  QEL::QS_COLOR _clrHelp;
  QEL::QS_COLOR _clrMoney;
  QEL::QS_COLOR _clrPlayersList;
  QEL::QS_COLOR _clrPlayerName;
  QEL::QS_COLOR _clrScore;
  QEL::QS_COLOR _clrText;
  QEL::QS_COLOR _clrTitle;
  QEL::QS_COLOR _clrWTitle;
  QEL::QS_COLOR _clrWShadow;
  QEL::QS_COLOR _clrGamePoints;
  QEL::QS_COLOR _clrEndLevelTask;
  QEL::QS_COLOR _clrStartComixText;

 private:
  void fReadConsts(const pugi::xml_document* consts);
  void fReadEffects(const pugi::xml_document* effects);
};
