// DOS files and paths over POSIX files.
//
// The resolver turns a DOS path into the host path part by part: an existing
// part of the exact name is taken as it is, otherwise the directory is read
// for a name equal ignoring (ASCII) case. Nothing here follows the DOS rules
// further than the system needs: no 8.3 names, no devices, no drives.
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace platform {
namespace {

std::function<void(const char*)>& change_observer() {
  static std::function<void(const char*)> observer;
  return observer;
}

std::function<int(const char*)>& change_fault() {
  static std::function<int(const char*)> fault;
  return fault;
}

// Before every change to a file: the test observer sees it, and a test fault
// may fail it (a DOS error, the change not made).
int about_to_change(const char* what) {
  // The observer is called before the fault is asked, so it also sees changes that are then
  // refused. A nonzero result makes the caller return before its system call.
  if (change_observer()) change_observer()(what);
  return change_fault() ? change_fault()(what) : 0;
}

std::function<int(std::size_t&)>& read_fault() {
  static std::function<int(std::size_t&)> fault;
  return fault;
}

// Before every read: a test fault may fail it (a DOS error, nothing read) or
// make it come back short, as at the end of the file.
int about_to_read(std::size_t& n) { return read_fault() ? read_fault()(n) : 0; }

// Must run straight after the failed call, since a later library call may overwrite errno.
int last_error() { return dos_error_from_errno(errno); }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// DOS wildcard match ignoring case: * any run, ? any one character.
bool wildcard_match(std::string_view pat, std::string_view name) {
  // star remembers the last * and mark how far into the name it has swallowed; on a mismatch the *
  // takes one character more and matching resumes after it. For "a*b" against "axbb" the first b
  // matches too early, so mark moves on to the second b and the match succeeds.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || ascii_lower(pat[p]) == ascii_lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  // The name is used up here, so the match holds if nothing but stars was left in the pattern.
  return p == pat.size();
}

bool exists(const std::string& host) {
  // lstat does not follow a symbolic link, so a link whose target is gone still counts as
  // existing. is_regular uses stat and judges the target instead.
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0;
}

bool is_regular(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name in directory dir equal to part ignoring case, or "" when none.
std::string find_in_dir(const std::string& dir, std::string_view part) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  // If several names differ just in case, the first one readdir delivers wins. The resolver tries
  // the exact spelling before it comes here.
  while (dirent* e = ::readdir(d)) {
    if (equal_ignoring_case(e->d_name, part)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string join(const std::string& dir, std::string_view part) {
  if (dir.empty()) return std::string(part);
  if (dir.back() == '/') return dir + std::string(part);
  return dir + "/" + std::string(part);
}

// Splits a DOS path into its parts; absolute tells a leading separator.
bool split_path(std::string_view path, std::vector<std::string>& parts, bool& absolute) {
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Empty parts are dropped, so doubled and trailing separators do no harm: "a\\b\" gives the
      // parts a and b.
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return true;
}

// Resolves every part but the last; returns the directory's host path.
int resolve_dirs(const std::vector<std::string>& parts, bool absolute, std::string& dir) {
  // A relative path starts from an empty dir, which join leaves out and find_in_dir reads as the
  // current directory.
  dir = absolute ? "/" : "";
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = join(dir, part);
    // "." and ".." go to the host as they are. For "MES\x.dbf" where the disk has "mes", the exact
    // name is missing, find_in_dir returns "mes" and dir becomes "mes"; the last part is left to
    // the caller.
    if (part != "." && part != ".." && !exists(next)) {
      const std::string found = find_in_dir(dir, part);
      if (found.empty()) return kDosPathNotFound;
      next = join(dir, found);
    }
    dir = next;
  }
  return 0;
}

int open_host(const std::string& host, int flags, int& handle) {
  handle = -1;
  int fd;
  do {
    // O_CLOEXEC keeps ordinary files from leaking into a program started by exec. The lock file is
    // opened elsewhere without it, because it has to survive that.
    fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  handle = fd;
  return 0;
}

int sync_directory_of(const std::string& host) {
  const auto slash = host.rfind('/');
  // The directory is what precedes the last slash: "a/b" gives "a", "/b" gives "/", and a bare "b"
  // gives ".".
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return last_error();
  // The error is saved at once because the close below may change errno.
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a directory at all (EINVAL, ENOTSUP,
  // EROFS): the rename is as durable as they make it. A real failure of the
  // disk (EIO, ENOSPC ...) is reported.
  if (err == 0 || err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP || err == EROFS) return 0;
  return dos_error_from_errno(err);
}

// A descriptor of this process open for writing, kept across exec, on the
// lock file at path; -1 when there is none.
int inherited_lock_descriptor(const std::string& path) {
  struct stat want;
  if (::lstat(path.c_str(), &want) != 0 || !S_ISREG(want.st_mode)) return -1;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return -1;
  int found = -1;
  while (dirent* e = ::readdir(d)) {
    char* end = nullptr;
    // Entries of /proc/self/fd are descriptor numbers. "." and ".." fail the number test, and the
    // descriptor of this very scan is skipped.
    const long n = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || n == ::dirfd(d)) continue;
    const int fd = static_cast<int>(n);
    struct stat st;
    const int fd_flags = ::fcntl(fd, F_GETFD);
    const int fl_flags = ::fcntl(fd, F_GETFL);
    // A descriptor with FD_CLOEXEC could not have come through an exec, and a write lock needs one
    // open for writing.
    if (fd_flags < 0 || (fd_flags & FD_CLOEXEC) || fl_flags < 0 || (fl_flags & O_ACCMODE) != O_RDWR) continue;
    // Device and inode together identify the file, whatever path it was opened by.
    if (::fstat(fd, &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino) {
      found = fd;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

int dos_error_from_errno(int err) {
  // Several host errors share one DOS code. Whatever is not listed, such as EIO, ENOSPC or EEXIST,
  // becomes the general failure, so a caller that must tell those apart has to look at errno
  // itself.
  switch (err) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS: return kDosAccessDenied;
    case EBADF: return kDosBadHandle;
    case ENOMEM: return kDosNoMemory;
    default: return kDosGeneralFailure;
  }
}

// Returns 0 when the path exists, with host in its real spelling. kDosFileNotFound means the
// directory was found but the last part was not, and host is still filled in for a caller that
// wants to create it. After kDosPathNotFound host is empty.
int resolve_dos_path(std::string_view dos_path, bool for_create, std::string& host) {
  host.clear();
  std::vector<std::string> parts;
  bool absolute = false;
  if (!split_path(dos_path, parts, absolute)) return kDosPathNotFound;
  if (parts.empty()) {
    host = absolute ? "/" : ".";
    return 0;
  }
  std::string dir;
  if (int rc = resolve_dirs(parts, absolute, dir)) return rc;
  const std::string& last = parts.back();
  host = join(dir, last);
  if (last == "." || last == ".." || exists(host)) return 0;
  const std::string found = find_in_dir(dir, last);
  if (!found.empty()) {
    host = join(dir, found);
    return 0;
  }
  // New files and directories get lower-case names, whatever case the caller wrote; the directory
  // part keeps the spelling found on disk. Without for_create, host ends in the name as given.
  if (for_create) {
    std::string low = last;
    for (char& c : low) c = ascii_lower(c);
    host = join(dir, low);
  }
  return kDosFileNotFound;
}

std::vector<std::string> find_files(std::string_view dos_pattern) {
  std::vector<std::string> names;
  std::vector<std::string> parts;
  bool absolute = false;
  // A bad path or an unreadable directory gives an empty list, the same as no match.
  if (!split_path(dos_pattern, parts, absolute) || parts.empty()) return names;
  std::string dir;
  if (resolve_dirs(parts, absolute, dir)) return names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  const std::string& pattern = parts.back();
  // As on DOS, "name.*" also finds the name without an extension.
  const bool any_extension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  while (dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    // The second test drops the ".*" from the pattern, so "abc.*" is also tried as "abc", but just
    // on names that have no dot.
    const bool matches = wildcard_match(pattern, name) ||
                         (any_extension && name.find('.') == std::string_view::npos &&
                          wildcard_match(std::string_view(pattern).substr(0, pattern.size() - 2), name));
    if (!matches) continue;
    if (is_regular(join(dir, e->d_name))) names.emplace_back(e->d_name);
  }
  ::closedir(d);
  // readdir gives no defined order; sorting by bytes makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
std::uint64_t g_files_opened = 0;
}  // namespace

std::uint64_t files_opened() { return g_files_opened; }

int open_file(std::string_view dos_path, OpenMode mode, int& handle) {
  handle = -1;
  std::string host;
  if (int rc = resolve_dos_path(dos_path, false, host)) return rc;
  const int rc = open_host(host, mode == OpenMode::read ? O_RDONLY : O_RDWR, handle);
  // Counts successful opens through this function; create_file and the temporaries call open_host
  // directly and are not included.
  if (rc == 0) ++g_files_opened;
  return rc;
}

int create_file(std::string_view dos_path, int& handle) {
  handle = -1;
  std::string host;
  const int rc = resolve_dos_path(dos_path, true, host);
  // "Not found" is the normal answer for a new file, with host ready to use. An existing file also
  // passes and is emptied by O_TRUNC.
  if (rc && rc != kDosFileNotFound) return rc;
  if (int rc = about_to_change("create")) return rc;
  return open_host(host, O_RDWR | O_CREAT | O_TRUNC, handle);
}

namespace {

constexpr char kTempDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kTempDigitCount = 6;

// Whether name is a temporary of create_temp_beside for the file base:
// base, ".", six of kTempDigits, ".tmp".
bool is_temp_of(std::string_view name, std::string_view base) {
  // The exact length is checked first, which keeps the later substr and index calls in range. For
  // the base "a.dbf" it is 5 + 1 + 6 + 4 = 16, as in "a.dbf.0k3z9q.tmp".
  if (name.size() != base.size() + 1 + kTempDigitCount + 4) return false;
  if (name.substr(0, base.size()) != base || name[base.size()] != '.') return false;
  if (name.substr(name.size() - 4) != ".tmp") return false;
  const std::string_view digits = name.substr(base.size() + 1, kTempDigitCount);
  return digits.find_first_not_of(std::string_view(kTempDigits, sizeof kTempDigits - 1)) == std::string_view::npos;
}

}  // namespace

int remove_temps_beside(const std::string& beside_host) {
  const std::size_t slash = beside_host.find_last_of('/');
  // dir keeps its trailing slash, which join accepts, and base is the bare name that is_temp_of
  // compares.
  const std::string dir = slash == std::string::npos ? "" : beside_host.substr(0, slash + 1);
  const std::string base = beside_host.substr(slash == std::string::npos ? 0 : slash + 1);
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      struct stat st;
      const std::string path = join(dir, e->d_name);
      if (is_temp_of(e->d_name, base) && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        found.push_back(path);
    }
    ::closedir(d);
  }
  int removed = 0;
  // Deletion waits until the directory has been read and closed, so it cannot disturb the scan. A
  // file that cannot be deleted is passed over and not counted.
  for (const std::string& path : found) {
    if (delete_host_file(path) == 0) ++removed;
  }
  return removed;
}

// The temporary lies in the directory of the file it is to replace, so that the later rename stays
// within one file system. On success the caller owns both the open handle and the file named by
// tmp_host.
int create_temp_beside(const std::string& beside_host, int& handle, std::string& tmp_host) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* const digits = kTempDigits;
  if (int rc = about_to_change("create")) return rc;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = beside_host + ".";
    for (std::size_t i = 0; i < kTempDigitCount; ++i) name += digits[rng() % 36];
    name += ".tmp";
    // O_EXCL makes the open fail if the name is taken, so two processes cannot end up with the
    // same temporary.
    const int rc = open_host(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, handle);
    if (rc == 0) {
      // The file that will take the old one's place keeps its permissions.
      struct stat st;
      // fchmod is not cut down by the umask as the creation mode is. When there is no old file,
      // the creation mode stays.
      if (::stat(beside_host.c_str(), &st) == 0) ::fchmod(handle, st.st_mode & 07777);
      tmp_host = name;
      return 0;
    }
    // errno is still that of the failed open. A taken name is worth another draw, up to 100 times;
    // any other error would just repeat.
    if (errno != EEXIST) return rc;
  }
  return kDosAccessDenied;
}

int close_file(int handle) {
  if (handle < 0) return kDosBadHandle;
  // close is not retried after EINTR: the descriptor is gone either way.
  if (::close(handle) != 0 && errno != EINTR) return last_error();
  return 0;
}

namespace {

// Moves n bytes with step(done) (one read or write call for the bytes from
// done on), looping over short transfers and interrupted calls. For a read,
// the end of the file stops it early; a write that moves nothing fails.
template <typename Step>
int transfer_all(std::size_t n, bool reading, std::size_t& done, Step step) {
  // done tells the caller how much was moved, even when an error ends the loop. With n = 10 and a
  // first call that moves 4, the next step starts at 4 and asks for the remaining 6.
  done = 0;
  while (done < n) {
    const ssize_t r = step(done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (r == 0) return reading ? 0 : kDosGeneralFailure;
    done += static_cast<std::size_t>(r);
  }
  return 0;
}

}  // namespace

int read_file(int handle, void* buf, std::size_t n, std::size_t& got) {
  got = 0;
  // The hook takes n by reference and may lower it, so it has to run before the transfer. Reaching
  // the end of the file is no error: the result is 0 with got below n, or got = 0 when nothing was
  // left.
  if (int rc = about_to_read(n)) return rc;
  auto* p = static_cast<char*>(buf);
  return transfer_all(n, true, got, [&](std::size_t done) { return ::read(handle, p + done, n - done); });
}

int read_at(int handle, int64_t pos, void* buf, std::size_t n, std::size_t& got) {
  got = 0;
  if (int rc = about_to_read(n)) return rc;
  auto* p = static_cast<char*>(buf);
  return transfer_all(n, true, got, [&](std::size_t done) {
    // pread leaves the handle's file position alone, so read_at can be mixed with read_file and
    // seek_file. The offset advances with done when a read comes back short.
    return ::pread(handle, p + done, n - done, static_cast<off_t>(pos + static_cast<int64_t>(done)));
  });
}

int write_file(int handle, const void* buf, std::size_t n) {
  // Observer and fault are asked once per call, however many system calls the transfer takes.
  if (int rc = about_to_change("write")) return rc;
  const auto* p = static_cast<const char*>(buf);
  std::size_t done = 0;
  return transfer_all(n, false, done, [&](std::size_t from) { return ::write(handle, p + from, n - from); });
}

int write_at(int handle, int64_t pos, const void* buf, std::size_t n) {
  if (int rc = about_to_change("write")) return rc;
  const auto* p = static_cast<const char*>(buf);
  std::size_t done = 0;
  return transfer_all(n, false, done, [&](std::size_t from) {
    // Like read_at, this does not move the file position. Writing past the end extends the file,
    // and the gap reads as zeros.
    return ::pwrite(handle, p + from, n - from, static_cast<off_t>(pos + static_cast<int64_t>(from)));
  });
}

int seek_file(int handle, int64_t offset, Seek from, int64_t& pos) {
  const int whence = from == Seek::set ? SEEK_SET : from == Seek::cur ? SEEK_CUR : SEEK_END;
  const off_t r = ::lseek(handle, static_cast<off_t>(offset), whence);
  if (r < 0) return last_error();
  // pos is set on success alone; after an error it keeps the caller's value.
  pos = static_cast<int64_t>(r);
  return 0;
}

int file_size(int handle, int64_t& size) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return last_error();
  size = static_cast<int64_t>(st.st_size);
  return 0;
}

int truncate_file(int handle, int64_t length) {
  if (int rc = about_to_change("truncate")) return rc;
  int r;
  do {
    r = ::ftruncate(handle, static_cast<off_t>(length));
  } while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : last_error();
}

int sync_file(int handle) {
  if (int rc = about_to_change("sync")) return rc;
  int r;
  do {
    // fdatasync writes the data and the metadata needed to read it back, such as a new size, but
    // may leave out the time stamps.
    r = ::fdatasync(handle);
  } while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : last_error();
}

int file_id(int handle, FileId& id) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return last_error();
  // Two handles with equal device and inode refer to the same file, even if it was opened under
  // different paths.
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  return 0;
}

int write_text(int handle, std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // A carriage return goes before each line feed, so "a\nb" is written as four bytes. Text is
    // expected with bare line feeds, since a carriage return already present is kept and another
    // one added.
    if (c == '\n') out += '\r';
    out += c;
  }
  return write_file(handle, out.data(), out.size());
}

int read_whole_file(std::string_view dos_path, std::string& out) {
  out.clear();
  int h;
  if (int rc = open_file(dos_path, OpenMode::read, h)) return rc;
  char buf[8192];
  for (;;) {
    std::size_t got;
    // On a read error the handle is closed and the read's code returned; out then holds what was
    // read up to that point.
    if (int rc = read_file(h, buf, sizeof buf, got)) {
      close_file(h);
      return rc;
    }
    if (got == 0) break;
    out.append(buf, got);
  }
  return close_file(h);
}

int delete_file(std::string_view dos_path) {
  std::string host;
  if (int rc = resolve_dos_path(dos_path, false, host)) return rc;
  return delete_host_file(host);
}

int delete_host_file(const std::string& host) {
  if (int rc = about_to_change("delete")) return rc;
  return ::unlink(host.c_str()) == 0 ? 0 : last_error();
}

int rename_file(std::string_view from_dos, std::string_view to_dos) {
  std::string from, to;
  if (int rc = resolve_dos_path(from_dos, false, from)) return rc;
  const int rc = resolve_dos_path(to_dos, true, to);
  // The lookup ignores case, so a new name that differs from the old one just in case also finds
  // the file and is refused.
  if (rc == 0) return kDosAccessDenied;  // DOS refuses to rename over a file
  if (rc != kDosFileNotFound) return rc;
  if (int rc = about_to_change("rename")) return rc;
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  return 0;
}

// An error result means the rename was not made and the target is unchanged. Once it is made the
// result is 0, because the new content is in place; a failure to sync the directory is reported
// through sync_error, or dropped if that is null.
int replace_file(const std::string& tmp_host, const std::string& target_host, int* sync_error) {
  if (int rc = about_to_change("rename")) return rc;
  if (::rename(tmp_host.c_str(), target_host.c_str()) != 0) return last_error();
  int rc = about_to_change("dirsync");
  if (rc == 0) rc = sync_directory_of(target_host);
  if (sync_error) *sync_error = rc;
  return 0;
}

int make_dir(std::string_view dos_path) {
  std::string host;
  const int rc = resolve_dos_path(dos_path, true, host);
  if (rc == 0) return kDosAccessDenied;  // exists already
  if (rc != kDosFileNotFound) return rc;
  if (int rc = about_to_change("mkdir")) return rc;
  return ::mkdir(host.c_str(), 0777) == 0 ? 0 : last_error();
}

// The copy goes into a temporary beside the target and takes its name at the end, so a copy that
// fails halfway leaves an existing target as it was.
int copy_file(std::string_view from_dos, std::string_view to_dos, bool durable) {
  std::string to;
  int rc = resolve_dos_path(to_dos, true, to);
  if (rc && rc != kDosFileNotFound) return rc;
  int in;
  if ((rc = open_file(from_dos, OpenMode::read, in))) return rc;
  int out;
  std::string tmp;
  if ((rc = create_temp_beside(to, out, tmp))) {
    close_file(in);
    return rc;
  }
  char buf[65536];
  for (;;) {
    std::size_t got;
    if ((rc = read_file(in, buf, sizeof buf, got))) break;
    if (got == 0) break;
    if ((rc = write_file(out, buf, got))) break;
  }
  close_file(in);
  // The data must reach the disk before the rename; otherwise a power loss could leave the
  // target's name on a file whose content was not yet written.
  if (!rc && durable) rc = sync_file(out);
  const int close_rc = close_file(out);
  // The first error is kept: a failed close counts just when all went well before it, and then it
  // stops the rename.
  if (!rc) rc = close_rc;
  if (!rc && durable) rc = replace_file(tmp, to);
  // Without durable the rename is made but neither the file nor its directory is synced.
  if (!rc && !durable) {
    rc = about_to_change("rename");
    if (!rc && ::rename(tmp.c_str(), to.c_str()) != 0) rc = last_error();
  }
  // After an error the temporary is removed by a plain unlink, which leaves rc as it is and
  // bypasses the change hooks.
  if (rc) ::unlink(tmp.c_str());
  return rc;
}

bool is_directory(std::string_view dos_path) {
  std::string host;
  if (resolve_dos_path(dos_path, false, host)) return false;
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The ordinary files of a host directory, by name.
int list_files(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return last_error();
  while (dirent* e = ::readdir(d))
    if (is_regular(join(dir, e->d_name))) names.emplace_back(e->d_name);
  ::closedir(d);
  return 0;
}

// sync_directory_of strips the last part of its path, so a dummy name is added to reach dir
// itself; no file "x" has to exist.
int sync_host_directory(const std::string& dir) { return sync_directory_of(join(dir, "x")); }

}  // namespace

int remove_directory(std::string_view dos_path) {
  std::string host;
  const int rc = resolve_dos_path(dos_path, false, host);
  // A directory that is already gone counts as removed, so the call can be repeated.
  if (rc == kDosFileNotFound || rc == kDosPathNotFound) return 0;
  if (rc) return rc;
  std::vector<std::string> names;
  if (int rc = list_files(host, names)) return rc;
  // Just the ordinary files are deleted, without descending, so a subdirectory makes the rmdir
  // fail. The loop stops at the first error, and files deleted before it stay deleted.
  for (const std::string& name : names)
    if (int rc = delete_host_file(join(host, name))) return rc;
  if (int rc = about_to_change("rmdir")) return rc;
  return ::rmdir(host.c_str()) == 0 ? 0 : last_error();
}

int sync_directory_files(std::string_view dos_dir) {
  std::string host;
  if (int rc = resolve_dos_path(dos_dir, false, host)) return rc;
  std::vector<std::string> names;
  if (int rc = list_files(host, names)) return rc;
  // The files are synced before the directory that names them. Opening them read-only is enough
  // for the sync.
  for (const std::string& name : names) {
    int h;
    if (int rc = open_host(join(host, name), O_RDONLY, h)) return rc;
    const int rc = sync_file(h);
    ::close(h);
    // Checked after the close, so the handle is released on failure too.
    if (rc) return rc;
  }
  if (int rc = about_to_change("dirsync")) return rc;
  return sync_host_directory(host);
}

int sync_parent_directory(std::string_view dos_path) {
  std::string host;
  // The path itself must exist, although what gets synced is the directory that holds it.
  if (int rc = resolve_dos_path(dos_path, false, host)) return rc;
  if (int rc = about_to_change("dirsync")) return rc;
  return sync_directory_of(host);
}

int exchange_directories(std::string_view a_dos, std::string_view b_dos) {
  std::string a, b;
  if (int rc = resolve_dos_path(a_dos, false, a)) return rc;
  if (int rc = resolve_dos_path(b_dos, false, b)) return rc;
  if (int rc = about_to_change("rename")) return rc;
  // RENAME_EXCHANGE swaps the two names in one step, so at no moment is either of them missing.
  // Both must exist beforehand.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) return last_error();
  if (int rc = about_to_change("dirsync")) return rc;
  // The two may lie in different parent directories, so both parents are synced. An error from
  // here on is returned although the exchange has already taken place.
  if (int rc = sync_directory_of(a)) return rc;
  return sync_directory_of(b);
}

int lock_working_directory(std::string_view dos_dir) {
  std::string dir;
  if (!dos_dir.empty()) {
    if (int rc = resolve_dos_path(dos_dir, false, dir)) return rc;
  }
  // With an empty dos_dir, dir stays empty and the lock file is looked for in the current
  // directory.
  const std::string path = join(dir, "quv.lck");
  // Kept open, without close-on-exec, for the life of the process: the lock
  // is the process's, so a program that took over by exec takes it again.
  // It does so on the descriptor the program before left open, so that the
  // hand-offs do not pile up descriptors (closing one would drop the lock).
  if (const int held = inherited_lock_descriptor(path); held >= 0) {
    // The braces zero the rest of the structure: start 0 and length 0 lock the whole file, however
    // long it is. F_SETLK fails at once instead of waiting for another holder.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(held, F_SETLK, &fl) == 0) return 0;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
  if (fd < 0) return last_error();
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &fl) != 0) {
    // Saved before the close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Either code may mean that another process holds the lock. They are tested here because
    // dos_error_from_errno would turn EACCES into "access denied".
    return (err == EACCES || err == EAGAIN) ? kDosLockViolation : dos_error_from_errno(err);
  }
  return 0;
}

// An empty function removes the observer again; the same holds for the two fault hooks below.
void set_file_change_observer(std::function<void(const char* what)> observer) {
  change_observer() = std::move(observer);
}

void set_file_change_fault(std::function<int(const char* what)> fault) { change_fault() = std::move(fault); }

void set_file_read_fault(std::function<int(std::size_t& n)> fault) { read_fault() = std::move(fault); }

}  // namespace platform
