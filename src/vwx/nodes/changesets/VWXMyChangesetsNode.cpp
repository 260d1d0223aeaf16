#include "VWXMyChangesetsNode.h"

#include "VCMBriefDescription.h"
#include "VCMProperties.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetCreationDlg.h"
#include "VWXCommonMenu.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeWizard.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"
#include "VWXUnshelveDlg.h"
#include "VWXWorkspaceCommands.h"

namespace KOLVEX {
namespace VWX {

using namespace WORKSPACE;

namespace {

const EImageId IMG_LOCAL_CHANGESETS = static_cast<EImageId>(27);
const EImageId IMG_CURRENT_TASKS = static_cast<EImageId>(138);
const unsigned int ID_NEW_LOCAL_CHANGE = 20125;

} // namespace

CMyChangesetsNode::CMyChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_CHANGESETS, pFactory, IMG_LOCAL_CHANGESETS, IMG_LOCAL_CHANGESETS, L"Local Changesets",
          CNode::STYLE_CAN_OPEN),
    m_pFactory(pFactory), m_nItemTotal(0)
{
  SetListColWidth(0, -2);
  SetListColWidth(1, -1);
  CNodeCallLog::Record(this, "CMyChangesetsNode");
}

uint32_t CMyChangesetsNode::GetReposFlags() const
{
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposFlags() : 0;
}

bool CMyChangesetsNode::IsServerReachable() const
{
  VRM::CConnectionProxy* pConnection = m_pFactory != nullptr ? m_pFactory->GetConnection() : nullptr;
  return pConnection != nullptr && (pConnection->IsConnected() || pConnection->ShouldAutoConnect());
}

void CMyChangesetsNode::PopulateOnce() const
{
  // Populates only a node that never was: the label and the bold state
  // are asked of a node nobody opened yet.
  const_cast<CMyChangesetsNode*>(this)->Refresh(0, false, false);
}

VCM::CString CMyChangesetsNode::GetTreeTxt() const
{
  const VCM::CString strBase(HasTasks() ? L"Current Tasks" : L"Local Changesets");
  PopulateOnce();
  if (m_nItemTotal == 0)
    return strBase;
  return strBase + VCM::CString(L" (") + VCM::CString(std::to_wstring(m_nItemTotal)) + VCM::CString(L")");
}

EImageId CMyChangesetsNode::GetTreeImage(bool /*bState*/) const
{
  return HasTasks() ? IMG_CURRENT_TASKS : IMG_LOCAL_CHANGESETS;
}

bool CMyChangesetsNode::IsBold()
{
  PopulateOnce();
  return m_nItemTotal != 0;
}

VCM::CString CMyChangesetsNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? CNode::GetListColTxt(0) : VCM::CString();
}

int CMyChangesetsNode::GetListColCount() const
{
  return 2;
}

VCM::CString CMyChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case 0:
    return L"Description";
  case 1:
    return L"Items";
  default:
    return VCM::CString();
  }
}

VCM::CString CMyChangesetsNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  CNode* pChild = static_cast<CNode*>(child);
  if (pChild == nullptr || pChild->GetType() != NODE_TYPE_CURRENT_CHANGESET)
    return CNode::GetChildListColTxt(child, nColumn);
  const VRO::TChange& change = static_cast<CCurrentChangesetNode*>(pChild)->GetChange();
  switch (nColumn)
  {
  case 0:
    return change.pszDescription.IsEmpty() ? VCM::CString() : VCM::GetBriefDescription(change.pszDescription, false);
  case 1:
    return VCM::CString(std::to_wstring(change.nItemCount));
  default:
    return VCM::CString();
  }
}

void CMyChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

void CMyChangesetsNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  m_nItemTotal = 0;
  VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes =
    workspace.IsOk() ? workspace->GetLocalChanges() : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
  {
    aChildren.Add(CNodePtr(m_pFactory->GetCurrentChangesetNode(changes->GetChange())));
    uint32_t nItems = 0;
    changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
    m_nItemTotal += nItems;
  }
  SetDirty(false);
}

// A new local changeset made with items moved into it: the changesets'
// nodes and their parents show what the database now holds.
void CMyChangesetsNode::NewLocalChangeset()
{
  CChangesetCreationDlg dialog(GetMainFrameWindow(), m_pFactory);
  if (dialog.ShowModal() == wxID_OK)
    m_pFactory->RefreshParentNodes(CNodePtr(this));
}

void CMyChangesetsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_SUBMIT, L"&Submit", L"Submit all changes", static_cast<ETBImageId>(27));
  menu.AppendSeparator();
  if (HasTasks())
    menu.AppendBitmap(ID_WORK_ON_TASK, L"Work On Tas&k", L"Start working on a selected task",
                      static_cast<ETBImageId>(74));
  menu.AppendBitmap(ID_NEW_LOCAL_CHANGE, L"&New Local Changeset",
                    L"Create a new local changeset to organize your changes", static_cast<ETBImageId>(38));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_MERGE, L"&Merge Changes",
                    L"Merge one or more changes from a selected source stream into the workspace",
                    static_cast<ETBImageId>(65));
  menu.AppendTreeBitmap(ID_UNSHELVE, L"&Get Shelved Changeset",
                        L"Download a previously shelved changeset into the workspace", static_cast<EImageId>(115));
  menu.AppendSeparator();
}

bool CMyChangesetsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SUBMIT:
    return IsServerReachable();
  case ID_WORK_ON_TASK:
    return HasTasks();
  case ID_MERGE:
  case ID_UNSHELVE:
  {
    // The same rule as the workspace's top folder: both bring the server's
    // changes into the workspace, which needs the server and a workspace of
    // one whole-stream map.
    CMappingFolderNodePtr root = m_pFactory != nullptr ? m_pFactory->GetMappingNode() : CMappingFolderNodePtr();
    CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root);
    return pRoot != nullptr && pRoot->IsCommandAllowed(nCommand);
  }
  case ID_NEW_LOCAL_CHANGE:
    return m_pFactory != nullptr && m_pFactory->GetWorkspace().IsOk();
  default:
    return false;
  }
}

bool CMyChangesetsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == ID_MERGE)
  {
    if (m_pFactory != nullptr)
    {
      CMergeWizard wizard(GetMainFrameWindow(), m_pFactory);
      wizard.Run();
    }
    return true;
  }
  if (nCommand == ID_UNSHELVE)
  {
    if (OnTreeUpdateUI(nCommand))
    {
      CUnshelveDlg dialog(GetMainFrameWindow(), m_pFactory);
      if (dialog.RunDialog())
        m_pFactory->RefreshParentNodes(CNodePtr(this));
    }
    return true;
  }
  if (nCommand == ID_NEW_LOCAL_CHANGE)
  {
    if (OnTreeUpdateUI(nCommand))
      NewLocalChangeset();
    return true;
  }
  if (nCommand != ID_SUBMIT && nCommand != ID_WORK_ON_TASK)
    return false;
  if (!OnTreeUpdateUI(nCommand) || m_pFactory == nullptr)
    return true;
  CMappingFolderNodePtr root = m_pFactory->GetMappingNode();
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root);
  if (pRoot == nullptr)
    return true;
  if (nCommand == ID_SUBMIT)
    pRoot->DoSubmit(perspective);
  else
    pRoot->DoAddTask();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
