// DOS files and paths over the host's files.
//
// The engine and the programs name files as DOS did: "\" separates the parts
// of a path, a doubled separator counts as one, and names are written in any
// case. This layer resolves such a path to the host file, matching each part
// ignoring case when the exact name is absent (data made on DOS has upper-case
// names), and creates new files with lower-case names. A drive letter ("C:")
// is refused.
//
// Every operation returns 0 or a DOS error number: errno is mapped ENOENT 2,
// ENOTDIR 3, EMFILE 4, EACCES/EPERM/EROFS 5, EBADF 6, ENOMEM 8, anything else
// kDosGeneralFailure. Reads and writes move every byte asked for, looping over
// short transfers and interrupted calls; a write that cannot finish is an error.
// Handles are small non-negative integers, -1 for none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosBadHandle = 6;
inline constexpr int kDosNoMemory = 8;
inline constexpr int kDosInvalidData = 13;
inline constexpr int kDosGeneralFailure = 31;
inline constexpr int kDosLockViolation = 33;

// DOS error number of an errno value.
int dos_error_from_errno(int err);

// The host path of a DOS path. Parts that exist are matched ignoring case;
// with for_create the last part, when no file of that name exists in any
// case, becomes lower case. Returns 0, kDosPathNotFound for a drive letter
// or a missing directory on the way, kDosFileNotFound for a missing last part
// (host still holds the path as it would be created).
int resolve_dos_path(std::string_view dos_path, bool for_create, std::string& host);

// Names (as stored) of the ordinary files that match a DOS pattern with * and
// ? in its last part, ignoring case, in name order. The directory part is
// resolved as above. An absent directory gives no names.
std::vector<std::string> find_files(std::string_view dos_pattern);

enum class OpenMode { read, read_write };

// Opens an existing file (never creates it).
int open_file(std::string_view dos_path, OpenMode mode, int& handle);
// Benchmarks: how many existing files open_file has opened in this process.
std::uint64_t files_opened();
// Creates a file for reading and writing, or truncates the existing one.
int create_file(std::string_view dos_path, int& handle);
// Creates a new file that does not exist yet, with a unique name in the
// directory of beside_host (a host path), never following a link; its host
// path comes back in tmp_host. It gets the permissions of beside_host when
// that file exists.
int create_temp_beside(const std::string& beside_host, int& handle, std::string& tmp_host);
// Deletes the temporaries of create_temp_beside for beside_host that a
// program ended in the middle of its work left in the directory (only
// ordinary files of exactly that form of name). Returns how many went.
int remove_temps_beside(const std::string& beside_host);
int close_file(int handle);

// Reads up to n bytes at the current position; got is what was read (less
// only at the end of the file).
int read_file(int handle, void* buf, std::size_t n, std::size_t& got);
// Reads at a position without moving the file position.
int read_at(int handle, int64_t pos, void* buf, std::size_t n, std::size_t& got);
// Writes all n bytes at the current position.
int write_file(int handle, const void* buf, std::size_t n);
// Writes all n bytes at a position.
int write_at(int handle, int64_t pos, const void* buf, std::size_t n);

enum class Seek { set, cur, end };
int seek_file(int handle, int64_t offset, Seek from, int64_t& pos);
int file_size(int handle, int64_t& size);
int truncate_file(int handle, int64_t length);
// Hands the file's data to the disk (fdatasync).
int sync_file(int handle);

// Identity of an open file: the same file opened twice gives the same pair.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};
int file_id(int handle, FileId& id);

// Text mode: writes text with every line feed as CR LF, as DOS text mode wrote it.
int write_text(int handle, std::string_view text);
// The whole content of a file.
int read_whole_file(std::string_view dos_path, std::string& out);

int delete_file(std::string_view dos_path);
// Renames a file; the target must not exist.
int rename_file(std::string_view from_dos, std::string_view to_dos);
// Puts the host file tmp_host in place of target_host in one step and makes
// the change durable (the directory is synced). Returns an error only when
// the old file is still in place. Once the rename is done the new file is the
// file, whatever follows: a failed directory sync then comes back in
// sync_error (when given) and the result is still 0, so that no caller keeps
// working on the old, unlinked file.
int replace_file(const std::string& tmp_host, const std::string& target_host, int* sync_error = nullptr);
// Deletes a host file given by its host path (a temporary of create_temp_beside).
int delete_host_file(const std::string& host);
int make_dir(std::string_view dos_path);
// Copies a file, checking every read, write and close; the target appears
// under its name only when the whole copy succeeded. durable: the copy is
// synced and its directory entry too; without it the caller syncs later
// (a copy into a directory that is put in place only as a whole).
int copy_file(std::string_view from_dos, std::string_view to_dos, bool durable = true);

// Whether the path names an existing directory.
bool is_directory(std::string_view dos_path);
// Removes a directory and the ordinary files in it (it holds no other
// directory). An absent directory is no error.
int remove_directory(std::string_view dos_path);
// Hands every ordinary file of the directory to the disk, then the
// directory's own entries.
int sync_directory_files(std::string_view dos_dir);
// Hands the entries of the directory that holds dos_path to the disk (after
// a rename in it).
int sync_parent_directory(std::string_view dos_path);
// Swaps two existing directories in one step: each name then holds what the
// other held. Both parents are synced afterwards.
int exchange_directories(std::string_view a_dos, std::string_view b_dos);

// One working directory, one program at a time: takes an advisory lock on the
// lock file "quv.lck" in the directory (a DOS path, "" for the current one),
// kept for the process's whole life and across exec (the same process may take
// it again after an exec). Returns 0 when held, kDosLockViolation when another
// living process holds it, the DOS error of the cause when the file cannot be
// created or opened (a read-only directory or lock file: kDosAccessDenied).
int lock_working_directory(std::string_view dos_dir);

// Tests: an observer called before every operation that changes a file
// (write, truncate, rename, replace, delete, sync), with its name. A crash test
// ends the process from it at a chosen point.
void set_file_change_observer(std::function<void(const char* what)> observer);
// Tests: called after the observer; a nonzero DOS error fails the change
// (nothing is changed, the operation returns that error), as a full disk would.
void set_file_change_fault(std::function<int(const char* what)> fault);
// Tests: called before every read (read_file, read_at) with the count asked
// for. A nonzero DOS error fails the read (nothing read); lowering n makes
// the read come back short, as at the end of the file.
void set_file_read_fault(std::function<int(std::size_t& n)> fault);

}  // namespace platform
