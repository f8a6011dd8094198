/*
 * Does the player file's disk work with POSIX calls and std::filesystem. fLoad reads and
 * classifies the file, fMoveAside keeps a broken one under a numbered name, and fSave writes
 * through a temporary file that is renamed over the target.
 */
#include "game/common/PLAYER_FILE.h"

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace PLAYER_FILE {

namespace {

bool sIsFile(const std::string& path) {
  std::error_code error;
  // The error_code form reports a failure as false instead of throwing.
  return fs::is_regular_file(path, error);
}

// Writes every byte to the descriptor; false on the first error.
bool sWriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than asked: with 10 bytes and a first return of 4, the next
    // call starts at offset 4 with 6 bytes left. Interrupted calls are retried.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable: flushes the folder's entry list.
void sSyncFolder(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  // A bare file name has an empty parent, so the current folder is synced; failures are ignored
  // because the file is already in place.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int fLoad(const std::string& path, pugi::xml_document& document) {
  document.reset();
  if (!sIsFile(path)) return LOAD_MISSING;
  const pugi::xml_parse_result result = document.load_file(path.c_str());
  if (result) return LOAD_OK;
  document.reset();
  return LOAD_BROKEN;
}

std::string fMoveAside(const std::string& path) {
  std::error_code error;
  // An empty file holds nothing worth keeping and stays where it is; a size that cannot be read
  // also stops the move.
  if (!sIsFile(path) || fs::file_size(path, error) == 0 || error) return std::string();
  for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
    const std::string target = path + CORRUPT_SUFFIX + std::to_string(n);
    // Taken numbers are skipped: with ".corrupt-1" present the file goes to ".corrupt-2". Only the
    // first free number is tried, and a failed rename returns empty.
    if (fs::exists(target, error)) continue;
    fs::rename(path, target, error);
    return error ? std::string() : target;
  }
  return std::string();
}

void fLoadForEdit(const std::string& path, pugi::xml_document& document) {
  if (fLoad(path, document) == LOAD_BROKEN) fMoveAside(path);
}

int fSave(const std::string& path, const pugi::xml_document& document) {
  if (path.empty()) return SAVE_FAILED;
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  const std::string bytes = out.str();

  const std::string temp = path + TEMP_SUFFIX;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SAVE_FAILED;
  // The bytes reach disk before the rename, so the rename never exposes a partly written file; any
  // failure removes the temporary file and leaves the old file untouched.
  const bool written = sWriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return SAVE_FAILED;
  }
  sSyncFolder(path);
  return SAVE_OK;
}

bool fHasPlayer(const pugi::xml_document& document) { return static_cast<bool>(document.child("player")); }

}  // namespace PLAYER_FILE
