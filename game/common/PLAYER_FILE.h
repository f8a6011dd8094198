// The player file on disk: reading it into a document, telling a missing file from one that cannot
// be parsed, moving a broken file aside ("player.xml.corrupt-<n>", never overwritten or deleted), and
// writing a document safely (a temporary file in the same folder, flushed to disk, then renamed over
// the old file, so a crash at any moment leaves either the old or the new file). Stateless helpers;
// main thread only (the crash test runs them in a child process). Bad paths give the result codes
// below and change nothing.
#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace PLAYER_FILE {

constexpr int LOAD_OK = 1;
constexpr int LOAD_MISSING = 0;   // no such file (or a folder of that name)
constexpr int LOAD_BROKEN = -1;   // the file exists but holds no parsable document
constexpr int SAVE_OK = 1;
constexpr int SAVE_FAILED = -1;
// Suffix of a broken file moved aside, followed by the first free number from 1.
constexpr const char* CORRUPT_SUFFIX = ".corrupt-";
// Suffix of the temporary file a save writes before renaming it.
constexpr const char* TEMP_SUFFIX = ".tmp";
// Highest number tried for a moved-aside file.
constexpr int MAX_CORRUPT_COPIES = 10000;

// Reads the file into the document (cleared first). LOAD_BROKEN leaves the document empty.
int fLoad(const std::string& path, pugi::xml_document& document);
// Renames a broken file to the first free "<path>.corrupt-<n>"; the new name, or empty when the
// file is missing, empty (nothing to keep) or could not be moved.
std::string fMoveAside(const std::string& path);
// Loads the document for editing: a broken file is moved aside first and the document starts empty.
void fLoadForEdit(const std::string& path, pugi::xml_document& document);
// Writes the document tab-indented through a temporary file and a rename. The folder must exist.
int fSave(const std::string& path, const pugi::xml_document& document);
// True when the document has at least one "player" element at its top level.
bool fHasPlayer(const pugi::xml_document& document);

}  // namespace PLAYER_FILE
