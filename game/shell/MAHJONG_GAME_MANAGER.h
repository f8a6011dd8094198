// The game's one manager object, as the engine's event handlers see it: created once by the
// initialise handler, driven through its staged start-up behind the loading screen, then updated
// and drawn once per step until the process ends. It owns the localized text table of
// "strings.xml" (which the loading screen borrows). The screens join it as they are built; until
// then start-up runs its stages without work and the screen stays empty (the clear colour).
// Main thread only. Without "strings.xml" the table is null and every text lookup falls back.
#pragma once

namespace QEL {
class QC_LOCALIZATION_MANAGER;
}

class MAHJONG_GAME_MANAGER {
 public:
  // The start-up counter's steps: 0, 10, ... 100.
  static constexpr int STAGE_STEP = 10;
  static constexpr int LOADED = 100;
  // fUpdate's answer when the player has confirmed quitting.
  static constexpr int QUIT = -108;
  static constexpr const char* STRINGS_DOCUMENT = "strings.xml";

  MAHJONG_GAME_MANAGER();
  ~MAHJONG_GAME_MANAGER();
  MAHJONG_GAME_MANAGER(const MAHJONG_GAME_MANAGER&) = delete;
  MAHJONG_GAME_MANAGER& operator=(const MAHJONG_GAME_MANAGER&) = delete;

  // One start-up stage per call: does the work of the counter's value and moves it on.
  void Initialize(int& progress);
  // One update: QUIT when the player confirmed quitting, else 0.
  int fUpdate();
  // One frame, in this order.
  void fRender();
  void fPostRender();
  // The window gained or lost the focus.
  void fMahjongFocusGet();
  void fMahjongFocusLost();
  // Input is polled during the update: these do nothing.
  void fKeyDown(unsigned long key);
  void fKeyUp(unsigned long key);
  void fMouseMove();
  // Called once the loop has stopped: open what the player chose to open on leaving (nothing yet).
  void RunUrl();
  void RunExe();

  // The strings table; null without "strings.xml".
  QEL::QC_LOCALIZATION_MANAGER* getLocManager() const { return _pLocManager; }

 private:
  void LoadStrings();

  QEL::QC_LOCALIZATION_MANAGER* _pLocManager = nullptr;  // owned
};
