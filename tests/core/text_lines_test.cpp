#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace marquell {
namespace {

// Byte by byte, the plainest way to find the line ends.
std::uint64_t LineEndBitsOneByOne(std::string_view bytes, std::size_t start) {
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 64 && start + k < bytes.size(); ++k) {
    const char c = bytes[start + k];
    if (c == '\r' || c == '\n') bits |= std::uint64_t{1} << k;
  }
  return bits;
}

std::string Block(std::string_view pattern, std::size_t length) {
  std::string bytes;
  while (bytes.size() < length) bytes += pattern;
  bytes.resize(length);
  return bytes;
}

struct BitsCase {
  const char* name;
  std::string bytes;
  std::size_t start;
};

// Bytes that differ from CR or LF in one bit only, or in the high bit alone, line ends at the
// edges of the 8- and 16-byte parts of a block, and blocks that the bytes end inside.
const std::vector<BitsCase>& BitsCases() {
  static const std::vector<BitsCase> cases = {
      {"NoLineEnd", Block("de_dust2_", 200), 0},
      {"EveryByteCr", std::string(130, '\r'), 0},
      {"EveryByteLf", std::string(130, '\n'), 3},
      {"HighBitAndOneBitAway",
       Block("\x8D\x8A\x0C\x0E\x0B\x09\x0F\x1D\x1A\x2D\x2A\x4D\x4A\x05\x08\x00\xFF\x7F\x80\x01",
             192),
       0},
      {"EndsAtPartEdges", Block("\rabcdef\n\r1234567\n\rABCDEFGHIJKLM\n", 192), 0},
      {"EndsAtBlockEdges", std::string(63, 'x') + "\r\n" + std::string(62, 'y') + "\n\r", 0},
      {"EndsAmongHighBytes", Block("\xFF\r\xFF\n\x80\r\n\x8D", 256), 5},
      {"BytesEndInsideTheBlock", "de_dust\r\ncs_italy\nde_aztec\r", 0},
      {"StartInsideLastBlock", Block("ab\r\ncd\n", 100), 70},
      {"StartAtTheEnd", "de_dust\r\n", 9},
      {"StartPastTheEnd", "\r\n", 64},
  };
  return cases;
}

// Four blocks from the start, the later ones past the end for the short cases: the portable way
// and the machine's (SSE2 where there is one) each agree with a look at every byte.
TEST(LineEndBitsTest, EachWayFindsEveryCrAndLfAndNothingElse) {
  for (const BitsCase& test : BitsCases()) {
    SCOPED_TRACE(test.name);
    std::array<std::uint64_t, 4> fast{};
    std::array<std::uint64_t, 4> portable{};
    LineEndBits(test.bytes, test.start, fast);
    PortableLineEndBits(test.bytes, test.start, portable);
    for (std::size_t word = 0; word < fast.size(); ++word) {
      const std::uint64_t expected = LineEndBitsOneByOne(test.bytes, test.start + 64 * word);
      EXPECT_EQ(fast[word], expected) << "word " << word;
      EXPECT_EQ(portable[word], expected) << "word " << word;
    }
  }
}

TEST(LineEndBitsTest, TheLowestBitIsTheFirstByte) {
  std::array<std::uint64_t, 1> fast{};
  std::array<std::uint64_t, 1> portable{};
  const std::string bytes = "\nab\r" + std::string(59, 'c') + "\n";
  LineEndBits(bytes, 0, fast);
  PortableLineEndBits(bytes, 0, portable);
  const std::uint64_t expected = 0x8000000000000009u;
  EXPECT_EQ(fast[0], expected);
  EXPECT_EQ(portable[0], expected);
}

std::vector<std::string> FilledLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachFilledLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ForEachFilledLineTest, GivesTheLinesBetweenLineEndsAndDropsTheEmptyOnes) {
  const std::string x63(63, 'x');
  const std::string y64(64, 'y');
  const std::string z150(150, 'z');
  const std::vector<LinesCase> cases = {
      {"Empty", "", {}},
      {"LineEndsOnly", "\r\n\n\r\r\n", {}},
      {"OneLineWithoutEnd", "de_dust", {"de_dust"}},
      {"EveryKindOfEnd", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
      {"EmptyLinesFirstBetweenAndLast", "\n\r\na\r\n\r\n\nb\r\r", {"a", "b"}},
      {"CrLfAcrossBlocks", x63 + "\r\nb", {x63, "b"}},
      {"CrAtTheBlockEndAlone", x63 + "\rb\r", {x63, "b"}},
      {"LineOfAWholeBlockEndingAtItsEdge", y64 + "\r\n", {y64}},
      {"WholeBlockWithoutEnd", y64, {y64}},
      {"EndAtTheLastByteOfABlock", x63 + "\n", {x63}},
      {"LineOverSeveralBlocks", "a\n" + z150 + "\r\nb", {"a", z150, "b"}},
      {"EmptyLinesAcrossBlocks", x63 + "\n" + std::string(70, '\n') + "b\n", {x63, "b"}},
      {"LastLineStartsInTheLastBlock", y64 + "\nz", {y64, "z"}},
  };
  for (const LinesCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(FilledLines(test.bytes), test.lines);
  }
}

// Byte by byte, the plainest way to cut the lines.
std::vector<std::string> FilledLinesOneByOne(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c != '\r' && c != '\n') {
      line += c;
    } else if (!line.empty()) {
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Random bytes over lengths around the block size and its multiples: mostly line ends, which
// gives many empty lines, and mostly text, which gives lines across blocks.
TEST(ForEachFilledLineTest, AgreesWithAByteByByteCutOnRandomBytes) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (const std::string_view alphabet : {"a\r\n\r\n\x8D", "abcdefghijklmnopqrstuvwxyz\r\n"}) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 1000; ++round) {
      std::string bytes(length(random), ' ');
      for (char& c : bytes) c = alphabet[pick(random)];
      ASSERT_EQ(FilledLines(bytes), FilledLinesOneByOne(bytes)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace marquell
