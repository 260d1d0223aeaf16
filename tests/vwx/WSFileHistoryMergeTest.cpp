// How a workspace file's history merges the server's entries with the
// revisions the workspace keeps, over a real workspace database: the
// server's history is a list made here, as the server would send it, with
// the shapes a server cannot be made to produce on demand (a child stream
// between two revisions of the workspace's stream, a parent stream after
// the workspace's first revision), walked by the node's own merge.

#include "ListedFileHistory.h"
#include "StreamNodeFactoryFixture.h"
#include "TempDir.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBFolderRecord.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VRWTakenInChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSFileHistoryBaseRevNode.h"
#include "VWXWSFileHistoryNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

const uint32_t WORKSPACE_STREAM = 4;
const uint32_t FILE_ID = 40;

VRO::THistoryItem Revision(uint32_t nRevision)
{
  VRO::THistoryItem entry;
  entry.nKind = 1;
  entry.nStreamID = WORKSPACE_STREAM;
  entry.nRevision = nRevision;
  entry.pszChangeID = wxString::Format(L"%u", 10 + nRevision);
  return entry;
}

// A parent (2) or child (4) stream's entry.
VRO::THistoryItem OtherStream(uint32_t nKind, uint32_t nStreamID)
{
  VRO::THistoryItem entry;
  entry.nKind = nKind;
  entry.nStreamID = nStreamID;
  entry.nRevision = 1;
  return entry;
}

// One own revision of the file: the server revision it is (0 made only
// here) and, for one taken from or submitted to the server, the number of
// its changeset (0 none) and whether the workspace keeps the file's item
// of it. An item-less changeset keeps another file's item, which no row
// may show as this file's.
struct TOwn
{
  uint32_t nServer;
  uint32_t nChange;
  bool bItem = true;
};

// The usual own revision of a submitted or taken changeset: 10 + its
// server revision, with its item.
TOwn Taken(uint32_t nServer)
{
  return {nServer, 10 + nServer};
}

const TOwn LOCAL = {0, 0};

// A workspace on stream 4 whose database holds guide.txt at a server
// revision, with its own revisions.
class CHistoryWorkspace
{
public:
  CHistoryWorkspace(uint32_t nBase, const std::vector<TOwn>& aOwn) : m_pWorkspace(new VRW::CWorkspace)
  {
    VDB::TMappingRecord mapping;
    mapping.MappingID = 3;
    mapping.ConnectionID = 1;
    mapping.ReposID = 1;
    mapping.StreamID = WORKSPACE_STREAM;
    VCM::CArray<VCM::CFilePath> aStream, aLocal;
    aStream.Add(VCM::CFilePath());
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(m_tDir.GetPath())));
    mapping.SetMultiPathEntries(aStream, aLocal);
    m_pWorkspace->SetFromRecord(mapping);
    workspace = VRW::CWorkspacePtr(m_pWorkspace);
    Fill(*m_pWorkspace->GetDB(), nBase, aOwn);
  }
  ~CHistoryWorkspace()
  {
    m_pWorkspace->CloseDB();
    workspace = VRW::CWorkspacePtr();
  }
  CHistoryWorkspace(const CHistoryWorkspace&) = delete;
  CHistoryWorkspace& operator=(const CHistoryWorkspace&) = delete;

  VRW::CWorkspacePtr workspace;

private:
  static void Fill(VRW::CWSDatabase& db, uint32_t nBase, const std::vector<TOwn>& aOwn)
  {
    VDB::CTransaction transaction(&db, 60000);
    VDB::TWSStreamRecord stream;
    stream.StreamKey = 1;
    stream.StreamID = WORKSPACE_STREAM;
    stream.RootFolderID = 1;
    stream.SyncChangesetID = 20;
    db.PutStreamRecord(stream);
    VDB::TFolderRecord root;
    root.nID = 1;
    root.nChangesetID = 1;
    db.Add(db.GetFolderTable(), root);
    VDB::TFileRecord file;
    file.FileID = FILE_ID;
    file.FolderID = 1;
    file.Name = L"guide.txt";
    file.Revision = nBase;
    file.MIMEType = L"text/plain";
    VRW::CTakenInChanges kept(db);
    std::vector<WIRE::TChangesetSummaryRecord> aChanges;
    for (size_t n = 0; n < aOwn.size(); ++n)
    {
      VDB::TFileRevRecord bytes;
      const std::string strNumber = std::to_string(n + 1);
      bytes.SHA1 = VCM::CString(wxString::FromUTF8(std::string(40 - strNumber.size(), '0') + strNumber));
      bytes.Time = 1600000000u + static_cast<uint32_t>(n);
      const uint32_t nChange = aOwn[n].nChange;
      db.AddOwnRevision(file, bytes, aOwn[n].nServer, nChange);
      if (nChange == 0)
        continue;
      WIRE::TChangesetSummaryRecord change;
      change.id = nChange;
      change.refNo = nChange;
      change.idText = "CS-" + std::to_string(nChange);
      change.user = "ann";
      change.streamId = WORKSPACE_STREAM;
      aChanges.push_back(change);
      VRW::CTakenInChanges::TItem item;
      item.nChangeID = nChange;
      item.nItemID = aOwn[n].bItem ? FILE_ID : FILE_ID + 1;
      item.nType = aOwn[n].bItem ? 1 : 0;
      item.strPath = aOwn[n].bItem ? L"guide.txt" : L"other.txt";
      item.strFileType = aOwn[n].bItem ? L"text/plain" : L"text/x-other";
      item.nRevision = aOwn[n].nServer;
      kept.KeepItem(item);
    }
    db.Add(db.GetFileTable(), file);
    transaction.Commit();
    kept.KeepSubmitted(aChanges);
  }

  TEST::CTempDir m_tDir;
  VRW::CWorkspace* m_pWorkspace;
};

// A row as "kind revision": a server revision of the workspace's stream
// with its picture and colour, the other stream's ID for a parent or child
// row, an own row's revision with its changeset and server revision.
std::string RowText(CWSFileHistoryNode& history, CNodePtr row)
{
  const auto own = [&](const char* pszKind) {
    CWSFileHistoryBaseRevNode* pOwn = static_cast<CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row));
    std::string strText = pszKind + std::to_string(pOwn->GetRevision().Revision);
    const std::string strChange = pOwn->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET).ToStdString();
    if (row.GetType() == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
      strText += " " + strChange + " rev " + pOwn->GetListColTxt(CWSFileHistoryNode::N_COL_REV).ToStdString();
    else if (strChange != "Local")
      strText += " not Local: " + strChange;
    return strText;
  };
  const auto entry = [&]() -> const VRO::THistoryItem& {
    return static_cast<const CFileHistoryBaseNode*>(static_cast<CNode*>(row))->GetRecord();
  };
  switch (row.GetType())
  {
  case NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV:
    return own("submitted ");
  case NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV:
    return own("local ");
  case NODE_TYPE_FILE_HISTORY_REV:
    return "server " + std::to_string(entry().nRevision) + " image " +
           std::to_string(static_cast<int>(history.GetChildListImage(row, false))) + " colour " +
           std::to_string(history.GetChildListItemColourEnum(row));
  case NODE_TYPE_FILE_HISTORY_PARENT_STREAM:
    return "parent " + std::to_string(entry().nStreamID);
  case NODE_TYPE_FILE_HISTORY_CHILD_STREAM:
    return "child " + std::to_string(entry().nStreamID);
  default:
    return "type " + std::to_string(row.GetType());
  }
}

// Hands the rows a history of guide.txt merges over a fresh workspace to
// fn: online with the workspace's stream as given and the server's
// entries, or (no stream) offline, the refresh's own road, as this
// factory has no repository.
void WithMergedRows(uint32_t nBase, const std::vector<TOwn>& aOwn, const VRO::TStream* pStream,
                    const std::vector<VRO::THistoryItem>& aEntries, unsigned int nOptions,
                    const std::function<void(CWSFileHistoryNode&, const VCM::CArray<CNodePtr>&)>& fn)
{
  CHistoryWorkspace ws(nBase, aOwn);
  std::unique_ptr<CStreamNodeFactory> pStreams;
  if (pStream != nullptr)
    pStreams = std::make_unique<CStreamNodeFactory>(nullptr, *pStream);
  CMappingNodeFactory factory(nullptr, ws.workspace);
  CWSFileHistoryNodePtr handle =
    factory.GetWSFileHistoryNode(VCM::CFilePath(L"guide.txt"), FILE_ID, static_cast<EImageId>(13));
  CWSFileHistoryNode& history = *static_cast<CWSFileHistoryNode*>(handle);
  history.SetDisplayOptions(nOptions);
  VCM::CArray<CNodePtr> aChildren;
  if (pStreams != nullptr)
    history.MergeRows(pStreams.get(), VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>(new TEST::CListedHistory(aEntries)),
                      aChildren);
  else
  {
    history.Refresh(0, true, false);
    aChildren = history.GetChildren();
  }
  fn(history, aChildren);
}

// The rows as WithMergedRows gives them, each as text.
std::vector<std::string> MergedRows(uint32_t nBase, const std::vector<TOwn>& aOwn, const VRO::TStream* pStream,
                                    const std::vector<VRO::THistoryItem>& aEntries, unsigned int nOptions,
                                    const std::function<std::string(CWSFileHistoryNode&, CNodePtr)>& fnText)
{
  std::vector<std::string> aRows;
  WithMergedRows(nBase, aOwn, pStream, aEntries, nOptions,
                 [&](CWSFileHistoryNode& history, const VCM::CArray<CNodePtr>& aChildren) {
                   for (int n = 0; n < aChildren.GetCount(); ++n)
                     aRows.push_back(fnText(history, aChildren[n]));
                 });
  return aRows;
}

// Each own revision after the parent and child entries the server lists
// before the revision it stands for; the server's newer revisions of the
// workspace's stream first, in the conflict colour, and none of those the
// workspace holds; the other streams' entries left over after the last own
// revision at the end. Offline the own rows stand alone.
TEST(WSFileHistoryMerge, TheServersEntriesAndTheOwnRevisionsMergeWhereEachStands)
{
  const struct
  {
    const char* pszCase;
    uint32_t nBase;
    std::vector<TOwn> aOwn;
    bool bOnline;
    std::vector<VRO::THistoryItem> aEntries;
    std::vector<std::string> aRows;
  } aCases[] = {
    {"newer server revisions, a child stream between two revisions",
     3,
     {Taken(1), LOCAL, Taken(3)},
     true,
     {Revision(5), Revision(4), OtherStream(4, 9), Revision(3), Revision(2), Revision(1)},
     {"server 5 image 8 colour 4", "server 4 image 8 colour 4", "child 9", "submitted 3 CS-13 rev 3", "local 2",
      "submitted 1 CS-11 rev 1"}},
    {"the parent stream after the first revision",
     2,
     {Taken(1), Taken(2)},
     true,
     {Revision(2), Revision(1), OtherStream(2, 3)},
     {"submitted 2 CS-12 rev 2", "submitted 1 CS-11 rev 1", "parent 3"}},
    {"the server's revisions the records stand for have no rows of their own",
     5,
     {Taken(4), Taken(5)},
     true,
     {Revision(7), Revision(6), Revision(5), Revision(4)},
     {"server 7 image 8 colour 4", "server 6 image 8 colour 4", "submitted 2 CS-15 rev 5", "submitted 1 CS-14 rev 4"}},
    {"a parent stream between the newer revision and the one the record stands for",
     5,
     {Taken(5)},
     true,
     {Revision(6), OtherStream(2, 3), Revision(5)},
     {"server 6 image 8 colour 4", "parent 3", "submitted 1 CS-15 rev 5"}},
    {"a child stream between two newer revisions keeps its place among them",
     6,
     {Taken(6), LOCAL},
     true,
     {Revision(8), OtherStream(4, 9), Revision(7), Revision(6), Revision(5)},
     {"server 8 image 8 colour 4", "child 9", "server 7 image 8 colour 4", "local 2", "submitted 1 CS-16 rev 6"}},
    {"child streams between newer revisions, and one before the revision the record stands for",
     6,
     {Taken(6), LOCAL},
     true,
     {Revision(8), OtherStream(4, 9), OtherStream(4, 10), Revision(7), OtherStream(4, 11), Revision(6)},
     {"server 8 image 8 colour 4", "child 9", "child 10", "server 7 image 8 colour 4", "local 2", "child 11",
      "submitted 1 CS-16 rev 6"}},
    {"a child stream after the newer revisions, with no record to stand before",
     6,
     {LOCAL},
     true,
     {Revision(8), OtherStream(4, 9), Revision(6)},
     {"server 8 image 8 colour 4", "local 1", "child 9"}},
    {"offline: the own rows alone",
     3,
     {Taken(1), LOCAL, Taken(3)},
     false,
     {},
     {"submitted 3 CS-13 rev 3", "local 2", "submitted 1 CS-11 rev 1"}},
  };
  for (const auto& tCase : aCases)
  {
    const VRO::TStream stream = TEST::Stream(WORKSPACE_STREAM, L"demo_test");
    EXPECT_EQ(MergedRows(tCase.nBase, tCase.aOwn, tCase.bOnline ? &stream : nullptr, tCase.aEntries, 4, RowText),
              tCase.aRows)
      << tCase.pszCase;
  }
}

// Compare Revisions takes exactly two rows that carry a revision: the
// server's, submitted or local ones in any mix, never another stream's.
TEST(WSFileHistoryMerge, CompareRevisionsTakesTwoRowsThatCarryARevision)
{
  const VRO::TStream stream = TEST::Stream(WORKSPACE_STREAM, L"demo_test");
  WithMergedRows(2, {Taken(1), Taken(2), LOCAL}, &stream,
                 {Revision(4), Revision(3), Revision(2), Revision(1), OtherStream(2, 3), OtherStream(2, 5)}, 6,
                 [](CWSFileHistoryNode& history, const VCM::CArray<CNodePtr>& aChildren) {
                   std::vector<std::string> aRows;
                   for (int n = 0; n < aChildren.GetCount(); ++n)
                     aRows.push_back(RowText(history, aChildren[n]));
                   ASSERT_EQ(aRows, (std::vector<std::string>{"server 4 image 8 colour 4", "server 3 image 8 colour 4",
                                                              "local 3", "submitted 2 CS-12 rev 2",
                                                              "submitted 1 CS-11 rev 1", "parent 3", "parent 5"}));
                   const struct
                   {
                     const char* pszCase;
                     std::vector<int> aPicked;
                     bool bEnabled;
                   } aCases[] = {
                     {"two server revisions", {0, 1}, true},
                     {"a server revision and a submitted one", {0, 3}, true},
                     {"a local and a submitted revision", {2, 3}, true},
                     {"two parent-stream rows", {5, 6}, false},
                     {"a server revision and a parent-stream row", {0, 5}, false},
                     {"one row", {2}, false},
                     {"three rows", {2, 3, 4}, false},
                   };
                   for (const auto& tCase : aCases)
                   {
                     VCM::CArray<CNodePtr> aSelection;
                     for (int n : tCase.aPicked)
                       aSelection.Add(aChildren[n]);
                     for (unsigned int nCommand : {20187u, 20188u})
                       EXPECT_EQ(history.OnListMultiUpdateUI(nCommand, aSelection), tCase.bEnabled)
                         << tCase.pszCase << ", command " << nCommand;
                   }
                 });
}

// An own revision whose changeset the workspace keeps without the file's
// item shows what that changeset did as unknown (a plain edit, no path, no
// type), never another file's item of it; and with the parent streams
// shown, changeset 0 or 1 without the item adds no row when the stream has
// ancestors or its server side is missing.
TEST(WSFileHistoryMerge, AChangesetWithoutTheFilesItemShowsABareRowOrNone)
{
  const auto text = [](CWSFileHistoryNode&, CNodePtr row) {
    if (row.GetType() != NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
      return "type " + std::to_string(row.GetType());
    CWSFileHistoryBaseRevNode* pOwn = static_cast<CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row));
    return "submitted " + std::to_string(pOwn->GetRevision().Revision) + " path '" +
           pOwn->GetListColTxt(CWSFileHistoryNode::N_COL_PATH).ToStdString() + "' type '" +
           pOwn->GetListColTxt(CWSFileHistoryNode::N_COL_FILETYPE).ToStdString() + "' image " +
           std::to_string(static_cast<int>(pOwn->GetTreeImage(false)));
  };
  const std::string strBare = "submitted 1 path '' type '' image 16";
  const std::string strKept = "submitted 2 path '' type 'text/plain' image 16";
  const struct
  {
    const char* pszCase;
    uint32_t nChange;
    unsigned int nOptions;
    bool bOnline;
    bool bAncestors;
    std::vector<std::string> aRows;
  } aCases[] = {
    {"a changeset past 1", 11, 2, true, true, {strKept, strBare}},
    {"changeset 1, parent streams, a stream with ancestors", 1, 2, true, true, {strKept}},
    {"changeset 1, parent streams, offline", 1, 2, false, false, {strKept}},
    {"changeset 1, parent streams, a stream without ancestors", 1, 2, true, false, {strKept, strBare}},
    {"changeset 1, no parent streams, a stream with ancestors", 1, 0, true, true, {strKept, strBare}},
  };
  for (const auto& tCase : aCases)
  {
    VRO::TStream stream = TEST::Stream(WORKSPACE_STREAM, L"demo_test");
    if (tCase.bAncestors)
      stream.aAncestorIDs.Add(3);
    const std::vector<TOwn> aOwn = {{1, tCase.nChange, false}, Taken(2)};
    EXPECT_EQ(MergedRows(2, aOwn, tCase.bOnline ? &stream : nullptr, {Revision(2), Revision(1)}, tCase.nOptions, text),
              tCase.aRows)
      << tCase.pszCase;
  }
}

} // namespace
} // namespace KOLVEX
