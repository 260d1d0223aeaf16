#pragma once
// What tells whether a workspace's database changed between two moments:
// the rows changed through the calling thread's own connection (less the
// stamps it renewed, which no listing shows) and SQLite's count of commits
// made by every other connection.

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CDatabaseStamp
{
public:
  // The stamp of now; an unknown one when the database cannot be opened
  // or a transaction is open on the calling thread's connection (its
  // uncommitted rows would leave no mark).
  static CDatabaseStamp Read(CWorkspace& workspace);
  // The same, counting the stamps renewed through the thread's connection
  // too: for what keeps those stamps itself, such as the rows a listing
  // keeps to compare the files with again.
  static CDatabaseStamp ReadEveryWrite(CWorkspace& workspace);

  bool IsKnown() const { return m_nDataVersion >= 0; }
  // Two known stamps of the same database state; an unknown one equals
  // none.
  bool operator==(const CDatabaseStamp& other) const
  {
    return IsKnown() && m_nOwnChanges == other.m_nOwnChanges && m_nDataVersion == other.m_nDataVersion;
  }
  bool operator!=(const CDatabaseStamp& other) const { return !(*this == other); }

private:
  static CDatabaseStamp Read(CWorkspace& workspace, bool bQuietCounted);

  int64_t m_nOwnChanges = -1;
  int64_t m_nDataVersion = -1;
};

} // namespace VRW
} // namespace KOLVEX
