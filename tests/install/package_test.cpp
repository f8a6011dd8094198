// The Debian package as a player's machine gets it: made with cpack from this build, passed by
// lintian without an error, its control naming the libraries the program needs, installed with
// dpkg into a scratch root (a dpkg database of its own there), the installed launcher started from
// another folder on an X server of its own until the title shows "Play" as the game draws it, ended
// with SIGTERM like a desktop's logout, then removed again by dpkg leaving no file behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "tests/robust/ROBUST_GAME.h"
#include "tests/robust/SCREEN_PLACES.h"
#include "tests/support/GAME_PROCESS.h"
#include "tests/support/X_SESSION.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kPlayer = L"Anna";
constexpr int kToolWaitMs = 600000;  // cpack and lintian on a busy machine
constexpr int kWindowWaitMs = 60000;
constexpr int kTitleWaitMs = 120000;
constexpr int kEndWaitMs = 10000;
constexpr int kNormalEnd = 108;  // the game's exit code after a normal end
// Mean difference per colour channel: "Play" in the window is drawn as in the harness within this.
constexpr double kLikeTheGame = 6.0;
// Libraries the program links, as their Debian packages begin.
const char* const kNeededLibraries[] = {"libsdl2", "libopenal", "libvorbisfile", "libpugixml", "libminizip", "libc6"};

std::string sRead(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a tool to its end with its output in `log`; its exit code (-1 when it did not end in time).
int sRun(const std::vector<std::string>& argv, const fs::path& log) {
  QT::CHILD tool;
  if (!tool.fStart(argv, fs::current_path(), log, [] {})) return -1;
  return tool.fWait(kToolWaitMs);
}

// "Play" on the settled title as the harness draws it (a child process: one harness per process).
bool sPlayButton(robust::QS_PLACE& play) {
  robust::fWritePlayers(robust::fHome("package_title"), {kPlayer});
  const fs::path folder = fs::current_path() / "places";
  fs::remove_all(folder);
  const QT::QS_RUN run = QT::fRunChild(
      [&folder] {
        robust::GAME_DRIVER game;
        if (!game.fStartToTitle(MAHJONG_GAME_DIR)) return 1;
        robust::fRecordPlaces(game, folder, {{"play", robust::fButton(&MAHJONG_GAME_MANAGER::_pPlayBtn)}});
        return 0;
      },
      120);
  const robust::PLACES places = robust::fReadPlaces(folder, {"play"});
  if (!run._bExited || run._iCode != 0 || places.empty()) return false;
  play = places.at("play");
  return true;
}

// Every file (not folder) below `root`.
std::vector<fs::path> sFilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  if (!fs::exists(root)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  return files;
}

TEST(PackageTest, TheDebianPackageInstallsStartsToItsTitleAndRemovesCleanly) {
  robust::QS_PLACE play;
  ASSERT_TRUE(sPlayButton(play)) << "the harness shows where Play is";
  const fs::path work = fs::current_path() / "package";
  fs::remove_all(work);
  fs::create_directories(work / "deb");

  // The package, made from this build.
  ASSERT_EQ(sRun({CPACK_PROGRAM, "--config", MAHJONG_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B",
                  (work / "deb").string()},
                 work / "cpack.log"),
            0)
      << sRead(work / "cpack.log");
  fs::path deb;
  for (const fs::directory_entry& entry : fs::directory_iterator(work / "deb")) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << "cpack made a .deb: " << sRead(work / "cpack.log");
  EXPECT_EQ(deb.filename().string().rfind(MAHJONG_PROGRAM "_", 0), 0u) << deb;

  // Its control file: name, section, and the libraries the program needs.
  ASSERT_EQ(sRun({DPKG_DEB_PROGRAM, "--field", deb.string(), "Package", "Section", "Depends"}, work / "control.txt"), 0);
  const std::string control = sRead(work / "control.txt");
  EXPECT_NE(control.find("Package: " MAHJONG_PROGRAM), std::string::npos) << control;
  EXPECT_NE(control.find("Section: games"), std::string::npos) << control;
  const size_t dependsAt = control.find("Depends: ");
  ASSERT_NE(dependsAt, std::string::npos) << "the package declares its dependencies: " << control;
  const std::string depends = control.substr(dependsAt, control.find('\n', dependsAt) - dependsAt);
  for (const char* library : kNeededLibraries) {
    EXPECT_NE(depends.find(library), std::string::npos) << "the package depends on " << library << ": " << depends;
  }

  // lintian: no error (its warnings and notes are printed).
  const int lintian = sRun({LINTIAN_PROGRAM, "--fail-on", "error", "--tag-display-limit", "0", deb.string()},
                           work / "lintian.log");
  std::printf("lintian:\n%s", sRead(work / "lintian.log").c_str());
  EXPECT_EQ(lintian, 0) << "lintian finds no error";

  // Installed into a scratch root of its own with dpkg (the libraries are the machine's).
  const fs::path root = work / "root";
  fs::create_directories(root / "var/lib/dpkg/info");
  fs::create_directories(root / "var/lib/dpkg/updates");
  std::ofstream(root / "var/lib/dpkg/status").close();
  const std::vector<std::string> dpkg = {DPKG_PROGRAM, "--root=" + root.string(), "--force-not-root",
                                         "--force-depends", "--force-script-chrootless", "--log=/dev/null"};
  std::vector<std::string> install = dpkg;
  install.insert(install.end(), {"--install", deb.string()});
  ASSERT_EQ(sRun(install, work / "install.log"), 0) << sRead(work / "install.log");
  const fs::path usr = root / "usr";
  const char* const installed[] = {
      "games/" MAHJONG_PROGRAM,
      "lib/" MAHJONG_PROGRAM "/mahjong",
      "share/applications/" MAHJONG_APP_ID ".desktop",
      "share/metainfo/" MAHJONG_APP_ID ".metainfo.xml",
      "share/icons/hicolor/48x48/apps/" MAHJONG_APP_ID ".png",
      "share/icons/hicolor/256x256/apps/" MAHJONG_APP_ID ".png",
      "share/man/man6/" MAHJONG_PROGRAM ".6.gz",
      "share/doc/" MAHJONG_PROGRAM "/copyright",
      "share/doc/" MAHJONG_PROGRAM "/changelog.Debian.gz",
  };
  for (const char* file : installed) EXPECT_TRUE(fs::exists(usr / file)) << "installed: /usr/" << file;
  EXPECT_TRUE(fs::is_directory(usr / "lib" / MAHJONG_PROGRAM / "Resources")) << "the content is installed";
  const std::string entry = sRead(usr / "share/applications" / (MAHJONG_APP_ID ".desktop"));
  EXPECT_NE(entry.find("Exec=\"/usr/games/" MAHJONG_PROGRAM "\""), std::string::npos) << "the menu entry starts "
                                                                                      << "/usr/games: " << entry;

  // The installed launcher, started from another folder, brings the game to its title.
  const fs::path home = robust::fHome("package");
  robust::fWritePlayers(home, {kPlayer});
  fs::create_directories(work / "elsewhere");
  QT::X_SERVER server;
  ASSERT_TRUE(server.fStart(work)) << "Xvfb starts";
  QT::X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay));
  QT::CHILD game;
  ASSERT_TRUE(server.fStartProgram(game, usr / "games" / MAHJONG_PROGRAM, work / "elsewhere", work / "game.log", home));
  const unsigned long window = input.fWaitForWindow(game, kWindowWaitMs);
  ASSERT_NE(window, 0u) << "the installed game opens its window: " << sRead(work / "game.log");
  input.fMove(0, 0);
  const bool title = input.fWaitForPicture(window, game, play._iX, play._iY, play._iWidth, play._iHeight, play._vRgba,
                                           kLikeTheGame, kTitleWaitMs);
  input.fScreenshot(window, "package_title.png");
  EXPECT_TRUE(title) << "the installed game reaches its title and shows Play: " << sRead(work / "game.log");
  kill(game._iPid, SIGTERM);
  EXPECT_EQ(game.fWait(kEndWaitMs), kNormalEnd) << "SIGTERM ends the installed game normally";

  // Removed (and purged) by dpkg: nothing of the package is left.
  std::vector<std::string> purge = dpkg;
  purge.insert(purge.end(), {"--purge", MAHJONG_PROGRAM});
  ASSERT_EQ(sRun(purge, work / "purge.log"), 0) << sRead(work / "purge.log");
  const std::vector<fs::path> left = sFilesBelow(usr);
  std::ostringstream names;
  for (const fs::path& file : left) names << " " << file;
  EXPECT_TRUE(left.empty()) << "files left after removal:" << names.str();
}

}  // namespace
