#pragma once
// Files and folders. Every file the program writes goes through WriteFileAtomic.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Writes `data` to a temporary file in the same folder and renames it over `path`.
// A symbolic link at `path` is written through to its target; an existing file
// keeps its permission bits. The new file is synced before the rename and the
// folder after it, so a power loss leaves the old or the new file whole.
// On failure returns false, puts the system's message into `error`, and leaves
// any old file at `path` as it was. A file without write permission is refused.
// The temporary is `.<name>.tmp<digits>`; each save first removes those that
// earlier saves of the same file left when they were stopped midway, passing by
// the ones a save still writes: a save locks its temporary before a clean-up,
// of this process or another, can see it.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string& error);

// One file of a unit that WriteFilesAtomic writes.
struct TFileData {
  std::string name;  // a plain name inside the folder
  std::string_view data;
};

// Writes `files` into `folder` as one unit: all of them are replaced, or none.
// A fresh folder beside it (`.<folder>.tmp<digits>`) gets the new files and a
// hard link of every other entry of the folder (subfolders made anew), and then
// takes the folder's place in one exchange of the two names; the old folder's
// entries are then removed. Read-only files, or a read-only folder, are refused
// as WriteFileAtomic refuses them, and the files keep their permission bits; a
// link at `folder` is followed. A save stopped midway leaves either the old or
// the new folder in place, whole, and the fresh or the old one beside it, which
// the next save of the folder removes (keeping anything it does not hold twice).
// Where the file system cannot exchange two names, two renames replace the
// folder instead: stopped between them, the folder is missing and its old
// entries wait in the hidden one.
bool WriteFilesAtomic(const std::filesystem::path& folder, const std::vector<TFileData>& files,
                      std::string& error);

// Removes what earlier saves of `path` through WriteFileAtomic left behind when
// they were stopped midway, as a save of it does first.
void RemoveSaveLeftovers(const std::filesystem::path& path);

// How long one save waits, all told, for the locks of its folders. The
// program's own saves hold them for moments; another program may hold one
// for ever, and the save must not wait for that: it goes on without them.
inline constexpr std::chrono::milliseconds kLockPatience{1500};

// One user action that saves in several steps (the banks' pair with the
// clean-up of what older saves left): while it lives, every save and clean-up
// on this thread waits for locks until one deadline, set by the first of
// them, so the action waits at most kLockPatience all told rather than once a
// step. Inside another one it changes nothing.
class TSaveAction {
 public:
  TSaveAction();
  ~TSaveAction();
  TSaveAction(const TSaveAction&) = delete;
  TSaveAction& operator=(const TSaveAction&) = delete;

 private:
  bool outer_;
};

// Tests: the clock the waits for locks read (`now`) and pass time by
// (`pause`), the real one until set; empty functions put the real one back.
void SetLockClockOverride(std::function<std::chrono::steady_clock::time_point()> now,
                          std::function<void(std::chrono::microseconds)> pause);

// The most a reader takes of each kind of file: well above any real one, and
// low enough that the costliest content at the limit (a few bytes for each
// element or line, each becoming an object of its reader) is read or refused
// within a second or two and well under a gigabyte. A wrong file in the place
// of one (a disk image, a sparse file) is refused before it is read.
namespace read_limit {
inline constexpr uint64_t kMiB = uint64_t(1) << 20;
inline constexpr uint64_t Settings = 1 * kMiB;     // Vitrane.xml: some hundred bytes
inline constexpr uint64_t ParGen = 1 * kMiB;       // ParGen.xml: some kilobytes
// the other project files: the largest real ones (a full topic table, an M-Bus
// network of every register) some hundred KiB
inline constexpr uint64_t Project = 2 * kMiB;
inline constexpr uint64_t Language = 4 * kMiB;     // language files: some hundred KiB
inline constexpr uint64_t Description = 8 * kMiB;  // the EDS and EDE files the editors import
// SCL: a device's file is some MiB; the parsed document takes up to twenty
// times a file of tiny elements.
inline constexpr uint64_t Scl = 32 * kMiB;
// The table and tree controls' files and imports: the program's tables hold a
// few thousand rows (some MiB); a file of tiny cells takes twenty times its size.
inline constexpr uint64_t Table = 16 * kMiB;
inline constexpr uint64_t Picture = 64 * kMiB;
inline constexpr uint64_t System = 1 * kMiB;  // the system's own small files (/sys)
}  // namespace read_limit

// Reads a whole file of at most `limit` bytes; false with the file's name and the
// system's message when it cannot be read. Only a plain file is read (a link is
// followed): a folder, FIFO, device or socket in its place is refused at once,
// and so is a file larger than `limit`, also one that grows past it while read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string& error, uint64_t limit);

// False only when nothing is at `path` (the system says there is no such file,
// also at the end of a dangling link): the one test of every reader for "no file".
// A folder, a loop of links or anything else that is there but cannot be read
// counts as there, so its reader reports it rather than taking it for no file.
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

// Copies a file of at most `limit` bytes (see ReadFileBytes) through
// WriteFileAtomic; with `overwrite` false an existing target is an error. False
// with the system's message on failure.
bool CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite,
                uint64_t limit, std::string& error);
// Deletes a file (not a folder). False with the system's message on failure.
bool DeleteFile(const std::filesystem::path& path, std::string& error);

}  // namespace plat
