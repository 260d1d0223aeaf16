/*
 * Builds the folder of a workspace's pending changesets, orders its rows and starts their
 * integration. A refresh walks the workspace's enumeration, asks the node factory for a node per
 * change and puts the count in the title, which the tree shows as the folder's text. Sorting by
 * reference number reads the change records held by those nodes. The integrate command goes to the
 * factory, and an exception of the base type ends as a warning on the connection.
 */
#include "VWXPendingChangesetsNode.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXCommonMenu.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetNode.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_PENDING_CHANGESETS = static_cast<EImageId>(27);
const unsigned int ID_NEW = 20118;

} // namespace

// The title starts without a count, and stays so until the first refresh that finds a workspace.
CPendingChangesetsNode::CPendingChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_PENDING_CHANGESETS, pFactory, IMG_PENDING_CHANGESETS, IMG_PENDING_CHANGESETS, L"Pending Changesets",
          CNode::STYLE_TREE_LEAF | CNode::STYLE_CAN_OPEN),
    m_strTitle(L"Pending Changesets")
{
  SetListColWidth(CCurrentChangesetNode::N_REFNO_COL, 100);
  SetListColWidth(CCurrentChangesetNode::N_DESC_COL, 400);
  CNodeCallLog::Record(this, "CPendingChangesetsNode");
}

VCM::CString CPendingChangesetsNode::GetListColTxt(int nColumn)
{
  // These texts are for the folder's own row, not for its children: the first column has the base
  // text, the others are empty.
  return nColumn == 0 ? CNode::GetListColTxt(nColumn) : VCM::CString();
}

int CPendingChangesetsNode::GetListColCount() const
{
  // One past the description column's index, so the count holds only while that column is the
  // last.
  return CCurrentChangesetNode::N_DESC_COL + 1;
}

VCM::CString CPendingChangesetsNode::GetListColHeader(int nColumn) const
{
  if (nColumn == CCurrentChangesetNode::N_REFNO_COL)
    return L"Ref No";
  if (nColumn == CCurrentChangesetNode::N_DESC_COL)
    return L"Description";
  return VCM::CString();
}

int CPendingChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  const CPendingChangesetNodePtr first(a);
  const CPendingChangesetNodePtr second(b);
  const CPendingChangesetNode* pFirst = static_cast<const CPendingChangesetNode*>(first);
  const CPendingChangesetNode* pSecond = static_cast<const CPendingChangesetNode*>(second);
  // Other columns, and any pair where either pointer is null after the conversion, fall back to
  // the base ordering.
  if (pFirst == nullptr || pSecond == nullptr || nColumn != CCurrentChangesetNode::N_REFNO_COL)
    return CNode::Sort(a, b, nColumn);
  // Compared, not subtracted: numbers far apart must not wrap round.
  const uint32_t nFirst = pFirst->GetChange().nRefNo;
  const uint32_t nSecond = pSecond->GetChange().nRefNo;
  // For 1 and 4000000000, an unsigned 32-bit subtraction would give 294967297, a positive number
  // that puts 1 last; the comparison gives -1.
  return nFirst < nSecond ? -1 : (nFirst > nSecond ? 1 : 0);
}

bool CPendingChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  // Leaves before the title or the children are touched, so the previous count stays on show.
  if (!workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  int nCount = 0;
  // An enumeration that is missing or empty skips the loop but is still a successful refresh, with
  // the title ending in (0).
  for (bool bMore = pending.IsOk() && pending->GetFirst(); bMore; bMore = pending->GetNext())
  {
    // A changeset whose resolve window is open keeps that window's data;
    // only the first may be integrated on its own.
    CPendingChangesetNodePtr known = pFactory->GetPendingChangesetNode(pending->GetChange().pszID);
    // The known node is looked up by ID first, so that its resolve data can be handed back in the
    // call that follows; a change without a node yet passes null.
    const CPendingChangesetNode* pKnown = static_cast<CPendingChangesetNode*>(known);
    aChildren.Add(CNodePtr(pFactory->GetPendingChangesetNode(
      pending->GetChange(), pKnown != nullptr ? pKnown->GetResolveData() : nullptr, nCount == 0)));
    // Raised only after the node is made, as the flag above tests for zero: three changes get
    // true, false, false.
    ++nCount;
  }
  m_strTitle = VCM::CString(wxString::Format(L"Pending Changesets (%d)", nCount));
  return true;
}

void CPendingChangesetsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.Append(ID_INTEGRATE, L"&Integrate", L"&Integrate to latest download changeset");
  menu.AppendSeparator();
}

bool CPendingChangesetsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == ID_INTEGRATE;
}

bool CPendingChangesetsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == ID_NEW)
    return true;
  if (nCommand != ID_INTEGRATE)
    return false;
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr)
    return true;
  try
  {
    pFactory->IntegratePendingChanges(perspective, 0, false);
  }
  catch (const EBaseException& e)
  {
    // The exception stops here, and is told only when there is a connection. The command still
    // counts as handled.
    if (VRM::CConnectionProxy* pConnection = pFactory->GetConnection())
      pConnection->DoDisplayWarningMsg(L"Handled exception when processing changeset command '%d' (%s)",
                                       static_cast<int>(nCommand),
                                       static_cast<const wchar_t*>(VCM::CString(e.GetErrorMessage()).wc_str()));
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
