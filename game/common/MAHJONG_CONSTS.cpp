/*
 * Builds the constants table from three XML documents borrowed from the resource cache.
 * GetInstance subscribes them, and the constructor reads general values, effect timings and
 * edition files in that order. The subscriptions end once construction is done. Every read goes
 * through pugixml, whose null nodes and attributes give empty text, 0 and false, so a missing
 * document or attribute needs no special path; only the colours and the edition's file names swap
 * in their own defaults.
 */
#include "game/common/MAHJONG_CONSTS.h"

#include <pugixml.hpp>

#include <cstring>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace {

// One document of the resource cache, subscribed for the lifetime of this object.
class DOCUMENT_LEASE {
 public:
  // A missing resource cache, or a document the cache cannot give, leaves the lease empty, and
  // fGet then returns null.
  explicit DOCUMENT_LEASE(const char* name)
      : _pDocument(QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(name) : nullptr) {}
  ~DOCUMENT_LEASE() {
    // Only a lease that actually subscribed releases; copying is deleted below, so each
    // subscription is released once.
    if (_pDocument) QEL::qcRESOUCES->fUnscribeXmlDocument(_pDocument);
  }
  DOCUMENT_LEASE(const DOCUMENT_LEASE&) = delete;
  DOCUMENT_LEASE& operator=(const DOCUMENT_LEASE&) = delete;

  const pugi::xml_document* fGet() const { return _pDocument; }

 private:
  pugi::xml_document* _pDocument;  // subscribed, released by the destructor
};

// Only the exact text "true" switches a flag on.
bool sReadSwitch(const pugi::xml_node& node, const char* name) {
  // The comparison is case-sensitive, so "True" or "1" leave the flag off; a missing attribute
  // reads as empty text and gives false.
  return std::strcmp(node.attribute(name).as_string(), "true") == 0;
}

}  // namespace

MAHJONG_CONSTS* MAHJONG_CONSTS::GetInstance() {
  // The lambda runs once, on the first call. Its leases end when it returns, after the table has
  // copied what it needs into its own fields; the table itself is a function-local static that
  // lives until the program ends.
  static MAHJONG_CONSTS* instance = [] {
    DOCUMENT_LEASE consts(CONSTS_DOCUMENT);
    DOCUMENT_LEASE effects(EFFECTS_DOCUMENT);
    DOCUMENT_LEASE editions(EDITIONS_DOCUMENT);
    static MAHJONG_CONSTS table(consts.fGet(), effects.fGet(), editions.fGet());
    return &table;
  }();
  return instance;
}

MAHJONG_CONSTS::MAHJONG_CONSTS(const pugi::xml_document* consts, const pugi::xml_document* effects,
                               const pugi::xml_document* editions) {
  fReadConsts(consts);
  fReadEffects(effects);
  sInitEditions(editions);
}

void MAHJONG_CONSTS::fReadConsts(const pugi::xml_document* consts) {
  // A null document gives a null root, whose children and attributes read as empty, so every value
  // below falls to "", 0 or false.
  const pugi::xml_node root = consts ? consts->child("mahjong_consts") : pugi::xml_node();
  sInitColors(root.child("colors"));
  _iPanelOffset = PANEL_OFFSET;
  _sCompanyName = root.attribute("company_name").as_string();
  _sDocumentsFolderName = root.attribute("documents_folder_name").as_string();
  // Not taken from the document: the cheat switch depends only on whether the cheat file exists in
  // the current directory, and the debug flag below is always off.
  _bCheats = sCheatFileExists();
  _sWindowHeader = root.attribute("window_header").as_string();
  _bBlendMultiply = sReadSwitch(root, "blend_multiply");
  _bShowDebug = false;
  _bMusic = sReadSwitch(root, "MUSIC");
  _bSound = sReadSwitch(root, "SOUND");
  _fTrophiesStoreHeaderTextSpace = root.attribute("trophies_store_header_text_space").as_float();
  _sSaveFolderStudio = root.attribute("save_folder_studio").as_string();
  _sSaveFolderGame = root.attribute("save_folder_game").as_string();
  _fAbilityTipLvl1 = root.attribute("ability_tip_lvl1").as_float();
  _fAbilityTipLvl2 = root.attribute("ability_tip_lvl2").as_float();
  _fAbilityTipLvl3 = root.attribute("ability_tip_lvl3").as_float();
  _fAbilityTipLvl4 = root.attribute("ability_tip_lvl4").as_float();
  _fMultiplierSoundDelay = root.attribute("multiplier_sound_delay").as_float();
  _fPackLevelHighlight = root.attribute("pack_level_highlight").as_float();
  _fTutorialFlickering = root.attribute("tutorial_flickering").as_float();
  _fStorebtnFlickering = root.attribute("storebtn_flickering").as_float();
  _fComicsFadeinSpeed = root.attribute("comics_fadein_speed").as_float();
  _fPauseFadeInOut = root.attribute("pause_fade_in_out").as_float();
  _fAbilityShowTipFlickering = root.attribute("ability_show_tip_flickering").as_float();
}

void MAHJONG_CONSTS::fReadEffects(const pugi::xml_document* effects) {
  const pugi::xml_node root = effects ? effects->child("effects") : pugi::xml_node();
  // Element and attribute names must match fx_params.xml exactly as spelled; a missing element
  // leaves the timing at 0.
  _fRemoveChipBezierDuration = root.child("remove_chip_bezier_durration").attribute("val").as_float();
  const pugi::xml_node trail = root.child("tilestrail");
  _fChipTrailFrequency = trail.attribute("chip_trail_frequency").as_float();
  _fChipTrailLength = trail.attribute("chip_trail_length").as_float();
  _fRemoveChipLevelComplete = root.child("remove_chip_level_complete").attribute("val").as_float();
}

void MAHJONG_CONSTS::sInitColors(const pugi::xml_node& colors) {
  struct COLOR_KEY {
    const char* _sKey;
    QEL::QS_COLOR MAHJONG_CONSTS::*_pField;
    uint32_t _ulDefault;
  };
  // Without a "colors" element every colour is white except the window-caption shadow. The two
  // colours the original table left at 0 (invisible text) are white as well.
  static const COLOR_KEY keys[] = {
      {"buttons", &MAHJONG_CONSTS::_clrButtons, DEFAULT_COLOR},
      {"help", &MAHJONG_CONSTS::_clrHelp, DEFAULT_COLOR},
      {"money", &MAHJONG_CONSTS::_clrMoney, DEFAULT_COLOR},
      {"players_list", &MAHJONG_CONSTS::_clrPlayersList, DEFAULT_COLOR},
      {"player_name", &MAHJONG_CONSTS::_clrPlayerName, DEFAULT_COLOR},
      {"score", &MAHJONG_CONSTS::_clrScore, DEFAULT_COLOR},
      {"text", &MAHJONG_CONSTS::_clrText, DEFAULT_COLOR},
      {"title", &MAHJONG_CONSTS::_clrTitle, DEFAULT_COLOR},
      {"w_title", &MAHJONG_CONSTS::_clrWTitle, DEFAULT_COLOR},
      {"w_shadow", &MAHJONG_CONSTS::_clrWShadow, DEFAULT_SHADOW_COLOR},
      {"game_points", &MAHJONG_CONSTS::_clrGamePoints, DEFAULT_COLOR},
      {"end_level_task", &MAHJONG_CONSTS::_clrEndLevelTask, DEFAULT_COLOR},
      {"start_comix_text", &MAHJONG_CONSTS::_clrStartComixText, DEFAULT_COLOR},
  };
  // Each row writes through its pointer to member, so a new colour needs a field and one row. The
  // default applies only when the whole "colors" element is missing; a present element passes each
  // attribute's text, empty when absent, to fStringToHex.
  for (const COLOR_KEY& key : keys) {
    this->*key._pField = colors ? QEL::TOOLS::STRINGS::fStringToHex(colors.attribute(key._sKey).as_string())
                                : key._ulDefault;
  }
}

void MAHJONG_CONSTS::sInitEditions(const pugi::xml_document* editions) {
  if (!editions) {
    _edition._sUrlFile = DEFAULT_URL_FILE;
    _edition._sExeFile = DEFAULT_EXE_FILE;
    return;
  }
  // With the document present but an element missing, the file names read as empty text rather
  // than the defaults.
  const pugi::xml_node edition = editions->child("edition");
  _edition._sExeFile = edition.child("exe_file").attribute("param").as_string();
  _edition._sUrlFile = edition.child("url_file").attribute("param").as_string();
}

bool MAHJONG_CONSTS::sCheatFileExists() {
  // Falls back to the file system's context object when the global one is not set; with neither,
  // the cheat switch stays off.
  QEL::QC_FILESYS* files = QEL::qcFILESYS ? QEL::qcFILESYS : QEL::QC_FILESYS::_context;
  if (!files) return false;
  const std::string path = files->fGetCurrentDirectory() + "/" + CHEATS_FILE;
  return files->fIsItemExist(path) == QEL::QC_FILESYS::ITEM_FILE;
}
