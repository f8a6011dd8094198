// Pictures written by the tests: the frame the renderer has drawn, read back as the player sees it
// (opaque), and written as PNG into the screens folder of the build tree (build/screens/, made on
// demand). Stateless helpers for the thread that owns the renderer; a missing renderer or an
// unwritable folder gives false and nothing is written.
#pragma once

#include <string>
#include <vector>

namespace QT {

// The folder screenshots go to.
std::string fScreensFolder();
// Reads the drawn frame (RGBA rows from the top) and makes it opaque; false without a frame.
bool fReadOpaqueScreen(std::vector<unsigned char>& rgba, int& width, int& height);
// Writes RGBA rows as <screens folder>/<file>; false when it cannot.
bool fWriteScreenPng(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height);
// Writes RGBA rows as a PNG file at that path; false when it cannot.
bool fWritePngFile(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace QT
