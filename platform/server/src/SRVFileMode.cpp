/*
 * Reads the permission bits of a file or directory, by descriptor or by path, and clears those
 * outside the given mode, reporting the change as text.
 */
#include "SRVFileMode.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace KOLVEX::SRV {

namespace {

constexpr mode_t kPermissionBits = 07777;

std::string Octal(mode_t mode) {
  // Four octal digits and the terminator fit: the mask leaves at most 7777.
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & kPermissionBits));
  return text;
}

}  // namespace

std::string CFileMode::Describe(const std::string& path, mode_t from, mode_t to, int error) {
  if (error != 0) {
    return path + " is " + Octal(from) + " and could not be tightened: " + std::strerror(error);
  }
  return path + " " + Octal(from) + " to " + Octal(to);
}

std::string CFileMode::Tighten(int fd, const std::string& path, mode_t mode) {
  struct stat st {};
  // With 0600 asked, 0644 leaves 044 to remove; 0400 leaves nothing and stays as it is, as bits
  // are never added.
  if (::fstat(fd, &st) != 0 || (st.st_mode & kPermissionBits & ~mode) == 0) {
    return "";
  }
  const mode_t to = st.st_mode & mode;
  return Describe(path, st.st_mode, to, ::fchmod(fd, to) == 0 ? 0 : errno);
}

std::string CFileMode::Tighten(const std::string& path, mode_t mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || (st.st_mode & kPermissionBits & ~mode) == 0) {
    return "";
  }
  const mode_t to = st.st_mode & mode;
  return Describe(path, st.st_mode, to, ::chmod(path.c_str(), to) == 0 ? 0 : errno);
}

}  // namespace KOLVEX::SRV
