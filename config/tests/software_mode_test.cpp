/*
 * Checks the software rendering switch: the mode is on while a file named OpenGL32.dll, in any
 * letter case, lies in the folder. SetSoftwareMode turns it on or off by renaming _GLU32.dll and
 * _OpenGL32.dll to and from the names without the underscore. Other cases cover case-blind lookup
 * of the source, renames skipped when the target is taken or the source absent, and a folder
 * holding neither file. They also cover when the switch is available, and that the renames act on
 * the given folder rather than the current one.
 */
#include "pp/settings/software_mode.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"

namespace pp::settings {
namespace {

using config::testing::ReadBytes;
using config::testing::TTempFolder;
using config::testing::WriteBytes;

// Checks the name exactly as given, so on a case-sensitive file system it tells apart files that
// differ only in letter case.
bool Exists(const TTempFolder& folder, const char* name) {
  return std::filesystem::exists(folder.path() / name);
}

TEST(SoftwareMode, OnExactlyWhenOpenGl32DllExistsInAnyCase) {
  for (const char* name : {"openGL32.dll", "OpenGL32.dll", "OPENGL32.DLL", "opengl32.dll"}) {
    TTempFolder folder;
    WriteBytes(folder.path() / name, "gl");
    EXPECT_TRUE(SoftwareModeOn(folder.path())) << name;
  }
  // Near names do not count: an underscore prefix, the other library, or a suffix after .dll.
  for (const char* name : {"_OpenGL32.dll", "GLU32.dll", "OpenGL32.dll.bak"}) {
    TTempFolder folder;
    WriteBytes(folder.path() / name, "gl");
    EXPECT_FALSE(SoftwareModeOn(folder.path())) << name;
  }
}

TEST(SoftwareMode, SwitchesOnAndOffByRenamingBothFiles) {
  TTempFolder folder;
  WriteBytes(folder.path() / "_GLU32.dll", "glu");
  WriteBytes(folder.path() / "_OpenGL32.dll", "gl");

  // Turning the mode on removes the underscore from both files, so the unprefixed names appear and
  // the prefixed ones are gone.
  SetSoftwareMode(folder.path(), true);
  EXPECT_TRUE(Exists(folder, "GLU32.dll"));
  EXPECT_TRUE(Exists(folder, "OpenGL32.dll"));
  EXPECT_FALSE(Exists(folder, "_GLU32.dll"));
  EXPECT_TRUE(SoftwareModeOn(folder.path()));

  SetSoftwareMode(folder.path(), false);
  EXPECT_EQ(ReadBytes(folder.path() / "_GLU32.dll"), "glu");
  EXPECT_EQ(ReadBytes(folder.path() / "_OpenGL32.dll"), "gl");
  EXPECT_FALSE(SoftwareModeOn(folder.path()));
}

TEST(SoftwareMode, RenameFindsTheSourceWithoutRegardToCase) {
  TTempFolder folder;
  // Only the lower-case source is present; turning the mode off still finds it and renames it to
  // the mixed-case _OpenGL32.dll.
  WriteBytes(folder.path() / "opengl32.dll", "gl");
  SetSoftwareMode(folder.path(), false);
  EXPECT_EQ(ReadBytes(folder.path() / "_OpenGL32.dll"), "gl");
}

TEST(SoftwareMode, TakenTargetOrMissingSourceSkipsThatRenameOnly) {
  TTempFolder folder;
  WriteBytes(folder.path() / "_GLU32.dll", "new glu");
  WriteBytes(folder.path() / "glu32.dll", "old glu");  // the target name, other case
  WriteBytes(folder.path() / "_OpenGL32.dll", "gl");

  // glu32.dll already holds GLU32.dll's name in another case, so that rename is skipped and both
  // GLU files keep their contents, while the OpenGL rename still takes place.
  SetSoftwareMode(folder.path(), true);
  EXPECT_EQ(ReadBytes(folder.path() / "_GLU32.dll"), "new glu");
  EXPECT_EQ(ReadBytes(folder.path() / "glu32.dll"), "old glu");
  EXPECT_EQ(ReadBytes(folder.path() / "OpenGL32.dll"), "gl");

}

// Nothing to rename: on Windows no error and no file; on Linux the names
// are the switch, so the mode goes on with empty files (and off again).
TEST(SoftwareMode, AFolderWithoutTheFilesSwitchesOnlyWhereTheNamesAreTheSwitch) {
  TTempFolder empty;
  SetSoftwareMode(empty.path(), true);
#ifdef _WIN32
  EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
#else
  EXPECT_TRUE(SoftwareModeOn(empty.path()));
  EXPECT_EQ(ReadBytes(empty.path() / "GLU32.dll"), "");
  // Turning off renames the files the call created, so the underscore names remain as empty files.
  SetSoftwareMode(empty.path(), false);
  EXPECT_FALSE(SoftwareModeOn(empty.path()));
  EXPECT_TRUE(Exists(empty, "_OpenGL32.dll"));
#endif
}

// Available where the names alone are the switch; on Windows only beside
// the renderer itself, under either of its names.
TEST(SoftwareMode, AvailableWhereSwitchingOnCanTakeEffect) {
#ifdef _WIN32
  constexpr bool kNamesAreTheSwitch = false;
#else
  constexpr bool kNamesAreTheSwitch = true;
#endif
  const struct {
    std::vector<const char*> files;
    bool available;
  } cases[] = {
      {{}, kNamesAreTheSwitch},
      {{"_GLU32.dll", "GLU32.dll", "OpenGL32.dll.bak"}, kNamesAreTheSwitch},
      {{"_opengl32.DLL"}, true},
      {{"OpenGL32.dll"}, true},
  };
  // Each case gets its own folder, so files from one case cannot make the next one available.
  for (const auto& c : cases) {
    TTempFolder folder;
    for (const char* name : c.files) WriteBytes(folder.path() / name, "x");
    EXPECT_EQ(SoftwareModeAvailable(folder.path()), c.available)
        << (c.files.empty() ? "no files" : c.files.front());
  }
}

// The renames act in the folder they are given, never in the current one.
TEST(SoftwareMode, RenamesActInTheProgramFolderNotTheCurrentOne) {
  TTempFolder program;
  TTempFolder elsewhere;
  for (const TTempFolder* folder : {&program, &elsewhere}) {
    WriteBytes(folder->path() / "_GLU32.dll", "glu");
    WriteBytes(folder->path() / "_OpenGL32.dll", "gl");
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  SetSoftwareMode(program.path(), true);
  // The current folder is put back right after the call, before elsewhere is removed at the end of
  // the test.
  std::filesystem::current_path(previous);

  EXPECT_TRUE(Exists(program, "OpenGL32.dll"));
  // Both prefixed files in elsewhere still exist, so nothing was renamed in the current folder.
  EXPECT_TRUE(Exists(elsewhere, "_OpenGL32.dll"));
  EXPECT_TRUE(Exists(elsewhere, "_GLU32.dll"));
}

}  // namespace
}  // namespace pp::settings
