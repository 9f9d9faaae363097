#include "temp_folder.h"

#include "core/platform/program_folder.h"
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <windows.h>

// The program folder is a fact of the running program, so these tests copy this very program
// to the folder in question and start the copy, which reports what it found.
namespace marquell::platform {
namespace {

using testing::PathText;
using testing::TempFolder;

constexpr std::string_view kReportFlag = "--report-program-folder";

std::filesystem::path OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::filesystem::path ReportPath(const std::filesystem::path& program) {
  return std::filesystem::path(program).concat(L".txt");
}

// What the copy writes: its program folder, a line end, and the settings path built on it.
int ReportProgramFolder() {
  const std::string folder = ProgramFolder();
  std::ofstream out(ReportPath(OwnPath()), std::ios::binary);
  out << folder << '\n' << BuildSettingsPath(folder);
  return out ? 0 : 1;
}

struct Report {
  std::string folder;
  std::string settingsPath;
};

// Copies this program to the path, runs the copy and gives its report; nothing when the copy
// cannot be placed there (error set) or fails.
std::optional<Report> RunCopyAt(const std::filesystem::path& program, DWORD& error) {
  error = 0;
  if (!CopyFileW(OwnPath().c_str(), program.c_str(), TRUE)) {
    error = GetLastError();
    return std::nullopt;
  }
  std::wstring commandLine =
      L"\"" + program.wstring() + L"\" " + std::wstring(kReportFlag.begin(), kReportFlag.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::optional<Report> report;
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process)) {
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &exitCode);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(ReportPath(program), std::ios::binary);
    Report read;
    if (exitCode == 0 && std::getline(in, read.folder) && std::getline(in, read.settingsPath)) {
      report = read;
    }
  }
  DeleteFileW(ReportPath(program).c_str());
  DeleteFileW(program.c_str());
  return report;
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgramWithoutClosingBackslash) {
  TempFolder folder;
  const std::filesystem::path programFolder = folder.Path() / u8"程式 資料夾";
  std::filesystem::create_directory(programFolder);
  DWORD error = 0;
  const std::optional<Report> report = RunCopyAt(programFolder / L"marquell.exe", error);
  ASSERT_TRUE(report) << error;
  EXPECT_EQ(report->folder, PathText(programFolder));
  EXPECT_EQ(report->settingsPath, PathText(programFolder / "QORTEN.ini"));
}

TEST(ProgramFolderTest, DriveRootIsTheDriveWithOneBackslash) {
  const std::filesystem::path root = std::filesystem::temp_directory_path().root_path();
  const std::wstring name = L"marquell-" + std::to_wstring(std::random_device()()) + L".exe";
  DWORD error = 0;
  const std::optional<Report> report = RunCopyAt(root / name, error);
  if (!report && error == ERROR_ACCESS_DENIED) GTEST_SKIP() << "no right to write to " << root;
  ASSERT_TRUE(report) << error;
  const std::string drive = PathText(root.root_name());
  EXPECT_EQ(report->folder, drive + "\\");
  EXPECT_EQ(report->settingsPath, drive + "\\QORTEN.ini");
}

}  // namespace
}  // namespace marquell::platform

int main(int argc, char** argv) {
  if (argc == 2 && argv[1] == marquell::platform::kReportFlag) {
    return marquell::platform::ReportProgramFolder();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
