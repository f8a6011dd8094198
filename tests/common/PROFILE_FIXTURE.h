// A fresh folder for each test's player file under the test's data folder ($XDG_DATA_HOME, which the
// test runner gives each binary), and small readers of what a save wrote.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace profile_test {

// The default file the game creates: last player, rank and pack tables.
constexpr const char* kDefaultPlayerFile =
    "<lastplayer lpname=\"\"/>"
    "<ranks><rank title=\"Candidate\" xp=\"0\"/><rank title=\"Novice\" xp=\"28\"/></ranks>"
    "<packs><pack id=\"1\" name=\"First\" rank=\"Candidate\" price=\"0\"/></packs>";

class PROFILE_FIXTURE : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* data = std::getenv("XDG_DATA_HOME");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = std::filesystem::path(data && *data ? data : std::filesystem::temp_directory_path().string()) /
              "profiles" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _sPath = (_folder / "player.xml").string();
  }

  void fWrite(const std::string& text) const {
    std::ofstream out(_sPath, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string fRead() const {
    std::ifstream in(_sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The file as a document; fails the test when it does not parse.
  pugi::xml_document* fParse() {
    const pugi::xml_parse_result result = _document.load_file(_sPath.c_str());
    EXPECT_TRUE(result) << _sPath << ": " << result.description();
    return &_document;
  }

  std::filesystem::path _folder;
  std::string _sPath;
  pugi::xml_document _document;
};

}  // namespace profile_test
