// The program ends by returning from main while the sound thread still streams (nothing is
// released): the process must end with its exit code, with an output device and without one, and
// the audio library's own teardown at exit must not meet the sound thread inside it, and the
// library finds its device closed (it complains on the error stream about one left open).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "framework/SERVICE/QC_THREAD.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "tests/audio/OGG_TEST_DATA.h"

using namespace QEL;

namespace {

constexpr int kExitCode = 108;
constexpr int kWrongDevice = 1;

// The sound thread as the game service runs it: the streaming step every 10 ms, forever.
unsigned long sSoundThread(void*) {
  for (;;) {
    {
      QC_SOUND_LOCK lock;
      if (qcSOUND) qcSOUND->fUpdate();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// In a fresh process: the output drivers, the mixer, a few sounds playing on the sound thread,
// then the end of the program.
[[noreturn]] void sRunAndExit(const char* drivers) {
  setenv("ALSOFT_DRIVERS", drivers, 1);
  qcSOUND = new QC_SOUND_MIXER();
  const int expected = std::string(drivers) == "null" ? 1 : -1;
  if (qcSOUND->fInitialise() != expected) std::exit(kWrongDevice);
  // Never freed, as the resource cache's bytes: the sound thread decodes from them until the end.
  const auto& shortTone = *new std::vector<unsigned char>(TEST::fToneOgg(0.05, 1, 44100, 0.5, 440.0));
  const auto& longTone = *new std::vector<unsigned char>(TEST::fToneOgg(2.0, 2, 44100, 0.5, 330.0));
  QC_THREAD::createThread(&sSoundThread, nullptr);
  for (int i = 0; i < 40; ++i) {
    const std::vector<unsigned char>& bytes = i % 2 ? shortTone : longTone;
    qcSOUND->fGetSound(bytes.data(), static_cast<int>(bytes.size()), 2, false)->fPlay();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::exit(kExitCode);
}

class ExitTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ::testing::GTEST_FLAG(death_test_style) = "threadsafe"; }
};

TEST_P(ExitTest, EndsWhileTheSoundThreadStreams) {
  EXPECT_EXIT(sRunAndExit(GetParam()), ::testing::ExitedWithCode(kExitCode), "");
}

// The same end with the error stream kept: the exit code stays and the library reports no device
// left open.
TEST_P(ExitTest, LeavesNoDeviceOpen) {
  const std::string log = ::testing::TempDir() + "exit_" + GetParam() + ".log";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!std::freopen(log.c_str(), "w", stderr)) _exit(kWrongDevice);
    sRunAndExit(GetParam());
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitCode);
  std::stringstream errors;
  errors << std::ifstream(log).rdbuf();
  EXPECT_EQ(errors.str().find("not closed"), std::string::npos) << errors.str();
}

// "null": a device that mixes into nothing; "none": no output driver, so no device at all.
INSTANTIATE_TEST_SUITE_P(Drivers, ExitTest, ::testing::Values("null", "none"));

}  // namespace
