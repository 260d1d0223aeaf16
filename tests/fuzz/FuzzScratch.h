#pragma once
// Where a target keeps the files of its set-up: in memory when the system
// has a tmpfs at /dev/shm, so that the files each input writes (a store
// copied back, an options file flushed through a new file and a rename)
// cost no disk.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace KOLVEX {
namespace FUZZ {

inline std::string ScratchBase()
{
  struct stat st {};
  return ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                                                                  : "/tmp";
}

} // namespace FUZZ
} // namespace KOLVEX
