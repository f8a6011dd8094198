// The game glue of the entry file: the game-side globals and the handlers that connect the engine's
// event slots to the sound bank, the music, the loading screen and the game manager. The entry
// function is registered in _eStartGame by a static object of the entry file, so linking the entry
// file is enough to make the program entry (or a test harness firing _eStartGame) run the game.
// Main thread only (the thread that fires _eStartGame). Missing language or loading screen layout
// end the process with their exit codes after telling the player.
#pragma once

class MAHJONG_GAME_MANAGER;
class LOADING_SCREEN;

namespace MAHJONG_MAIN {
// Exit codes of the program.
constexpr int EXIT_NORMAL = -100500;
constexpr int EXIT_NO_LANGUAGE = -1;
constexpr int EXIT_NO_LOADING_SCREEN = 1;
// Pacing of the loop.
constexpr int UPDATES_PER_SECOND = 120;
constexpr int RENDERS_PER_SECOND = 60;
}  // namespace MAHJONG_MAIN

extern MAHJONG_GAME_MANAGER* ptr_manager;  // owned by the glue, never deleted
// The sound bank `sounds` and the music `music` (null when music is switched off) are declared
// beside their classes; the glue creates them and never deletes them.
extern LOADING_SCREEN* load_screen;        // owned by the glue; null once loading is over
extern bool is_loaded;                     // loading is over
extern int prcnt;                          // start-up progress in percent

unsigned long EntryPointer(unsigned long);
unsigned long Init(unsigned long);
unsigned long Update(unsigned long);
unsigned long Render(unsigned long);
unsigned long FocusGet(unsigned long);
unsigned long FocusLost(unsigned long);
unsigned long Engine_Key_Down(unsigned long key);
unsigned long Engine_Key_Up(unsigned long key);
unsigned long Engine_Mouse_Move(unsigned long);
unsigned long Engine_Gesture(unsigned long);
unsigned long Engine_Close_Window(unsigned long);
unsigned long Engine_Stop_Loop(unsigned long);
