#pragma once
// Files and folders. Every file the program writes goes through WriteFileAtomic.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Writes `data` to a temporary file in the same folder and renames it over `path`.
// A symbolic link at `path` is written through to its target; an existing file
// keeps its permission bits. The new file is synced before the rename and the
// folder after it, so a power loss leaves the old or the new file whole.
// On failure returns false, puts the system's message into `error`, and leaves
// any old file at `path` as it was.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string& error);

// Reads a whole file; false with the system's message when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string& error);

// True when `path` names an existing file (not a folder).
bool FileExists(const std::filesystem::path& path);
// True when `path` names an existing folder.
bool DirectoryExists(const std::filesystem::path& path);

// Creates one folder; its parent must exist. True when it exists afterwards.
bool CreateDir(const std::filesystem::path& path);
// Creates a folder with every missing parent. True when it exists afterwards.
bool ForceDirectories(const std::filesystem::path& path);

// Names of the sub-folders of `folder`, hidden (dot) names left out, sorted by name
// without regard to case. Empty when the folder is missing or unreadable.
std::vector<std::string> SubFolders(const std::filesystem::path& folder);

// Names of the plain files in `folder` whose name matches `pattern` ("*" any run,
// "?" one character) without regard to case, sorted by name without regard to case.
std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern);
// The wildcard match FindFiles uses; case-insensitive for all of Unicode.
bool MatchesMask(std::string_view name, std::string_view pattern);
// The same match, with or without regard to case.
bool MatchesWildcard(std::string_view name, std::string_view pattern, bool ignoreCase);

// Copies a file through WriteFileAtomic; with `overwrite` false an existing target
// is an error. False with the system's message on failure.
bool CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite,
                std::string& error);
// Deletes a file (not a folder). False with the system's message on failure.
bool DeleteFile(const std::filesystem::path& path, std::string& error);

}  // namespace plat
