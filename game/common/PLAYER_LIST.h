// The player list kept in the player file, as the game manager works with it: the start-up check
// that creates the file from "default_player.xml", adding, deleting and choosing players, the list
// of names in file order and the name rules of the name entry. Every operation loads the whole
// file, edits it and saves it safely (PLAYER_FILE), so unknown elements survive. Stateless; main
// thread only. A file that cannot be parsed is moved aside before it is replaced; a file that
// cannot be written is left as it was and the operation answers false or -1.
#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}
class PLAYER_PROFILE;

namespace PLAYER_LIST {

// Name of the player file and of the resource it is created from.
constexpr const char* PLAYER_FILE_NAME = "player.xml";
constexpr const char* DEFAULT_PLAYER_DOCUMENT = "default_player.xml";
// Characters the name entry refuses.
constexpr const wchar_t* REFUSED_NAME_CHARACTERS = L"`~!@#$%^&*()_+=-[]{}?:;\u2116\"/|<>\\";
// At most this many players; a new one may be added while the list is shorter.
constexpr int MAX_PLAYERS = 5;

// safe folder / company folder / documents folder / player.xml from the game constants; empty when
// the platform gives no data folder.
std::string fPlayerFilePath();

// Start-up: a file without players is deleted (a broken one moved aside); a missing file is created
// with its folders from the default document (null: "default_player.xml" of the resource cache);
// then the last player (or the first) is loaded. The new profile belongs to the caller.
PLAYER_PROFILE* CheckPlayer(const std::string& path, const pugi::xml_document* defaultPlayer = nullptr);
// Turns the profile into a new player of that name and saves it (the file's last player). 1 or -1.
int AddNewPlayer(PLAYER_PROFILE* profile, const std::wstring& name, const std::string& path);
// Player names in file order.
std::vector<std::wstring> fReadPlayerNames(const std::string& path);
bool fPlayerExists(const std::string& path, const std::wstring& name);
// Removes the player's element; "lastplayer" is left as it is. True when the file was saved.
bool fDeletePlayer(const std::string& path, const std::wstring& name);
// Names the player as the one to load at start-up. True when the file was saved.
bool fChoosePlayer(const std::string& path, const std::wstring& name);
// The name entry's rules. A typed name counts without its leading and trailing blanks: "Anna "
// is Anna, a name of blanks only is empty.
std::wstring fTrimName(const std::wstring& typed);
bool fIsNameCharacterAllowed(wchar_t character);
bool fCanAddPlayer(int playerCount);

}  // namespace PLAYER_LIST
