#include "VWXStreamAndStreamFolderTreeCtrl.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamsNode.h"

#include <set>

namespace KOLVEX {
namespace VWX {

namespace {

CNodePtr StreamsRoot(CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? pFactory->GetStreamsRoot() : CNodePtr();
}

} // namespace

CStreamAndStreamFolderTreeCtrl::CStreamAndStreamFolderTreeCtrl(wxWindow* pParent, CPerspectivePtr perspective,
                                                               CReposNodeFactory* pFactory, uint32_t nFlags)
  : CStreamSelectionTree(pParent, perspective, StreamsRoot(pFactory), pFactory, nFlags)
{
}

bool CStreamAndStreamFolderTreeCtrl::SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder)
{
  if (nStreamID == 0)
  {
    // The control keeps its current item through UnselectAll alone.
    UnselectAll();
    Unselect();
    return false;
  }
  CReposNodeFactory* pFactory = GetFactory();
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  if (pProxy != nullptr)
    view = pProxy->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return false;
  VRO::TStream stream;
  VCM::CArray<VRO::TStream> aPath;
  if (!pStreams->GetByID(nStreamID, stream))
  {
    // The stream may be newer than the list: it is fetched once more.
    pStreams->Reset();
    if (!pStreams->GetByID(nStreamID, stream))
      return false;
  }
  if (!pStreams->GetStreamPathRecords(stream, aPath))
    return false;
  // Each holding folder is opened once: a record met again means the
  // server's hierarchy goes round, and the walk ends there.
  std::set<unsigned int> seen;
  for (int n = 0; n < aPath.GetCount(); ++n)
  {
    if (!seen.insert(aPath[n].nID).second || aPath[n].nID == nStreamID)
      return false;
    CNodePtr holder = static_cast<CNodePtr>(pFactory->GetStreamNode(aPath[n]));
    if (!holder || !FindItem(holder).IsOk())
      return false;
    ExpandNode(holder);
  }
  CNodePtr node = static_cast<CNodePtr>(pFactory->GetStreamNode(stream));
  if (!node || !FindItem(node).IsOk())
    return false;
  if (folder.GetSegmentCount() > 0 && !SelectFolderPath(node, folder))
    return false;
  EnsureVisible(FindItem(node));
  SelectNode(node);
  return true;
}

bool CStreamAndStreamFolderTreeCtrl::SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder)
{
  const unsigned int nStreamID = item.nStreamId;
  return SetSelection(nStreamID, folder);
}

} // namespace VWX
} // namespace KOLVEX
