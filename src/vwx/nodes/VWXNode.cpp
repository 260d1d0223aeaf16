#include "VWXNode.h"

#include "KVXBaseException.h"
#include "VCMStringCompare.h"
#include "VWXApplication.h"
#include "VWXFilterCommonObject.h"
#include "VWXFilterObject.h"
#include "VWXFrame.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

uint32_t s_tNextNodeID = 1;

namespace {

// Taken atomically: some rows are made on a background task while the GUI
// thread makes nodes of its own.
uint32_t TakeNodeID()
{
  return __atomic_fetch_add(&s_tNextNodeID, 1u, __ATOMIC_RELAXED);
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(CNode, wxObject);

CNode::CNode(TNodeType nType, CNodeFactory* pFactory, EImageId, EImageId nImage, const VCM::CString& strName,
             unsigned int nStyle)
  : m_pFactory(pFactory),
    m_aChildren(0),
    m_pFilterObject(nullptr),
    m_nNodeID(TakeNodeID()),
    m_nType(nType),
    m_aParents(1),
    m_aColWidths(4),
    m_strName(strName),
    m_nStyle(nStyle),
    m_nImage(nImage),
    m_bColumnClickSort(true),
    m_nListSortCol(-1),
    m_bReverseOrder(false),
    m_bOffline(false),
    m_bChecked(true),
    m_bMultiSelect(false),
    m_bRefreshOnOpen(true),
    m_bFilterWhenEmpty(false),
    m_bOwnTab(false),
    m_bSinkRegistered(false),
    m_bInitialised(false),
    m_bQueuedAlone(false),
    m_nListedTick(0),
    m_nQueuedBefore(LISTED_ANY),
    m_bPassingDirty(false),
    m_bRefreshingParents(false),
    m_nWalkMark(0),
    m_nWalkIndex(0)
{
}

// Parents and children are left alone: a factory takes its nodes back in
// any order, and a list of a node already gone is never read from here.
namespace {
CNode::TDestructionObserver s_pfnDestructionObserver = nullptr;
} // namespace

void CNode::SetDestructionObserver(TDestructionObserver pfnObserver)
{
  s_pfnDestructionObserver = pfnObserver;
}

CNode::~CNode()
{
  if (s_pfnDestructionObserver != nullptr)
    s_pfnDestructionObserver(this);
  DeregisterNotificationSink();
  if (m_pFilterObject != nullptr)
    m_pFilterObject->DetachFromNode();
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->PurgeNode(this);
}

int32_t CNode::GetDisplayWndType()
{
  return 0;
}

// The offline view is never given the node: it shows the same page for
// every node of a server that is away.
IWndDetail* CNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int)
{
  RefreshUnlessWindowLists(false);
  if (!perspective)
    return nullptr;
  if (m_bOffline)
    return perspective->GetOfflineView(pPrevious);
  IWndDetail* pList = perspective->GetListView(pPrevious);
  if (pList != nullptr)
    pList->SetNode(CNodePtr(this));
  return pList;
}

VCM::CString CNode::GetTitle() const
{
  return m_strName;
}

VCM::CString CNode::GetStatusText() const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"%d Items", m_aChildren.GetCount());
  return strText;
}

VCM::CString CNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

int CNode::GetTreeSortCol() const
{
  return -1;
}

bool CNode::CanCheck(CNodePtr)
{
  return true;
}

void CNode::SetChecked(bool bState, bool)
{
  m_bChecked = bState;
}

// The second text is asked for first: a node that fetches texts on demand
// sees them in this order.
int CNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  const VCM::CString strB = GetChildListColTxt(b, nColumn);
  const VCM::CString strA = GetChildListColTxt(a, nColumn);
  return VCM::StringCompare(strA, strB, true, false);
}

VCM::CString CNode::GetTreeTxt() const
{
  return m_strName;
}

VCM::CString CNode::GetChildTreeTxt(CNodePtr child)
{
  return child ? child->GetTreeTxt() : VCM::CString();
}

EImageId CNode::GetTreeImage(bool) const
{
  return m_nImage;
}

EImageId CNode::GetChildTreeImage(CNodePtr child, bool bState)
{
  return child ? child->GetTreeImage(bState) : m_nImage;
}

VCM::CString CNode::GetTabTxt()
{
  return GetTreeTxt();
}

EImageId CNode::GetTabImage(bool bState)
{
  return GetTreeImage(bState);
}

int CNode::GetListItemColourEnum()
{
  return COLOUR_NONE;
}

int CNode::GetChildListItemColourEnum(CNodePtr child) const
{
  return child ? child->GetListItemColourEnum() : static_cast<int>(COLOUR_NONE);
}

bool CNode::GetListItemColour(wxColour*&) const
{
  return false;
}

VCM::CString CNode::GetToolTip()
{
  return VCM::CString();
}

bool CNode::IsBold()
{
  return false;
}

int CNode::GetListColCount() const
{
  return 0;
}

VCM::CString CNode::GetListColHeader(int) const
{
  return VCM::CString();
}

int CNode::GetListColWidth(int nColumn) const
{
  if (nColumn < 0 || nColumn >= m_aColWidths.GetCount())
    return -1;
  return m_aColWidths[nColumn];
}

int CNode::GetListColFormat(int) const
{
  return 0;
}

EImageId CNode::GetListImage(bool bState)
{
  return GetTreeImage(bState);
}

EImageId CNode::GetChildListImage(CNodePtr child, bool bState)
{
  return child ? child->GetListImage(bState) : m_nImage;
}

VCM::CString CNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  return child ? child->GetListColTxt(nColumn) : VCM::CString();
}

// The filter may outlive this hand-over while a filter bar holds it; the
// node's next demand builds a new one.
void CNode::DeleteFilterObject()
{
  if (m_pFilterObject == nullptr || CFrame::GetMainFrame() == nullptr)
    return;
  CFilterObject* pFilter = m_pFilterObject;
  m_pFilterObject = nullptr;
  pFilter->RegisterDelete();
}

bool CNode::CanDrag() const
{
  return false;
}

bool CNode::CanDrop(const VCM::CArray<CNodePtr>&) const
{
  return false;
}

bool CNode::DoDrop(const VCM::CArray<CNodePtr>&)
{
  return false;
}

void CNode::DoRefresh(VCM::CArray<CNodePtr>&) {}

bool CNode::DoRefreshEx(VCM::CArray<CNodePtr>&)
{
  return false;
}

void CNode::DoTreeExpansion(CPerspectivePtr) {}

bool CNode::OnTreeActivateItem(CPerspectivePtr)
{
  return false;
}

void CNode::PopulateTreeMenu(CCommonMenu&) {}

bool CNode::OnChildTreeUpdateUI(unsigned int, CNodePtr)
{
  return false;
}

bool CNode::OnChildTreeCmd(unsigned int, CPerspectivePtr, CNodePtr)
{
  return false;
}

// Widths stored for another set of columns mean nothing once a column
// beyond them is asked for, so the table starts again.
void CNode::SetListColWidth(int nColumn, int nWidth)
{
  if (nColumn < 0)
    return;
  if (nColumn >= m_aColWidths.GetCount())
  {
    const int nColumns = GetListColCount() > 0 ? GetListColCount() : 1;
    m_aColWidths.RemoveAll(true);
    for (int i = 0; i < nColumns; ++i)
      m_aColWidths.Add(-1);
  }
  if (nColumn < m_aColWidths.GetCount())
    m_aColWidths.SetAt(nColumn, nWidth);
}

void CNode::SetListImage(EImageId nImage)
{
  m_nImage = nImage;
}

bool CNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  return OnTreeCmd(nCommand, perspective);
}

bool CNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnTreeActivateItem(perspective);
}

bool CNode::OnListUpdateUI(unsigned int nCommand)
{
  return OnTreeUpdateUI(nCommand);
}

void CNode::PopulateListMenu(CCommonMenu& menu)
{
  PopulateTreeMenu(menu);
}

bool CNode::OnChildListUpdateUI(unsigned int nCommand, CNodePtr child)
{
  return OnChildTreeUpdateUI(nCommand, child);
}

bool CNode::OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child)
{
  return OnChildTreeCmd(nCommand, perspective, child);
}

VCM::CString CNode::GetFileDnDSource()
{
  return VCM::CString();
}

void CNode::OnChildChecked(CNodePtr, bool) {}

bool CNode::OnlyDisplayedWithChildren() const
{
  return false;
}

void CNode::OnAsyncMethodComplete(unsigned int, VCM::CBuffer&) {}

void CNode::OnNotifications(unsigned int) {}

// The perspective of a later call is not used: the node keeps the filter
// it built first.
// A node still to be listed off the GUI thread is taken to have children:
// counting them would list it here.
CFilterObject* CNode::GetFilterObject(CPerspectivePtr perspective)
{
  if (!IsLeftToWindowListing() && GetChildCount() <= 0 && !m_bFilterWhenEmpty)
    return nullptr;
  if (m_pFilterObject == nullptr)
  {
    ConstructFilterObject(perspective);
    if (m_pFilterObject != nullptr)
      m_pFilterObject->Initialise();
  }
  return m_pFilterObject;
}

CFilterObject* CNode::GetRawFilterObject()
{
  return m_pFilterObject;
}

void CNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  m_pFilterObject = new CFilterCommonObject(perspective, CNodePtr(this));
}

void CNode::OnAsyncMethodFailed(unsigned int) {}

void CNode::Delete()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->AddDeferredNodeDelete(CNodePtr(this));
  else
    DoDelete();
}

// No child keeps an entry for this node once it is gone; a child that
// another parent holds stays with that parent alone, and one left without
// a parent follows this node.
void CNode::DoDelete()
{
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    CNode* pChild = m_aChildren[i];
    if (pChild == nullptr)
      continue;
    pChild->RemoveParent(CNodePtr(this));
    if (pChild->m_aParents.GetCount() == 0)
      pChild->Delete();
  }
  m_aChildren.RemoveAll(true);
  if (m_pFactory != nullptr)
    m_pFactory->RemoveNode(this);
  else
    delete this;
}

void CNode::RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nMask,
                                     unsigned int nSecondKey)
{
  if (m_bSinkRegistered)
    return;
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    pFrame->RegisterNotificationSink(pProxy, this, nFirstKey, nMask, nSecondKey);
    m_bSinkRegistered = true;
  }
}

void CNode::DeregisterNotificationSink()
{
  if (!m_bSinkRegistered)
    return;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DeregisterNotificationSink(this);
  m_bSinkRegistered = false;
}

void CNode::RegisterWaitingForAsyncMethodCall(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RegisterWaitingForAsyncMethodCall(this, pProxy, nCallID);
}

} // namespace VWX
} // namespace KOLVEX
