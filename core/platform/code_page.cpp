/*
 * Converts between the bytes of a code page and UTF-8 text so that bytes which do not decode still
 * survive the way back. Decode puts each such byte into the text as a three-byte escape;
 * EncodeAppend turns escapes into their bytes again and hands the stretches between them to the
 * converter. EncodeForTerminal shows escapes and control characters as visible hex instead. Pure
 * ASCII bypasses the converter in Decode and EncodeAppend, so a converter must map ASCII to
 * itself.
 */
#include "core/platform/code_page.h"

#include "core/platform/code_page_converter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace marquell::platform {

namespace {

template <typename Word>
Word Load(const char* bytes) {
  // Copied with memcpy because the address may have any alignment; the caller makes sure that
  // sizeof(Word) bytes are there.
  Word word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// An undecodable byte b travels inside the text as the lone surrogate U+DC00 + b, which no
// valid text holds, written in UTF-8's three-byte form.
constexpr unsigned char kEscapeLead = 0xED;
constexpr std::size_t kEscapeBytes = 3;

void AppendEscape(unsigned char byte, std::string& out) {
  // Byte 0xE9 gives the code 0xDCE9, written as ED B3 A9.
  const unsigned code = 0xDC00u + byte;
  out += static_cast<char>(kEscapeLead);
  out += static_cast<char>(0x80u | ((code >> 6) & 0x3Fu));
  out += static_cast<char>(0x80u | (code & 0x3Fu));
}

// The byte that an escape starting at text[i] stands for, if one does.
std::optional<unsigned char> EscapeAt(std::string_view text, std::size_t i) {
  if (i + kEscapeBytes > text.size() || static_cast<unsigned char>(text[i]) != kEscapeLead) {
    return {};
  }
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const auto third = static_cast<unsigned char>(text[i + 2]);
  // ED also begins ordinary characters, with a second byte of 80 to 9F. B0 to B3 cover exactly
  // U+DC00 to U+DCFF, one code for each byte value.
  if (second < 0xB0 || second > 0xB3 || (third & 0xC0u) != 0x80u) return {};
  const unsigned code = 0xD000u | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
  return static_cast<unsigned char>(code - 0xDC00u);
}

// Length of the valid UTF-8 character at the front of bytes, or 0 when it is not one.
std::size_t Utf8CharLength(std::string_view bytes) {
  // Reads the first byte untested, so bytes must not be empty; the loops that call this run only
  // while bytes remain.
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  // These bounds hold for the second byte alone. They shut out overlong forms (after E0 and F0),
  // surrogates (after ED) and codes past U+10FFFF (after F4). As surrogates are refused, input
  // that already looks like an escape is itself escaped byte by byte and comes back unchanged.
  unsigned low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A character cut off by the end of the bytes counts as invalid.
  if (bytes.size() < length) return 0;
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  if (b1 < low || b1 > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(bytes[k]) & 0xC0u) != 0x80u) return 0;
  }
  return length;
}

// Skips ASCII eight bytes at a time, the rest one character at a time.
bool IsValidUtf8(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (i + sizeof(std::uint64_t) <= bytes.size() &&
        (Load<std::uint64_t>(bytes.data() + i) & kHighBits) == 0) {
      i += sizeof(std::uint64_t);
      continue;
    }
    const std::size_t length = Utf8CharLength(bytes.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

class Utf8Converter final : public CodePage::Converter {
 public:
  const std::string& Name() const override { return name_; }
  bool IsUtf8() const override { return true; }
  std::size_t DecodeValid(std::string_view bytes, std::string& out) const override {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::size_t length = Utf8CharLength(bytes.substr(i));
      if (length == 0) break;
      i += length;
    }
    // Only the valid front is taken; the count returned tells Decode where the byte to escape
    // lies.
    out.append(bytes.substr(0, i));
    return i;
  }
  bool EncodeText(std::string_view text, std::string& out) const override {
    // Copied without a check and never refused, which CanEncode relies on.
    out.append(text);
    return true;
  }

 private:
  std::string name_ = "UTF-8";
};

// Decodes one character at a time, escaping every byte whose character does not come back as
// the same bytes. Used only for text that failed the quick round trip.
std::string DecodeCarefully(const CodePage::Converter& converter, std::string_view bytes) {
  constexpr std::size_t kLongestCharacter = 4;
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    bool taken = false;
    // A longer piece is tried only while the converter does not take the whole of a shorter one,
    // as with the lead byte of a two-byte character. The first piece taken whole decides: if it
    // does not encode back to the same bytes, only its first byte is escaped and the search starts
    // afresh at the next.
    for (std::size_t length = 1; length <= kLongestCharacter && i + length <= bytes.size();
         ++length) {
      std::string character;
      if (converter.DecodeValid(bytes.substr(i, length), character) != length) continue;
      std::string back;
      if (converter.EncodeText(character, back) && back == bytes.substr(i, length)) {
        out += character;
        i += length;
        taken = true;
      }
      break;
    }
    if (!taken) AppendEscape(static_cast<unsigned char>(bytes[i++]), out);
  }
  return out;
}

void AppendHex(unsigned value, int minDigits, std::string& out) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string digits;
  // Builds from the lowest digit up and pads with zeros: 9 with two digits gives "09", while
  // 0x1F600 with four still gives all five.
  for (; value > 0 || static_cast<int>(digits.size()) < minDigits; value >>= 4) {
    digits.insert(digits.begin(), kDigits[value & 0xFu]);
  }
  out += digits;
}

void AppendShownByte(unsigned char byte, std::string& out) {
  out += "\\x";
  AppendHex(byte, 2, out);
}

unsigned CodePointOf(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  // Expects one whole valid character. The mask drops the length bits of the lead byte: for C2 85
  // it is 0x1F, leaving 2, and the loop makes 0x85 of it.
  unsigned code = lead & (0xFFu >> (character.size() + 1));
  for (std::size_t k = 1; k < character.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3Fu);
  }
  return code;
}

// Newline and tab pass, but carriage return and ESC do not. Bytes of 0x80 and above are not judged
// here.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F; }

}  // namespace

std::unique_ptr<CodePage::Converter> MakeUtf8Converter() {
  return std::make_unique<Utf8Converter>();
}

CodePage::CodePage(std::unique_ptr<Converter> converter) : converter_(std::move(converter)) {}
CodePage::CodePage(CodePage&&) noexcept = default;
CodePage& CodePage::operator=(CodePage&&) noexcept = default;
CodePage::~CodePage() = default;

const CodePage& CodePage::System() {
  // Made at the first call and kept until the program ends; the language lets only one thread
  // build it.
  static const CodePage system(MakeSystemConverter());
  return system;
}

std::optional<CodePage> CodePage::Named(std::string_view name) {
  auto converter = MakeNamedConverter(name);
  if (!converter) return std::nullopt;
  return CodePage(std::move(converter));
}

const std::string& CodePage::Name() const { return converter_->Name(); }

std::string CodePage::Decode(std::string_view bytes) const {
  // Every converter takes ASCII bytes as themselves, and most lines hold nothing else.
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Each round takes a valid stretch and then escapes one byte, so the loop moves on even where
    // nothing decodes.
    i += converter_->DecodeValid(bytes.substr(i), out);
    if (i < bytes.size()) AppendEscape(static_cast<unsigned char>(bytes[i++]), out);
  }
  if (converter_->IsUtf8()) return out;
  // A code page may decode two different byte sequences to one character, and then the bytes would
  // not come back. One trial encoding finds this out, and only then is the slow way taken.
  const std::optional<std::string> back = Encode(out);
  if (back && *back == bytes) return out;
  return DecodeCarefully(*converter_, bytes);
}

bool CodePage::DecodesUnchanged(std::string_view bytes) const {
  // Valid UTF-8 holds no escape: its lead byte ED is followed by 80 to 9F alone.
  return IsAscii(bytes) || (converter_->IsUtf8() && IsValidUtf8(bytes));
}

std::optional<std::string> CodePage::Encode(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  if (!EncodeAppend(text, out)) return std::nullopt;
  return out;
}

// On failure out may already hold the stretches before the character that could not be encoded, so
// the caller must discard it.
bool CodePage::EncodeAppend(std::string_view text, std::string& out) const {
  // As in Decode: ASCII is itself in every code page, and it holds no escape.
  if (IsAscii(text)) {
    out.append(text);
    return true;
  }
  // Start of the stretch not yet encoded. For "a", ED B3 A9, "b" the loop encodes "a", adds the
  // byte E9, sets this to 4, and the last flush encodes "b".
  std::size_t plainStart = 0;
  auto flushPlain = [&](std::size_t end) {
    return converter_->EncodeText(text.substr(plainStart, end - plainStart), out);
  };
  for (std::size_t i = text.find(static_cast<char>(kEscapeLead)); i != std::string_view::npos;
       i = text.find(static_cast<char>(kEscapeLead), i)) {
    const std::optional<unsigned char> escaped = EscapeAt(text, i);
    if (!escaped) {
      ++i;
      continue;
    }
    if (!flushPlain(i)) return false;
    out += static_cast<char>(*escaped);
    i += kEscapeBytes;
    plainStart = i;
  }
  return flushPlain(text.size());
}

bool CodePage::CanEncode(std::string_view text) const {
  if (converter_->IsUtf8() || IsAscii(text)) return true;
  // Whether another code page has every character is known only by encoding the text.
  std::string scratch;
  return EncodeAppend(text, scratch);
}

bool CodePage::EncodesUnchanged(std::string_view text) const {
  // In UTF-8 only an escape changes, its three bytes becoming one.
  return IsAscii(text) || (converter_->IsUtf8() && !HoldsUndecodedBytes(text));
}

std::string CodePage::EncodeForTerminal(std::string_view text) const {
  // The C1 controls, U+0080 to U+009F, all begin with the byte C2.
  const bool plain =
      !HoldsUndecodedBytes(text) && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // C2 also begins printable characters such as U+00A9; a text with them merely takes the
        // loop below, which lets them through.
        return IsControl(byte) || byte == 0xC2;
      });
  std::string out;
  out.reserve(text.size());
  if (plain && converter_->EncodeText(text, out)) return out;
  // The failed attempt may have left part of its output here.
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    // Tested before the character length, which is 0 for an escape: otherwise its three bytes
    // would be shown instead of the one they stand for.
    if (const std::optional<unsigned char> escaped = EscapeAt(text, i)) {
      AppendShownByte(*escaped, out);
      i += kEscapeBytes;
      continue;
    }
    const std::size_t length = Utf8CharLength(text.substr(i));
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length == 0 || IsControl(lead)) {
      AppendShownByte(lead, out);
      ++i;
      continue;
    }
    const std::string_view character = text.substr(i, length);
    const unsigned code = CodePointOf(character);
    std::string encoded;
    if (!converter_->EncodeText(character, encoded)) {
      out += "\\u{";
      AppendHex(code, 4, out);
      out += '}';
    } else if (code >= 0x80 && code <= 0x9F) {
      // A C1 control is shown by its bytes in this code page, so U+0085 in UTF-8 becomes \xC2\x85.
      for (const char byte : encoded) AppendShownByte(static_cast<unsigned char>(byte), out);
    } else {
      out += encoded;
    }
    i += length;
  }
  return out;
}

// Eight bytes at a time, for the many short texts that every list holds; the last bytes in one
// load that may overlap the ones before it, rather than one by one.
bool CodePage::IsAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size >= sizeof(std::uint64_t)) {
    // Where the final load starts. With 13 bytes this is 5: one load covers bytes 0 to 7 and the
    // final one 5 to 12.
    const std::size_t last = size - sizeof(std::uint64_t);
    std::size_t i = 0;
    // A whole file in blocks of 64 bytes, tested once each.
    constexpr std::size_t kBlock = 64;
    // Stops early enough that the final load still has its eight bytes: with 72 bytes, one block
    // and then bytes 64 to 71.
    for (; i + kBlock <= last; i += kBlock) {
      std::uint64_t any = 0;
      for (std::size_t k = 0; k < kBlock; k += sizeof(std::uint64_t)) {
        any |= Load<std::uint64_t>(data + i + k);
      }
      if ((any & kHighBits) != 0) return false;
    }
    for (; i < last; i += sizeof(std::uint64_t)) {
      if ((Load<std::uint64_t>(data + i) & kHighBits) != 0) return false;
    }
    return (Load<std::uint64_t>(data + last) & kHighBits) == 0;
  }
  if (size >= sizeof(std::uint32_t)) {
    // Four to seven bytes are covered by two loads that may overlap: for six, bytes 0 to 3 and 2
    // to 5.
    const std::uint32_t ends =
        Load<std::uint32_t>(data) | Load<std::uint32_t>(data + size - sizeof(std::uint32_t));
    return (ends & static_cast<std::uint32_t>(kHighBits)) == 0;
  }
  // At most three bytes are left here, and an empty text counts as ASCII.
  return std::all_of(data, data + size,
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool CodePage::HoldsUndecodedBytes(std::string_view text) {
  for (std::size_t i = text.find(static_cast<char>(kEscapeLead)); i != std::string_view::npos;
       i = text.find(static_cast<char>(kEscapeLead), i + 1)) {
    if (EscapeAt(text, i)) return true;
  }
  return false;
}

std::string CodePage::UndecodedBytesShownAs(std::string_view text, std::string_view mark) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (EscapeAt(text, i)) {
      // One mark for each undecoded byte, so two in a row give two marks.
      shown += mark;
      i += kEscapeBytes;
    } else {
      shown += text[i++];
    }
  }
  return shown;
}

}  // namespace marquell::platform
