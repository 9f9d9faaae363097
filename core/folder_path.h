#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marquell {

// Folder paths as text, in the system's own form, worked out without asking the file system:
// a name of a folder crosses into the file system only where a folder is read, in the system's
// code page. On Windows "/" separates names as "\" does, and a root is a drive's ("C:\") or a
// share's ("\\server\share\"); elsewhere the one root is "/".

// Whether the path starts at a root rather than at the current folder.
bool IsAbsoluteFolderPath(std::string_view path);

// The path with one separator between names, no "." step, each ".." step folded into the folder
// before it (at a root it stays at the root), and no separator at the end except for a root's.
std::string CleanFolderPath(std::string_view path);

// For a clean absolute path: the folders from its root down to the path itself.
std::vector<std::string> FoldersDownTo(std::string_view cleanPath);

// For a clean path: its last name, or the whole root.
std::string_view FolderName(std::string_view cleanPath);

// For a clean path and a name in that folder: the path of that folder inside.
std::string SubfolderPath(std::string_view cleanPath, std::string_view name);

// The folder path ending with a separator, as a chosen folder is stored and as the names of the
// files below it are glued to it; an empty path becomes the separator alone.
std::string WithSeparatorAtEnd(std::string path);

}  // namespace marquell
