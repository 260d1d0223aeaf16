/*
 * Turns a repository path into a stream ID and passes it to the ID form of SetSelection, which the
 * concrete picker implements; without a factory, a proxy or an online view it returns false.
 */
#include "VWXStreamSelectionInterface.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

bool CStreamSelectionInterface::SetSelection(const VCM::CFilePath& streamPath, const VCM::CFilePath& folder)
{
  VRO::CReposViewProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  if (pProxy != nullptr)
    view = pProxy->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return false;
  VRO::TStream stream;
  const VCM::CString strPath = streamPath.GeneratePath(L'/', false);
  if (!pStreams->GetStreamFromPath(strPath, stream))
  {
    // The stream may be newer than the list: it is fetched once more.
    pStreams->Reset();
    if (!pStreams->GetStreamFromPath(strPath, stream))
      return false;
  }
  // The unsigned constant selects the ID overload, so this call does not come back to the path
  // form.
  const unsigned int nID = stream.nID;
  return SetSelection(nID, folder);
}

} // namespace VWX
} // namespace KOLVEX
