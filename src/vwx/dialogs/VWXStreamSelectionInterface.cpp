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
  const VCM::CString strWanted = streamPath.GeneratePath(L'/', true);
  VRO::TStream stream;
  unsigned int nPosition = 0;
  for (bool bMore = pStreams->GetFirst(stream, nPosition); bMore; bMore = pStreams->GetNext(stream, nPosition))
    if (pStreams->GetPathFromID(stream.nID, false) == strWanted)
    {
      const unsigned int nID = stream.nID;
      return SetSelection(nID, folder);
    }
  return false;
}

} // namespace VWX
} // namespace KOLVEX
