#pragma once

#include <sys/types.h>

#include <string>

namespace KOLVEX::SRV {

// The store holds the login digests, which are all a challenge login
// needs, and the log what the peers said: both are the owner's alone.
class CFileMode {
public:
  static constexpr mode_t kPrivateFile = 0600;
  static constexpr mode_t kPrivateDirectory = 0700;

  // Takes from an existing file or directory every permission bit beyond
  // the mode. What was done ("PATH 0644 to 0600"), or why it could not be;
  // empty when there was nothing to do or nothing there.
  static std::string Tighten(int fd, const std::string& path, mode_t mode);
  static std::string Tighten(const std::string& path, mode_t mode);

private:
  static std::string Describe(const std::string& path, mode_t from, mode_t to, int error);
};

}  // namespace KOLVEX::SRV
