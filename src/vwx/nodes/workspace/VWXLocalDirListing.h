#pragma once
// One read of a local directory that serves both listings a workspace
// folder makes of it: the entries that are not directories (its files, a
// dangling link among them) and those that are (a link to a directory
// among them, followed as the toolkit's directory walk follows it), hidden
// names included, each in the order the directory gives them. The type
// comes from the directory entry; each entry that is not a directory costs
// one status call (two for an entry of unknown type), whose size and time
// the listing keeps: the rows of the folder's files show them, and the
// listing is the one look at each file they need. A reader whose caller
// looks at the folder's regular files already (the workspace's listing,
// for their modified bits) leaves their status to that look.

#include "VCMString.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CLocalDirListing
{
public:
  struct TEntry
  {
    VCM::CString strName;
    // What the entry is when followed; a link that leads nowhere is a file.
    bool bDirectory = false;
    bool bLink = false;
    // For an entry that is not a directory, or is a link, what its status
    // told when followed: whether it could be had (not for a dangling
    // link), whether it is a regular file, its size, and its modification
    // time in seconds since 1970 (the change time where the file system
    // keeps none).
    bool bLooked = false;
    bool bRegular = false;
    uint64_t nSize = 0;
    int64_t nTime = 0;
    // A regular file (by the directory's word) whose status the read left
    // to its caller: not looked.
    bool bStatusLeft = false;
  };

  // Whether the status of the entries the directory calls regular files
  // is asked (a link's and an entry of unknown type's always are).
  enum ELooks
  {
    LOOK_AT_FILES,
    LEAVE_REGULAR_FILES
  };

  // Reads the directory at the local path; false, with no entries, when it
  // cannot be opened. A name that is not valid text in the file-name
  // encoding is left out, as nothing could open it by its text.
  bool Read(const VCM::CString& strDirectory, ELooks nLooks = LOOK_AT_FILES);
  // The time a file's row shows: its modification time, or its change
  // time where the file system keeps none.
  static int64_t ShownTime(int64_t nModified, int64_t nChanged) { return nModified > 0 ? nModified : nChanged; }

  const std::vector<TEntry>& GetEntries() const { return m_aEntries; }
  // The names of one kind, in the directory's order: what a walk for
  // files (bDirectories false) or for directories gives.
  std::vector<VCM::CString> GetNames(bool bDirectories) const;
  // Lets go of up to nMost entries from the end, and answers how many are
  // left: a read of a large folder is let go of a part at a time.
  size_t ReleaseLastEntries(size_t nMost);

private:
  std::vector<TEntry> m_aEntries;
};

} // namespace VWX
} // namespace KOLVEX
