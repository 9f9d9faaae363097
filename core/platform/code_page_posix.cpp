#include "core/platform/ascii_case.h"
#include "core/platform/code_page_converter.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace marquell::platform {

namespace {

bool MeansUtf8(std::string_view codeset) {
  return codeset.empty() || EqualsIgnoringCase(codeset, "UTF-8") ||
         EqualsIgnoringCase(codeset, "UTF8") || EqualsIgnoringCase(codeset, "ANSI_X3.4-1968") ||
         EqualsIgnoringCase(codeset, "ASCII") || EqualsIgnoringCase(codeset, "US-ASCII");
}

// An iconv descriptor, reset before every use so that no shift state carries over.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (Valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts from the front of input into out until the input ends or a character fails.
  // Gives the bytes taken; failed tells whether it stopped at a character it could not take.
  std::size_t Convert(std::string_view input, std::string& out, bool& failed) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[4096];
    failed = false;
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (result == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        failed = true;
        break;
      }
      // A conversion that glibc calls irreversible is not exact.
      if (result > 0) {
        failed = true;
        break;
      }
    }
    if (!failed) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    }
    return input.size() - inLeft;
  }

 private:
  iconv_t cd_;
};

class IconvConverter final : public CodePage::Converter {
 public:
  explicit IconvConverter(std::string name)
      : name_(std::move(name)),
        toUtf8_("UTF-8", name_.c_str()),
        fromUtf8_(name_.c_str(), "UTF-8") {}

  bool Valid() const { return toUtf8_.Valid() && fromUtf8_.Valid(); }
  const std::string& Name() const override { return name_; }

  std::size_t DecodeValid(std::string_view bytes, std::string& out) const override {
    const std::size_t plain = AsciiPrefix(bytes);
    out.append(bytes.substr(0, plain));
    if (plain == bytes.size()) return plain;
    // iconv stops in front of the first character it cannot take, having written only whole
    // characters; an irreversible decoding is caught by the caller's round trip.
    bool failed = false;
    return plain + toUtf8_.Convert(bytes.substr(plain), out, failed);
  }

  bool EncodeText(std::string_view text, std::string& out) const override {
    const std::size_t plain = AsciiPrefix(text);
    out.append(text.substr(0, plain));
    if (plain == text.size()) return true;
    bool failed = false;
    fromUtf8_.Convert(text.substr(plain), out, failed);
    return !failed;
  }

 private:
  static std::size_t AsciiPrefix(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
  }

  std::string name_;
  IconvHandle toUtf8_;
  IconvHandle fromUtf8_;
};

}  // namespace

std::unique_ptr<CodePage::Converter> MakeNamedConverter(std::string_view name) {
  if (MeansUtf8(name)) return MakeUtf8Converter();
  auto converter = std::make_unique<IconvConverter>(std::string(name));
  if (!converter->Valid()) return nullptr;
  return converter;
}

std::optional<std::string> CodePage::MissingLocale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) return std::nullopt;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    const std::size_t dot = locale.find('.');
    const std::string_view codeset = dot == std::string_view::npos
                                         ? ""
                                         : locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    // A locale named without its code set (zh_TW) has the system's default one, which is no UTF-8.
    if (dot != std::string_view::npos && MeansUtf8(codeset)) return std::nullopt;
    return std::string(locale);
  }
  return std::nullopt;
}

std::unique_ptr<CodePage::Converter> MakeSystemConverter() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  auto converter = MakeNamedConverter(codeset ? codeset : "");
  return converter ? std::move(converter) : MakeUtf8Converter();
}

}  // namespace marquell::platform
