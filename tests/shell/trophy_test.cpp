// TROPHY built from the shipped "trophies.xml": the shelf place of every number on both pages, the
// concealed form keeping its number, and the quiet fallbacks (no entry, no text table, no game).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/TROPHY.h"
#include "game/shell/TROPHY_AWARDS.h"

namespace {

pugi::xml_document sTrophies() {
  pugi::xml_document document;
  const std::string path = std::string(MAHJONG_CONTENT_DIR) + "/configs/XML/config/trophies.xml";
  EXPECT_TRUE(document.load_file(path.c_str())) << path;
  return document;
}

TEST(Trophy, ShippedTableListsEveryTrophy) {
  const pugi::xml_document trophies = sTrophies();
  for (int n = 1; n <= TROPHY_AWARDS::TROPHIES; ++n) {
    const pugi::xml_node entry = trophies.find_child_by_attribute("trophy", "id", std::to_string(n).c_str());
    EXPECT_FALSE(std::string(entry.attribute("pic").as_string()).empty()) << n;
    EXPECT_FALSE(std::string(entry.attribute("title").as_string()).empty()) << n;
  }
}

TEST(Trophy, ShelfPlaces) {
  struct CASE {
    int n;
    float x, y;
  };
  // Left column 512 - 97, right 512 + 249 (its texts clear of the left column's pictures); rows 768 - 516, - 316, - 116; page two 1425 further.
  const CASE cases[] = {
      {1, 415, 252},   {3, 415, 252},   {4, 761, 252},   {8, 761, 252},   {9, 415, 452},
      {10, 761, 452},  {11, 415, 652},  {12, 761, 652},  {13, 1840, 252}, {14, 2186, 252},
      {15, 1840, 452}, {17, 1840, 452}, {18, 2186, 452}, {20, 2186, 452}, {21, 1840, 652},
      {23, 1840, 652}, {24, 2186, 652}, {26, 2186, 652}, {0, -1000, -1000}, {27, -1000, -1000},
  };
  const pugi::xml_document trophies = sTrophies();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.n);
    for (int sign : {1, -1}) {
      TROPHY trophy(sign * c.n, &trophies);
      EXPECT_EQ(trophy._iId, c.n);
      EXPECT_FLOAT_EQ(trophy.fGetPos().x, c.x);
      EXPECT_FLOAT_EQ(trophy.fGetPos().y, c.y);
    }
  }
  // Every shelf slot of a new player shows a concealed trophy at its own place, none shared.
  PLAYER_PROFILE profile("", L"");
  for (int slot = 1; slot <= TROPHY_AWARDS::SLOTS; ++slot) {
    for (int other = slot + 1; other <= TROPHY_AWARDS::SLOTS; ++other) {
      const QEL::QS_VECTOR2 a = TROPHY::sSlotPos(-TROPHY_AWARDS::sSlotTrophy(slot, profile));
      const QEL::QS_VECTOR2 b = TROPHY::sSlotPos(-TROPHY_AWARDS::sSlotTrophy(other, profile));
      EXPECT_FALSE(a.x == b.x && a.y == b.y) << slot << " and " << other;
    }
  }
}

TEST(Trophy, FallbacksWithoutTableOrEntry) {
  TROPHY::localmngr = nullptr;
  const pugi::xml_document trophies = sTrophies();
  TROPHY known(7, &trophies);
  EXPECT_TRUE(known._sTitle.empty());
  EXPECT_TRUE(known._sText.empty());
  ASSERT_NE(known._pSprite, nullptr);
  TROPHY unlisted(5, nullptr);
  EXPECT_EQ(unlisted._iId, 5);
  unlisted.fSetPos(10.0f, 20.0f);
  EXPECT_FLOAT_EQ(unlisted.fGetPos().x, 10.0f);
  EXPECT_FLOAT_EQ(unlisted.fGetPos().y, 20.0f);
}

}  // namespace
