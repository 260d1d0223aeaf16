#pragma once
// Downloads revisions into the content store and, where given, their
// target files, many requests in flight at once: each revision's bytes are
// checked against its SHA-1 as they come and go to a temporary file in the
// target's folder and to the store's pending piece; only a revision whose
// digest matches takes its place, read-only, and keeps its pieces.
// The writes of many revisions share one transaction, committed in
// batches, so that many small files do not cost a commit each.

#include "kolvex/wire/WIRERaw20.h"
#include "VCMString.h"
#include "VRWFileStamp.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <sys/types.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VDB {
class CTransaction;
}
namespace VRO {
class CReposView;
}

namespace VRW {

class CWSDatabase;
class CWriteBehind;

class CRevisionFetch
{
public:
  struct TTarget
  {
    WIRE::TRaw20 sha1{};
    uint32_t nSize = 0;
    // 0 when the server did not tell: the first piece does.
    uint32_t nPieceSize = 0;
    // Empty: the store alone takes the bytes.
    std::string strPath;
  };
  // The n-th target is in place, with that modification time (0 for the
  // store alone) and stamp (empty for the store alone, or when the name
  // no longer led to the file written); what the caller writes for it
  // joins the batch's transaction.
  typedef std::function<void(size_t, time_t, const CFileStamp&)> TPlaced;

  CRevisionFetch(CWSDatabase& db, VRO::CReposView& view);
  ~CRevisionFetch();

  // Answers how many targets failed (refused, short, of another digest or
  // not writable); a database error is thrown to the caller and undoes the
  // batch it fell in.
  size_t Run(const std::vector<TTarget>& aTargets, const TPlaced& fnPlaced);
  // Writes the stored bytes of a digest to the target, read-only; false when
  // the store lacks them or the file cannot be written. pStamp and pTime,
  // when given, receive the file's stamp and modification time.
  static bool WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget,
                          CFileStamp* pStamp = nullptr, time_t* pTime = nullptr);
  // The digest as the store keys it.
  static VCM::CString HexOf(const WIRE::TRaw20& digest);

  // Test seam: how a revision's bytes wait for their place. Unnamed files
  // linked in (where the file system makes them), unnamed files whose
  // link is refused (their bytes copied to a named file), or named
  // temporary files renamed.
  enum TTempWay
  {
    wayUnnamed,
    wayNoLinks,
    wayNamed
  };
  static void SetTempWay(TTempWay eWay);

private:
  class CTempFile;
  struct TCurrent;

  void Begin(size_t nTarget);
  bool Piece(const uint8_t* pData, size_t nSize, const std::shared_ptr<const void>& pKeep);
  // Ends the current target; true when it took its place, at nTime.
  bool End(uint8_t nStatus, time_t& nTime, CFileStamp& stamp);
  void CommitBatchWhenFull(uint32_t nSize);
  void ResetCurrent();

  CWSDatabase& m_db;
  VRO::CReposView& m_view;
  // Read once per fetch: the umask is read from the kernel.
  const mode_t m_nFileMode;
  const std::vector<TTarget>* m_pTargets = nullptr;
  // Before the current target: they go last.
  std::unique_ptr<CWriteBehind> m_pBehind;
  std::unique_ptr<CWriteBehind> m_pStoreBehind;
  std::unique_ptr<TCurrent> m_pCurrent;
  std::unique_ptr<VDB::CTransaction> m_pBatch;
  size_t m_nBatchFiles = 0;
  uint64_t m_nBatchBytes = 0;
};

} // namespace VRW
} // namespace KOLVEX
