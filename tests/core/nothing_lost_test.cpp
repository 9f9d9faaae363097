#include "code_page_text.h"
#include "failing_steps.h"
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/install_path.h"
#include "core/map_cycle.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/platform/fault_seam.h"
#include "core/preset_slots.h"
#include "core/rotation_order.h"
#include "core/settings_file.h"
#include "core/start_up.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// A failed read or write loses nothing: the files stay whole, the lists and the settings table
// keep what they held, and the user is told.
namespace marquell {
namespace {

namespace fs = std::filesystem;
using platform::FaultPoint;
using platform::IoStep;
using testing::FailingSteps;
using testing::InSystemCodePage;
using testing::MakeInstall;
using testing::SystemCodePageHoldsChinese;
using testing::TempFolder;

constexpr std::string_view kRotation = "de_dust\r\ncs_office\r\nde_aztec\r\n";

// Records in the system's code page where it holds Chinese; where it does not (1252), as UTF-8
// bytes, which it reads as other letters.
std::string RecordBytes(std::string_view record) {
  return (SystemCodePageHoldsChinese() ? InSystemCodePage(record) : std::string(record)) + "\r\n";
}

std::string SettingsBytes(std::string_view installPath) {
  std::string bytes = "HLpath=" + std::string(installPath) + "\r\n";
  bytes += RecordBytes("碼頭,de_dust,cs_office");
  bytes += RecordBytes("夜戰,de_aztec");
  for (int slot = 3; slot <= 10; ++slot) bytes += RecordBytes(DefaultSlotRecord(slot));
  return bytes;
}

std::vector<ProblemKind> Kinds(const Problems& problems) {
  std::vector<ProblemKind> kinds;
  for (const Problem& problem : problems) kinds.push_back(problem.kind);
  return kinds;
}

std::vector<MapList::Entry> Entries(const MapList& list) {
  std::vector<MapList::Entry> entries;
  for (int i = 0; i < list.ListCount(); ++i) {
    entries.push_back({std::string(list.ItemAt(i)), list.Selected(i)});
  }
  return entries;
}

class NothingLostTest : public ::testing::Test {
 protected:
  NothingLostTest() {
    MakeInstall(install_, kRotation, {"de_dust.bsp", "cs_office.bsp"});
    MakeInstall(other_, "as_oilrig\r\n", {"as_oilrig.bsp"});
  }
  std::string Settings() const { return program_.Read("QORTEN.ini"); }
  // Of the two install folders, the one that the settings file does not hold (the table keeps
  // what the file holds): a path check on it has a new path to store.
  std::string PathNotStored() const {
    return StoredInstallPath(editor_.settings) == other_.WithSeparator() ? install_.WithSeparator()
                                                                         : other_.WithSeparator();
  }
  // A start with a settings file that holds the first install path and two presets.
  void StartStored() {
    program_.Write("QORTEN.ini", SettingsBytes(install_.WithSeparator()));
    ASSERT_TRUE(StartUp(editor_, BuildSettingsPath(program_.Path().string())).empty());
    ASSERT_TRUE(editor_.EditorShown());
  }

  TempFolder program_;
  TempFolder install_;
  TempFolder other_;
  EditorState editor_;
};

struct InjectedFailure {
  FaultPoint point;
  int code;
  IoStep step;
};

const InjectedFailure kWriteFailures[] = {
    {FaultPoint::Create, ENOSPC, IoStep::Create},
    {FaultPoint::Write, ENOSPC, IoStep::Write},
    {FaultPoint::Flush, EIO, IoStep::Flush},
    {FaultPoint::Replace, EIO, IoStep::Replace},
};

TEST_F(NothingLostTest, FailedSettingsWriteKeepsTheFileAndTheTable) {
  StartStored();
  const std::string before = Settings();
  const auto lines = editor_.settings.SettingsLines;
  for (const InjectedFailure& failure : kWriteFailures) {
    SCOPED_TRACE(static_cast<int>(failure.point));
    Problems problems;
    {
      FailingSteps failing({{failure.point, failure.code}});
      problems = editor_.ChangeInstallPathAndReload(PathNotStored());
    }
    ASSERT_EQ(Kinds(problems), std::vector{ProblemKind::SettingsUnwritable});
    ASSERT_TRUE(problems[0].io);
    EXPECT_EQ(problems[0].io->step, failure.step);
    EXPECT_EQ(problems[0].io->code, failure.code);
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(editor_.settings.SettingsLines, lines);
    // The path check itself passed: the editor shows the new folder.
    EXPECT_TRUE(editor_.EditorShown());
  }
}

TEST_F(NothingLostTest, FailedRotationSaveKeepsTheFileAndTheLists) {
  StartStored();
  editor_.rotation.SetAt(editor_.rotation.ListCount(), "de_train");
  editor_.rotation.Selected(1, true);
  editor_.availableMaps.Selected(0, true);
  const auto rotation = Entries(editor_.rotation);
  const auto available = Entries(editor_.availableMaps);
  const std::string caption = editor_.RotationCaption();
  for (const InjectedFailure& failure : kWriteFailures) {
    SCOPED_TRACE(static_cast<int>(failure.point));
    std::optional<Problem> problem;
    {
      FailingSteps failing({{failure.point, failure.code}});
      problem = WriteMapCycle(editor_);
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ProblemKind::MapCycleUnwritable);
    ASSERT_TRUE(problem->io);
    EXPECT_EQ(problem->io->step, failure.step);
    EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), kRotation);
    EXPECT_EQ(Entries(editor_.rotation), rotation);
    EXPECT_EQ(Entries(editor_.availableMaps), available);
    EXPECT_EQ(editor_.RotationCaption(), caption);
  }
  EXPECT_FALSE(WriteMapCycle(editor_));
  EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), std::string(kRotation) + "de_train\r\n");
}

// A path check on the path that the file holds already has nothing to store, so no failing
// write can be told.
TEST_F(NothingLostTest, CheckOfThePathStoredWritesNothing) {
  StartStored();
  const std::string before = Settings();
  FailingSteps failing({{FaultPoint::Create, ENOSPC}, {FaultPoint::InPlaceOpen, ENOSPC}});
  EXPECT_TRUE(editor_.ChangeInstallPathAndReload(install_.WithSeparator()).empty());
  EXPECT_EQ(failing.Reached(FaultPoint::Create), 0);
  EXPECT_TRUE(editor_.EditorShown());
  EXPECT_EQ(Settings(), before);
}

// The path check stores the path on its own account at every pass; a failure that lasts is
// told once, not at every check. A different failure, or one that comes back after a store
// that went well, is told again.
TEST_F(NothingLostTest, LastingStoreFailureIsToldOnce) {
  StartStored();
  const std::string before = Settings();
  auto check = [&](std::initializer_list<std::pair<FaultPoint, int>> steps) {
    FailingSteps failing(steps);
    return Kinds(editor_.ChangeInstallPathAndReload(PathNotStored()));
  };
  const std::vector<ProblemKind> told{ProblemKind::SettingsUnwritable};
  const std::vector<ProblemKind> quiet;
  EXPECT_EQ(check({{FaultPoint::Create, ENOSPC}}), told);
  EXPECT_EQ(check({{FaultPoint::Create, ENOSPC}}), quiet);
  EXPECT_EQ(check({{FaultPoint::Create, ENOSPC}}), quiet);
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(check({{FaultPoint::Write, EIO}}), told);
  EXPECT_EQ(check({}), quiet);
  EXPECT_EQ(check({{FaultPoint::Write, EIO}}), told);
}

// A program folder where no settings file can be made: the tool starts, says so once, and goes
// on with the records in memory, which keep what the (missing) file would hold.
TEST_F(NothingLostTest, ProgramFolderWithoutSettingsFileGoesOnWithTheRecordsInMemory) {
  if (!testing::SystemCodePageHoldsChinese()) GTEST_SKIP() << testing::kNoChinese;
  struct Case {
    const char* name;
    std::string programFolder;
    std::optional<std::pair<FaultPoint, int>> failure;
  };
  program_.Write("plain", "a file");
  const std::vector<Case> cases = {
      {"folder refuses new files", program_.Path().string(), std::pair{FaultPoint::Create, EACCES}},
      {"path through a file", (program_.Path() / "plain").string(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState editor;
    std::optional<FailingSteps> failing;
    if (c.failure) failing.emplace(std::initializer_list<std::pair<FaultPoint, int>>{*c.failure});
    const Problems atStart = StartUp(editor, BuildSettingsPath(c.programFolder));
    ASSERT_EQ(Kinds(atStart), std::vector{ProblemKind::SettingsUnwritable});
    EXPECT_EQ(atStart[0].io->step, IoStep::Create);
    EXPECT_EQ(editor.EditorHiddenReason(), texts::kNoInstallPathChosen);
    EXPECT_EQ(editor.settings.SettingsLines, DefaultSettingsLines());

    EXPECT_TRUE(editor.ChangeInstallPathAndReload(install_.WithSeparator()).empty());
    EXPECT_TRUE(editor.EditorShown());
    EXPECT_EQ(editor.rotation.ListCount(), 3);
    EXPECT_EQ(editor.settings.SettingsLines, DefaultSettingsLines());
    EXPECT_TRUE(editor.ChangeInstallPathAndReload(other_.WithSeparator()).empty());
    EXPECT_FALSE(fs::exists(program_.Path() / "QORTEN.ini"));
  }
}

// A settings file that exists but cannot be read holds presets that the tool never saw: it is
// never written over with defaults, until a reading succeeds.
TEST_F(NothingLostTest, UnreadableSettingsFileAtStartIsNeverWrittenOver) {
  const std::string stored = SettingsBytes(other_.WithSeparator());
  program_.Write("QORTEN.ini", stored);
  {
    FailingSteps failing({{FaultPoint::Read, EACCES}});
    EXPECT_EQ(Kinds(StartUp(editor_, BuildSettingsPath(program_.Path().string()))),
              std::vector{ProblemKind::SettingsUnreadable});
    EXPECT_EQ(editor_.InstallPath(), texts::kNoInstallPath);
    // The rotation cannot be read either while every reading fails.
    EXPECT_EQ(Kinds(editor_.ChangeInstallPathAndReload(install_.WithSeparator())),
              (std::vector{ProblemKind::SettingsNotRead, ProblemKind::MapCycleUnreadable}));
    EXPECT_TRUE(editor_.EditorShown());
  }
  EXPECT_EQ(Settings(), stored);

  // Once the file reads again, the path is stored into what it holds.
  EXPECT_TRUE(editor_.ChangeInstallPathAndReload(install_.WithSeparator()).empty());
  EXPECT_EQ(Settings(), SettingsBytes(install_.WithSeparator()));
}

TEST_F(NothingLostTest, SettingsFileThatGoesAwayIsWrittenAgainFromMemory) {
  StartStored();
  const auto lines = editor_.settings.SettingsLines;
  fs::remove(program_.Path() / "QORTEN.ini");
  const auto problem = ReadSettings(editor_.settings);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsUnreadable);
  EXPECT_EQ(editor_.settings.SettingsLines, lines);
  EXPECT_TRUE(editor_.ChangeInstallPathAndReload(other_.WithSeparator()).empty());
  EXPECT_EQ(Settings(), SettingsBytes(other_.WithSeparator()));
}

TEST_F(NothingLostTest, SettingsFileReplacedByAFolderIsLeftAlone) {
  StartStored();
  const auto lines = editor_.settings.SettingsLines;
  fs::remove(program_.Path() / "QORTEN.ini");
  fs::create_directory(program_.Path() / "QORTEN.ini");
  const auto problem = ReadSettings(editor_.settings);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::SettingsUnreadable);
  EXPECT_EQ(editor_.settings.SettingsLines, lines);
  EXPECT_EQ(Kinds(editor_.ChangeInstallPathAndReload(other_.WithSeparator())),
            std::vector{ProblemKind::SettingsUnwritable});
  EXPECT_EQ(editor_.settings.SettingsLines, lines);
  EXPECT_TRUE(fs::is_directory(program_.Path() / "QORTEN.ini"));
  EXPECT_TRUE(fs::is_empty(program_.Path() / "QORTEN.ini"));
}

TEST_F(NothingLostTest, SettingsFileThatBecomesUnreadableIsNotWrittenOver) {
  StartStored();
  const std::string edited = SettingsBytes("edited elsewhere");
  program_.Write("QORTEN.ini", edited);
  FailingSteps failing({{FaultPoint::Read, EIO}});
  EXPECT_EQ(Kinds(editor_.ChangeInstallPathAndReload(other_.WithSeparator())),
            (std::vector{ProblemKind::SettingsNotRead, ProblemKind::MapCycleUnreadable}));
  EXPECT_EQ(Settings(), edited);
}

// The command line, or a second window, may store a preset while this window runs: a change of
// the window's own is stored into what the file holds then, and the window holds it too.
TEST_F(NothingLostTest, RecordsStoredElsewhereMeanwhileAreKept) {
  StartStored();
  std::string elsewhere = SettingsBytes(install_.WithSeparator());
  const std::string slot3 = RecordBytes(DefaultSlotRecord(3));
  elsewhere.replace(elsewhere.find(slot3), slot3.size(), "elsewhere,de_nuke\r\n");
  program_.Write("QORTEN.ini", elsewhere);
  EXPECT_TRUE(editor_.ChangeInstallPathAndReload(other_.WithSeparator()).empty());
  std::string expected = elsewhere;
  expected.replace(0, elsewhere.find("\r\n"), "HLpath=" + other_.WithSeparator());
  EXPECT_EQ(Settings(), expected);
  EXPECT_EQ(editor_.settings.SettingsLines[3], "elsewhere,de_nuke");
}

std::string Lines(int count, int start = 0) {
  std::string bytes;
  for (int i = start; i < start + count; ++i) bytes += "map" + std::to_string(i) + "\r\n";
  return bytes;
}

// A rotation longer than the list can hold is cut and told at the load; saving the cut list
// would drop the rest of the file, so the save refuses, until a load fits again (or nothing of
// the cut list is left, below).
TEST_F(NothingLostTest, RotationPastTheBoundIsNeverSavedCut) {
  struct Case {
    int lines;
    std::string leftOut;
  };
  StartStored();
  const Case cases[] = {{MapList::kMaxCount, ""}, {MapList::kMaxCount + 1, "1"}, {40000, "7233"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Empty lines carry nothing and do not count.
    const std::string bytes = Lines(c.lines) + "\r\n\r\n";
    install_.Write("cstrike/mapcycle.txt", bytes);
    const Problems loaded = LoadMapCycle(editor_);
    EXPECT_EQ(editor_.rotation.ListCount(), MapList::kMaxCount);
    EXPECT_EQ(editor_.rotation.ItemAt(MapList::kMaxCount - 1), "map32766");
    const auto saved = WriteMapCycle(editor_);
    if (c.leftOut.empty()) {
      EXPECT_TRUE(loaded.empty());
      EXPECT_FALSE(saved);
      EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), Lines(c.lines));
      continue;
    }
    ASSERT_EQ(Kinds(loaded), std::vector{ProblemKind::MapCycleTooLong});
    EXPECT_EQ(loaded[0].detail, c.leftOut);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->kind, ProblemKind::MapCycleSaveWouldDrop);
    EXPECT_EQ(saved->detail, c.leftOut);
    EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), bytes);
  }
  install_.Write("cstrike/mapcycle.txt", kRotation);
  EXPECT_TRUE(LoadMapCycle(editor_).empty());
  EXPECT_FALSE(WriteMapCycle(editor_));
}

// The refusal protects the rest of the file from the cut copy. Once nothing of the cut copy is
// left in the rotation, saving writes only what the user put there, so it is allowed; while any
// entry of it is left, however edited, the rest of the file would be dropped.
TEST_F(NothingLostTest, CutRotationIsRefusedUntilNothingOfItIsLeft) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool refused;
  };
  const auto selectFirst = [this](int count) {
    for (int i = 0; i < count; ++i) editor_.rotation.Selected(i, true);
  };
  const auto selectEveryAvailableMap = [this] { editor_.availableMaps.SelectEvery(true); };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"some removed",
       [&] {
         selectFirst(100);
         RemoveSelected(editor_);
       },
       true},
      {"all but one removed",
       [&] {
         selectFirst(MapList::kMaxCount - 1);
         RemoveSelected(editor_);
       },
       true},
      {"sorted and moved",
       [&] {
         SortDescending(editor_.rotation);
         selectFirst(3);
         MoveSelectedUp(editor_.rotation);
       },
       true},
      {"removed some and added",
       [&] {
         selectFirst(10);
         RemoveSelected(editor_);
         selectEveryAvailableMap();
         AddSelected(editor_);
       },
       true},
      {"every entry selected and removed, then maps added",
       [&] {
         selectFirst(MapList::kMaxCount);
         RemoveSelected(editor_);
         AddAll(editor_);
       },
       false},
      {"removed all, then maps added",
       [&] {
         RemoveAll(editor_);
         selectEveryAvailableMap();
         AddSelected(editor_);
       },
       false},
      {"a read of the file failed",
       [&] {
         FailingSteps failing({{FaultPoint::Read, EIO}});
         ASSERT_FALSE(LoadMapCycle(editor_).empty());
       },
       true},
      {"a preset loaded", [&] { LoadSlot(editor_.settings, 1, editor_.rotation); }, false},
  };
  StartStored();
  const std::string bytes = Lines(MapList::kMaxCount + 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install_.Write("cstrike/mapcycle.txt", bytes);
    ASSERT_EQ(Kinds(LoadMapCycle(editor_)), std::vector{ProblemKind::MapCycleTooLong});

    c.edit();

    std::string expected;
    for (int i = 0; i < editor_.rotation.ListCount(); ++i) {
      expected += editor_.rotation.ItemAt(i);
      expected += "\r\n";
    }
    const auto saved = WriteMapCycle(editor_);
    if (c.refused) {
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->kind, ProblemKind::MapCycleSaveWouldDrop);
      EXPECT_EQ(saved->detail, "5");
      EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), bytes);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(install_.Read("cstrike/mapcycle.txt"), expected);
      // Loading the longer file again cuts it again.
      install_.Write("cstrike/mapcycle.txt", bytes);
      LoadMapCycle(editor_);
      ASSERT_TRUE(WriteMapCycle(editor_));
    }
  }
}

TEST_F(NothingLostTest, MapsFolderPastTheBoundIsCutAndTold) {
  if (testing::RunsUnderWine()) GTEST_SKIP() << "making 32767 files takes Wine minutes";
  StartStored();
  const fs::path maps = install_.Path() / "cstrike" / "maps";
  for (int i = 0; i < MapList::kMaxCount; ++i) {
    std::ofstream(maps / ("m" + std::to_string(100000 + i) + ".bsp"));
  }
  const Problems problems = ListFolderMaps(editor_);
  ASSERT_EQ(Kinds(problems), std::vector{ProblemKind::MapsFolderTooLarge});
  // With the two maps that the folder held before, two are too many.
  EXPECT_EQ(problems[0].detail, "2");
  EXPECT_EQ(editor_.availableMaps.ListCount(), MapList::kMaxCount);
  EXPECT_EQ(editor_.AvailableMapsCaption(), "可用的地圖:  (共32767個項目)");
}

}  // namespace
}  // namespace marquell
