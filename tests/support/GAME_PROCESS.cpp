/*
 * Runs work in forked child processes under a time limit and builds partial copies of a game
 * folder for tests. fRunChild forks, sends the child's standard error to a file of its own, and
 * polls waitpid until the limit. With closeFirst it sends SIGINT and waits once more; a child
 * still running after that is killed, and the file is read back and deleted. fRunProgram is
 * fRunChild with a body that changes folder and execs a command. fGameCopyWithout links the
 * folder's entries except along the path to the omitted one, and uses the zip tool through
 * fRunProgram when only one document is to go; fPackDocuments lists a zip's entries through
 * minizip.
 */
#include "tests/support/GAME_PROCESS.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unzip.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace QT {

namespace {

// Interval between waitpid checks, so the end of a child is seen at most about this late.
constexpr int kPollMs = 20;
// Room for one entry name in fPackDocuments.
constexpr size_t kNameBuffer = 1024;

// Mirrors `from` into `to` with links, except along the way to `relative`, which is left out.
bool sMirrorWithout(const fs::path& from, const fs::path& to, const fs::path& relative) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return false;
  // The first component decides which entry of this level is recreated rather than linked: for
  // relative "data/pack.zip" the entry "data" becomes a real folder and the call recurses with
  // "pack.zip"; that has no parent path, so the pack is neither linked nor recursed into, and is
  // left out.
  const fs::path first = *relative.begin();
  // If `from` cannot be opened, the loop does not run and the error set here makes the last line
  // return false.
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    const fs::path name = entry.path().filename();
    if (name != first) {
      fs::create_symlink(entry.path(), to / name, error);
      if (error) return false;
    } else if (relative.has_parent_path()) {
      // lexically_relative drops the leading component, so the deeper call gets the rest of the
      // path.
      if (!sMirrorWithout(entry.path(), to / name, relative.lexically_relative(first))) return false;
    }
  }
  // The directory iterator reports its own failures through the same error code.
  return !error;
}

}  // namespace

QS_RUN fRunChild(const std::function<int()>& body, double seconds, bool closeFirst) {
  QS_RUN run;
  // Tests may run side by side in one folder: each run writes its own file.
  static int runs = 0;
  const fs::path errors =
      fs::current_path() / ("stderr_" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".txt");
  // Buffered output is flushed before fork; otherwise the parent and the child would both write
  // it.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    // Exit code 127 when standard error cannot be redirected.
    if (!freopen(errors.c_str(), "w", stderr)) _exit(127);
    const int code = body();
    std::fflush(nullptr);
    // _exit skips the parent's copied atexit handlers and static destructors, which is why the
    // buffers are flushed by hand first.
    _exit(code);
  }
  int status = 0;
  pid_t ended = 0;
  // A second round runs only with closeFirst and only when the first ended nothing; each round
  // gets the full time, so seconds = 5 allows up to 10 s before the kill.
  for (int round = 0; round < (closeFirst ? 2 : 1) && ended == 0; ++round) {
    if (round == 1) {
      run._bClosed = true;
      kill(child, SIGINT);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
  }
  // The blocking waitpid after SIGKILL reaps the child, so no zombie remains.
  if (ended == 0) {
    run._bHung = true;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  } else {
    run._bExited = WIFEXITED(status);
    // A child ended by a signal reports code -1 and that signal.
    run._iCode = run._bExited ? WEXITSTATUS(status) : -1;
    run._iSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  // The error file is read even for a hung child, so the output it wrote before the kill is kept.
  std::ifstream file(errors);
  std::stringstream text;
  text << file.rdbuf();
  run._sError = text.str();
  std::error_code error;
  fs::remove(errors, error);
  return run;
}

QS_RUN fRunProgram(const std::vector<std::string>& command, const fs::path& folder, double seconds,
                   bool closeFirst) {
  return fRunChild(
      [&]() {
        // A failed chdir gives 127, the same code as a failed exec.
        if (chdir(folder.c_str()) != 0) return 127;
        std::vector<char*> argv;
        // execvp takes non-const pointers but does not change the strings.
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        // execvp returns only when it fails.
        execvp(argv[0], argv.data());
        return 127;
      },
      seconds, closeFirst);
}

bool fGameCopyWithout(const fs::path& game, const fs::path& copy, const fs::path& relative,
                      const std::string& document) {
  std::error_code error;
  // Any earlier copy is removed first; a missing copy is no error.
  fs::remove_all(copy, error);
  if (!sMirrorWithout(game, copy, relative)) return false;
  // Without a document, the mirror already lacks the pack itself.
  if (document.empty()) return true;
  // The pack itself, copied and without the document (zip wants the suffix).
  const fs::path zip = copy / relative.parent_path() / (relative.filename().string() + ".zip");
  fs::copy_file(game / relative, zip, error);
  if (error) return false;
  // Run in the pack's folder with its bare name, at most 60 s.
  const QS_RUN run = fRunProgram({"zip", "-q", "-d", zip.filename().string(), document}, zip.parent_path(), 60);
  if (!run._bExited || run._iCode != 0) return false;
  // The mirror left the pack out, so the renamed file takes its place without a clash.
  fs::rename(zip, copy / relative, error);
  return !error;
}

std::vector<std::string> fPackDocuments(const fs::path& pack) {
  std::vector<std::string> names;
  // A missing file or one that is not a zip gives a null handle and an empty list.
  unzFile zip = unzOpen64(pack.c_str());
  if (!zip) return names;
  std::vector<char> name(kNameBuffer);
  // The loop ends at the end of the list or at the first failing step.
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) break;
    const std::string entry(name.data());
    // Names ending in '/' are folder entries and are skipped.
    if (!entry.empty() && entry.back() != '/') names.push_back(entry);
  }
  unzClose(zip);
  return names;
}

}  // namespace QT
