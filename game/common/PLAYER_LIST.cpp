/*
 * Manages the players kept in one player file: finding its path, making sure it holds a usable
 * document, and reading, removing or choosing players by name. Each call loads the file afresh
 * into a local document and, when it changes something, saves it back through PLAYER_FILE, so no
 * state is held between calls. Names are wide strings in memory and UTF-8 in the file.
 */
#include "game/common/PLAYER_LIST.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/common/PLAYER_FILE.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/common/MAHJONG_CONSTS.h"

namespace PLAYER_LIST {

namespace {

pugi::xml_node sFindPlayer(const pugi::xml_document& document, const std::wstring& name) {
  // Names are compared as exact UTF-8 text, so case and spacing matter, and the first matching
  // element wins.
  const std::string utf8 = pugi::as_utf8(name);
  for (pugi::xml_node player : document.children("player")) {
    if (utf8 == player.attribute("name").as_string()) return player;
  }
  return pugi::xml_node();
}

// Writes the default document to the path, creating its folders. True when written.
bool sCreateFromDefault(const std::string& path, const pugi::xml_document* defaultPlayer) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Folder errors are ignored here; a folder that could not be made shows up as a failed save.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  pugi::xml_document* cached = nullptr;
  if (!defaultPlayer && QEL::qcRESOUCES) {
    cached = QEL::qcRESOUCES->fSubscribeXmlDocument(DEFAULT_PLAYER_DOCUMENT);
    defaultPlayer = cached;
  }
  pugi::xml_document empty;
  // Uses the caller's default document, else the cached default player document, else an empty
  // one.
  const bool saved = PLAYER_FILE::fSave(path, defaultPlayer ? *defaultPlayer : empty) == PLAYER_FILE::SAVE_OK;
  if (cached) QEL::qcRESOUCES->fUnscribeXmlDocument(cached);
  return saved;
}

}  // namespace

std::string fPlayerFilePath() {
  const char* safe = QEL::QC_FILESYS::fGetSafeDirectory();
  if (!safe) return std::string();
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  return std::string(safe) + "/" + consts->_sCompanyName + "/" + consts->_sDocumentsFolderName + "/" +
         PLAYER_FILE_NAME;
}

PLAYER_PROFILE* CheckPlayer(const std::string& path, const pugi::xml_document* defaultPlayer) {
  pugi::xml_document document;
  const int loaded = PLAYER_FILE::fLoad(path, document);
  if (loaded == PLAYER_FILE::LOAD_BROKEN) {
    PLAYER_FILE::fMoveAside(path);
  }
  // A broken file has already been moved aside and has left the document empty, so it lands here
  // too; a parsed file without a player element is removed as well.
  if (loaded != PLAYER_FILE::LOAD_MISSING && !PLAYER_FILE::fHasPlayer(document)) {
    // Nothing of a player to keep (or kept aside above): the default file takes its place.
    std::error_code error;
    std::filesystem::remove(path, error);
  }
  std::error_code error;
  // Only a missing path gets the default file; the profile is then read from whatever file is
  // there.
  if (!std::filesystem::exists(path, error)) sCreateFromDefault(path, defaultPlayer);
  return new PLAYER_PROFILE(path.c_str(), std::wstring());
}

int AddNewPlayer(PLAYER_PROFILE* profile, const std::wstring& name, const std::string& path) {
  if (!profile) return -1;
  profile->InitNewPlayer(name);
  return profile->SaveToXML(path.c_str());
}

std::vector<std::wstring> fReadPlayerNames(const std::string& path) {
  pugi::xml_document document;
  PLAYER_FILE::fLoad(path, document);
  std::vector<std::wstring> names;
  for (pugi::xml_node player : document.children("player")) {
    // The load result is ignored because a missing or broken file leaves the document empty,
    // giving an empty list.
    names.push_back(pugi::as_wide(player.attribute("name").as_string()));
  }
  return names;
}

bool fPlayerExists(const std::string& path, const std::wstring& name) {
  pugi::xml_document document;
  PLAYER_FILE::fLoad(path, document);
  return static_cast<bool>(sFindPlayer(document, name));
}

bool fDeletePlayer(const std::string& path, const std::wstring& name) {
  pugi::xml_document document;
  if (PLAYER_FILE::fLoad(path, document) != PLAYER_FILE::LOAD_OK) return false;
  const pugi::xml_node player = sFindPlayer(document, name);
  // Only the first player with that name is removed; an unknown name still rewrites the file and
  // reports true when the save works.
  if (player) document.remove_child(player);
  return PLAYER_FILE::fSave(path, document) == PLAYER_FILE::SAVE_OK;
}

bool fChoosePlayer(const std::string& path, const std::wstring& name) {
  pugi::xml_document document;
  if (PLAYER_FILE::fLoad(path, document) != PLAYER_FILE::LOAD_OK) return false;
  pugi::xml_node last = document.child("lastplayer");
  // The file must already hold a "lastplayer" element; its "lpname" attribute is added when
  // absent.
  if (!last) return false;
  if (!last.attribute("lpname")) last.append_attribute("lpname");
  last.attribute("lpname").set_value(pugi::as_utf8(name).c_str());
  return PLAYER_FILE::fSave(path, document) == PLAYER_FILE::SAVE_OK;
}

std::wstring fTrimName(const std::wstring& typed) {
  const auto blank = [](wchar_t character) { return std::iswspace(static_cast<wint_t>(character)) != 0; };
  const auto first = std::find_if_not(typed.begin(), typed.end(), blank);
  // Example: L"  Ann " gives L"Ann". An all-blank name makes first reach the end and last the
  // beginning, so the result is empty.
  const auto last = std::find_if_not(typed.rbegin(), typed.rend(), blank).base();
  return first < last ? std::wstring(first, last) : std::wstring();
}

bool fIsNameCharacterAllowed(wchar_t character) {
  // The zero check is needed because wcschr also finds the string's terminating zero.
  return character != 0 && std::wcschr(REFUSED_NAME_CHARACTERS, character) == nullptr;
}

bool fCanAddPlayer(int playerCount) { return playerCount < MAX_PLAYERS; }

}  // namespace PLAYER_LIST
