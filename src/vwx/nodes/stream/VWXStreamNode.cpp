/*
 * Shows either a stream folder or a stream, as the record said when the node was made. A stream
 * folder lists the streams below it from the repository's stream listing. A stream lists its
 * changeset lists and then the children of a root folder node it holds, and leaves columns, row
 * order and status text to that node. Tree and list share one set of children, and StepFiltered
 * skips what either should not show. Counting and searching go down through stream folders with a
 * set of visited nodes, so folders listed in a circle still come to an end.
 */
#include "VWXStreamNode.h"

#include <vector>

#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXServerCurrentChangesetsNode.h"
#include "VWXShelveChangesetsNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAM_FOLDER = static_cast<EImageId>(19);
const EImageId IMG_STREAM_FOLDER_CLOSED = static_cast<EImageId>(20);
const EImageId IMG_STREAM = static_cast<EImageId>(31);
const EImageId IMG_LOCKED_STREAM = static_cast<EImageId>(84);

// The repository's feature bits this node lists children by.
enum : uint32_t
{
  FEATURE_REVIEWS = 0x2,
  FEATURE_HISTORY = 0x20,
  // Two bits in one mask: RefreshStream tests for non-zero, so 0x800 or 0x1000 alone is enough to
  // add both held lists.
  FEATURE_HELD_CHANGESETS = 0x1800,
  FEATURE_MERGING = 0x80000
};

// Both filters rest on this test. A new kind of changeset list that is not named here would show
// up among the file rows and be missing from a stream's tree.
bool IsChangesetList(TNodeType nType)
{
  return nType == NODE_TYPE_ARCHIVED_CHANGESETS || nType == NODE_TYPE_REVIEW_CHANGESETS ||
         nType == NODE_TYPE_SERVER_CURRENT_CHANGESETS || nType == NODE_TYPE_SHELVE_CHANGESETS ||
         nType == NODE_TYPE_STREAM_PENDING_MERGES;
}

// Makes a folder record out of the stream's own, carrying over its IDs and masks. The name stays
// unset; the folder node shows "Files" for its empty path instead.
VRO::TFolder RootFolderOf(const VRO::TStream& stream)
{
  VRO::TFolder folder;
  folder.nID = stream.nRootFolderID;
  folder.aUserIDs = stream.aFileIDs;
  folder.aRights = stream.aFileMasks;
  return folder;
}

} // namespace

// The factory must not be null and must already hold the stream's record, since the images and
// m_bFolder are read from it during construction.
CStreamNode::CStreamNode(CStreamNodeFactory* pFactory, CReposNodeFactory* pReposFactory)
  : CNode(NODE_TYPE_STREAM, pFactory, pFactory->GetStream().bFolder ? IMG_STREAM_FOLDER : IMG_STREAM,
          pFactory->GetStream().bFolder ? IMG_STREAM_FOLDER_CLOSED : IMG_STREAM, VCM::CString(), STYLE_CAN_OPEN),
    m_pStreamFactory(pFactory), m_pReposFactory(pReposFactory), m_bFolder(pFactory->GetStream().bFolder)
{
  SetMultiSelect(true);
  // A stream folder leaves m_rootFolder empty, which is why the methods below test it before use.
  if (!m_bFolder)
    m_rootFolder =
      static_cast<CNodePtr>(pFactory->GetStreamFolderNode(RootFolderOf(pFactory->GetStream()), VCM::CFilePath()));
}

CStreamNode::~CStreamNode()
{
  // Drops the reference while the other members and the base class are still whole.
  m_rootFolder = CNodePtr();
}

VCM::CString CStreamNode::GetStatusText() const
{
  return (static_cast<CNode*>(m_rootFolder) != nullptr) ? m_rootFolder->GetStatusText() : CNode::GetStatusText();
}

// These are the two columns of a stream folder's list, in the order GetListColHeader names them.
VCM::CString CStreamNode::GetListColTxt(int nColumn)
{
  const VRO::TStream& stream = m_pStreamFactory->GetStream();
  switch (nColumn)
  {
  case 0: return stream.strName;
  case 1: return stream.strDescription;
  default: return VCM::CString();
  }
}

// A stream's rows are mostly its root folder's children, so that node orders them, including the
// changeset lists among them.
int CStreamNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  return (static_cast<CNode*>(m_rootFolder) != nullptr) ? m_rootFolder->Sort(a, b, nColumn) : CNode::Sort(a, b, nColumn);
}

// The stream's name as its factory holds it now: a rename reaches the tree.
VCM::CString CStreamNode::GetTreeTxt() const
{
  return m_pStreamFactory->GetStream().strName;
}

EImageId CStreamNode::GetTreeImage(bool) const
{
  // Read from the factory on each call, so a lock set or removed in the record changes the image
  // without a new node.
  const VRO::TStream& stream = m_pStreamFactory->GetStream();
  if (stream.bFolder)
    return IMG_STREAM_FOLDER;
  return stream.nLockUserID != 0 ? IMG_LOCKED_STREAM : IMG_STREAM;
}

// bFirst chooses only the opening step; after that the cursor moves on through GetNextChildItem,
// past each child the filter rejects. With a changeset list, a folder and a file as children, the
// tree gets the first two and the list gets the last two. The caller's child is written only on
// success.
bool CStreamNode::StepFiltered(CNodePtr& child, unsigned int& nCursor, bool bFirst, bool bTree)
{
  CNodePtr next;
  for (bool bMore = bFirst ? GetFirstChildItem(next, nCursor) : GetNextChildItem(next, nCursor); bMore;
       bMore = GetNextChildItem(next, nCursor))
    if (bTree ? IncludeChildInTree(next.GetType()) : IncludeChildInList(next.GetType()))
    {
      child = next;
      return true;
    }
  return false;
}

bool CStreamNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return StepFiltered(child, nCursor, true, true);
}

bool CStreamNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return StepFiltered(child, nCursor, false, true);
}

bool CStreamNode::GetFirstListChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return StepFiltered(child, nCursor, true, false);
}

bool CStreamNode::GetNextListChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return StepFiltered(child, nCursor, false, false);
}

// A stream folder has its own two columns; a stream must take count, headers and formats from the
// same root folder node, or they would not match its rows.
int CStreamNode::GetListColCount() const
{
  if (m_bFolder)
    return 2;
  return (static_cast<CNode*>(m_rootFolder) != nullptr) ? m_rootFolder->GetListColCount() : 0;
}

VCM::CString CStreamNode::GetListColHeader(int nColumn) const
{
  if (m_bFolder)
    return nColumn == 0 ? VCM::CString(L"Stream") : nColumn == 1 ? VCM::CString(L"Description") : VCM::CString();
  return (static_cast<CNode*>(m_rootFolder) != nullptr) ? m_rootFolder->GetListColHeader(nColumn) : VCM::CString();
}

int CStreamNode::GetListColFormat(int nColumn) const
{
  if (m_bFolder)
    return 0;
  return (static_cast<CNode*>(m_rootFolder) != nullptr) ? m_rootFolder->GetListColFormat(nColumn) : 0;
}

bool CStreamNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_bFolder)
    RefreshFolder(aChildren);
  else
    RefreshStream(aChildren);
  return true;
}

void CStreamNode::RefreshFolder(VCM::CArray<CNodePtr>& aChildren)
{
  // When TakeMade supplies the children, the repository is not asked for a listing at all.
  if (TakeMade(aChildren))
  {
    SetListColWidth(1, -2);
    return;
  }
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    // The node is left without children and marked offline.
    SetOffline(true);
    return;
  }
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  const uint32_t nID = m_pStreamFactory->GetStream().nID;
  VRO::TStream stream;
  unsigned int nAt = 0;
  // No stream listing means no children. The folder's own record is skipped, since adding it would
  // make the folder its own child.
  for (bool bMore = pStreams != nullptr && pStreams->GetFirst(nAt, nID, stream); bMore;
       bMore = pStreams->GetNext(nAt, nID, stream))
    if (stream.nID != nID)
      aChildren.Add(static_cast<CNodePtr>(m_pReposFactory->GetStreamNode(stream)));
  SetListColWidth(1, -2);
}

// The changeset lists the repository offers, then the root folder's
// children, which the stream shares with its root folder node.
void CStreamNode::RefreshStream(VCM::CArray<CNodePtr>& aChildren)
{
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  // Without a view the features read as 0, so no changeset list is added and only the root
  // folder's children can follow.
  const uint32_t nFeatures = pProxy != nullptr ? pProxy->GetReposFlags() : 0;
  VRM::IConnectionProxyBase* pConnection = pProxy != nullptr ? pProxy->GetProxy() : nullptr;
  if ((nFeatures & FEATURE_HISTORY) != 0)
    aChildren.Add(static_cast<CNodePtr>(m_pStreamFactory->GetArchivedChangesetsNode()));
  if ((nFeatures & FEATURE_HELD_CHANGESETS) != 0)
  {
    aChildren.Add(static_cast<CNodePtr>(m_pStreamFactory->GetServerCurrentChangesetsNode()));
    aChildren.Add(static_cast<CNodePtr>(m_pStreamFactory->GetShelveChangesetsNode()));
  }
  // Needs the repository's feature, the stream's own flag and a live connection to a server of
  // 2008.4 or later; the connection is tested for null before its version is asked.
  if ((nFeatures & FEATURE_MERGING) != 0 && m_pStreamFactory->GetStream().bPendingMerges && pConnection != nullptr &&
      pConnection->IsServerVersionAtLeast(2008, 4, true))
    aChildren.Add(static_cast<CNodePtr>(m_pStreamFactory->GetStreamPendingMergesNode()));
  if ((nFeatures & FEATURE_REVIEWS) != 0)
  {
    CNodePtr reviews = static_cast<CNodePtr>(m_pStreamFactory->GetReviewChangesetsNode());
    // Refreshed here because its child count decides whether it is shown: a stream without reviews
    // gets no reviews entry.
    reviews->Refresh(0, true, false);
    if (reviews->GetChildCount() > 0)
      aChildren.Add(reviews);
  }
  if (!(static_cast<CNode*>(m_rootFolder) != nullptr))
    return;
  // Must come before the copy, which takes whatever the root folder holds at that moment. The root
  // folder's counts, which GetStatusText reports, are renewed by the same refresh.
  m_rootFolder->Refresh(0, true, false);
  for (int n = 0; n < m_rootFolder->GetChildren().GetCount(); ++n)
    aChildren.Add(m_rootFolder->GetChildren()[n]);
}

// Below a stream folder only streams appear. Below a stream, files are left to the list, while
// changeset lists and folders go into the tree.
bool CStreamNode::IncludeChildInTree(TNodeType nType) const
{
  if (m_bFolder)
    return nType == NODE_TYPE_STREAM;
  return IsChangesetList(nType) || nType == NODE_TYPE_STREAM_FOLDER || nType == NODE_TYPE_STREAM_DEL_FOLDER;
}

bool CStreamNode::IncludeChildInList(TNodeType nType) const
{
  return !IsChangesetList(nType);
}

// Starts with this node already marked as seen, so a folder that leads back here is not entered
// again.
int CStreamNode::GetChildStreamsCount()
{
  std::set<const CNode*> seen;
  seen.insert(this);
  return CountStreamsBelow(seen);
}

// Counts streams, not the folders that hold them, and each node once. A folder with streams A and
// B and a subfolder with B and C gives 3, as long as B is the same node in both places.
int CStreamNode::CountStreamsBelow(std::set<const CNode*>& seen)
{
  if (!m_bFolder)
    return 0;
  int nCount = 0;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    // The insert both tests and marks, so a child met before is neither counted nor entered again.
    if (child.GetType() != NODE_TYPE_STREAM || !seen.insert(static_cast<CNode*>(child)).second)
      continue;
    CStreamNode* pStream = static_cast<CStreamNode*>(static_cast<CNode*>(child));
    nCount += pStream->IsFolder() ? pStream->CountStreamsBelow(seen) : 1;
  }
  return nCount;
}

CStreamNodePtr CStreamNode::FindStreamNode(unsigned int nStreamID)
{
  return FindStreamNodeFrom(this, m_pReposFactory, nStreamID);
}

// Tries the node the stream's factory already knows before searching downwards, which can refresh
// many folders. The known node is accepted only if it stands below pTop, because it may belong to
// another part of the tree. pTop itself is never the answer, even when it has the ID asked for.
CStreamNodePtr CStreamNode::FindStreamNodeFrom(CNode* pTop, CReposNodeFactory* pFactory, unsigned int nStreamID)
{
  CStreamNodeFactory* pStreamFactory = nullptr;
  if (pFactory != nullptr && pFactory->GetStreamFactories().GetAt(nStreamID, pStreamFactory) &&
      pStreamFactory != nullptr)
  {
    CStreamNodePtr known = pStreamFactory->GetStreamNode();
    CStreamNode* pKnown = static_cast<CStreamNode*>(known);
    if (pKnown != nullptr && pKnown != pTop && StandsBelow(pKnown, pTop))
      return known;
  }
  std::set<const CNode*> seen;
  seen.insert(pTop);
  return FindStreamNodeBelow(pTop, nStreamID, seen);
}

// Up through the stream folders that hold the node, each once, so that
// folders listed in a circle end the climb.
bool CStreamNode::StandsBelow(CNode* pNode, const CNode* pTop)
{
  // A node can have several parents, so the ones still to climb from are kept in a list.
  std::vector<CNode*> aTodo = {pNode};
  std::set<const CNode*> seen = {pNode};
  while (!aTodo.empty())
  {
    CNode* pAt = aTodo.back();
    aTodo.pop_back();
    CNodePtr parent;
    unsigned int nCursor = 0;
    for (bool bMore = pAt->GetFirstParent(parent, nCursor); bMore; bMore = pAt->GetNextParent(parent, nCursor))
    {
      CNode* pParent = static_cast<CNode*>(parent);
      // Compared before the kind is looked at, so pTop may be any kind of node, not just a stream
      // folder.
      if (pParent == pTop)
        return true;
      // Only stream nodes are climbed further; each enters the list once.
      if (parent.GetType() == NODE_TYPE_STREAM && seen.insert(pParent).second)
        aTodo.push_back(pParent);
    }
  }
  return false;
}

// Each folder is populated once (its streams' own lists are not asked for:
// only their records are looked at).
CStreamNodePtr CStreamNode::FindStreamNodeBelow(CNode* pNode, unsigned int nStreamID, std::set<const CNode*>& seen)
{
  // Children have to be there before they can be stepped through.
  pNode->Refresh(0, false, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = pNode->GetFirstChildItem(child, nCursor); bMore; bMore = pNode->GetNextChildItem(child, nCursor))
  {
    if (child.GetType() != NODE_TYPE_STREAM || !seen.insert(static_cast<CNode*>(child)).second)
      continue;
    CStreamNode* pStream = static_cast<CStreamNode*>(static_cast<CNode*>(child));
    const VRO::TStream& stream = pStream->GetStreamFactory()->GetStream();
    // The ID is tested before the folder flag, so a stream folder can be found by its ID too. Only
    // folders are then entered, depth first, and the first match ends the search.
    if (stream.nID == nStreamID)
      return CStreamNodePtr(child);
    if (!stream.bFolder)
      continue;
    CStreamNodePtr found = FindStreamNodeBelow(pStream, nStreamID, seen);
    if (static_cast<CStreamNode*>(found) != nullptr)
      return found;
  }
  return CStreamNodePtr();
}

// Only a yes is remembered, for as long as this node lives; after a no the question comes up again
// next time.
bool CStreamNode::ConfirmLockRemoval()
{
  if (m_bLockRemovalConfirmed)
    return true;
  CApplication* pApp = CApplication::GetInstance();
  // With no application to ask, the answer is no and the lock stays. No is also the default
  // button.
  if (pApp == nullptr ||
      pApp->DisplayMessage(L"Are you sure you want to remove this file lock?\n\n Locks held for this file in any "
                           L"Shelved Changeset or Review will be removed.",
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr, L"File Unlock",
                           L"FileLockDeleteWarning") != wxID_YES)
    return false;
  m_bLockRemovalConfirmed = true;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
