#pragma once
// Stamps that vouch for files again. A file fresh from a get, a revert or
// a check-out is racily clean (its stamp was taken in the tick that dated
// its last write, or its mode moved its change time since), so its quick
// test sends every caller on to the content comparison. Once that
// comparison finds the file unchanged after the tick has passed, the
// stamp of what it read (CFileDigest) is kept in its snapshot's row in
// place of the old one, and the next quick test vouches for the file
// without reading it. A stamp is only ever a shortcut: a renewal that
// cannot be written (another writer holds the database, a full disk) is
// dropped, and the file is compared by content next time as before.

#include "VRWFileStamp.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CStampRenewal
{
public:
  // Where a snapshot's stamp is kept: the file's row, or the row of the
  // file's local change when the snapshot is its last local revision.
  struct TRow
  {
    uint32_t nFileID = 0;
    bool bLocalRevision = false;
  };

  // The stamp and the SHA-1 found in the row when the file was compared,
  // and the stamp that vouches for the bytes the comparison read; an empty
  // one is left out.
  void Add(const TRow& row, const CFileStamp& old, const VCM::CString& strSHA1, const CFileStamp& renewed);
  // Writes the renewals in one transaction, each only where its row still
  // holds the stamp and the SHA-1 the file was compared with (a get, a
  // local revision or a submit meanwhile keeps its own), and forgets them;
  // false when they could not be written.
  bool Write(CWSDatabase& db);

  size_t GetCount() const { return m_aRenewals.size(); }

private:
  struct TRenewal
  {
    TRow row;
    CFileStamp old;
    VCM::CString strSHA1;
    CFileStamp renewed;
  };

  static void WriteOne(CWSDatabase& db, const TRenewal& renewal);

  std::vector<TRenewal> m_aRenewals;
};

} // namespace VRW
} // namespace KOLVEX
