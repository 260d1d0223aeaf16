#pragma once
// Test seam: the stream-file revisions this process asked the core to copy
// for viewing, with the mode each was asked in, as they reach
// CReposView::GetFileRevisionFile. Off until a test starts it, so the
// running client keeps no such list.

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CRevisionFetchLog
{
public:
  struct TFetch
  {
    uint32_t nStreamID;
    uint32_t nFileID;
    uint32_t nRevision;
    bool bTextMode;

    bool operator==(const TFetch& other) const
    {
      return nStreamID == other.nStreamID && nFileID == other.nFileID && nRevision == other.nRevision &&
             bTextMode == other.bTextMode;
    }
  };

  // Empties the list and notes every fetch from now on, on any thread.
  static void Start();
  // The fetches noted since Start, oldest first; noting stops.
  static std::vector<TFetch> Stop();
  // Called by the core where a fetch begins, before anything is asked.
  static void Note(const TFetch& tFetch);
};

} // namespace VRO
} // namespace KOLVEX
