// The program entry: fires the game's entry event and returns its result as the exit code.
#include "framework/SERVICE/QC_GAME.h"

int main() { return QEL::fProgramEntry(); }
