#include "game/shell/MAHJONG_GAME_MANAGER.h"

#include <pugixml.hpp>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"

using namespace QEL;

namespace {
constexpr int kKeyColumn = 1;
constexpr int kTextColumn = 2;
}  // namespace

MAHJONG_GAME_MANAGER::MAHJONG_GAME_MANAGER() { LoadStrings(); }

MAHJONG_GAME_MANAGER::~MAHJONG_GAME_MANAGER() { delete _pLocManager; }

void MAHJONG_GAME_MANAGER::LoadStrings() {
  pugi::xml_document* workbook = qcGAME->fResGetXmlDocument(STRINGS_DOCUMENT);
  if (!workbook) return;
  _pLocManager = new QC_LOCALIZATION_MANAGER();
  _pLocManager->fInit(workbook, kKeyColumn, kTextColumn);
  qcGAME->fResFreeXmlDocument(workbook);
}

void MAHJONG_GAME_MANAGER::Initialize(int& progress) {
  if (progress < LOADED) progress += STAGE_STEP;
}

int MAHJONG_GAME_MANAGER::fUpdate() { return 0; }

void MAHJONG_GAME_MANAGER::fRender() {}

void MAHJONG_GAME_MANAGER::fPostRender() {}

void MAHJONG_GAME_MANAGER::fMahjongFocusGet() {}

void MAHJONG_GAME_MANAGER::fMahjongFocusLost() {}

void MAHJONG_GAME_MANAGER::fKeyDown(unsigned long) {}

void MAHJONG_GAME_MANAGER::fKeyUp(unsigned long) {}

void MAHJONG_GAME_MANAGER::fMouseMove() {}

void MAHJONG_GAME_MANAGER::RunUrl() {}

void MAHJONG_GAME_MANAGER::RunExe() {}
