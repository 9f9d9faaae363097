#include "lines.h"
#include "scratch_folder.h"

#include "core/editor_state.h"
#include "core/platform/code_page.h"
#include "core/settings_file.h"
#include "core/start_up.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// Any bytes as the settings file: start-up reads them, every record is its line or, past the
// end of a short file, its default, and writing the records back gives the first eleven lines
// byte for byte, each followed by CR LF. A file that begins with a UTF-8 byte-order mark keeps
// it, its lines after it are the records, and the defaults go in in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marquell;
  using namespace marquell::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const std::filesystem::path program = [] {
    std::filesystem::create_directories(ScratchFolder() / "program");
    return ScratchFolder() / "program";
  }();
  const std::filesystem::path file = program / "QORTEN.ini";
  WriteFile(file, bytes);

  EditorState editor;
  for (const Problem& problem : StartUp(editor, file.string())) {
    Check(problem.kind != ProblemKind::SettingsUnreadable);
  }

  Settings settings{file.string(), DefaultSettingsLines()};
  Check(!ReadSettings(settings));
  Check(!WriteSettings(settings));
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const bool inUtf8 = bytes.starts_with(kMark);
  static const platform::CodePage utf8 = *platform::CodePage::Named("UTF-8");
  const platform::CodePage& codePage = inUtf8 ? utf8 : platform::CodePage::System();
  const std::vector<std::string> lines = CutLines(inUtf8 ? bytes.substr(kMark.size()) : bytes);
  const auto defaults = DefaultSettingsLines();
  std::string expected(inUtf8 ? kMark : "");
  for (std::size_t i = 0; i < kSettingsRecordCount; ++i) {
    expected += i < lines.size() ? lines[i] : *codePage.Encode(defaults[i]);
    expected += "\r\n";
  }
  Check(ReadFile(file) == expected);
  return 0;
}
