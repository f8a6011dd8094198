// Running programs from tests and making broken game folders for them: a program run to its end
// with a time limit (its exit code, crash signal and standard error), and a copy of the staged game
// folder with one file, or one document inside one pack, left out (the rest is linked, so a copy is
// cheap). Test thread only; a program that outlives its time is killed and reported as hung.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace QT {

struct QS_RUN {
  bool _bExited = false;  // ended by itself with an exit code
  int _iCode = 0;         // its exit code (0..255), -1 otherwise
  int _iSignal = 0;       // the signal that ended it, 0 otherwise
  bool _bClosed = false;  // asked to close at the time limit (closeFirst)
  bool _bHung = false;    // still running at the (last) time limit, then killed
  std::string _sError;    // what it wrote to standard error
};

// Runs `body` in a child process (fork) whose exit code is what body returns; at most `seconds`.
// With `closeFirst`, a child still running at the limit gets SIGINT (a close request) and
// `seconds` more before it counts as hung; its standard error is collected either way.
QS_RUN fRunChild(const std::function<int()>& body, double seconds, bool closeFirst = false);
// Runs the command (argv[0] looked up in PATH) in the folder, as fRunChild does.
QS_RUN fRunProgram(const std::vector<std::string>& command, const std::filesystem::path& folder, double seconds,
                   bool closeFirst = false);

// Makes `copy` a copy of the game folder without `relative` (a file or pack below the game folder);
// with a document name, the pack is kept but lacks that document. False when it cannot be made.
bool fGameCopyWithout(const std::filesystem::path& game, const std::filesystem::path& copy,
                      const std::filesystem::path& relative, const std::string& document = "");

// Names of the documents inside a zip pack; empty when it is none.
std::vector<std::string> fPackDocuments(const std::filesystem::path& pack);

}  // namespace QT
