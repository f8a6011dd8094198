// A new player in a fresh player file made from the shipped "default_player.xml" (its rank and pack
// tables), with the career tables read from that file; shared by the career and trophy tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/CAREER.h"
#include "tests/common/PROFILE_FIXTURE.h"

namespace career_test {

inline std::string sContentFile(const char* name) {
  return std::string(MAHJONG_CONTENT_DIR) + "/configs/XML/config/" + name;
}

class CAREER_FIXTURE : public profile_test::PROFILE_FIXTURE {
 protected:
  void SetUp() override {
    PROFILE_FIXTURE::SetUp();
    std::filesystem::copy_file(sContentFile("default_player.xml"), _sPath,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(_career.fReadTablesFile(_sPath), 1);
    _profile.InitNewPlayer(L"Ann");
    ASSERT_EQ(_profile.SaveToXML(_sPath.c_str()), 1);
  }

  // Wins levels first..last of a pack with the given stars (the board's part of a finish).
  void fWin(int pack, int first, int last, int stars = 1) {
    for (int level = first; level <= last; ++level) _profile.fSetLevelResult(pack, level, stars);
  }
  // The player as the file holds it now.
  PLAYER_PROFILE fReload() const { return PLAYER_PROFILE(_sPath.c_str(), L"Ann"); }

  CAREER _career;
  PLAYER_PROFILE _profile{"", L""};
};

}  // namespace career_test
