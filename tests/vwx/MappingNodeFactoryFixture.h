/*
 * Supplies the input and the observation that tests of CMappingNodeFactory share. Small builders
 * fill the request records, and MappingKinds pairs a type number with a call that passes such a
 * record to the matching getter, so a test can loop over the kinds instead of naming them.
 * CStoredWorkspace provides the workspace and database a factory can be built on. CCallLog listens
 * through a static observer, so it has to exist before the nodes whose calls are wanted, and one
 * log at a time can listen.
 */
#pragma once
// What the workspace node factory's tests build their requests from: one
// request of each kind the factory caches, a workspace whose database names
// its root folder and synchronised changeset, and a log of the calls the
// factory's nodes took.

#include "StreamNodeFactoryFixture.h"
#include "TempDir.h"
#include "VDBFileRevRecord.h"
#include "VDBMappingRecord.h"
#include "VDBWSStreamRecord.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssuesNode.h"
#include "VWXChangesetMyTasksNode.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXIntegChangesetItemNode.h"
#include "VWXIntegChangesetNode.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWorkspaceChangesNode.h"
#include "VWXWorkspaceIssuesNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

using VWX::CMappingNodeFactory;

// One kind of node the factory caches, in the order its teardown deletes
// the kinds.
struct TMappingKind
{
  // The number of the node type that the getter beside it is meant to return.
  int nType;
  // Goes through the factory's own getter, so a second call on the same factory exercises the
  // lookup as well as the making.
  std::function<CNode*(CMappingNodeFactory&)> get;
};

// Sets the file ID on top of what Item fills in. The current changeset's rows use this form, while
// the integrated and pending rows use Item alone.
inline VRO::TChangeItem FileItem(uint32_t nFileID, const wchar_t* pszName)
{
  VRO::TChangeItem item = Item(L"c1", nFileID, pszName);
  item.tFileID = nFileID;
  return item;
}

inline VRO::TFolder Folder(uint32_t nID)
{
  VRO::TFolder folder;
  folder.nID = nID;
  return folder;
}

// The file ID is fixed at 4, the file that the mapping file and file history rows also name.
// Revision(1, 2, 3) is stream 1, revision 2, time 3.
inline VDB::TFileRevRecord Revision(uint32_t nStream, uint32_t nRevision, uint32_t nTime)
{
  VDB::TFileRevRecord revision;
  revision.FileID = 4;
  revision.StreamKey = nStream;
  revision.Revision = nRevision;
  revision.Time = nTime;
  return revision;
}

// Teardown's order; the submitted revision row needs a change record of the
// local changes, which comes with them.
inline const std::vector<TMappingKind>& MappingKinds()
{
  using F = CMappingNodeFactory;
  // Static, so the lambdas below can name it without capturing it.
  static const VCM::CFilePath path(L"dir/a.txt");
  // Built on the first call and shared afterwards. Position carries meaning: a new kind belongs
  // where teardown deletes it, not at the end. The items labelled c1, s2 and p3 match the
  // changesets in the rows before them.
  static const std::vector<TMappingKind> aKinds = {
    {38, [](F& f) { return NodeOf(f.GetCurrentChangesetNode(Change(1, L"c1"))); }},
    {42, [](F& f) { return NodeOf(f.GetCurrentChangesetFileItemNode(FileItem(4, L"a"))); }},
    {43, [](F& f) { return NodeOf(f.GetCurrentChangesetDelFileItemNode(FileItem(5, L"b"))); }},
    {44, [](F& f) { return NodeOf(f.GetCurrentChangesetFolderItemNode(FileItem(6, L"d"))); }},
    {45, [](F& f) { return NodeOf(f.GetCurrentChangesetDelFolderItemNode(FileItem(7, L"e"))); }},
    {39, [](F& f) { return NodeOf(f.GetIntegChangesetNode(Change(2, L"s2"))); }},
    {46, [](F& f) { return NodeOf(f.GetIntegChangesetItemNode(Item(L"s2", 1, L"a"))); }},
    {40, [](F& f) { return NodeOf(f.GetPendingChangesetNode(Change(3, L"p3"), nullptr, false)); }},
    {47, [](F& f) { return NodeOf(f.GetPendingChangesetItemNode(Item(L"p3", 1, L"a"), nullptr)); }},
    {10, [](F& f) { return NodeOf(f.GetMappingFileNode(Named<VRO::TFile>(4, L"a.txt"), 2, path, true)); }},
    {11, [](F& f) { return NodeOf(f.GetMappingFolderNode(Folder(2), 1, VCM::CFilePath(L"dir"))); }},
    {12, [](F& f) { return NodeOf(f.GetMappingClientFileNode(VCM::CFilePath(L"dir/new.txt"))); }},
    {13, [](F& f) { return NodeOf(f.GetMappingClientFolderNode(VCM::CFilePath(L"dir/new"))); }},
    {14, [](F& f) { return NodeOf(f.GetMappingDelFileNode(Named<VRO::TDeletedFile>(8, L"gone.txt"), 2, path)); }},
    {15, [](F& f) { return NodeOf(f.GetMappingDelFolderNode(Named<VRO::TDeletedFolder>(9, L"gone"), 2, path)); }},
    {30, [](F& f) { return NodeOf(f.GetWSFileHistoryNode(path, 4, static_cast<VWX::EImageId>(13))); }},
    {121, [](F& f) { return NodeOf(f.GetFileHistoryLocalRevNode(Revision(1, 2, 3), path)); }},
    {70, [](F& f) { return NodeOf(f.GetChangesetMyTasksNode(1)); }},
    {31,
     [](F& f) {
       return NodeOf(f.GetWSChangesetDlgNode(Change(1, L"c1"), VWX::CHANGESET_DLG_VIEW, VCM::CArray<unsigned int>()));
     }},
    {16, [](F& f) { return NodeOf(f.GetMyChangesetsNode()); }},
    {19, [](F& f) { return NodeOf(f.GetIntegChangesetsNode()); }},
    {20, [](F& f) { return NodeOf(f.GetPendingChangesetsNode()); }},
    {67, [](F& f) { return NodeOf(f.GetActiveIssuesNode()); }},
    {68, [](F& f) { return NodeOf(f.GetWorkspaceChangesNode()); }},
    {69, [](F& f) { return NodeOf(f.GetWorkspaceIssuesNode()); }},
    {133, [](F& f) { return NodeOf(f.GetNavWorkspaceNode()); }},
  };
  return aKinds;
}

// Every constructor and update call of the factory's nodes while it
// lives, as "class" or "call" lines, in order.
class CCallLog
{
public:
  // The target is set before the observer, because Note follows the pointer without testing it;
  // the destructor undoes both in reverse. A second log alive at once would take over the calls,
  // and its end would leave the first one deaf.
  CCallLog()
  {
    Calls() = &aCalls;
    VWX::CNodeCallLog::SetObserver(&Note);
  }
  ~CCallLog()
  {
    VWX::CNodeCallLog::SetObserver(nullptr);
    Calls() = nullptr;
  }
  // The static pointer holds the address of this object's vector, and a copy's destructor would
  // detach the observer while the original still listens.
  CCallLog(const CCallLog&) = delete;
  CCallLog& operator=(const CCallLog&) = delete;

  std::vector<std::string> aCalls;

private:
  // Returns a reference to the pointer so that callers can assign through it, and keeps the static
  // inside a function, which needs no definition outside this header.
  static std::vector<std::string>*& Calls()
  {
    static std::vector<std::string>* s_pCalls = nullptr;
    return s_pCalls;
  }
  // Static, so it can be passed as a plain function pointer. The node is ignored and the text
  // alone is kept.
  static void Note(const CNode*, const char* pszCall) { Calls()->push_back(pszCall); }
};

// A workspace whose database, in a folder of its own, names root folder 5
// and synchronised changeset 9.
class CStoredWorkspace
{
public:
  // The directory member is declared after the workspace but is already constructed when this body
  // runs, so its path can be used here.
  CStoredWorkspace() : pWorkspace(new VRW::CWorkspace)
  {
    VDB::TMappingRecord record;
    record.MappingID = 3;
    VCM::CArray<VCM::CFilePath> aStream, aLocal;
    // The two arrays pair up by position: the empty stream path, entry 0, maps to the temporary
    // directory.
    aStream.Add(VCM::CFilePath());
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(m_tDir.GetPath())));
    record.SetMultiPathEntries(aStream, aLocal);
    pWorkspace->SetFromRecord(record);
    VDB::TWSStreamRecord stream;
    // The same stream key that the local revision row uses.
    stream.StreamKey = 1;
    stream.RootFolderID = 5;
    stream.SyncChangesetID = 9;
    pWorkspace->GetDB()->PutStreamRecord(stream);
  }

  // A plain pointer that this class does not delete; FolderContent, for one, hands it to a
  // CWorkspacePtr.
  VRW::CWorkspace* pWorkspace;

private:
  CTempDir m_tDir;
};

} // namespace TEST
} // namespace KOLVEX
