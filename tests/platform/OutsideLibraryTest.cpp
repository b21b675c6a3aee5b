#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/OutsideLibrary.h"
#include "support/TempDir.h"

using namespace orv::platform;
using orv::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A program folder holding the stand-in library under the given file name.
struct ProgramFolder {
  // The folder must be declared before the loader, because members are initialised in this order
  // and the loader is given its path.
  TempDir dir;
  LibraryLoader loader{dir.path()};
  explicit ProgramFolder(const char* fileName) { fs::copy_file(ORV_STANDIN_LIBRARY, dir / fileName); }
};

bool resident(const fs::path& file) {
  // RTLD_NOLOAD finds a library only if it is already loaded, but success still adds a reference.
  // Without the dlclose this probe would itself keep the library in memory.
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

}  // namespace

TEST(OutsideLibrary, LoadsTheMappedFileAndCallsItsExports) {
  ProgramFolder folder("libmarduvin.so");
  folder.loader.mapLibrary("MARDUVIN.DLL", "libmarduvin.so");
  OutsideLibrary lib = folder.loader.open("Marduvin.dll");  // program names ignore case
  ASSERT_TRUE(lib.ready()) << lib.error();
  EXPECT_EQ(lib.file(), folder.dir / "libmarduvin.so");

  auto add = lib.function<int(int, int)>("orv_standin_add");
  ASSERT_TRUE(add);
  EXPECT_EQ(add(2, 3), 5);
  auto name = lib.function<const char*()>("orv_standin_name");
  EXPECT_STREQ(name(), "stand-in");
  // An empty result means every listed export was found.
  EXPECT_EQ(lib.firstMissing({"orv_standin_add", "orv_standin_name"}), "");
}

TEST(OutsideLibrary, FileNamesMatchWithoutRegardToCase) {
  ProgramFolder folder("VqTracerLib.so");
  folder.loader.mapLibrary("VQTRACERLIB.DLL", "VQTRACERLIB.SO");
  EXPECT_TRUE(folder.loader.open("VQTRACERLIB.DLL").ready());

  // Without a mapping the program's name is the file name.
  ProgramFolder plain("Saldrune.dll");
  OutsideLibrary lib = plain.loader.open("SALDRUNE.DLL");
  ASSERT_TRUE(lib.ready()) << lib.error();
  EXPECT_EQ(lib.file().filename(), "Saldrune.dll");
}

TEST(OutsideLibrary, MissingPiecesAreReportedNotInstalled) {
  ProgramFolder folder("libostravel.so");
  folder.loader.mapLibrary("Ostravel.dll", "libostravel.so");
  OutsideLibrary lib = folder.loader.open("Ostravel.dll");
  ASSERT_TRUE(lib.ready());

  auto missing = lib.function<int(int)>("GetPrice");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.status(), LibraryStatus::MissingExport);
  EXPECT_NE(missing.error().find("GetPrice"), std::string::npos);
  EXPECT_EQ(missing(7), 0);  // calling it anyway is harmless
  // Two of these names are missing, and the first in the order asked is the one reported.
  EXPECT_EQ(lib.firstMissing({"orv_standin_add", "GetPrice", "SetPrice"}), "GetPrice");

  OutsideLibrary absent = folder.loader.open("Quintaro.dll");
  EXPECT_EQ(absent.status(), LibraryStatus::NotInstalled);
  EXPECT_NE(absent.error().find("Quintaro.dll is not installed"), std::string::npos) << absent.error();
  auto fn = absent.function<void()>("Print");
  EXPECT_FALSE(fn);
  // The status is the library's own, not MissingExport, so a caller can tell an absent library
  // from an incomplete one.
  EXPECT_EQ(fn.status(), LibraryStatus::NotInstalled);
  fn();

  folder.dir.write("BROKEN.DLL", "this is no library");
  // The file is found but cannot be loaded, which is kept apart from NotInstalled.
  EXPECT_EQ(folder.loader.open("broken.dll").status(), LibraryStatus::LoadFailed);
}

TEST(OutsideLibrary, MappingsCannotLeaveTheProgramFolder) {
  ProgramFolder folder("libx.so");
  for (const char* target :
       {"../libx.so", "/usr/lib/x86_64-linux-gnu/libc.so.6", "C:\\WINDOWS\\KERNEL32.DLL"}) {
    // Mapping the same name again replaces the earlier target, so each round tests only its own.
    folder.loader.mapLibrary("KERNEL32.DLL", target);
    OutsideLibrary lib = folder.loader.open("KERNEL32.DLL");
    EXPECT_EQ(lib.status(), LibraryStatus::NotInstalled) << target;
  }
  // A subfolder is still inside the program folder and therefore allowed. It is created as SUB, so
  // folder names are matched without regard to case too.
  folder.loader.mapLibrary("KERNEL32.DLL", "sub/libx.so");
  fs::create_directory(folder.dir / "SUB");
  fs::copy_file(folder.dir / "libx.so", folder.dir / "SUB" / "libx.so");
  EXPECT_TRUE(folder.loader.open("kernel32.dll").ready());
}

TEST(OutsideLibrary, StaysLoadedWhileAFunctionFromItLives) {
  ProgramFolder folder("libsales.so");
  fs::path file = folder.dir / "libsales.so";
  // Declared outside the block so that it outlives the library object it comes from.
  LibraryFunction<int()> count;
  {
    OutsideLibrary lib = folder.loader.open("libsales.so");
    ASSERT_TRUE(lib.ready());
    count = lib.function<int()>("orv_standin_count");
    EXPECT_EQ(count(), 1);
  }
  EXPECT_TRUE(resident(file));
  // The counter lives in the library's own data, so 2 shows that it was not unloaded and loaded
  // again in between.
  EXPECT_EQ(count(), 2);  // the same loaded copy, still there
  // Emptying the function drops the last hold on the library, which is what unloads it.
  count = {};
  EXPECT_FALSE(resident(file));
  // Loaded afresh for the next call: its state starts over.
  EXPECT_EQ(folder.loader.open("libsales.so").function<int()>("orv_standin_count")(), 1);
}
