// The files of a local changeset that hold no change: checked out, but
// their bytes are still those the change started from.

#include "VRWChangeProxy.h"

#include "VRMProgressBarAuto.h"
#include "VROChangeItem.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWFileSnapshot.h"
#include "VFHFileError.h"
#include "VRWWorkspace.h"

#include <atomic>
#include <cerrno>

namespace KOLVEX {
namespace VRW {

namespace {

std::atomic<bool> s_bThrowInNextUnchanged(false);


// A moved file or one with a local revision holds a change whatever its
// bytes; only a plain check-out can be unchanged.
bool CanBeUnchanged(const VRO::TChangeItem& item)
{
  return item.nType == VRO::TChangeItem::TYPE_EDIT && item.pszRenamePath.GetSegmentCount() == 0 && item.nLocalNewRevision == 0;
}

} // namespace

void CChangeProxy::ThrowInNextGetUnchangedFiles()
{
  s_bThrowInNextUnchanged = true;
}

int CChangeProxy::GetUnchangedFiles(uint32_t nChangesetID, VCM::CArray<VCM::CFilePath>& aFiles,
                                    VRM::CProgressBarAuto& progress)
{
  aFiles.RemoveAll(false);
  if (s_bThrowInNextUnchanged.exchange(false))
    throw VFH::EFileError(EIO);
  if (!m_tWorkspace.IsOk())
    return 1;
  TObjectInvokeRef<CChangeEnum> change = m_tWorkspace.GetObject()->GetLocalChange(nChangesetID);
  TObjectInvokeRef<CChangeItemEnum> items =
    change.IsOk() ? change->GetItems(nullptr) : TObjectInvokeRef<CChangeItemEnum>();
  if (!items.IsOk())
    return 1;
  VCM::CArray<VCM::CFilePath> aCandidates;
  for (bool bMore = items->GetFirst(); bMore; bMore = items->GetNext())
  {
    if (CanBeUnchanged(items->GetItem()))
      aCandidates.Add(items->GetItem().pszPath);
  }
  if (aCandidates.GetCount() == 0)
    return 0;
  progress.Begin(L"Looking for unchanged files", aCandidates.GetCount());
  if (!m_pSnapshot)
    m_pSnapshot = std::make_unique<CFileSnapshot>(*m_tWorkspace.GetObject());
  for (int i = 0; i < aCandidates.GetCount(); ++i)
  {
    const VCM::CString strPath = PathText(aCandidates[i]);
    // The stamp answers at once for most files; only a file it cannot
    // vouch for has its bytes read.
    if (m_pSnapshot->Changed(strPath, 1) == frUnchanged || m_pSnapshot->Changed(strPath, 2) == frUnchanged)
      aFiles.Add(aCandidates[i]);
    progress.Update(i + 1);
  }
  return 0;
}

} // namespace VRW
} // namespace KOLVEX
