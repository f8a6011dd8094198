// The robot base: a small object that changes one value owned by someone else, one step per update
// tick, until it reports that it has finished (-113). One entry point, fMessage (1 steps, 39
// attaches a finish event, 4 draws). Owns nothing but itself; its owner keeps it in a vector, steps
// it with fUpdateAll and deletes it when it finishes. Main thread only. Unknown messages do nothing.
#pragma once

#include <string>
#include <vector>

namespace QEL {

// Four characters packed into one int (little-endian), compared as that int.
struct INTCHAR {
  char _c[4];
  INTCHAR(char a, char b, char c, char d) : _c{a, b, c, d} {}
  operator int() const;
  bool operator==(int value) const { return static_cast<int>(*this) == value; }
};

class QC_BASE {
 public:
  // Message codes and results of fMessage.
  static constexpr int MSG_UPDATE = 1;
  static constexpr int MSG_RENDER = 4;
  static constexpr int MSG_ATTACH_EVENT = 39;
  static constexpr int RUNNING = 0;
  static constexpr int FINISHED = -113;
  // Sort key the robots of the catalogue carry (the largest float, rounded as they store it).
  static constexpr float LAST_SORT_KEY = 3.4e38f;

  QC_BASE() = default;
  virtual ~QC_BASE() = default;
  QC_BASE(const QC_BASE&) = delete;
  QC_BASE& operator=(const QC_BASE&) = delete;

  virtual int fMessage(int message, float a, float b, float c, unsigned long data) = 0;

  int fUpdate() { return fMessage(MSG_UPDATE, 0.0f, 0.0f, 0.0f, 0); }
  int fRenderInAbsolutePos() { return fMessage(MSG_RENDER, 0.0f, 0.0f, 0.0f, 0); }
  bool fCheckName(const char* name) const { return name && _sName == name; }
  bool fCheckLastName(const char* name) const { return name && _sLastName == name; }
  INTCHAR fGetId() const { return _id; }
  bool fCheckId(INTCHAR id) const { return static_cast<int>(_id) == static_cast<int>(id); }

  // The owner's step: each robot in order once; a finished one is deleted and erased at once and
  // the robot that moves into its place is still stepped in this tick.
  static void fUpdateAll(std::vector<QC_BASE*>& robots);
  // Deletes every robot (unfinished ones never fire their events) and empties the vector.
  static void fDeleteAll(std::vector<QC_BASE*>& robots);

  std::string _sName = "nonamed";
  std::string _sLastName = "nolastname";
  INTCHAR _id{'n', 'o', 'i', 'd'};
  int _iReserved = 0;
  unsigned char _ucUpdateLayer = 1;
  unsigned char _ucRenderLayer = 1;
  float _fSortKey = 0.0f;
  int _iReserved2 = 0;
  std::vector<QC_BASE*> _vChildren;  // not consulted; not owned
};

}  // namespace QEL
