#include "core/settings_location.h"

#include "failing_steps.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "write_locked.h"
#endif

#include "core/editor_state.h"
#include "core/map_list.h"
#include "core/platform/fault_seam.h"
#include "core/platform/file_system.h"
#include "core/platform/user_config_folder.h"
#include "core/preset_slots.h"
#include "core/settings_file.h"
#include "core/start_up.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace marquell {
namespace {

namespace fs = std::filesystem;
using platform::FaultPoint;
using testing::FailingSteps;
using testing::PathText;
using testing::TempFolder;

// Sets an environment variable, or removes it for nullopt, until the end of the scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    const std::wstring name(name_.begin(), name_.end());
    const std::optional<std::wstring> wide =
        value ? std::optional(fs::path(std::u8string(value->begin(), value->end())).wstring())
              : std::nullopt;
    SetEnvironmentVariableW(name.c_str(), wide ? wide->c_str() : nullptr);
#else
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
#endif
  }

  std::string name_;
  std::optional<std::string> old_;
};

#ifdef _WIN32
constexpr const char* kConfigVariable = "APPDATA";
constexpr const char* kToolFolder = "Marquell";
#else
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
constexpr const char* kToolFolder = "marquell";
#endif

class SettingsLocationTest : public ::testing::Test {
 protected:
  TempFolder program;
  TempFolder config;
  ScopedVariable configHome{kConfigVariable, PathText(config.Path())};

  std::string BesideProgram() const { return PathText(program.Path() / "QORTEN.ini"); }
  std::string InUserFolder() const { return PathText(config.Path() / kToolFolder / "QORTEN.ini"); }
  std::string Choose() const { return ChooseSettingsFile(PathText(program.Path())); }
};

TEST_F(SettingsLocationTest, WritableProgramFolderKeepsTheFileBesideTheProgram) {
  EXPECT_EQ(Choose(), BesideProgram());
  // The test of the folder leaves nothing in it, and the user's folder is not made.
  EXPECT_TRUE(fs::is_empty(program.Path()));
  EXPECT_TRUE(fs::is_empty(config.Path()));
}

TEST_F(SettingsLocationTest, ProgramFolderThatTakesNoNewFileSendsTheFileToTheUserFolder) {
  struct Case {
    const char* name;
    bool fileBesideProgram;
    bool folderTakesFiles;
    bool expectBeside;
  };
  const Case cases[] = {
      {"file there, folder writable", true, true, true},
      {"file there, folder locked", true, false, true},
      {"no file, folder locked", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(program.Path() / "QORTEN.ini");
    if (c.fileBesideProgram) program.Write("QORTEN.ini", "HLpath=(x)\r\n");
    std::optional<FailingSteps> refusing;
    if (!c.folderTakesFiles) refusing.emplace({std::pair{FaultPoint::Create, EACCES}});
    EXPECT_EQ(Choose(), c.expectBeside ? BesideProgram() : InUserFolder());
  }
}

// On POSIX the user database always names a home, so only Windows can know no user folder.
#ifdef _WIN32
TEST_F(SettingsLocationTest, WithNoUserFolderKnownTheFileStaysBesideTheProgram) {
  const ScopedVariable noAppData(kConfigVariable, std::nullopt);
  const FailingSteps refusing({{FaultPoint::Create, EACCES}});
  EXPECT_EQ(Choose(), BesideProgram());
}
#endif

// Root may write in /usr/bin, and a settings file there would be every user's: a program where
// installing puts it keeps the user's settings in the user's folder, even one left there.
TEST(InstalledCopyTest, TheBinFolderOfAPrefixWithTheManualPageIsAnInstalledCopy) {
  TempFolder prefix;
  const std::string bin = PathText(prefix.Path() / "bin");
  fs::create_directories(prefix.Path() / "bin");
  EXPECT_FALSE(InstalledCopy(bin));
  prefix.Write("share/man/man1/marquell.1.gz", "");
  EXPECT_TRUE(InstalledCopy(bin));
  std::filesystem::remove(prefix.Path() / "share/man/man1/marquell.1.gz");
  prefix.Write("share/man/man1/marquell-cli.1.gz", "");
  EXPECT_TRUE(InstalledCopy(bin));
  EXPECT_TRUE(InstalledCopy(bin + platform::kPathSeparator));
  fs::create_directories(prefix.Path() / "build");
  EXPECT_FALSE(InstalledCopy(PathText(prefix.Path() / "build")));
  fs::create_directories(prefix.Path() / "sbin");
  EXPECT_FALSE(InstalledCopy(PathText(prefix.Path() / "sbin")));
}

#ifndef _WIN32
// A system may be set up to install no manual pages (slim container images are).
TEST(InstalledCopyTest, TheSystemsOwnProgramFoldersHoldAnInstalledCopy) {
  for (const char* folder : {"/usr/bin", "/usr/bin/", "/usr/local/bin", "/bin", "/usr/sbin"}) {
    SCOPED_TRACE(folder);
    EXPECT_TRUE(InstalledCopy(folder));
  }
  for (const char* folder : {"/usr/lib", "/opt/marquell", "/home/admin/bin", "/usr/bin/x"}) {
    SCOPED_TRACE(folder);
    EXPECT_FALSE(InstalledCopy(folder));
  }
}
#endif

TEST_F(SettingsLocationTest, InstalledCopyUsesTheUserFolderThoughItsFolderTakesFiles) {
  const fs::path bin = program.Path() / "bin";
  fs::create_directories(bin);
  program.Write("share/man/man1/marquell-cli.1.gz", "");
  program.Write("bin/QORTEN.ini", "HLpath=(x)\r\n");
  EXPECT_EQ(ChooseSettingsFile(PathText(bin)), InUserFolder());
}

#ifndef _WIN32
// An installed copy: a real folder that takes no new file, as /usr/bin is to a normal user.
TEST_F(SettingsLocationTest, LockedProgramFolderSendsTheFileToTheUserFolder) {
  const testing::WriteLocked locked(program.Path());
  if (!locked.Locked()) GTEST_SKIP() << "this file system keeps no immutable flag";
  EXPECT_EQ(Choose(), InUserFolder());
}

// A normal user of an installed copy: the first start writes the settings in the user's folder,
// a preset saved there is what the next start finds, and the program's folder stays as it was.
TEST_F(SettingsLocationTest, InstalledCopyKeepsItsPresetsInTheUserFolder) {
  const testing::WriteLocked locked(program.Path());
  if (!locked.Locked()) GTEST_SKIP() << "this file system keeps no immutable flag";
  {
    EditorState first;
    EXPECT_TRUE(StartUp(first, Choose()).empty());
    EXPECT_EQ(first.settings.SettingsPath, InUserFolder());
    MapList rotation(MapList::Sorting::Unsorted);
    rotation.SetAt(0, "de_dust2");
    rotation.SetAt(1, "cs_office");
    EXPECT_FALSE(SaveSlot(first.settings, 3, "週末", rotation).problem);
  }
  EditorState next;
  EXPECT_TRUE(StartUp(next, Choose()).empty());
  EXPECT_EQ(SlotName(next.settings, 3), "週末");
  EXPECT_EQ(SlotPreview(next.settings, 3), "de_dust2\r\ncs_office\r\n");
  EXPECT_TRUE(fs::is_empty(program.Path()));
}

TEST(UserConfigFolderTest, TakesAnAbsoluteConfigHomeElseHomeDotConfig) {
  // A process without HOME still has the home of its user in the user database.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string userConfig = std::string(user->pw_dir) + "/.config/marquell";
  struct Case {
    const char* name;
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"config home given", "/srv/config", "/home/admin", "/srv/config/marquell"},
      {"config home with a closing slash", "/srv/config/", "/home/admin", "/srv/config/marquell"},
      {"config home empty", "", "/home/admin", "/home/admin/.config/marquell"},
      {"config home relative", "config", "/home/admin", "/home/admin/.config/marquell"},
      {"config home unset", std::nullopt, "/home/admin", "/home/admin/.config/marquell"},
      {"neither", std::nullopt, std::nullopt, userConfig},
      {"home relative", std::nullopt, "admin", userConfig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::UserConfigFolder(), c.expected);
  }
}
#else
TEST(UserConfigFolderTest, IsTheToolsFolderInTheRoamingApplicationData) {
  const ScopedVariable appData("APPDATA", "C:\\Users\\admin\\AppData\\Roaming");
  EXPECT_EQ(platform::UserConfigFolder(), "C:\\Users\\admin\\AppData\\Roaming\\Marquell");
  const ScopedVariable none("APPDATA", std::nullopt);
  EXPECT_EQ(platform::UserConfigFolder(), std::nullopt);
}
#endif

// The first write in the user's folder makes the folders on the way, for the user alone.
TEST_F(SettingsLocationTest, FirstWriteMakesTheUserFolder) {
  const ScopedVariable deeper(kConfigVariable, PathText(config.Path() / "a" / "b"));
  // Records that every code page holds.
  Settings settings;
  for (int i = 0; i < kSettingsRecordCount; ++i)
    settings.SettingsLines[i] = "record " + std::to_string(i);
  {
    const FailingSteps refusing({{FaultPoint::Create, EACCES}});
    settings.SettingsPath = Choose();
  }
  const fs::path file = config.Path() / "a" / "b" / kToolFolder / "QORTEN.ini";
  ASSERT_EQ(settings.SettingsPath, PathText(file));
  EXPECT_FALSE(fs::exists(config.Path() / "a"));

  ASSERT_FALSE(WriteSettings(settings));
  Settings readBack{settings.SettingsPath, {}};
  ASSERT_FALSE(ReadSettings(readBack));
  EXPECT_EQ(readBack.SettingsLines, settings.SettingsLines);
  EXPECT_TRUE(fs::is_empty(program.Path()));
#ifndef _WIN32
  for (const fs::path& made :
       {config.Path() / "a", config.Path() / "a" / "b", file.parent_path()}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
#endif
}

}  // namespace
}  // namespace marquell
