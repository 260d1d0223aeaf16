#pragma once
// Remote object of type 7: changesets. A repository view hands one out for
// the submitted changesets of a stream, newest first; the records are
// listed in docs/wire-format.md. A workspace also fills one without a
// handle with the submitted changesets it took in or names
// (CWorkspace::GetIntegChanges, GetChangeByID); its local and pending
// changesets are VRW::CChangeEnum's.

#include "VROChange.h"
#include "VROWalkedEnum.h"

#include "kolvex/wire/WIREChangeRecords.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum : public CWalkedEnum<TChange>
{
  wxDECLARE_ABSTRACT_CLASS(CChangeEnum);

public:
  CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // A list made here rather than fetched: complete as it stands, with the
  // changesets added to it.
  void SetLocal()
  {
    m_bRequested = true;
    m_bComplete = true;
  }
  void AddLocal(const TChange& change);
  // The changeset of that number; false when none is listed.
  bool GetChange(uint32_t nID, TChange& change) { return GetByID(nID, change); }

  enum : uint16_t
  {
    METHOD_UPDATE_DESCRIPTION = 5
  };
  // The server replaces the description of the submitted changeset of that
  // reference number, the one an enumeration of it alone lists
  // (CReposView::EnumSubmittedChange): 0 done, 4 without the changesets
  // right, 7 from a server older than 2007/2, another status for a refusal
  // or failure (1 also when nothing was sent).
  unsigned char UpdateDescription(uint32_t nRefNo, const VCM::CString& strText);

  // A changeset's summary record as the core's change record.
  static void FromWire(const WIRE::TChangesetSummaryRecord& wire, TChange& record);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TChange& record) override;
  bool ReadRec(TChange& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TChange& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
