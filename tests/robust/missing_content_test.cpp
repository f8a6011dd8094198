// The game on a copy of its game folder that lacks one content file: in turn every XML document of
// every pack, every pack, and a fixed sample of pictures and sounds. Each copy is first run by the
// real game in the headless harness, in a child process: it must reach the title (with its
// fallbacks) or end by itself. When it ends, the real program is run on the same copy: it must end
// by itself with the same exit code and say on standard error what is wrong. Never a crash signal,
// never a hang. The removals are spread over chunks that CTest runs side by side; by default a
// fixed part of the set is checked, all of it with MAHJONG_ROBUST_FULL=1 in the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/robust/ROBUST_GAME.h"
#include "tests/support/GAME_PROCESS.h"

namespace fs = std::filesystem;

namespace {

constexpr int kChunks = 4;
constexpr size_t kSampleFiles = 30;
constexpr unsigned kSampleSeed = 30;
// Without the full set: every XML document of this pack, every pack and loose XML file, and every
// n-th of the rest.
constexpr const char* kConfigPack = "Resources/XML/config";
constexpr size_t kQuickEveryNth = 7;  // prime to the chunk count: spread over the chunks
constexpr double kChildSeconds = 180.0;
constexpr double kProgramSeconds = 60.0;

// The child's exit codes; any other is the game's own, from ending the process itself.
constexpr int kReachedTitle = 200;
constexpr int kEnded = 201;
constexpr int kNoTitle = 202;
constexpr const char* kEndedLine = "game ended with code ";

struct QS_REMOVAL {
  fs::path _sFile;        // below the game folder
  std::string _sDocument;  // inside that pack; empty: the whole file
  bool _bQuick = false;    // part of the default set
  std::string fName() const { return _sFile.string() + (_sDocument.empty() ? "" : " " + _sDocument); }
};

bool sIsPictureOrSound(const std::string& name) {
  const std::string ext = fs::path(name).extension().string();
  return ext == ".png" || ext == ".jpg" || ext == ".ogg" || ext == ".wav";
}

// Every removal, in a fixed order.
std::vector<QS_REMOVAL> sRemovals() {
  const fs::path game = MAHJONG_GAME_DIR;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game / "Resources")) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(game));
  }
  std::sort(files.begin(), files.end());
  std::vector<QS_REMOVAL> removals;
  std::vector<QS_REMOVAL> media;
  for (const fs::path& file : files) {
    const std::vector<std::string> documents = QT::fPackDocuments(game / file);
    if (documents.empty()) {
      if (file.extension() == ".xml") removals.push_back({file, "", true});
      if (sIsPictureOrSound(file.string())) media.push_back({file, "", false});
      continue;
    }
    removals.push_back({file, "", true});
    for (const std::string& document : documents) {
      if (fs::path(document).extension() == ".xml") {
        removals.push_back({file, document, file == kConfigPack});
      } else if (sIsPictureOrSound(document)) {
        media.push_back({file, document, false});
      }
    }
  }
  std::mt19937 rng(kSampleSeed);
  std::shuffle(media.begin(), media.end(), rng);
  media.resize(std::min(media.size(), kSampleFiles));
  removals.insert(removals.end(), media.begin(), media.end());
  for (size_t i = 0; i < removals.size(); ++i) removals[i]._bQuick = removals[i]._bQuick || i % kQuickEveryNth == 0;
  return removals;
}

// The child's whole life: the game in the harness on the broken copy.
int sRunInHarness(const fs::path& copy, const fs::path& home) {
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  robust::GAME_DRIVER game;
  if (game.fStartToTitle(copy.string())) return kReachedTitle;
  if (!game._harness.fHasEnded()) return kNoTitle;
  std::fprintf(stderr, "%s%ld\n", kEndedLine, game._harness.fExitCode());
  return kEnded;
}

class MissingContentTest : public ::testing::TestWithParam<int> {};

TEST_P(MissingContentTest, GameReachesTheTitleOrEndsWithItsCodeAndAMessage) {
  const bool full = std::getenv("MAHJONG_ROBUST_FULL") != nullptr;
  const std::vector<QS_REMOVAL> removals = sRemovals();
  ASSERT_GT(removals.size(), kSampleFiles) << "the staged game folder holds packs, documents and media";
  int checked = 0;
  int titles = 0;
  for (size_t i = static_cast<size_t>(GetParam()); i < removals.size(); i += kChunks) {
    const QS_REMOVAL& removal = removals[i];
    if (!full && !removal._bQuick) continue;
    SCOPED_TRACE("without " + removal.fName());
    const fs::path copy = fs::current_path() / ("without_" + std::to_string(i));
    ASSERT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, copy, removal._sFile, removal._sDocument));
    const fs::path home = robust::fHome("missing_" + std::to_string(i));
    const QT::QS_RUN child = QT::fRunChild([&] { return sRunInHarness(copy, home); }, kChildSeconds);
    ++checked;
    ASSERT_FALSE(child._bHung) << "the game hangs";
    ASSERT_EQ(child._iSignal, 0) << "crash signal " << child._iSignal << "\n" << child._sError;
    ASSERT_TRUE(child._bExited);
    ASSERT_NE(child._iCode, kNoTitle) << "the game neither reaches the title nor ends\n" << child._sError;
    if (child._iCode == kReachedTitle) {
      ++titles;
    } else {
      long code = child._iCode;
      if (child._iCode == kEnded) {
        const size_t at = child._sError.find(kEndedLine);
        ASSERT_NE(at, std::string::npos) << child._sError;
        code = std::atol(child._sError.c_str() + at + std::string(kEndedLine).size());
      }
      const QT::QS_RUN program = QT::fRunProgram({(fs::path(MAHJONG_GAME_DIR) / "mahjong").string()}, copy,
                                                 kProgramSeconds);
      EXPECT_FALSE(program._bHung) << "the program hangs";
      EXPECT_EQ(program._iSignal, 0) << "crash signal " << program._iSignal;
      EXPECT_TRUE(program._bExited);
      EXPECT_EQ(program._iCode, code & 0xFF) << "the program ends with the game's exit code";
      EXPECT_NE(program._iCode, 0);
      EXPECT_FALSE(program._sError.empty()) << "the program says why it ends";
      std::printf("without %s: exit code %d, %s", removal.fName().c_str(), program._iCode, program._sError.c_str());
    }
    fs::remove_all(copy);
    fs::remove_all(home);
  }
  std::printf("chunk %d: %d removals checked, %d reached the title\n", GetParam(), checked, titles);
}

INSTANTIATE_TEST_SUITE_P(Robust, MissingContentTest, ::testing::Range(0, kChunks));

}  // namespace
