// The file system's start when the resource folder cannot be created. Its own binary: the start
// runs once per process, and here it must meet a prepared folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/resources/QC_FILESYS.h"

namespace fs = std::filesystem;
using namespace QEL;

namespace {

int globalErrors = 0;
unsigned long sCountError(unsigned long) {
  ++globalErrors;
  return 0;
}

TEST(FileSysStartFailureTest, ResourcesCannotBeCreated) {
  const fs::path run = fs::current_path() / ("start-" + std::to_string(getpid()));
  fs::remove_all(run);
  fs::create_directories(run);
  // A link to nowhere: "Resources" does not exist, and no folder can be made under that name.
  fs::create_symlink(run / "nowhere", run / "Resources");
  fs::current_path(run);
  _eGlobalError = QS_EVENT::fCreateEvent(&sCountError, "test", 0);

  QC_FILESYS* files = QC_FILESYS::fGet();
  EXPECT_EQ(_sgErrorValue, "Cant create \"Resources\"directory");
  EXPECT_EQ(globalErrors, 1);
  EXPECT_EQ(files->fGetResourceDirectory(), run.string() + "/Resources/");
  EXPECT_EQ(fs::current_path(), run) << "the process stays in the game folder";
  EXPECT_EQ(QC_FILESYS::_context, files);

  delete _eGlobalError;
  _eGlobalError = nullptr;
  fs::current_path(run.parent_path());
  fs::remove_all(run);
}

}  // namespace
