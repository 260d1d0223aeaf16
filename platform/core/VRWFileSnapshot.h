#pragma once
// Whether a workspace file differs from its last snapshot: the last local
// revision when the file has one, else the revision the last get wrote.
// The first question reads every snapshot of the workspace at once, so
// that asking of many files costs little more than looking at them; the
// answers hold for the records as they were then (one change proxy's
// operation).

#include "VCMString.h"
#include "VRWFileResult.h"
#include "VRWFileStamp.h"
#include "VRWStampRenewal.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CFileSnapshot
{
public:
  explicit CFileSnapshot(CWorkspace& workspace);
  // Writes the stamps renewed meanwhile.
  ~CFileSnapshot();
  CFileSnapshot(const CFileSnapshot&) = delete;
  CFileSnapshot& operator=(const CFileSnapshot&) = delete;

  // 11 an added file, 9 a local revision that differs from the downloaded
  // one, else 10; 3 for a path the workspace does not control.
  TFileResult ChangedFromServer(const VCM::CString& strPath);
  // Type 1 compares the file with its stamp, type 2 the SHA-1: 10
  // unchanged, else 9. Type 1 answers 9 for a file it cannot vouch for
  // (racy, or a stamp never kept), for the caller to ask type 2; a type 2
  // that finds such a file unchanged keeps the stamp that vouches for it
  // from then on (CStampRenewal), written a batch at a time and when the
  // snapshot ends.
  TFileResult Changed(const VCM::CString& strPath, int nType);

  // The same tests on one file against a snapshot.
  static bool SameStamp(const std::string& strLocal, const CFileStamp& stamp);
  static bool SameDigest(const std::string& strLocal, const VCM::CString& strSHA1);

private:
  struct TSnap
  {
    std::string strLocal;
    VCM::CString strSHA1;
    CFileStamp stamp;
    CStampRenewal::TRow row;
  };

  void Index();
  bool SameDigest(TSnap& snap);

  CWorkspace& m_workspace;
  bool m_bIndexed = false;
  std::unordered_map<std::wstring, TSnap> m_mapIndex;
  CStampRenewal m_renewal;
};

} // namespace VRW
} // namespace KOLVEX
