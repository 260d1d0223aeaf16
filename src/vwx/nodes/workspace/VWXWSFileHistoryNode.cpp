/*
 * Builds the history list of a workspace file by merging two sources, both read from the newest
 * revision down: the server's history and the own revisions in the workspace database. DoRefresh
 * looks up the server side, then MergeRows runs three passes over one shared TWalk: server
 * revisions newer than the one the workspace holds, own revisions, and what is left of other
 * streams. The walk's position carries over from pass to pass, so their order matters. Without a
 * server history the list consists of own rows alone. The remaining code colours the rows and
 * compares two selected ones.
 */
#include "VWXWSFileHistoryNode.h"

#include "TDBDatabaseError.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBWSStreamRecord.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VRWTakenInChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// These have to agree with the ids of the items that
// CStreamFileHistoryNode::AppendCompareRevisions puts in the menu.
enum : unsigned int
{
  ID_COMPARE_REVISIONS = 20187,
  ID_COMPARE_REVISIONS_WITH = 20188
};

// The values are single bits, yet an entry's kind is compared with them as a whole, so a
// combination would match none of them.
enum : uint32_t
{
  KIND_REVISION = 1,
  KIND_PARENT_STREAM = 2,
  KIND_CHILD_STREAM = 4
};

// A bit of m_nDisplayOptions, which is also passed along when the server's history is opened.
const unsigned int OPTION_PARENT_STREAMS = 2;
const int CONFLICT_COLOUR = 4;
const EImageId NEWER_SERVER_IMAGE = static_cast<EImageId>(8);

bool IsOwnRow(TNodeType nType)
{
  return nType == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV || nType == NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV;
}

bool CarriesRevision(TNodeType nType)
{
  return nType == NODE_TYPE_FILE_HISTORY_REV || IsOwnRow(nType);
}

void ShowMessage(const VCM::CString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(), VCM::CString());
}

// The cast is unchecked, so only rows that IsOwnRow accepts may be passed. The pointer does not
// keep the row alive; the selection it came from has to outlive it.
const CWSFileHistoryBaseRevNode* OwnRow(CNodePtr row)
{
  return static_cast<const CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row));
}

} // namespace

CWSFileHistoryNode::CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID,
                                       EImageId nImage)
  : CNode(NODE_TYPE_WS_FILE_HISTORY, pFactory, nImage, nImage, VCM::CString(), CNode::STYLE_CAN_OPEN),
    m_tPath(path),
    m_nFileID(nFileID),
    m_nFileImage(nImage),
    m_nDisplayOptions(0)
{
  SetNodeName(VCM::CString(wxString::Format(L"History of '%s'", static_cast<const wxString&>(path.GetLastItem()))));
  // The comparison commands work on a selection of two rows and need this.
  SetMultiSelect(true);
  CNodeCallLog::Record(this, "CWSFileHistoryNode");
}

int32_t CWSFileHistoryNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_FILE_HISTORY;
}

IWndDetail* CWSFileHistoryNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* /*pPrevious*/,
                                              unsigned int /*nFlags*/)
{
  return new CFileHistoryDlg(perspective.GetContainingWnd(), perspective, CWSFileHistoryNodePtr(this));
}

// Makes server rows of the workspace's own stream stand out from those of other streams;
// AddLeadingRows lists them for revisions above the one the workspace holds. Without a factory or
// a workspace the base class decides for each row.
int CWSFileHistoryNode::GetChildListItemColourEnum(CNodePtr child) const
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (child.GetType() == NODE_TYPE_FILE_HISTORY_REV && pFactory != nullptr && pFactory->GetWorkspace().IsOk() &&
      static_cast<const CFileHistoryRevNode*>(static_cast<CNode*>(child))->GetRecord().nStreamID ==
        pFactory->GetWorkspace()->GetStreamID())
    return CONFLICT_COLOUR;
  return CNode::GetChildListItemColourEnum(child);
}

EImageId CWSFileHistoryNode::GetChildListImage(CNodePtr child, bool bState)
{
  // The type is tested again because the base class may give the same colour number to a row of
  // another type.
  if (GetChildListItemColourEnum(child) == CONFLICT_COLOUR && child.GetType() == NODE_TYPE_FILE_HISTORY_REV)
    return NEWER_SERVER_IMAGE;
  return CNode::GetChildListImage(child, bState);
}

int CWSFileHistoryNode::GetListColCount() const
{
  // Has to equal the number of headers below and the bound tested there.
  return 6;
}

VCM::CString CWSFileHistoryNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const s_aHeaders[] = {L"Changeset", L"Rev", L"User", L"Date", L"Path", L"File Type"};
  // An index outside 0 to 5 gives an empty header instead of reading beyond the array.
  return nColumn >= 0 && nColumn < 6 ? VCM::CString(s_aHeaders[nColumn]) : VCM::CString();
}

void CWSFileHistoryNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // Both stay empty on the offline road, and MergeRows then lists own rows only.
  CStreamNodeFactory* pStreamFactory = nullptr;
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history;
  try
  {
    FindServerStream(pStreamFactory, history);
  }
  catch (const TDB::EDatabaseError&)
  {
    // Unreadable here is unreadable for the own rows too: the merge lists
    // what it can read of them.
  }
  MergeRows(pStreamFactory, history, aChildren);
}

void CWSFileHistoryNode::MergeRows(CStreamNodeFactory* pStreamFactory,
                                   const VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history,
                                   VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
  {
    // FindServerStream opened the history and this method gives it up, on this early way out as
    // well as at the end.
    if (history.IsOk())
      history->Release();
    return;
  }
  TWalk walk;
  // The passes append straight to the caller's array, so rows added before a database error stay
  // in the list.
  walk.pRows = &aChildren;
  // Thousands of own revisions come newest first, each new row ahead of
  // the rows made before it in its cache's key order.
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  try
  {
    VDB::TFileRecord file;
    if (FindFile(workspace, file))
    {
      unsigned int nBase = 0;
      // FindBase is the one test here that reads the database, so it comes last. When a test
      // fails, walk.history stays empty and both server passes are skipped.
      if (pStreamFactory != nullptr && history.IsOk() && FindBase(workspace, file, nBase))
        StartWalk(pStreamFactory, history, walk);
      if (walk.history.IsOk())
        AddLeadingRows(file, nBase, walk);
      AddOwnRows(workspace, file, walk);
      if (walk.history.IsOk())
        AddTrailingRows(file, walk);
    }
  }
  catch (const TDB::EDatabaseError&)
  {
    // An unreadable database lists what was read; the next refresh asks
    // again.
  }
  if (!history.IsOk())
    return;
  // Read after the walk, so that an error met while fetching entries is included, and before
  // Release gives the history up.
  const VCM::CString strMessage = history->GetError();
  if (!strMessage.IsEmpty())
    ShowMessage(strMessage);
  history->Release();
}

// Setting walk.history is what switches the server passes on. The stream id is kept to tell the
// workspace's own entries from those of parent and child streams.
void CWSFileHistoryNode::StartWalk(CStreamNodeFactory* pStreamFactory,
                                   const VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history, TWalk& walk)
{
  walk.history = history;
  walk.pStreamFactory = pStreamFactory;
  walk.nStreamID = pStreamFactory->GetStream().nID;
  walk.bHasAncestors = pStreamFactory->GetStream().aAncestorIDs.GetCount() > 0;
}

bool CWSFileHistoryNode::FindFile(const VRW::CWorkspacePtr& workspace, VDB::TFileRecord& file) const
{
  // The id is the key of the search; when it is found, the same record holds the file's data for
  // the later steps.
  file.FileID = m_nFileID;
  VDB::CIterator<VDB::TFileRecord> it(workspace->GetDB()->GetFileTable(), 0, nullptr);
  return it.GetEqual(&file, false);
}

// The server revision the workspace holds; false for a file the server has
// no revision of yet, which has no server history.
bool CWSFileHistoryNode::FindBase(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file,
                                  unsigned int& nBase)
{
  VDB::TWSStreamRecord record;
  unsigned int nKey = 0;
  // Stream record 1 is the server's side, as 2 is that of the own revisions in AddOwnRows. A
  // negative result from FindStreamInfo means that the file has no entry for that stream.
  return workspace->GetDB()->GetStreamRecord(1, record) && file.FindStreamInfo(record, nKey, nBase) >= 0;
}

// Online, the workspace's stream's node factory and the file's history in
// it; neither for the offline road. A stream the server no longer has
// (renamed, deleted) takes that road too, so the revisions the workspace
// alone keeps stay listed, with a warning.
void CWSFileHistoryNode::FindServerStream(CStreamNodeFactory*& pStreamFactory,
                                          VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (!workspace.IsOk() || pProxy == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
  VDB::TFileRecord file;
  unsigned int nBase = 0;
  // The value of nBase is not used here; the call only tells whether the workspace holds a server
  // revision of the file.
  if (!view.IsOk() || !FindFile(workspace, file) || !FindBase(workspace, file, nBase))
    return;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  VRO::TStream stream;
  CStreamNodePtr streamNode;
  if (pStreams != nullptr && pStreams->GetByID(workspace->GetStreamID(), stream))
    streamNode = pRepos->GetStreamNode(stream);
  CStreamNode* pStreamNode = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pFound = pStreamNode != nullptr ? pStreamNode->GetStreamFactory() : nullptr;
  // Covers a stream that was not found as well as a node without a factory. Both results are still
  // empty here, so the caller goes on as it does offline.
  if (pFound == nullptr)
  {
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayWarningMsg(wxString::Format(L"The server history of '%s' is not available.",
                                                 static_cast<const wxString&>(m_tPath.GetLastItem())));
    return;
  }
  history = view->GetFileHistoryEnum(pFound->GetStream().nID, file.FileID, m_nDisplayOptions);
  // Set only together with a usable history, so the caller can work with both or with neither.
  if (history.IsOk())
    pStreamFactory = pFound;
}

// Entry and position move together. Once bCurrent is false the walk has run out and the entry must
// not be read.
void CWSFileHistoryNode::Next(TWalk& walk)
{
  walk.bCurrent = walk.history->GetNext(walk.entry, walk.nPosition);
}

void CWSFileHistoryNode::AddEntryRow(const VDB::TFileRecord& file, const VRO::THistoryItem& entry, TWalk& walk)
{
  CNodePtr row = walk.pStreamFactory->GetFileHistoryItemNode(entry, file.FileID, m_tPath);
  // An entry for which the factory gives no node is left out of the list.
  if (row)
    walk.pRows->Add(row);
}

// Lists the entries AddLeadingRows put aside, in the order they were met. The buffer is emptied in
// either mode, so no entry is listed twice; with bOtherStreamsOnly those of the workspace's own
// stream are dropped.
void CWSFileHistoryNode::AddPassedRows(const VDB::TFileRecord& file, bool bOtherStreamsOnly, TWalk& walk)
{
  for (const VRO::THistoryItem& entry : walk.aPassed)
    if (!bOtherStreamsOnly || entry.nStreamID != walk.nStreamID)
      AddEntryRow(file, entry, walk);
  walk.aPassed.clear();
}

// The workspace's stream's entries down to the first revision the
// workspace already holds. A parent or child stream's entry waits until a
// newer revision follows it, so one that stands between two newer
// revisions keeps its place among them: stopping there would leave the
// revisions after it to the own rows, which pass over a newer revision
// without a row.
void CWSFileHistoryNode::AddLeadingRows(const VDB::TFileRecord& file, unsigned int nBase, TWalk& walk)
{
  // With a base of 5 and the entries 7, a parent's, 6 and 5, revision 7 gets a row, the parent's
  // entry is put aside, 6 brings it out and follows it, and 5 ends the pass. The walk still stands
  // on 5 when the own rows begin.
  for (walk.bCurrent = walk.history->GetFirst(walk.entry, walk.nPosition); walk.bCurrent; Next(walk))
  {
    const VRO::THistoryItem& entry = walk.entry;
    if (entry.nKind == KIND_PARENT_STREAM || entry.nKind == KIND_CHILD_STREAM)
    {
      walk.aPassed.push_back(entry);
      continue;
    }
    if (entry.nStreamID != walk.nStreamID || (entry.nKind == KIND_REVISION && entry.nRevision <= nBase))
      return;
    AddPassedRows(file, false, walk);
    AddEntryRow(file, entry, walk);
  }
}

void CWSFileHistoryNode::AddOwnRows(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file, TWalk& walk)
{
  VDB::TWSStreamRecord record;
  unsigned int nKey = 0;
  unsigned int nHead = 0;
  // Own revisions lie under stream key 2, so a file without an entry there has none to list.
  if (!workspace->GetDB()->GetStreamRecord(2, record) || file.FindStreamInfo(record, nKey, nHead) < 0 || nKey != 2)
    return;
  VDB::CIterator<VDB::TFileRevRecord> it(workspace->GetDB()->GetOwnRevTable(), 0, nullptr);
  VDB::TFileRevRecord own;
  own.FileID = file.FileID;
  own.StreamKey = nKey;
  own.Revision = nHead;
  // Starts at the head revision, or at the nearest key below it, and goes down. Records of other
  // files and stream keys share the table, so the loop ends at the first one that does not match.
  for (bool b = it.GetLTE(&own, false); b && own.FileID == file.FileID && own.StreamKey == nKey;
       b = it.GetPrevious(&own, false))
    AddOwnRow(workspace, file, own, nKey, walk);
}

void CWSFileHistoryNode::AddOwnRow(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file,
                                   const VDB::TFileRevRecord& own, unsigned int nKey, TWalk& walk)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  uint32_t nChangeKey = 0;
  own.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_CHANGE_KEY, nChangeKey);
  VRW::CTakenInChanges kept(*workspace->GetDB());
  VDB::TChangeRecord change;
  // A revision whose change is not found among those taken in gets a local row, and the server
  // walk stays where it is.
  if (!kept.Find(nChangeKey, change))
  {
    walk.pRows->Add(CNodePtr(pFactory->GetFileHistoryLocalRevNode(own, m_tPath)));
    return;
  }
  // 0 stands for no known server revision. Under key 2 the property alone decides: own revision 3
  // with the property at 12 gives 12, and without the property 0.
  uint32_t nServer = own.Revision;
  if (nKey == 2 && !own.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_SERVER_REVISION, nServer))
    nServer = 0;
  // Brings the server walk level with this row, so that entries of other streams standing above it
  // are listed first. There is nothing to do once the walk has run out and no entry is put aside.
  if (nServer != 0 && (walk.bCurrent || !walk.aPassed.empty()))
    ConsumeUpTo(nServer, file, walk);
  // A changeset whose item of the file is not kept shows none rather than
  // another revision's: no path, no type, a plain edit.
  VRW::CTakenInChanges::TItem item;
  // If several items carry the file's id, the last one is taken.
  for (const VRW::CTakenInChanges::TItem& candidate : kept.Items(change.ChangeID))
    if (candidate.nItemID == file.FileID)
      item = candidate;
  // The row is left out only when all of these hold: no item is kept, parent streams are asked
  // for, the change id is 0 or 1, and the stream has ancestors or no walk was started. The server
  // walk has already been moved on by then.
  if (item.nItemID == 0 && (m_nDisplayOptions & OPTION_PARENT_STREAMS) != 0 && change.ChangeID <= 1 &&
      (walk.pStreamFactory == nullptr || walk.bHasAncestors))
    return;
  walk.pRows->Add(CNodePtr(pFactory->GetFileHistorySubmittedRevNode(own, m_tPath, nServer, change, item)));
}

// Moves the walk past the given server revision. With entries 5, 4, a child's and 3 ahead and 3 as
// the target, 5 and 4 are passed without a row, the child's entry is listed, and 3 is stepped
// over.
void CWSFileHistoryNode::ConsumeUpTo(unsigned int nServerRevision, const VDB::TFileRecord& file, TWalk& walk)
{
  AddPassedRows(file, false, walk);
  for (; walk.bCurrent; Next(walk))
  {
    const VRO::THistoryItem& entry = walk.entry;
    if (entry.nKind == KIND_REVISION)
    {
      // A revision below the target is left current, because a later own row may stand for it. A
      // revision of another stream stops the walk in the same way.
      if (entry.nStreamID != walk.nStreamID || entry.nRevision < nServerRevision)
        return;
      if (entry.nRevision == nServerRevision)
      {
        // The own row stands for this revision, so the walk steps over it and no second row is
        // made.
        Next(walk);
        return;
      }
    }
    else if (entry.nKind == KIND_PARENT_STREAM || entry.nKind == KIND_CHILD_STREAM)
      AddEntryRow(file, entry, walk);
  }
}

// The own rows are complete by now, so what remains of the workspace's stream is left out and only
// entries of other streams follow, in the walk's order.
void CWSFileHistoryNode::AddTrailingRows(const VDB::TFileRecord& file, TWalk& walk)
{
  AddPassedRows(file, true, walk);
  for (; walk.bCurrent; Next(walk))
    if (walk.entry.nStreamID != walk.nStreamID)
      AddEntryRow(file, walk.entry, walk);
}

void CWSFileHistoryNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& /*aSelection*/)
{
  CStreamFileHistoryNode::AppendCompareRevisions(menu);
}

bool CWSFileHistoryNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection)
{
  // Three selected rows, or one that carries no revision, leave both commands disabled.
  return (nCommand == ID_COMPARE_REVISIONS || nCommand == ID_COMPARE_REVISIONS_WITH) && aSelection.GetCount() == 2 &&
         CarriesRevision(aSelection[0].GetType()) && CarriesRevision(aSelection[1].GetType());
}

bool CWSFileHistoryNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection,
                                        CPerspectivePtr perspective)
{
  // The number of rows is checked again here but not their types; CompareOwnRows turns away rows
  // that are not its own.
  if ((nCommand != ID_COMPARE_REVISIONS && nCommand != ID_COMPARE_REVISIONS_WITH) || aSelection.GetCount() != 2)
    return false;
  const bool bDefault = nCommand == ID_COMPARE_REVISIONS;
  const bool bFirstServer = aSelection[0].GetType() == NODE_TYPE_FILE_HISTORY_REV;
  const bool bSecondServer = aSelection[1].GetType() == NODE_TYPE_FILE_HISTORY_REV;
  if (bFirstServer && bSecondServer)
  {
    CFileHistoryRevNodePtr(aSelection[0])->Compare(perspective, CFileHistoryRevNodePtr(aSelection[1]), bDefault);
    return true;
  }
  if (bFirstServer || bSecondServer)
  {
    // Exactly one of the two is the server's row, so these indexes find each row whichever was
    // selected first.
    CNodePtr other = aSelection[bFirstServer ? 1 : 0];
    if (other.GetType() == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
      CompareWithSubmitted(aSelection[bFirstServer ? 0 : 1], other, bDefault);
    else
      ShowMessage(L"You cannot compare a local revision with a revision from another stream");
    return true;
  }
  CompareOwnRows(aSelection, bDefault);
  return true;
}

// The lower revision on the left whichever was selected first.
void CWSFileHistoryNode::CompareOwnRows(const VCM::CArray<CNodePtr>& aSelection, bool bDefault)
{
  if (!IsOwnRow(aSelection[0].GetType()) || !IsOwnRow(aSelection[1].GetType()))
    return;
  const VDB::TFileRevRecord* pFirst = &OwnRow(aSelection[0])->GetRevision();
  const VDB::TFileRevRecord* pSecond = &OwnRow(aSelection[1])->GetRevision();
  // Selecting 7 and then 4 puts 4 on the left and 7 on the right. Only the pointers change places;
  // the records stay inside their rows.
  if (pSecond->Revision < pFirst->Revision)
    std::swap(pFirst, pSecond);
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  // An empty perspective makes its floating frame when the comparison
  // first shows itself.
  workspace->DiffFileRevs(GetMainFrameWindow(), CPerspectivePtr(), pFirst->FileID, pFirst->StreamKey, pFirst->Revision,
                          pSecond->StreamKey, pSecond->Revision, m_tPath, workspace, bDefault);
}

// The server's revision beside the one the submitted row's item names (its
// server revision), in the workspace's stream; the server's row says when
// it is offline.
void CWSFileHistoryNode::CompareWithSubmitted(CNodePtr revision, CNodePtr submitted, bool bDefault)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  const CWSFileHistorySubmittedRevNode* pSubmitted =
    static_cast<const CWSFileHistorySubmittedRevNode*>(static_cast<CNode*>(submitted));
  CFileHistoryRevNodePtr server(revision);
  const unsigned int nStreamA = server->GetRecord().nStreamID;
  const unsigned int nRevA = server->GetRecord().nRevision;
  const unsigned int nStreamB = workspace->GetStreamID();
  const unsigned int nRevB = pSubmitted->GetItem().nRevision;
  // A first unless its stream, or on the same stream its revision, is the
  // greater.
  const bool bBFirst = nStreamA > nStreamB || (nStreamA == nStreamB && nRevA > nRevB);
  // Stream 12 against the workspace's stream 9 puts the workspace's side first, whatever the
  // revisions are. Within stream 9, revision 8 against the item's 3 puts 3 first, and equal
  // revisions keep the server's row first.
  if (bBFirst)
    server->CompareRevisions(CPerspectivePtr(), nStreamB, nRevB, nStreamA, nRevA, bDefault);
  else
    server->CompareRevisions(CPerspectivePtr(), nStreamA, nRevA, nStreamB, nRevB, bDefault);
}

} // namespace VWX
} // namespace KOLVEX
