// Screenshots of the game compared with reference pictures kept in the repository
// (tests/reference/screens/<name>.png): a picture matches when at most a small share of its pixels
// differs by more than a small amount in a colour channel (drivers may round an edge or a filtered
// texel differently). On a mismatch the actual picture and a difference picture (the worst channel
// difference, brightened) go to the screens folder of the build tree. With MAHJONG_WRITE_REFERENCE=1
// in the environment the reference is written instead (scripts/remake-references does that).
// Stateless; any thread.
#pragma once

#include <string>
#include <vector>

namespace QT {

// Tolerances of the comparison.
constexpr int REFERENCE_CHANNEL_TOLERANCE = 16;
constexpr double REFERENCE_MISMATCH_SHARE = 0.0001;

struct QS_REFERENCE_RESULT {
  bool _bWritten = false;  // the reference was written, nothing compared
  bool _bMatches = false;
  int _iMismatched = 0;  // pixels beyond the channel tolerance
  int _iAllowed = 0;
  std::string _sMessage;  // what differs and where the pictures are
};

// Compares RGBA rows (from the top) with the reference of that name.
QS_REFERENCE_RESULT fCompareWithReference(const std::string& name, const std::vector<unsigned char>& rgba, int width,
                                          int height);

}  // namespace QT
