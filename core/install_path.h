#pragma once

#include "core/problem.h"

#include <string>
#include <string_view>

namespace marquell {

class Form1State;

inline constexpr std::string_view kNoPathMessage = "請指定Half-Life安裝路徑";
inline constexpr std::string_view kPathRejectedMessage = "路徑錯誤,找不到地圖順序檔 MapCycle.txt";

// The files below the install path, glued to it without a separator of their own: the path is
// expected to end with one.
std::string MapCyclePath(std::string_view installPath);
std::string MapsFolderPath(std::string_view installPath);

// What the path check finds in an install path, before it changes anything.
enum class InstallPathVerdict { NotChosen, NoMapCycle, Usable };
InstallPathVerdict JudgeInstallPath(std::string_view installPath);

// The path check, run by every assignment of Label1: hides the editor with the reason in Label8,
// or stores the path, refills both lists and shows the editor.
Problems CheckInstallPath(Form1State& form);

}  // namespace marquell
