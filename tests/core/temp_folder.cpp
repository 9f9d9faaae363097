/*
 * Gives tests a folder of their own on disk, with helpers that write and read files in it, lay out
 * an install and wait for its stamp to settle. Path text is UTF-8 and passes through char8_t
 * strings in both directions, which keeps the Windows ANSI code page out of it.
 */
#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/platform/folder_stamp.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

namespace marquell::testing {

namespace {

std::filesystem::path FromText(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

bool RunsUnderWine() {
#ifdef _WIN32
  // Wine's ntdll exports this function and that of Windows does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool WaitForSettledStamp(const std::filesystem::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!platform::SettledFolderStamp(PathText(folder))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

TempFolder::TempFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate =
        std::filesystem::temp_directory_path() / ("marquell-test-" + std::to_string(random()));
    // False means that the folder exists already, so another number is tried and no folder is
    // shared.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the owner's rights away, which would stop the removal, so they come back
  // first. Errors are dropped because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// Joining an empty name adds just the separator: "/tmp/x" becomes "/tmp/x/".
std::string TempFolder::WithSeparator() const { return PathText(path_ / ""); }

std::filesystem::path TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  const auto file = path_ / FromText(relative);
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps "\r\n" and "\n" as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempFolder::Read(std::string_view relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path_ / FromText(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path MakeInstall(const TempFolder& folder, std::string_view mapCycle,
                                  std::initializer_list<std::string_view> mapFiles) {
  folder.Write("cstrike/mapcycle.txt", mapCycle);
  // Made here so that the folder exists even without map files.
  std::filesystem::create_directories(folder.Path() / "cstrike" / "maps");
  for (const std::string_view file : mapFiles) {
    folder.Write("cstrike/maps/" + std::string(file), "BSP");
  }
  return folder.Path();
}

}  // namespace marquell::testing
