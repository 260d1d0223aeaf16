/*
 * Looks a changeset up through the online view and copies its texts into the model's pool. Details
 * are filled only once the first record of the enumeration carries the number asked for. The
 * stream's name is resolved after that, as a separate step.
 */
#include "VWAFileDataGeneratorHelperRepos.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VWA {

CFileDataGeneratorHelperRepos::CFileDataGeneratorHelperRepos(VRO::CReposViewProxy* pView) : m_pView(pView) {}

CFileDataGeneratorHelperRepos::~CFileDataGeneratorHelperRepos() = default;

TChange CFileDataGeneratorHelperRepos::GetChangeInfo(unsigned int nChangeID, unsigned int /*nRevision*/,
                                                     VCM::CStringPool& pool)
{
  TChange change;
  if (nChangeID == 0 || m_pView == nullptr)
    return change;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  if (!view.IsOk())
    return change;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(nChangeID, 0, VCM::CString());
  VRO::TChange record;
  // The order matters: the enumerator is checked before it is used, and the record's number is
  // compared only after GetFirst has filled it.
  if (!changes.IsOk() || !changes->GetFirst(record) || record.nID != nChangeID)
    return change;
  change.nChangeID = record.nID;
  change.oName = pool.AddString(record.pszID);
  change.oClient = pool.AddString(record.pszClientName);
  change.oTimestamp = record.oTimestamp;
  change.oDescription = pool.AddString(record.pszDescription);
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  const bool bKnown = pStreams != nullptr && pStreams->GetByID(record.nStreamID, stream);
  // A stream that cannot be found costs only its name; the rest of the change is kept.
  change.oStream = pool.AddString(bKnown ? wxString(stream.strName) : wxString(L"Unknown"));
  return change;
}

} // namespace VWA
} // namespace KOLVEX
