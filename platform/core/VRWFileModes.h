#pragma once
// The modes a workspace gives the files and folders it writes. A file from
// the server is read-only and a folder open, each as far as the user's
// umask lets: the user decides who else may read the workspace. A check-out
// adds the write bit for the owner, and for the group only where the umask
// shares writing with it (002) and the group may read the file; others
// never gain it, so that nobody outside can rewrite the file before its
// owner submits it.

#include <sys/types.h>

namespace KOLVEX {
namespace VRW {

class CFileModes
{
public:
  // The process's umask, read without changing it.
  static mode_t Umask();
  // A file as a get or a restore writes it: 0444 less the umask.
  static mode_t ReadOnlyFile();
  // For mkdir, which takes the umask off itself: 0777 less the umask.
  static const mode_t FOLDER = 0777;
  // A file checked out or in, from the mode it had: checked out, the owner
  // gains write (and the group as above); checked in, nobody keeps it.
  static mode_t CheckedOut(mode_t nFrom);
  static mode_t CheckedIn(mode_t nFrom);
};

} // namespace VRW
} // namespace KOLVEX
