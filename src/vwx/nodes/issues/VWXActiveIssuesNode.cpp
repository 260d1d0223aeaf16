#include "VWXActiveIssuesNode.h"

#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssueSelectionDlg.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXIssueSearchDlg.h"
#include "VWXIssueViewNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssueNode.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_ACTIVE_ISSUES = static_cast<EImageId>(54);
const int N_COLUMNS = CIssueViewNode::N_COL_OWNER + 1;

} // namespace

CActiveIssuesNode::CActiveIssuesNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_ACTIVE_ISSUES, pFactory, IMAGE_ACTIVE_ISSUES, IMAGE_ACTIVE_ISSUES, L"Active Issues",
          CNode::STYLE_CAN_OPEN)
{
  SetListColWidth(CIssueViewNode::N_COL_DISPLAY, -2);
  CNodeCallLog::Record(this, "CActiveIssuesNode");
}

CMappingNodeFactory* CActiveIssuesNode::GetMappingFactory() const
{
  return static_cast<CMappingNodeFactory*>(GetNodeFactory());
}

int CActiveIssuesNode::CountChildren() const
{
  return const_cast<CActiveIssuesNode*>(this)->GetChildCount();
}

VCM::CString CActiveIssuesNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

VCM::CString CActiveIssuesNode::GetTreeTxt() const
{
  const int nCount = CountChildren();
  if (nCount <= 0)
    return VCM::CString(L"Active Issues");
  return VCM::CString(wxString::Format(L"Active Issues (%d)", nCount));
}

bool CActiveIssuesNode::IsBold()
{
  return CountChildren() > 0;
}

int CActiveIssuesNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CActiveIssuesNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const aHeaders[] = {L"Reference", L"Description", L"State", L"Owner", L"Active Workspace"};
  const int nHeaders = static_cast<int>(sizeof(aHeaders) / sizeof(aHeaders[0]));
  return VCM::CString(nColumn >= 0 && nColumn < nHeaders ? aHeaders[nColumn] : L"");
}

void CActiveIssuesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pView == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  std::unique_ptr<VRO::CUserIssueEnum> pIssues =
    pView->GetUserIssueEnumForMapping(pFactory->GetWorkspace()->GetWorkspaceID());
  if (!pIssues)
    return;
  VRO::TUserIssue record;
  unsigned int nPosition = 0;
  for (bool b = pIssues->GetFirst(record, nPosition); b; b = pIssues->GetNext(record, nPosition))
  {
    CMyIssueNodePtr row = pRepos->GetMyIssueNode(record);
    if (static_cast<CMyIssueNode*>(row) != nullptr)
      aChildren.Add(CNodePtr(row));
  }
}

bool CActiveIssuesNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == N_CMD_FIND || nCommand == N_CMD_NEW;
}

bool CActiveIssuesNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  if (nCommand == N_CMD_FIND)
  {
    CIssueSearchDlg::Run(pRepos, perspective);
    return true;
  }
  if (nCommand != N_CMD_NEW)
    return false;
  const unsigned int nMappingID =
    pFactory != nullptr && pFactory->GetWorkspace().IsOk() ? pFactory->GetWorkspace()->GetWorkspaceID() : 0;
  CActiveIssueSelectionDlg dialog(GetMainFrameWindow(), pRepos, nMappingID, true);
  if (dialog.ShowModal() == wxID_OK)
    Refresh(0, true, true);
  return true;
}

void CActiveIssuesNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(N_CMD_FIND, VCM::CString(L"&Find"), VCM::CString(L"Search all issues for a text string"),
                    TBIMG_FIND);
  menu.AppendSeparator();
}

} // namespace VWX
} // namespace KOLVEX
