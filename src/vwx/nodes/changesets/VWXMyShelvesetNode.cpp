#include "VWXMyShelvesetNode.h"

#include "VCMBriefDescription.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeItemSyncEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshFunctor.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXHeldChangesetRules.h"
#include "VWXMyShelvesetsNode.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;

} // namespace

CMyShelvesetNode::CMyShelvesetNode(CReposNodeFactory* pFactory, const VRO::TChange& change)
  : CDescribedChangesetNode(NODE_TYPE_MY_SHELVESET, pFactory, VCM::CString(), change.pszDescription), m_tChange(change)
{
  SetStyleBit(STYLE_TREE_LEAF, true);
  SetStyleBit(STYLE_CAN_OPEN, true);
  SetListImage(IMG_CHANGESET);
}

CReposNodeFactory* CMyShelvesetNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

VCM::CString CMyShelvesetNode::GetRefText() const
{
  VCM::CString strRef;
  strRef.DoFormatUnicode(L"shelveset/%u", m_tChange.nID);
  return strRef;
}

VCM::CString CMyShelvesetNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case N_COL_REF:
    return GetRefText();
  case N_COL_DISPLAY:
    return VCM::GetBriefDescription(m_tChange.pszDescription, false);
  case N_COL_STREAM:
  {
    // Only a live view is asked: a row is painted often.
    VRO::CReposViewProxy* pProxy = GetReposFactory()->GetReposView();
    if (pProxy == nullptr || !pProxy->IsOnline())
      return VCM::CString();
    VRW::TObjectInvokeRef<VRO::CReposView> view = CMyShelvesetsNode::OnlineView(GetReposFactory());
    VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
    VRO::TStream stream;
    return pStreams != nullptr && pStreams->GetByID(m_tChange.nStreamID, stream) ? stream.strName : VCM::CString();
  }
  case N_COL_USER:
    return m_tChange.pszClientName;
  default:
    return VCM::CString();
  }
}

int32_t CMyShelvesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

void CMyShelvesetNode::RefreshMine(bool bDeferred)
{
  if (CMyShelvesetsNode* pMine = static_cast<CMyShelvesetsNode*>(GetReposFactory()->GetMyShelvesetsNode()))
    pMine->Refresh(0, true, bDeferred);
}

CStreamNodeFactory* CMyShelvesetNode::FindStreamFactory() const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = CMyShelvesetsNode::OnlineView(GetReposFactory());
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(m_tChange.nStreamID, stream))
    return nullptr;
  CStreamNode* pNode = static_cast<CStreamNode*>(GetReposFactory()->GetStreamNode(stream));
  return pNode != nullptr ? pNode->GetStreamFactory() : nullptr;
}

IWndDetail* CMyShelvesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  if (m_tChange.nID == 0)
    RefreshMine(false);
  CChangesetDlg* pDlg = NewShelvesetWindow(perspective, m_tChange, FindStreamFactory());
  if (pDlg == nullptr)
    return nullptr;
  pDlg->SetSaveFunctor(new CChangesetDlgRefreshFunctor(CNodePtr(GetReposFactory()->GetReposNode())));
  return pDlg;
}

void CMyShelvesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  CDescribedChangesetNode::PopulateTreeMenu(menu);
  menu.Append(ID_REMOVE_OWNERSHIP, VCM::CString(L"&Remove ownership"),
              VCM::CString(L"Remove the ownership of the shelved changeset"));
}

bool CMyShelvesetNode::OnListUpdateUI(unsigned int nCommand)
{
  return nCommand == CMD_EDIT_SERVER || nCommand == CMD_DELETE || nCommand == ID_REMOVE_OWNERSHIP;
}

bool CMyShelvesetNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  m_bServerChanged = false;
  switch (nCommand)
  {
  case CMD_EDIT_SERVER:
    Open(perspective);
    return true;
  case CMD_DELETE:
    DeleteShelveset();
    return true;
  case ID_REMOVE_OWNERSHIP:
    RemoveOwnership();
    return true;
  default:
    return false;
  }
}

bool CMyShelvesetNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnListCmd(CMD_EDIT_SERVER, perspective);
}

void CMyShelvesetNode::Open(CPerspectivePtr perspective)
{
  if (m_tChange.nID == 0)
    RefreshMine(true);
  CStreamNodeFactory* pStreamFactory = FindStreamFactory();
  if (pStreamFactory == nullptr || !perspective)
    return;
  CStreamChangesetDlgNodePtr dlg = pStreamFactory->GetViewShelvesetChangesetDlgNode(m_tChange);
  if (static_cast<CStreamChangesetDlgNode*>(dlg) != nullptr)
    perspective->OpenWindow(CNodePtr(dlg), WND_LAUNCH_DEFAULT, 0);
}

// The step on the server, warned through the repository's connection;
// the list reads itself again only when the server changed.
void CMyShelvesetNode::Apply(EShelvesetStep eStep)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = CMyShelvesetsNode::OnlineView(GetReposFactory());
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> sync =
    view.IsOk() ? view->GetChangeItemSyncEnum() : VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>();
  VRO::CReposViewProxy* pProxy = GetReposFactory()->GetReposView();
  if (!ApplyShelvesetStep(sync, m_tChange.nID, eStep, pProxy != nullptr ? pProxy->GetProxy() : nullptr))
    return;
  m_bServerChanged = true;
  RefreshParents(0, true, true);
}

// Only a No is remembered: a remembered Yes would delete later shelvesets
// unasked.
void CMyShelvesetNode::DeleteShelveset()
{
  if (!AskDeletingShelveset(m_tChange.pszDescription, GetRefText(), VCM::CString(L"MsgShelvesetDelete")))
    return;
  Apply(EShelvesetStep::eDelete);
}

// Nothing is lost and the server checks the caller: no question.
void CMyShelvesetNode::RemoveOwnership()
{
  Apply(EShelvesetStep::eRemoveOwnership);
}

} // namespace VWX
} // namespace KOLVEX
