#pragma once
// The one folder under TMPDIR (else /tmp) that holds every folder a bench program's run
// makes, and that goes when the run ends however it ends: a watcher process
// started with the run removes it once the run's process is gone, after a
// normal end as after SIGTERM, SIGINT, a crash or SIGKILL, which leave the
// run's own destructors and atexit handlers unrun.

#include <string>

namespace KOLVEX {
namespace BENCH {

class CBenchRunFolder
{
public:
  // Makes the run's folder, points TMPDIR at it (so that the servers'
  // and the client's temporary folders go into it too) and starts its
  // watcher. Called once, first thing in main, while the program has a
  // single thread; without a folder the run's folders go straight under
  // /tmp.
  static void Begin();

  // The folder new temporary folders go into: the run's, or without one
  // TMPDIR (a child's parent points it at the run's folder), else /tmp.
  static const std::string& Path();

  // A template for mkdtemp in the run's folder: "<folder>/<tag>-XXXXXX".
  static std::string Template(const char* pszTag);

  // The folder, in the run's, that folders set aside until the run ends
  // go into; empty without a run folder or when it cannot be made.
  static std::string Discarded();

private:
  static std::string& Slot();
  static void StartWatcher(const std::string& strPath);
};

} // namespace BENCH
} // namespace KOLVEX
