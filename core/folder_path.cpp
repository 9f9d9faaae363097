/*
 * Works on folder paths purely as text: RootLength measures the root, and the other functions
 * treat what follows it as names between separators. CleanFolderPath produces the form that
 * FoldersDownTo, FolderName and SubfolderPath take for granted, so a raw path has to go through it
 * first.
 */
#include "core/folder_path.h"

#include "core/platform/file_system.h"

namespace marquell {

namespace {

constexpr char kSeparator = platform::kPathSeparator;

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::size_t NextSeparator(std::string_view path, std::size_t from) {
  while (from < path.size() && !IsSeparator(path[from])) ++from;
  return from;
}

// The length of the root at the front of the path, with the separator after it; 0 for a
// relative path.
std::size_t RootLength(std::string_view path) {
#ifdef _WIN32
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // A bare "C:" counts as a root of 2 characters, to which CleanRoot adds the missing separator.
  if (drive) return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // The inner search ends the server's name, the outer one the share's. For "\\server" the inner
    // gives 8, and the outer gets 9, past the end, and gives it back unread, so the whole path is
    // the root.
    const std::size_t share = NextSeparator(path, NextSeparator(path, 2) + 1);
    return share < path.size() ? share + 1 : path.size();
  }
  return 0;
#else
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
#endif
}

// A root with its own separators and one at its end: "/", "C:\", "\\server\share\".
std::string CleanRoot(std::string_view root) {
  std::string clean;
  for (const char c : root) clean += IsSeparator(c) ? kSeparator : c;
  if (!clean.empty() && clean.back() != kSeparator) clean += kSeparator;
  return clean;
}

}  // namespace

bool IsAbsoluteFolderPath(std::string_view path) { return RootLength(path) > 0; }

std::string CleanFolderPath(std::string_view path) {
  const std::size_t rootLength = RootLength(path);
  std::vector<std::string_view> names;
  for (std::size_t start = rootLength; start < path.size();) {
    const std::size_t end = NextSeparator(path, start);
    const std::string_view name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    // A ".." that finds no name to fold is kept in a relative path and dropped at a root:
    // "a/../../b" becomes "../b", while "/../b" becomes "/b".
    if (name == ".." && !names.empty() && names.back() != "..") {
      names.pop_back();
    } else if (name != ".." || rootLength == 0) {
      names.push_back(name);
    }
  }
  std::string clean = CleanRoot(path.substr(0, rootLength));
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) clean += kSeparator;
    clean += names[i];
  }
  // A relative path whose names all fold away, such as "a/..", still has to name the current
  // folder.
  return clean.empty() ? std::string(".") : clean;
}

std::vector<std::string> FoldersDownTo(std::string_view cleanPath) {
  const std::size_t rootLength = RootLength(cleanPath);
  std::vector<std::string> chain{std::string(cleanPath.substr(0, rootLength))};
  // The condition only keeps out a path that is a root alone; otherwise the break ends the loop.
  // "/a/b" gives "/", "/a" and "/a/b".
  for (std::size_t end = NextSeparator(cleanPath, rootLength); rootLength < cleanPath.size();
       end = NextSeparator(cleanPath, end + 1)) {
    chain.emplace_back(cleanPath.substr(0, end));
    if (end == cleanPath.size()) break;
  }
  return chain;
}

std::string_view FolderName(std::string_view cleanPath) {
  const std::size_t rootLength = RootLength(cleanPath);
  if (cleanPath.size() == rootLength) return cleanPath;
  std::size_t start = cleanPath.size();
  while (start > rootLength && !IsSeparator(cleanPath[start - 1])) --start;
  return cleanPath.substr(start);
}

std::string SubfolderPath(std::string_view cleanPath, std::string_view name) {
  std::string path(cleanPath);
  // A root already ends with its separator, so "/" and "maps" give "/maps".
  if (!path.empty() && !IsSeparator(path.back())) path += kSeparator;
  path += name;
  return path;
}

std::string WithSeparatorAtEnd(std::string path) {
  if (path.empty() || !IsSeparator(path.back())) path += kSeparator;
  return path;
}

}  // namespace marquell
