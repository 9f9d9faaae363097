#include "core/map_cycle.h"

#include "code_page_text.h"
#include "failing_steps.h"
#include "temp_folder.h"

#include "core/editor_state.h"
#include "core/list_rows.h"
#include "core/map_cycle_bytes.h"
#include "core/map_list.h"
#include "core/map_sources.h"
#include "core/map_transfer.h"
#include "core/platform/code_page.h"
#include "core/platform/fault_seam.h"
#include "core/rotation_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace marquell {
namespace {

using marquell::testing::InSystemCodePage;
using marquell::testing::kNoChinese;
using marquell::testing::MakeInstall;
using marquell::testing::SystemCodePageHoldsChinese;
using marquell::testing::TempFolder;
using marquell::testing::TextsOf;

class MapCycleTest : public ::testing::Test {
 protected:
  TempFolder install;
  TempFolder program;
  EditorState editor;

  // Points the install path at the install without running start-up.
  Problems Open(std::string_view mapCycle) {
    MakeInstall(install, mapCycle);
    editor.settings.SettingsPath = (program.Path() / "QORTEN.ini").string();
    return editor.ChangeInstallPathAndReload(install.WithSeparator());
  }
  std::string Written() const { return install.Read("cstrike/mapcycle.txt"); }
};

struct Reading {
  const char* name;
  std::string bytes;
  std::vector<std::string> entries;
};

class MapCycleReadTest : public MapCycleTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(MapCycleReadTest, TakesEveryNonEmptyLineVerbatimInFileOrder) {
  const bool beyondAscii = std::ranges::any_of(
      GetParam().bytes, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  if (beyondAscii && !SystemCodePageHoldsChinese()) GTEST_SKIP() << kNoChinese;
  Open(InSystemCodePage(GetParam().bytes));
  EXPECT_EQ(TextsOf(editor.rotation), GetParam().entries);
  EXPECT_EQ(editor.rotation.SelCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapCycleReadTest,
    ::testing::Values(
        Reading{"SpacesCommentsAndEmptyLines",
                "de_dust\r\n\r\n  \r\n// comment\r\ncs_office\r\n",
                {"de_dust", "  ", "// comment", "cs_office"}},
        Reading{"NotSorted",
                "de_dust\r\nas_oilrig\r\nde_aztec\r\n",
                {"de_dust", "as_oilrig", "de_aztec"}},
        Reading{"LastLineWithoutLineEnd", "de_dust\r\ncs_italy", {"de_dust", "cs_italy"}},
        Reading{
            "LinuxLineEnds", "de_dust\nde_dust\n\ncs_italy\n", {"de_dust", "de_dust", "cs_italy"}},
        Reading{"LoneCarriageReturns", "a\rb\r\rc", {"a", "b", "c"}},
        Reading{"LineEndsAtEveryPlaceOfLongLines",
                "12345678\r\n123456789\n1234567890\r12345678901\r\n123456789012\n"
                "1234567890123\r1234567890123456\r\n12345678901234567",
                {"12345678", "123456789", "1234567890", "12345678901", "123456789012",
                 "1234567890123", "1234567890123456", "12345678901234567"}},
        Reading{"ControlBytesBelowTheLineEnds",
                "de\tdust\x01\x0b\x0c_old_name\r\ncs_\x0eitaly_\x0d\x0a\x7f\x0e\x1f",
                {"de\tdust\x01\x0b\x0c_old_name", "cs_\x0eitaly_", "\x7f\x0e\x1f"}},
        Reading{"CharactersBeyondAscii",
                "地圖名稱很長的一行\r\nde_dust_第二\n",
                {"地圖名稱很長的一行", "de_dust_第二"}},
        Reading{"EmptyLinesOnly", "\r\n\n\r", {}}, Reading{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapCycleTest, SummaryAndSaveButtonsFollowTheLoad) {
  Open("de_dust\r\nas_oilrig\r\nde_aztec\r\n");
  EXPECT_EQ(editor.RotationCaption(), "目前的設定:  (共3個項目)");
  EXPECT_TRUE(editor.SaveRotationAllowed());
  EXPECT_TRUE(editor.SavePresetAllowed());

  install.Write("cstrike/mapcycle.txt", "\r\n");
  EXPECT_TRUE(LoadMapCycle(editor).empty());
  EXPECT_EQ(editor.RotationCaption(), "目前的設定:  (共0個項目)");
  EXPECT_FALSE(editor.SaveRotationAllowed());
  EXPECT_FALSE(editor.SavePresetAllowed());
}

TEST_F(MapCycleTest, WriteGivesEachEntryWithCrLfInListOrderWhateverTheSelection) {
  Open("de_dust\n\n  \n// comment\ncs_office");
  editor.rotation.Selected(1, true);
  ASSERT_FALSE(WriteMapCycle(editor));
  EXPECT_EQ(Written(), "de_dust\r\n  \r\n// comment\r\ncs_office\r\n");
  EXPECT_EQ(editor.rotation.SelCount(), 1);
}

TEST_F(MapCycleTest, BytesOfAnotherCodePageGoBackUntouched) {
  const std::string foreign = "\xA5\xBC\xA9\x77\xB8\x71_map\r\n\xFF\xFE\r\nde_dust\r\n";
  Open(foreign);
  ASSERT_EQ(editor.rotation.ListCount(), 3);
  ASSERT_FALSE(WriteMapCycle(editor));
  EXPECT_EQ(Written(), foreign);
}

// A byte that does not decode, far behind the file's start, is still found: the whole file is
// looked at before its bytes are taken as the texts themselves.
TEST_F(MapCycleTest, AnUndecodableByteLateInAPlainFileIsStillDecoded) {
  std::string bytes;
  for (int i = 0; i < 500; ++i) bytes += "de_dust" + std::to_string(i) + "\r\n";
  bytes += "cs_\xFF_office\r\nde_aztec\r\n";
  Open(bytes);
  ASSERT_EQ(editor.rotation.ListCount(), 502);
  // Decoded into text (a character, or the escape of a byte that no character is); taken as
  // they are, the bytes would not be UTF-8.
  EXPECT_NE(editor.rotation.ItemAt(500), "cs_\xFF_office");
  EXPECT_EQ(editor.rotation.ItemAt(501), "de_aztec");
  ASSERT_FALSE(WriteMapCycle(editor));
  EXPECT_EQ(Written(), bytes);
}

// Files larger than the save's piece, with an entry larger than a piece among them, written
// back byte for byte: texts taken as they are, and texts decoded and encoded again (a byte that
// does not decode makes every text go through the code page).
TEST_F(MapCycleTest, FilesLargerThanOnePieceOfTheSaveGoBackWhole) {
  for (const std::string& odd : {std::string(), std::string("cs_\xFF_office\r\n")}) {
    SCOPED_TRACE(odd.empty() ? "taken as read" : "decoded");
    std::string bytes = odd;
    for (int i = 0; i < 20000; ++i) bytes += "de_dust" + std::to_string(i) + "\r\n";
    bytes += std::string(200000, 'x') + "\r\nde_aztec\r\n";
    Open(bytes);
    ASSERT_EQ(editor.rotation.ListCount(), 20002 + (odd.empty() ? 0 : 1));
    ASSERT_FALSE(WriteMapCycle(editor));
    EXPECT_TRUE(Written() == bytes);
  }
}

struct Resave {
  const char* name;
  std::string bytes;
  std::function<void(MapList&)> edit;
  std::string written;
};

void Reverse(MapList& list) {
  list.EditEntries([](ListEntries& entries) { std::ranges::reverse(entries.Records()); });
}

// The texts of a file read lie in its bytes as they are; whatever line ends lay between them, and
// in whatever order the entries have come since, each is written with CR LF after it.
TEST_F(MapCycleTest, EachEntryIsWrittenWithCrLfWhateverLineEndsTheFileHadAndWhateverTheOrder) {
  const std::string mixed = "de_dust\r\ncs_italy\nde_aztec\r\rcs_office\r\n\r\nde_nuke";
  const std::string big(20000, 'x');
  const std::vector<Resave> cases = {
      {"AsRead", mixed, [](MapList&) {},
       "de_dust\r\ncs_italy\r\nde_aztec\r\ncs_office\r\nde_nuke\r\n"},
      {"Reversed", mixed, Reverse, "de_nuke\r\ncs_office\r\nde_aztec\r\ncs_italy\r\nde_dust\r\n"},
      {"OneRemoved", mixed,
       [](MapList& list) {
         list.EditEntries([](ListEntries& entries) {
           entries.RemoveIf(
               [&](ListEntries::Record record) { return entries.TextOf(record) == "cs_italy"; });
         });
       },
       "de_dust\r\nde_aztec\r\ncs_office\r\nde_nuke\r\n"},
      {"OneAdded", mixed, [](MapList& list) { list.AddItem("de_train"); },
       "de_dust\r\ncs_italy\r\nde_aztec\r\ncs_office\r\nde_nuke\r\nde_train\r\n"},
      {"CrLfEverywhereReversed", "de_dust\r\ncs_italy\r\nde_aztec\r\n", Reverse,
       "de_aztec\r\ncs_italy\r\nde_dust\r\n"},
      {"LongEntryBetweenShortOnesReversed", "de_dust\r\n" + big + "\ncs_italy\r\nde_aztec", Reverse,
       "de_aztec\r\ncs_italy\r\n" + big + "\r\nde_dust\r\n"},
  };
  for (const Resave& test : cases) {
    SCOPED_TRACE(test.name);
    Open(test.bytes);
    test.edit(editor.rotation);
    ASSERT_FALSE(WriteMapCycle(editor));
    EXPECT_TRUE(Written() == test.written);
  }
}

// The file's bytes become the texts' store as they are; its blank lines are not kept with it.
TEST_F(MapCycleTest, AFileOfMostlyBlankLinesIsNotKeptWhole) {
  std::string bytes(100000, '\n');
  bytes += "de_dust\r\ncs_office\r\n";
  Open(bytes);
  EXPECT_EQ(TextsOf(editor.rotation), (std::vector<std::string>{"de_dust", "cs_office"}));
  EXPECT_LT(editor.rotation.Entries().StoredBytes().size(), 100u);
}

TEST_F(MapCycleTest, UnreadableFileKeepsTheRotationAndSaysSo) {
  Open("de_dust\r\ncs_italy\r\n");
  std::filesystem::remove(install.Path() / "cstrike" / "mapcycle.txt");
  std::filesystem::create_directories(install.Path() / "cstrike" / "mapcycle.txt");
  const Problems problems = LoadMapCycle(editor);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::MapCycleUnreadable);
  EXPECT_EQ(TextsOf(editor.rotation), (std::vector<std::string>{"de_dust", "cs_italy"}));
}

// What another program may do to the file between the tool's read and its save, each of which
// the save must tell; a file that it left alone, and one that the tool wrote itself, are not
// changed.
TEST_F(MapCycleTest, ChangesThatAnotherProgramMadeSinceTheReadAreSeen) {
  const std::filesystem::path file = install.Path() / "cstrike" / "mapcycle.txt";
  const struct {
    const char* name;
    std::function<void()> change;
    MapCycleChange expected;
  } cases[] = {
      {"left alone", [] {}, MapCycleChange::None},
      {"written over longer",
       [&] { install.Write("cstrike/mapcycle.txt", "de_dust\r\ncs_italy\r\nde_aztec\r\n"); },
       MapCycleChange::Written},
      {"another file put in its place, as long",
       [&] {
         install.Write("cstrike/other.txt", "de_train\r\ncs_siege\r\n");
         std::filesystem::rename(install.Path() / "cstrike" / "other.txt", file);
       },
       MapCycleChange::Written},
      {"removed", [&] { std::filesystem::remove(file); }, MapCycleChange::Removed},
      // As an editor saves in place: the same length, the same file, a later time.
      {"written over in place, as long",
       [&] {
         const auto time = std::filesystem::last_write_time(file);
         install.Write("cstrike/mapcycle.txt", "cs_italy\r\nde_dust\r\n");
         std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
       },
       MapCycleChange::Written},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open("de_dust\r\ncs_italy\r\n");
    c.change();
    EXPECT_EQ(MapCycleChangeSinceRead(editor), c.expected);
    EXPECT_FALSE(WriteMapCycle(editor));
    EXPECT_EQ(MapCycleChangeSinceRead(editor), MapCycleChange::None);
  }
  // A folder in its place is no file, but not one that a save would make again.
  Open("de_dust\r\n");
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "x");
  EXPECT_EQ(MapCycleChangeSinceRead(editor), MapCycleChange::Written);
}

// A reload that fails keeps the rotation of the last read, and with it that read's stamp: the
// file that another program wrote before the reload is still told at the save.
TEST_F(MapCycleTest, AFailedReloadKeepsTheStampOfTheLastRead) {
  Open("de_dust\r\n");
  install.Write("cstrike/mapcycle.txt", "cs_italy\r\nde_aztec\r\n");
  {
    const testing::FailingSteps failing({{platform::FaultPoint::Read, EIO}});
    EXPECT_EQ(LoadMapCycle(editor).size(), 1u);
  }
  EXPECT_EQ(TextsOf(editor.rotation), std::vector<std::string>{"de_dust"});
  EXPECT_EQ(MapCycleChangeSinceRead(editor), MapCycleChange::Written);
}

// Notepad puts UTF-8's byte-order mark in front of a file that it saves as UTF-8: in code page
// 950 its bytes would read as two characters eating the first name's first letter. It is no
// part of the first entry, and a save writes it back in front, whatever entry is first then.
TEST_F(MapCycleTest, AByteOrderMarkIsNoPartOfTheFirstEntryAndStaysInFront) {
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> entries;
    std::string saved;
    // A mark inside the file is text, which only UTF-8 reads as the same bytes.
    bool utf8Only = false;
  } cases[] = {
      {"in front of a name",
       "\xEF\xBB\xBF"
       "de_dust\r\ncs_italy\r\n",
       {"de_dust", "cs_italy"},
       "\xEF\xBB\xBF"
       "cs_italy\r\nde_dust\r\n"},
      {"on a line of its own",
       "\xEF\xBB\xBF\r\nde_dust\r\n",
       {"de_dust"},
       "\xEF\xBB\xBF"
       "de_dust\r\n"},
      {"none", "de_dust\r\ncs_italy\r\n", {"de_dust", "cs_italy"}, "cs_italy\r\nde_dust\r\n"},
      {"not in front",
       "de_dust\r\n\xEF\xBB\xBF"
       "cs_italy\r\n",
       {"de_dust",
        "\xEF\xBB\xBF"
        "cs_italy"},
       "de_dust\r\n\xEF\xBB\xBF"
       "cs_italy\r\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.utf8Only && platform::CodePage::System().Name() != "UTF-8") continue;
    Open(c.file);
    EXPECT_EQ(TextsOf(editor.rotation), c.entries);
    SortAscending(editor.rotation);
    ASSERT_FALSE(WriteMapCycle(editor));
    EXPECT_EQ(Written(), c.saved);
  }
}

TEST_F(MapCycleTest, UnwritableFileIsAProblemAndTheListStays) {
  Open("de_dust\r\n");
  std::filesystem::remove_all(install.Path() / "cstrike");
  const auto problem = WriteMapCycle(editor);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::MapCycleUnwritable);
  EXPECT_EQ(editor.rotation.ListCount(), 1);
}

TEST_F(MapCycleTest, LinesPastTheListBoundAreToldNotDroppedSilently) {
  std::string bytes;
  for (int i = 0; i < MapList::kMaxCount + 3; ++i) bytes += "m" + std::to_string(i) + "\n";
  const Problems problems = Open(bytes);
  EXPECT_EQ(editor.rotation.ListCount(), MapList::kMaxCount);
  EXPECT_EQ(editor.rotation.ItemAt(MapList::kMaxCount - 1),
            "m" + std::to_string(MapList::kMaxCount - 1));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ProblemKind::MapCycleTooLong);
  EXPECT_EQ(problems[0].detail, "3");
}

// The save writes its bytes through its own quicker path, which must give the bytes that the
// rotation's marks are read from: those of EncodeMapCycle.
TEST_F(MapCycleTest, TheSaveWritesTheBytesThatTheMarksAreReadFrom) {
  const std::string longText(20000, 'l');
  const std::string longerThanAPiece(70000, 'm');
  struct Case {
    const char* name;
    std::string file;
    std::function<void(EditorState&)> change;
  };
  const Case cases[] = {
      {"as read", "de_dust\r\ncs_italy\r\nde_aztec\r\n", [](EditorState&) {}},
      {"other line ends as read", "a\nb\r\rc\r\n\r\nd", [](EditorState&) {}},
      {"reordered", "de_dust\r\ncs_italy\r\nde_aztec\r\nas_oilrig\r\n",
       [](EditorState& e) { SortDescending(e.rotation); }},
      {"texts added", "de_dust\r\n",
       [&](EditorState& e) {
         e.rotation.SetAt(1, "cs_italy");
         e.rotation.SetAt(2, longText);
         e.rotation.SetAt(3, "x");
         e.rotation.SetAt(4, longerThanAPiece);
       }},
      {"long texts as read", longText + "\r\n" + longerThanAPiece + "\r\nz",
       [](EditorState& e) { SortAscending(e.rotation); }},
      {"Chinese", "地圖\r\nde_dust\r\n練習圖\r\n",
       [](EditorState& e) { SortAscending(e.rotation); }},
  };
  const platform::CodePage& system = platform::CodePage::System();
  const std::optional<platform::CodePage> big5 =
#ifdef _WIN32
      platform::CodePage::Named("950");
#else
      platform::CodePage::Named("BIG5");
#endif
  ASSERT_TRUE(big5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.file);
    c.change(editor);
    const ListEntries& entries = editor.rotation.Entries();
    for (const platform::CodePage* codePage : {&system, &*big5}) {
      if (FirstUnwritable(entries, *codePage)) continue;
      std::string written;
      ASSERT_TRUE(WriteMapCycleBytes(entries, *codePage, [&](std::string_view piece) {
        written += piece;
        return true;
      }));
      EXPECT_EQ(written, EncodeMapCycle(entries, *codePage).bytes);
    }
  }
}

// A map file may be named with a line break, which a rotation file cannot hold in one entry.
TEST_F(MapCycleTest, AnEntryHoldingALineBreakIsRefusedAndTheFileKept) {
#ifdef _WIN32
  GTEST_SKIP() << "no Windows file name holds a line break";
#endif
  struct Case {
    const char* name;
    std::string readFirst;
    std::vector<std::string> mapFiles;
    std::string refused;
  };
  const Case cases[] = {
      {"added from the maps to a file read", "de_dust\r\n", {"de\ndust.bsp"}, "de\ndust"},
      {"added from the maps to an empty rotation", "", {"x\ry.bsp", "cs_italy.bsp"}, "x\ry"},
      {"the last of many added", "a\r\nb\r\n", {"a1.bsp", "a2.bsp", "z\r\n.bsp"}, "z\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.readFirst);
    for (const std::string& file : c.mapFiles) install.Write("cstrike/maps/" + file, "");
    ListFolderMaps(editor);
    AddAll(editor);
    const auto problem = WriteMapCycle(editor);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ProblemKind::MapCycleLineBreak);
    EXPECT_EQ(problem->detail, c.refused);
    EXPECT_EQ(Written(), c.readFirst);
    std::filesystem::remove_all(install.Path() / "cstrike");
  }
}

TEST_F(MapCycleTest, AnEntryGivenALineBreakInTheListIsRefused) {
  Open("de_dust\r\ncs_italy\r\n");
  ASSERT_TRUE(editor.rotation.SetAt(2, "cs_\nitaly"));
  const auto problem = WriteMapCycle(editor);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ProblemKind::MapCycleLineBreak);
  EXPECT_EQ(Written(), "de_dust\r\ncs_italy\r\n");
}

}  // namespace
}  // namespace marquell
