#pragma once
// Walks a workspace's local changesets and the items of one of them. Held
// through TObjectInvokeRef; each walk reads the database afresh at its
// first call.

#include "VDBChangeItemRecord.h"
#include "VCMString.h"
#include "VDBChangeRecord.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CChangeItemProxy : public CRefCounted
{
public:
  explicit CChangeItemProxy(CWorkspace* pWorkspace);
  ~CChangeItemProxy() override;

  bool GetFirstChange(VDB::TChangeRecord& change);
  bool GetNextChange(VDB::TChangeRecord& change);
  // The items of the changeset (0: of all), in the order they were made.
  bool GetFirstItem(uint32_t nChangeID, VDB::TChangeItemRecord& item, bool bFlag = false, bool bFlag2 = false);
  bool GetNextItem(VDB::TChangeItemRecord& item, bool bFlag = false);
  // The local change item of that file, in whichever local changeset
  // holds it; false when none does. The flags are passed on unused.
  bool GetItem(uint32_t nFileID, bool bFlag, VDB::TChangeItemRecord& item, bool bFlag2);
  // The record of the local changeset of that identifier text; false when
  // the workspace holds none. The flags are passed on unused.
  bool GetChange(const VCM::CString& strID, VDB::TChangeRecord& change, bool bFlag, bool bFlag2);
  // Writes the record back, in the caller's transaction when one is open.
  void UpdateChange(VDB::TChangeRecord& change);
  // Test seam: while set, every GetChange answers false.
  static void SetChangesUnreadable(bool bUnreadable);

private:
  TObjectRef<CWorkspace> m_tWorkspace;
  std::vector<VDB::TChangeRecord> m_aChanges;
  size_t m_nNextChange = 0;
  std::vector<VDB::TChangeItemRecord> m_aItems;
  size_t m_nNextItem = 0;
};

} // namespace VRW
} // namespace KOLVEX
