/*
 * Compares how a server is predicted to read the bytes of a map list with readings written out by
 * hand. The same prediction is entered from three sides: bytes with given entry ends, list entries
 * that are first encoded in a code page, and a whole file that is first split into lines. A
 * yes-or-no query on whether a map plays at all follows, and the last tests cover the lookup of
 * installed maps that the readings rest on. The reading tests share one constant set of maps, and
 * no test needs another to have run before it.
 */
#include "core/server_reading.h"

#include "core/installed_maps.h"
#include "core/platform/code_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace marquell {

// Read by GoogleTest in the namespace of the type.
void PrintTo(const EntryReading& reading, std::ostream* out) {
  *out << "{fault " << static_cast<int>(reading.fault);
  // A reading without limits prints only its fault, while one with empty limits prints ", min 0"
  // as well. Without this the message for a mismatch between Fault(x) and NoRules(x) would show
  // two equal texts.
  if (reading.rules) {
    *out << ", min " << reading.rules->min;
    // Tests whether a max is present, not its value, so a max of 0 is printed as ", max 0" and
    // only a missing one is left out.
    if (reading.rules->max) *out << ", max " << *reading.rules->max;
  }
  *out << "}";
}

namespace {

// Exactly 31 bytes: 3 of prefix and 28 of filler. With one more "y" the name has 32 bytes and the
// expected reading turns from playing to NameCut, although its first 31 bytes are the name of an
// installed map.
const std::string kName31 = "de_" + std::string(28, 'x');

// Built on the first call and kept for the rest of the run, so the reference stays valid in every
// test. The set is const, which keeps one test from changing what another sees.
const InstalledMaps& Installed() {
  // "Cs_Militia" is stored in mixed case so that the row with "cs_militia" checks that case is
  // ignored on the installed side too. The three names with a space, a semicolon and a quote must
  // be installed: the lookup comes first, and without them those rows would end in NotInstalled
  // instead of reaching BrokenAtChange or NameHoldsSpace.
  static const InstalledMaps installed({"de_dust", "cs_office", "de_aztec", "Cs_Militia", kName31,
                                        "de dust", "de;dust", "de\"dust"});
  return installed;
}

// A default reading, for a map that plays and brings no limits of its own. Empty quotes after a
// name are expected to give this too, not a reading with empty limits.
EntryReading Plays() { return {}; }
// Nothing is worked out from the numbers: a row with min 16 and max 4 has to name NoPlayerCount
// itself. A missing max means no upper limit and differs from 0; for limits of "-3" and "x" the
// rows expect Rules(0, 0) with no fault.
EntryReading Rules(int min, std::optional<int> max, ServerFault fault = ServerFault::None) {
  return {fault, PlayerLimits{min, max}};
}
// The limits are present but bar nobody, being min 0 with no max. The rows use this where a name
// took some other text as its rules, such as the "a" left over from a split Big5 character or the
// name on the next line.
EntryReading NoRules(ServerFault fault) { return Rules(0, std::nullopt, fault); }
// For an entry that has no rules to report, such as a comment, a blank line, a swallowed name or a
// name that stands alone.
EntryReading Fault(ServerFault fault) { return {fault, std::nullopt}; }

// Puts the player limits at a chosen depth in the rules to test the cut at 1023 bytes. The text
// before the filler takes 6 bytes, the min part 14 and the max part 13. A filler of 990 gives 6 +
// 990 + 14 + 13 = 1023, so both limits are read and exclude everyone. A filler of 1003 reaches
// 1023 right after "20", so the max is lost and only min 20 remains.
std::string RulesAfterFiller(std::size_t filler) {
  return "de_dust \"\\mp_x\\" + std::string(filler, 'a') + "\\minplayers\\20\\maxplayers\\4\"\r\n";
}

// The bytes of each entry, its line end included, as they lie one after the other in the file.
struct ServerCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // An entry that holds a NUL must be built with an explicit length, since a plain literal would
  // end there: "cs_", the NUL, "office" and the line end make 12 bytes. Literals are broken after
  // "\xBF" where "de" or "cs" follows, because a hex escape takes in every hex digit after it.
  std::vector<std::string> entries;
  // One for each entry, in the same order. Entries that the server never gets to count as well:
  // after a stop they are expected as LostAfterStop, even a blank one.
  std::vector<EntryReading> readings;
};

// Keeps GoogleTest from dumping the raw bytes of the struct when it prints the parameter of a
// test.
void PrintTo(const ServerCase& row, std::ostream* out) { *out << row.name; }

class ServerReadingTest : public ::testing::TestWithParam<ServerCase> {};

// Joins the entries into one run of bytes and hands their ends over separately. The boundaries
// therefore come from the row and not from a search for line ends, which lets a row treat
// "de_dust\r" as an entry although the server sees no line end in it.
TEST_P(ServerReadingTest, ReadsEachEntryAsTheServerDoes) {
  const ServerCase& row = GetParam();
  std::string bytes;
  std::vector<std::size_t> ends;
  for (const std::string& entry : row.entries) {
    bytes += entry;
    // Taken after the append, so each offset lies one past the entry's line end. For "de_dust\r\n"
    // and "cs_office\r\n" the ends are 9 and 20.
    ends.push_back(bytes.size());
  }
  EXPECT_EQ(ReadAsServer(bytes, ends, Installed()), row.readings);
}

using enum ServerFault;

// The rows for long tokens sit on both sides of a limit: a name of 1499 bytes is merely cut, one
// of 1500 is TokenTooLong. The rules row reaches the same 1500 with "\a\" as 3 bytes plus 1497 of
// filler. Several rows come in pairs to show that position matters: a control byte after a name
// swallows the next entry but does no harm on the last line, and a NUL loses the entries behind it
// but costs nothing in the last one.
INSTANTIATE_TEST_SUITE_P(
    Files, ServerReadingTest,
    ::testing::Values(
        ServerCase{"PlainNames", {"de_dust\r\n", "cs_office\r\n"}, {Plays(), Plays()}},
        ServerCase{"LetterCaseIgnored", {"DE_DUST\r\n", "cs_militia\r\n"}, {Plays(), Plays()}},
        ServerCase{"DuplicatesPlay", {"de_dust\r\n", "de_dust\r\n"}, {Plays(), Plays()}},
        ServerCase{"SpacesAroundTheName", {"  de_dust \t\r\n", "cs_office"}, {Plays(), Plays()}},
        ServerCase{"Empty", {}, {}},
        ServerCase{
            "NotInstalled", {"de_dust\r\n", "de_inferno\r\n"}, {Plays(), Fault(NotInstalled)}},
        // 地圖 in Big5 is A6 61 B9 CF: the server reads "de_" with the rule buffer "a".
        ServerCase{"Big5NameSplit",
                   {"de_\xA6\x61\xB9\xCF\r\n", "cs_office\r\n"},
                   {NoRules(SplitByHighByte), Plays()}},
        // In UTF-8 every byte of 地圖 is 0x80 or above: "de_" takes the next name as rules.
        ServerCase{"Utf8NameSplitSwallowsTheNext",
                   {"de_地圖\r\n", "cs_office\r\n"},
                   {NoRules(SplitByHighByte), Fault(Swallowed)}},
        ServerCase{
            "Utf8NameVanishes", {"地圖\r\n", "de_dust\r\n"}, {Fault(SplitByHighByte), Plays()}},
        // The full-width space A1 40 of Big5 leaves "@" behind as a rule buffer.
        ServerCase{"Big5SpaceAfterName",
                   {"de_dust\xA1\x40\r\n", "cs_office\r\n"},
                   {NoRules(SplitByHighByte), Plays()}},
        // A UTF-8 byte-order mark at the start of a line is no text; the same bytes in a name
        // are.
        ServerCase{"ByteOrderMarkInFrontOfTheFile",
                   {"\xEF\xBB\xBF"
                    "de_dust\r\n",
                    "cs_office\r\n"},
                   {Plays(), Plays()}},
        ServerCase{
            "ByteOrderMarkAlone", {"\xEF\xBB\xBF\r\n", "de_dust\r\n"}, {Fault(Blank), Plays()}},
        ServerCase{"ByteOrderMarkInFrontOfALaterEntry",
                   {"de_dust\r\n",
                    "\xEF\xBB\xBF"
                    "cs_office\r\n"},
                   {Plays(), Plays()}},
        ServerCase{"ByteOrderMarkInsideAName",
                   {"de_\xEF\xBB\xBF"
                    "dust\r\n"},
                   {NoRules(SplitByHighByte)}},
        ServerCase{"CommentLine", {"// my maps\r\n", "de_dust\r\n"}, {Fault(Comment), Plays()}},
        ServerCase{"CommentAfterNameSwallowsTheNext",
                   {"de_dust // best\r\n", "cs_office\r\n", "de_aztec\r\n"},
                   {NoRules(SwallowsNext), Fault(Swallowed), Plays()}},
        ServerCase{"SwallowedAcrossCommentLines",
                   {"de_dust // a\r\n", "// b\r\n", "\r\n", "cs_office\r\n"},
                   {NoRules(SwallowsNext), Fault(Comment), Fault(Blank), Fault(Swallowed)}},
        ServerCase{"SlashesInsideAWordAreKept", {"de_dust//x\r\n"}, {Fault(NotInstalled)}},
        ServerCase{
            "SemicolonLine", {"; my maps\r\n", "de_dust\r\n"}, {NoRules(NotAComment), Plays()}},
        ServerCase{"HashLine", {"# maps\r\n", "de_dust\r\n"}, {NoRules(NotAComment), Plays()}},
        ServerCase{"SemicolonAfterName", {"de_dust ; best maps\r\n"}, {NoRules(NotAComment)}},
        ServerCase{"QuotedNamePlays", {"\"de_dust\"\r\n"}, {Plays()}},
        ServerCase{"SpaceInQuotedName", {"\"de dust\"\r\n"}, {Fault(BrokenAtChange)}},
        ServerCase{"SemicolonInQuotedName", {"\"de;dust\"\r\n"}, {Fault(BrokenAtChange)}},
        ServerCase{"SemicolonInsideAWord", {"de;dust\r\n"}, {Fault(BrokenAtChange)}},
        // The server looks the name up before it changes to it: a map that is not there is
        // skipped, whatever its name would do at the change.
        ServerCase{"QuotedNameOfAMapNotInstalled", {"\"de nuke\"\r\n"}, {Fault(NotInstalled)}},
        ServerCase{"SemicolonInAMapNotInstalled", {"de_dust;quit\r\n"}, {Fault(NotInstalled)}},
        ServerCase{"UnquotedNameOfAnInstalledMapWithASpace",
                   {"de dust\r\n", "cs_office\r\n"},
                   {NoRules(NameHoldsSpace), Plays()}},
        ServerCase{"NameWithItsFileSuffix",
                   {"de_dust.bsp\r\n", "de_nosuch.BSP\r\n", "cs_office.Bsp\r\n"},
                   {Fault(BspSuffix), Fault(NotInstalled), Fault(BspSuffix)}},
        ServerCase{"QuoteInsideAWord", {"de\"dust\r\n"}, {Fault(BrokenAtChange)}},
        ServerCase{"EmptyQuotesStopReading",
                   {"de_dust\r\n", "\"\"\r\n", "cs_office\r\n", "\r\n"},
                   {Plays(), Fault(StopsReading), Fault(LostAfterStop), Fault(LostAfterStop)}},
        ServerCase{"EmptyQuotesAsRulesAreNoRules",
                   {"de_dust \"\"\r\n", "cs_office\r\n"},
                   {Plays(), Plays()}},
        ServerCase{"QuotedTokenOverLines",
                   {"\"de_dust\r\n", "cs_office\"\r\n", "de_aztec\r\n"},
                   {Fault(OpensQuotes), Fault(InsideQuotes), Plays()}},
        ServerCase{"UnclosedQuoteRunsToTheEnd",
                   {"de_dust\r\n", "\"cs_office\r\n", "de_aztec\r\n"},
                   {Plays(), Fault(OpensQuotes), Fault(InsideQuotes)}},
        ServerCase{"UnclosedQuoteOfRules",
                   {"de_dust \"\\minplayers\\4\r\n", "cs_office\r\n"},
                   {Rules(4, std::nullopt, OpensQuotes), Fault(InsideQuotes)}},
        ServerCase{"Parentheses",
                   {"(de_dust)\r\n", "cs_office\r\n"},
                   {NoRules(SplitByOneCharacter), Plays()}},
        ServerCase{"Comma", {"de_dust,cs_office\r\n"}, {NoRules(SplitByOneCharacter)}},
        ServerCase{"Apostrophe", {"de_dust's\r\n"}, {NoRules(SplitByOneCharacter)}},
        ServerCase{"LoneCarriageReturnIsNoLineEnd",
                   {"de_dust\r", "cs_office\r\n"},
                   {NoRules(LineRunsOn), Fault(Swallowed)}},
        ServerCase{"ControlByteAfterName",
                   {"de_dust\x01\r\n", "cs_office\r\n"},
                   {NoRules(SwallowsNext), Fault(Swallowed)}},
        ServerCase{
            "ControlByteOnTheLastLine", {"de_dust\r\n", "cs_office\x01\r\n"}, {Plays(), Plays()}},
        ServerCase{"QuotedRules",
                   {"de_dust \"\\minplayers\\4\\maxplayers\\16\\mp_timelimit\\20\"\r\n"},
                   {Rules(4, 16)}},
        ServerCase{"WordRules", {"de_dust \\minplayers\\8\r\n"}, {Rules(8, std::nullopt)}},
        ServerCase{"RulesWithoutLeadingBackslash", {"de_dust maxplayers\\12\r\n"}, {Rules(0, 12)}},
        ServerCase{"LimitsExcludeEveryone",
                   {"de_dust \"\\minplayers\\16\\maxplayers\\4\"\r\n"},
                   {Rules(16, 4, NoPlayerCount)}},
        ServerCase{"LimitsClampedAtZero",
                   {"de_dust \"\\minplayers\\-3\\maxplayers\\x\"\r\n"},
                   {Rules(0, 0)}},
        ServerCase{"RulesCutAt1023Bytes",
                   {RulesAfterFiller(990), RulesAfterFiller(1003)},
                   {Rules(20, 4, NoPlayerCount), Rules(20, std::nullopt)}},
        ServerCase{"NotRules", {"de_dust cs_office\r\n"}, {NoRules(NotRules)}},
        ServerCase{"SeveralNames", {"de_dust cs_office de_aztec\r\n"}, {NoRules(SeveralNames)}},
        ServerCase{"Name31BytesPlays", {kName31 + "\r\n"}, {Plays()}},
        ServerCase{"Name32BytesCut", {kName31 + "y\r\n"}, {Fault(NameCut)}},
        ServerCase{"Token1499Bytes", {std::string(1499, 'x') + "\r\n"}, {Fault(NameCut)}},
        ServerCase{"Token1500Bytes", {std::string(1500, 'x') + "\r\n"}, {Fault(TokenTooLong)}},
        ServerCase{"Rules1500Bytes",
                   {"de_dust \"\\a\\" + std::string(1497, 'x') + "\"\r\n"},
                   {NoRules(TokenTooLong)}},
        ServerCase{
            "Blank", {"  \r\n", "\r\n", "de_dust\r\n"}, {Fault(Blank), Fault(Blank), Plays()}},
        ServerCase{"NulEndsTheText",
                   {"de_dust\r\n", std::string("cs_\0office\r\n", 12), "de_aztec\r\n"},
                   {Plays(), Fault(NulByte), Fault(LostAfterStop)}},
        // The name before the NUL is all that the server reads of the file's last entry.
        ServerCase{"NulAfterAWholeName",
                   {std::string("de_dust\0\r\n", 10), "de_aztec\r\n"},
                   {Fault(PlaysThenStops), Fault(LostAfterStop)}},
        ServerCase{"TheTextAfterTheNulIsNotRead",
                   {std::string("de_dust\0x\r\n", 11), "de_aztec\r\n"},
                   {Fault(PlaysThenStops), Fault(LostAfterStop)}},
        ServerCase{"NulInTheLastEntry",
                   {"de_aztec\r\n", std::string("de_dust\0x\r\n", 11)},
                   {Plays(), Plays()}},
        ServerCase{"NulAtTheStart",
                   {std::string("\0de_dust\r\n", 10), "de_aztec\r\n"},
                   {Fault(NulByte), Fault(LostAfterStop)}},
        ServerCase{"NotInstalledAndSwallowing",
                   {"de_inferno // x\r\n", "cs_office\r\n"},
                   {NoRules(NotInstalled), Fault(Swallowed)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the order and turns an empty text into an entry of its own, so that the readings can be
// matched to the texts by position.
ListEntries EntriesOf(const std::vector<std::string>& texts) {
  ListEntries entries;
  for (const std::string& text : texts) entries.Append(text, false);
  return entries;
}

// The same code page goes by a different name on each platform. The result is dereferenced at
// once, so these tests need a system that provides Big5.
platform::CodePage Big5() {
#ifdef _WIN32
  return *platform::CodePage::Named("950");
#else
  return *platform::CodePage::Named("BIG5");
#endif
}

// The last entry shows which encoding was used. In Big5 the second byte of 地 is an "a", which
// becomes the rules of "de_", so "de_aztec" plays; in UTF-8 no such byte is left and "de_aztec"
// would be swallowed. The first entry swallows "cs_office" across the blank one between them.
TEST(ServerReadingOfRotation, ReadsTheBytesThatSavingWrites) {
  const ListEntries entries =
      EntriesOf({"de_dust // best", "", "cs_office", "de_地圖", "de_aztec"});
  EXPECT_EQ(ReadRotationAsServer(entries, Big5(), Installed()),
            (std::vector<EntryReading>{NoRules(SwallowsNext), Fault(Blank), Fault(Swallowed),
                                       NoRules(SplitByHighByte), Plays()}));
}

// The Thai letter is not in Big5. The entry still gets a reading, to keep the positions aligned,
// but adds nothing to the bytes, so the comment before it swallows "cs_office" beyond it.
TEST(ServerReadingOfRotation, AnEntryTheCodePageCannotWriteHasNoBytes) {
  const ListEntries entries = EntriesOf({"de_dust //", "de_ก", "cs_office"});
  EXPECT_EQ(
      ReadRotationAsServer(entries, Big5(), Installed()),
      (std::vector<EntryReading>{NoRules(SwallowsNext), Fault(Unwritable), Fault(Swallowed)}));
}

// The file as it lies on the disk, one reading for each non-empty line: a lone CR ends a line for
// the list, not for the server, which reads such a file as one line.
TEST(ServerReadingOfRotationFile, ReadsTheFilesOwnBytesLineByLine) {
  // Here the lines are found by the code under test, so blank lines have no reading, unlike the
  // blank entries of a rotation. In "LoneCr" the server takes "cs_office" as the rules of
  // "de_dust", and "de_aztec" is then the next name and plays.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<EntryReading> readings;
  } cases[] = {
      {"LoneCr",
       "de_dust\rcs_office\rde_aztec\r",
       {NoRules(LineRunsOn), Fault(Swallowed), Plays()}},
      {"CommentOverLoneCrs",
       "// my maps\rde_dust\rcs_office\r\nde_aztec\r\n",
       {Fault(Comment), Fault(InsideComment), Fault(InsideComment), Plays()}},
      {"SpacesBeforeALoneCrAndACommentAfterIt",
       "de_dust \r// x\r\ncs_office\r\n",
       {NoRules(LineRunsOn), Fault(Comment), Fault(Swallowed)}},
      {"CommentAfterANameOverALoneCr",
       "de_dust // x\rcs_office\r\nde_aztec\r\n",
       {NoRules(SwallowsNext), Fault(InsideComment), Fault(Swallowed)}},
      {"CrLf", "de_dust\r\ncs_office\r\nde_aztec\r\n", {Plays(), Plays(), Plays()}},
      {"Lf", "de_dust\ncs_office\n", {Plays(), Plays()}},
      {"BlankLinesAndNoLastLineEnd", "\r\nde_dust\n\n\r\n\rcs_office", {Plays(), Plays()}},
      {"LfCrBetweenLines", "de_dust //\n\rcs_office\n", {NoRules(SwallowsNext), Fault(Swallowed)}},
      // A byte-order mark on a line of its own is no entry, as loading the file takes it.
      {"ByteOrderMarkOnALineOfItsOwn",
       "\xEF\xBB\xBF\r\nde_dust\r\nde_nosuch\r\n",
       {Plays(), Fault(NotInstalled)}},
      // A Windows file sent as text, each CR LF made CR CR LF: the comment ends at its LF.
      {"CommentOverCrCrLf",
       "// my maps\r\r\nde_dust\r\r\ncs_office\r\r\n",
       {Fault(Comment), Plays(), Plays()}},
      {"Empty", "", {}},
      {"BlankLinesOnly", "\r\n\n\r", {}},
  };
  for (const auto& c : cases) {
    // All rows run in one test, so the trace is what tells in a failure message which row it came
    // from. EXPECT lets the remaining rows run after a failure.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadMapCycleFileAsServer(c.bytes, Installed()), c.readings);
  }
}

// One map that is installed and whose limits admit somebody is enough, even if its entry has a
// fault: "de_dust // best" counts. The maps are those the server picks out, not those on the
// lines: unquoted "de dust" is read as the name "de" and gives false although "de dust" is
// installed. Empty quotes end the reading, so a "de_dust" after them does not count.
TEST(ServerReadingOfRotationFile, AnyMapPlaysUnlessEveryNameReadIsSkipped) {
  const struct {
    const char* name;
    std::string bytes;
    bool plays;
  } cases[] = {
      {"Empty", "", false},
      {"NotInstalled", "de_nosuch\r\n", false},
      {"CommentsAndNamesNotInstalled", "// maps\r\nde_nosuch\r\n\"\"\r\nde_dust\r\n", false},
      {"OnePlays", "de_nosuch\r\nde_dust\r\n", true},
      {"ACommentAfterTheName", "de_dust // best\r\nde_aztec\r\n", true},
      {"TextThatIsNoRules", "de_dust x\r\n", true},
      {"LoneCr", "de_dust\rcs_office\r", true},
      {"TwoNames", "de_dust cs_office\r\n", true},
      {"AHighByteBeforeAName", "\xA4\xA4 de_aztec\r\n", true},
      {"ChineseNamesAlone", "\xE5\x8F\xB0\xE5\x8C\x97\r\n\xA5x\xA5_\r\n", false},
      {"ANameWithASpaceReadAsTwoWords", "de dust\r\n", false},
      {"ANameCutByABracket", "de(dust)\r\n", false},
      {"TwoNamesNeitherInstalled", "de_nosuch cs_nosuch\r\n", false},
      // de_dust is de_nosuch's rules, and cs_office is the map after them.
      {"AMapAfterSwallowedRules", "de_nosuch\rde_dust cs_office\r\n", true},
      // Each map's own limits bar it, whatever else holds for its entry.
      {"NoPlayerCountInsideAnOpenQuote",
       "de_dust \"\\minplayers\\9\\maxplayers\\2\r\nde_nosuch\r\n", false},
      {"NoPlayerCountOfASecondMap", "de_nosuch x de_dust \"\\minplayers\\9\\maxplayers\\2\"\r\n",
       false},
      {"NoPlayerCountOfTheFirstMapOnly", "de_dust \"\\minplayers\\9\\maxplayers\\2\" cs_office\r\n",
       true},
      {"AMapBeforeTheNul", std::string("de_dust\0\r\nde_aztec\r\n", 19), true},
      {"NoPlayerCount", "de_dust \"\\minplayers\\9\\maxplayers\\2\"\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ServerPlaysAnyMap(c.bytes, Installed()), c.plays);
  }
}

// No entries must give no readings, not a single blank one.
TEST(ServerReadingOfRotation, EmptyRotation) {
  EXPECT_TRUE(ReadRotationAsServer(ListEntries(), Big5(), Installed()).empty());
}

// The names are held without their suffix and in the bytes of the code page, since those are what
// the server finds in its file.
TEST(InstalledMapsOfFiles, NamesInTheCodePageWithLetterCaseIgnored) {
  const InstalledMaps installed =
      InstalledMapsOf({"de_dust.bsp", "Cs_Office.BSP", "de_地圖.bsp", "de_ก.bsp"}, Big5());
  EXPECT_TRUE(installed.Holds("DE_DUST"));
  EXPECT_TRUE(installed.Holds("cs_office"));
  // The Big5 bytes of 地圖 are found, while the UTF-8 spelling of the same name below is not.
  EXPECT_TRUE(installed.Holds("de_\xA6\x61\xB9\xCF"));
  EXPECT_FALSE(installed.Holds("de_地圖"));
  EXPECT_FALSE(installed.Holds("de_dust.bsp"));
  // The file with the Thai letter must be left out as a whole. Keeping the part that can be
  // written would make "de_" look like an installed map.
  EXPECT_FALSE(installed.Holds("de_"));
}

// Names given directly are taken as they are, the empty one included. Three spellings of one map
// must not disturb the lookup of the others.
TEST(InstalledMapsOfFiles, ManyNamesAndNamesEqualButForCase) {
  std::vector<std::string> names = {"De_Dust", "de_dust", "DE_DUST", ""};
  for (int i = 0; i < 5000; ++i) names.push_back("map_" + std::to_string(i * 7));
  const InstalledMaps installed(names);
  EXPECT_TRUE(installed.Holds("dE_dUST"));
  EXPECT_TRUE(installed.Holds(""));
  for (int i = 0; i < 5000; ++i) {
    // ASSERT ends the test at the first miss, which avoids thousands of messages if the lookup
    // breaks.
    ASSERT_TRUE(installed.Holds("MAP_" + std::to_string(i * 7))) << i;
    // The held numbers are multiples of 7, so one more is never held: "map_7" is there and "map_8"
    // is not.
    ASSERT_FALSE(installed.Holds("map_" + std::to_string(i * 7 + 1))) << i;
  }
  // The empty name was found above only because it was in the list; a set without names does not
  // hold it.
  EXPECT_FALSE(InstalledMaps().Holds(""));
}

TEST(InstalledMapsOfFiles, ManyFilesAmongThemUnwritableAndEqualButForCase) {
  // Every third file cannot be written in Big5, and every fifth repeats an earlier map in
  // capitals: the maps that go in stay apart from those left out wherever they lie.
  std::vector<std::string> files;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "map_" + std::to_string(i);
    if (i % 3 == 0) files.push_back(name + "_ก.bsp");
    files.push_back(name + ".bsp");
    // Half of i is never above i, so the map repeated here is already in the list. For i = 15 the
    // loop adds the unwritable "map_15_ก.bsp", then "map_15.bsp", then "MAP_7.BSP", which repeats
    // the file added at i = 7.
    if (i % 5 == 0) files.push_back("MAP_" + std::to_string(i / 2) + ".BSP");
  }
  const InstalledMaps installed = InstalledMapsOf(files, Big5());
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(installed.Holds("Map_" + std::to_string(i))) << i;
    // The trailing underscore is what would remain of an unwritable name if only its last letter
    // were dropped.
    ASSERT_FALSE(installed.Holds("map_" + std::to_string(i) + "_")) << i;
    // Numbers from 3000 to 5999 were never added, so a hit here would be a false one.
    ASSERT_FALSE(installed.Holds("map_" + std::to_string(i + 3000))) << i;
  }
}

}  // namespace
}  // namespace marquell
