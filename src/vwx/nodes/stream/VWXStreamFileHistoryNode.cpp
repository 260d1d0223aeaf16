#include "VWXStreamFileHistoryNode.h"

#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXFileHistoryDlg.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamFileHistoryNode::CStreamFileHistoryNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path,
                                               unsigned int nFileID, EImageId nImage)
  : CNode(NODE_TYPE_STREAM_FILE_HISTORY, pFactory, nImage, nImage, VCM::CString(), STYLE_CAN_OPEN), m_tPath(path),
    m_nFileID(nFileID), m_nDisplayOptions(0)
{
  SetNodeName(VCM::CString(wxString::Format(L"History of '%s'", static_cast<const wxString&>(path.GetLastItem()))));
  SetMultiSelect(true);
}

int32_t CStreamFileHistoryNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_FILE_HISTORY;
}

IWndDetail* CStreamFileHistoryNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* /*pPrevious*/,
                                                  unsigned int /*nFlags*/)
{
  return new CFileHistoryDlg(perspective.GetContainingWnd(), perspective, CStreamFileHistoryNodePtr(this));
}

int CStreamFileHistoryNode::GetListColCount() const
{
  return 6;
}

VCM::CString CStreamFileHistoryNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const s_aHeaders[] = {L"Changeset", L"Rev", L"User", L"Date", L"Path", L"File Type"};
  return nColumn >= 0 && nColumn < 6 ? VCM::CString(s_aHeaders[nColumn]) : VCM::CString();
}

void CStreamFileHistoryNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = dynamic_cast<CStreamNodeFactory*>(GetNodeFactory());
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  SetOffline(!view.IsOk());
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pFactory->GetStream().nID, m_nFileID, m_nDisplayOptions);
  if (!history.IsOk())
    return;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
  {
    CNodePtr row = pFactory->GetFileHistoryItemNode(entry, m_nFileID, m_tPath);
    if (row)
      aChildren.Add(row);
  }
  history->Release();
}

} // namespace VWX
} // namespace KOLVEX
