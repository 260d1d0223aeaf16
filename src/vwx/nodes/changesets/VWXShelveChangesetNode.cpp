/*
 * Shows one shelved changeset, lists its items, opens it in the changeset window and can delete it
 * or remove its ownership. GetListColTxt serves this node's row by its own columns, while count
 * and headers use those of CShelveChangesetItemNode. DoRefreshEx prefers nodes fetched beforehand
 * and asks the server otherwise. Both changes on the server go through ApplyShelvesetStep and
 * refresh the parents after success.
 */
#include "VWXShelveChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VROChangeItemEnum.h"
#include "VROChangeItemSyncEnum.h"
#include "VROReposView.h"
#include "VWXChangesetDlg.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXHeldChangesetRules.h"
#include "VWXPerspective.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;

} // namespace

CShelveChangesetNode::CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_SHELVE_CHANGESET, pFactory, change)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
  SetListColWidth(CShelveChangesetItemNode::N_FILENAME_COL, -2);
  // The list of items starts sorted by file, ascending.
  SetListSortCol(CShelveChangesetItemNode::N_FILENAME_COL);
  SetReverseOrder(false);
}

CStreamNodeFactory* CShelveChangesetNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

// The type returned here and the window made by GetDisplayWnd describe the same changeset window,
// so they must change together.
int32_t CShelveChangesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CShelveChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  // The window passed in is ignored and not reused; the new one is built from this node's change
  // and factory.
  return NewShelvesetWindow(perspective, GetChange(), GetStreamFactory());
}

VCM::CString CShelveChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

VCM::CString CShelveChangesetNode::GetRefText() const
{
  VCM::CString strRef;
  // A shelveset with the number 42 reads "shelveset/42". The list cell and the question before a
  // deletion share this text.
  strRef.DoFormatUnicode(L"shelveset/%u", GetChange().nID);
  return strRef;
}

VCM::CString CShelveChangesetNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetChange();
  switch (nColumn)
  {
  case N_REFNO_COL:
    return GetRefText();
  case N_CLIENT_COL:
    return change.pszClientName;
  case N_DESC_COL:
    return VCM::GetBriefDescription(change.pszDescription, false);
  case N_DATE_COL:
    // An unset time gives an empty cell, and a set one is shown in local time.
    return change.oTimestamp.IsSet() ? change.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  default:
    return VCM::CString();
  }
}

VCM::CString CShelveChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  const VCM::CString strBrief = VCM::GetBriefDescription(change.pszDescription, true);
  // With no description there are no quotes: the client name alone is the text. Otherwise the
  // brief description follows it in single quotes.
  if (strBrief.IsEmpty())
    return change.pszClientName;
  return change.pszClientName + VCM::CString(L" '") + strBrief + VCM::CString(L"'");
}

EImageId CShelveChangesetNode::GetTreeImage(bool) const
{
  return IMG_CHANGESET;
}

int CShelveChangesetNode::GetListColCount() const
{
  // The rename column has index 2, so the list has three columns.
  return CShelveChangesetItemNode::N_RENAME_COL + 1;
}

VCM::CString CShelveChangesetNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CShelveChangesetItemNode::N_FILENAME_COL:
    return VCM::CString(L"File");
  case CShelveChangesetItemNode::N_LOCKS_COL:
    return VCM::CString(L"Lock Type");
  case CShelveChangesetItemNode::N_RENAME_COL:
    return VCM::CString(L"Rename Path");
  default:
    return VCM::CString();
  }
}

int CShelveChangesetNode::GetListColFormat(int) const
{
  return 0;
}

CNodePtr CShelveChangesetNode::MakeFetchedItemNode(const VRO::TChangeItem& item)
{
  // This uses the same factory method as DoRefreshEx, so an item gets the same kind of node
  // whichever way it was loaded.
  return CNodePtr(GetStreamFactory()->GetShelveChangesetItemNode(item));
}

// Offline, or when the server refuses, the list stays empty.
bool CShelveChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  // Nodes fetched beforehand are taken first. If there are any to take, the method ends before the
  // connection is tested, so no enumeration is requested and the offline mark is not set here.
  if (TakeFetchedNodes(aChildren))
    return true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetShelveChangeItemEnum(GetChange().nID);
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  // The record is reused for each item, so the factory has to take what it needs from it during
  // the call.
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetShelveChangesetItemNode(item)));
  return true;
}

void CShelveChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // The base entries come first and the ownership entry follows them. It is added whatever the
  // user's rights are; OnTreeUpdateUI answers whether it is available.
  CChangeRecordNode::PopulateTreeMenu(menu);
  menu.Append(ID_REMOVE_OWNERSHIP, VCM::CString(L"&Remove ownership"),
              VCM::CString(L"Remove the ownership of the shelved changeset"));
}

bool CShelveChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_EDIT_SERVER:
    return true;
  case CMD_DELETE:
  case ID_REMOVE_OWNERSHIP:
    // Deleting and removing ownership depend on the same right, and viewing needs none.
    return CanDeleteHeldChangesets(GetStreamFactory());
  default:
    return false;
  }
}

bool CShelveChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_EDIT_SERVER:
    // Without a perspective there is nowhere to open a window. The command still counts as
    // handled.
    if (perspective)
      perspective->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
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

bool CShelveChangesetNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  // Activating the node takes the same path as the command, so both open the same window.
  return OnTreeCmd(CMD_EDIT_SERVER, perspective);
}

// An empty description would ask about "''": the question names the
// shelveset instead.
void CShelveChangesetNode::DeleteShelveset()
{
  // The right is tested again because OnTreeCmd can be called without OnTreeUpdateUI. Testing the
  // connection here too spares the user a question that would lead nowhere.
  if (!CanDeleteHeldChangesets(GetStreamFactory()) || !GetStreamOnlineView(GetStreamFactory()).IsOk())
    return;
  if (!AskDeletingShelveset(GetChange().pszDescription, GetRefText(), VCM::CString(L"MsgShelevsetDelete2")))
    return;
  // The parents are refreshed just when the step reports success; otherwise the shelveset keeps
  // its row.
  if (ApplyShelvesetStep(HeldSyncEnum(GetStreamFactory()), GetChange().nID, EShelvesetStep::eDelete,
                         HeldConnection(GetStreamFactory())))
    RefreshParents(0, true, true);
}

// Nothing is lost and the server checks the caller: no question.
void CShelveChangesetNode::RemoveOwnership()
{
  if (!CanDeleteHeldChangesets(GetStreamFactory()) || !GetStreamOnlineView(GetStreamFactory()).IsOk())
    return;
  // Unlike in DeleteShelveset, the early return also protects the dirty flag: after a failed step
  // neither the parents nor the flag are touched.
  if (!ApplyShelvesetStep(HeldSyncEnum(GetStreamFactory()), GetChange().nID, EShelvesetStep::eRemoveOwnership,
                          HeldConnection(GetStreamFactory())))
    return;
  RefreshParents(0, true, true);
  // The flag is cleared last, after the parents have been refreshed.
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
