// A merge rule's row, its menu and its commands: editing and deleting the
// rule, and the first changeset waiting on it.

#include "VWXMergePathNode.h"

#include "KVXBaseException.h"
#include "VROMergePathChangeEnum.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergePathDlg.h"
#include "VWXMergePathsNode.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned int ID_OPEN = 20126;
const ETBImageId TBIMG_PENDING = static_cast<ETBImageId>(65);
// Yes and No, No the default, with a question mark.
const long QUESTION_STYLE = wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION;
const long WARNING_STYLE = wxOK | wxICON_EXCLAMATION;
const unsigned char STATUS_NO_PERMISSION = 4;
const uint32_t FLAG_AUTO = 1;

// A failed release is swallowed, so the row GetFirstPendingChange has already found is still
// returned.
void ReleaseChanges(VRO::CMergePathChangeEnum& changes)
{
  try
  {
    changes.Release();
  }
  catch (const EBaseException&)
  {
    // The line went: the server drops the object with the session.
  }
}

// Only the permission status has a text of its own; any other is shown by number, so a status of 7
// ends in "(status 7)".
void TellDeleteRefused(unsigned char nStatus)
{
  VCM::CString strText;
  if (nStatus == STATUS_NO_PERMISSION)
    strText = L"You do not have permission to change merge rules of this stream.";
  else
    strText.DoFormatUnicode(L"Failed to delete the Merge Rule. The server refused it (status %d).",
                            static_cast<int>(nStatus));
  wxGetApp().DisplayMessage(strText, WARNING_STYLE, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

const wchar_t CMergePathNode::PSZ_MSG_DELETE[] = L"MsgDeleteMergePath";

VCM::CString CMergePathNode::GetStreamName(unsigned int nStreamID) const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(GetReposFactory());
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  return pStreams != nullptr ? pStreams->GetPathFromID(nStreamID, false) : VCM::CString();
}

VCM::CString CMergePathNode::GetListColTxt(int nColumn)
{
  const VRO::TMergePath& rule = GetRecord();
  VCM::CString strText;
  // The column numbers belong to CMergePathsNode; one added there shows as empty text until it
  // gets a case here.
  switch (nColumn)
  {
  case CMergePathsNode::N_SRCSTREAM_COL:
    return GetStreamName(rule.nSrcStreamID);
  case CMergePathsNode::N_DSTSTREAM_COL:
    return GetStreamName(rule.nDstStreamID);
  // Only the lowest bit counts: flags of 5 give "True", flags of 4 give "False".
  case CMergePathsNode::N_TYPE_COL:
    return (rule.nFlags & FLAG_AUTO) != 0 ? L"True" : L"False";
  case CMergePathsNode::N_PENDINGCOUNT_COL:
    strText.DoFormatUnicode(L"%d", static_cast<int>(rule.nPendingCount));
    return strText;
  default:
    return strText;
  }
}

// Placeholders without an id are passed over; the enumeration is let go on
// every path once it was had.
CMergePathChangesetNodePtr CMergePathNode::GetFirstPendingChange()
{
  CMergePathChangesetNodePtr result;
  CReposNodeFactory* pFactory = GetReposFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
  if (!view.IsOk())
    return result;
  const VRO::TMergePath& rule = GetRecord();
  // Asks by the rule's two streams and the pending state, so the server picks the changesets and
  // the walk below only has to find the first usable one.
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> changes =
    view->ListMergePathChanges(rule.nSrcStreamID, rule.nDstStreamID, VDB::MERGE_PATH_CHANGE_PENDING);
  if (!changes.IsOk())
    return result;
  try
  {
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    VRO::TStream stream;
    // Declared outside the if, so that it still holds the node while the raw pStream taken from it
    // is in use.
    CStreamNodePtr streamNode;
    if (pStreams != nullptr && pStreams->GetByID(rule.nSrcStreamID, stream))
      streamNode = pFactory->GetStreamNode(stream);
    CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
    VRO::TChange change;
    // Without a source stream node bMore stays false: nothing is read and the result stays empty.
    bool bMore = pStream != nullptr && changes->GetFirst(change);
    // Ids 0, 0, 57 take two steps, and the changeset with id 57 becomes the result. If the
    // enumeration runs out first, bMore ends false and no row is made.
    while (bMore && change.nID == 0)
      bMore = changes->GetNext(change);
    if (bMore)
      result = pStream->GetStreamFactory()->GetMergePathChangesetNode(rule, change, VDB::MERGE_PATH_CHANGE_PENDING);
  }
  catch (const EBaseException&)
  {
    // A failure halfway looks to the caller like a rule with nothing pending, and the release
    // below still runs.
    result = CMergePathChangesetNodePtr();
  }
  ReleaseChanges(*changes.GetObject());
  return result;
}

void CMergePathNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_VIEW_PENDING, L"&View Pending Changeset", L"View the first pending changeset.", TBIMG_PENDING);
  menu.AppendBitmap(ID_MERGE_PENDING, L"&Merge Pending Changeset", L"Merge the first pending changeset.",
                    TBIMG_PENDING);
}

bool CMergePathNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_PROPERTIES:
  case ID_DELETE:
    return true;
  case ID_VIEW_PENDING:
  case ID_MERGE_PENDING:
    // Goes by the count in the stored record and does not ask the server, so it can be out of step
    // with what GetFirstPendingChange finds.
    return GetRecord().nPendingCount != 0;
  default:
    return false;
  }
}

// Returns true for each command it knows, even if the command came to nothing, such as a cancelled
// dialog; false means the command is not this node's.
bool CMergePathNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_PROPERTIES:
    EditRule();
    return true;
  case ID_DELETE:
    DeleteRule();
    return true;
  case ID_VIEW_PENDING:
  case ID_MERGE_PENDING:
    // The count that enabled the command may be stale or the repository offline, hence the null
    // test. The work itself is the row's: viewing becomes its ID_OPEN, merging its
    // ID_MERGE_FIRST_PENDING.
    if (CMergePathChangesetNode* pFirst = static_cast<CMergePathChangesetNode*>(GetFirstPendingChange()))
      pFirst->OnTreeCmd(nCommand == ID_VIEW_PENDING ? CMergePathChangesetNode::ID_OPEN
                                                    : CMergePathChangesetNode::ID_MERGE_FIRST_PENDING,
                        perspective);
    return true;
  default:
    return false;
  }
}

// A double click never opens the rule's properties.
bool CMergePathNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  // OnTreeCmd has no case for ID_OPEN, so this comes back false and is left to the caller.
  return OnTreeCmd(ID_OPEN, perspective);
}

void CMergePathNode::EditRule()
{
  CMergePathDlg tDlg(CFrame::GetMainFrame(), GetReposFactory(), GetRecord().nID, 0, 0);
  // The dialog is given the rule's id, not the record; unless it ends with OK, nothing is
  // refreshed.
  if (tDlg.ShowModal() != wxID_OK)
    return;
  RefreshParents(-1, true, true);
  SetDirty(false);
}

// A refusal is told: the row staying put would otherwise look like a
// delete that did nothing.
void CMergePathNode::DeleteRule()
{
  const int nAnswer = wxGetApp().DisplayMessage(
    L"Are you sure you want to delete the Merge Rule?\nNote that any pending merges will no longer be displayed.",
    QUESTION_STYLE, nullptr, L"Delete Merge Rule", PSZ_MSG_DELETE);
  // Any answer but Yes leaves the rule alone, closing the question included.
  if (nAnswer != wxID_YES)
    return;
  CReposNodeFactory* pFactory = GetReposFactory();
  // Stands for "no answer from the server". It is not 0, so an exception on the way to or in
  // Delete counts as a refusal and is told as status 255.
  unsigned char nStatus = 0xFF;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pFactory);
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules =
      view.IsOk() ? view->GetMergePathEnum(0, 0, false) : VRW::TObjectInvokeRef<VRO::CMergePathEnum>();
    if (!rules.IsOk())
      return;
    nStatus = rules->Delete(GetRecord().nID);
  }
  catch (const EBaseException&)
  {
    nStatus = 0xFF;
  }
  // Status 0 alone means deleted. Returning here keeps the refreshes below from running for a rule
  // that is still there.
  if (nStatus != 0)
    return TellDeleteRefused(nStatus);
  // The parents drop the row first, then the pending merges are read again. pFactory is a local
  // fetched before this, so the last step does not go through the node again.
  RefreshParents(0, true, true);
  if (pFactory != nullptr)
    pFactory->RefreshPendingMerges();
}

} // namespace VWX
} // namespace KOLVEX
