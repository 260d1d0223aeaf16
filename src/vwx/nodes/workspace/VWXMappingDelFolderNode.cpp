/*
 * Shows a deleted folder and, below it, the folders and files deleted with it. A refresh goes from
 * the folder's ID to its record, then to the matching revision, and turns that revision's two
 * lists of deleted items into child nodes. Nested deleted folders are listed the same way when
 * their own nodes are refreshed. Revert and reinstate are passed to the factory.
 */
#include "VWXMappingDelFolderNode.h"

#include "VDBFolderRecord.h"
#include "VDBFolderRevRecord.h"
#include "VDBIterator.h"
#include "VRODeletedFile.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_DELETED_FOLDER = static_cast<EImageId>(22);

enum : unsigned int
{
  ID_REVERT = 20174,
  ID_REINSTATE = 20192
};

// The revision record of the deleted folder: what was deleted with it.
bool FindRevision(VRW::CWSDatabase& db, uint32_t nFolderID, VDB::TFolderRevRecord& revision)
{
  VDB::TFolderRecord folder;
  // Only the ID is set, as the search key; the record found is then used through the same
  // variable.
  folder.nID = nFolderID;
  VDB::CIterator<VDB::TFolderRecord> it(db.GetFolderTable(), 0, nullptr);
  if (!it.GetEqual(&folder, false))
    return false;
  VDB::TWSStreamRecord stream;
  unsigned int nKey = 0;
  unsigned int nRevision = 0;
  // FindStreamInfo supplies the key and revision number for the last lookup, so a negative result
  // has to end the search here.
  if (!db.GetStreamRecord(2, stream) || folder.FindStreamInfo(stream, nKey, nRevision) < 0)
    return false;
  return db.GetFolderRevRecord(nFolderID, nKey, nRevision, revision);
}


// Each entry of a revision's list as the record of a deleted item.
template <class TRecord, class FEach>
void ForEachEntry(const VCM::CDirectoryData& entries, FEach each)
{
  // GetNextItem moves the position on as it reads, so the loop has no step of its own, and an
  // empty list never enters it. Only the name and ID are filled: an entry "old" with ID 7 becomes
  // a record holding just those two values.
  for (__POSITION* pos = entries.GetStartPosition(); pos != nullptr;)
  {
    TRecord record;
    entries.GetNextItem(pos, record.strName, record.nID);
    each(record);
  }
}

} // namespace

// The style is 0, without the leaf flag the deleted file node passes, because this node can have
// children in the tree.
CMappingDelFolderNode::CMappingDelFolderNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFolder& folder,
                                             unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_DEL_FOLDER, pFactory, path, IMG_DELETED_FOLDER, IMG_DELETED_FOLDER, 0),
    m_tFolder(folder), m_nParentFolderID(nParentFolderID)
{
  CNodeCallLog::Record(this, "CMappingDelFolderNode");
}

CMappingDelFolderNode::~CMappingDelFolderNode() = default;

// The walk returns only children of this node's type, so deleted files are in the child list but
// not in the tree.
bool CMappingDelFolderNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return NextChildOfOwnType(true, child, nCursor);
}

bool CMappingDelFolderNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return NextChildOfOwnType(false, child, nCursor);
}

bool CMappingDelFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (pFactory == nullptr || workspace.GetObject() == nullptr)
    return true;
  VDB::TFolderRevRecord revision;
  // A missing record gives an empty list and not a failed refresh.
  if (!FindRevision(*workspace->GetDB(), m_tFolder.nID, revision))
    return true;
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  // Folders are added before files, and each child gets this folder's ID as its parent. If folder
  // 7 was deleted with a subfolder a and a file b.txt, the children are a and then b.txt, both
  // with parent ID 7.
  ForEachEntry<VRO::TDeletedFolder>(revision.GetDeletedFolders(), [&](const VRO::TDeletedFolder& folder) {
    aChildren.Add(CNodePtr(pFactory->GetMappingDelFolderNode(folder, m_tFolder.nID, ChildPathOf(folder.strName))));
  });
  ForEachEntry<VRO::TDeletedFile>(revision.GetDeletedFiles(), [&](const VRO::TDeletedFile& file) {
    aChildren.Add(CNodePtr(pFactory->GetMappingDelFileNode(file, m_tFolder.nID, ChildPathOf(file.strName))));
  });
  return true;
}

bool CMappingDelFolderNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != ID_REVERT && nCommand != ID_REINSTATE)
    return false;
  return GetMappingFactory() != nullptr &&
         GetMappingFactory()->OnMappingItemCmd(nCommand, CNodePtr(this), perspective);
}

bool CMappingDelFolderNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// Revert and reinstating are built.
bool CMappingDelFolderNode::IsActionBuilt(unsigned int nCommand)
{
  return nCommand == ID_REVERT || nCommand == ID_REINSTATE;
}

bool CMappingDelFolderNode::IsCommandAllowed(unsigned int nCommand) const
{
  // Both commands share one condition; no separate test for a local deletion is made for a folder.
  return (nCommand == ID_REVERT || nCommand == ID_REINSTATE) && HasWorkspaceChanges();
}

VCM::CString CMappingDelFolderNode::GetNameColTxt()
{
  return m_tFolder.strName;
}

void CMappingDelFolderNode::UpdateFolder(const VRO::TDeletedFolder& folder)
{
  // Only the record changes; the path and parent ID stay as constructed. The next refresh looks up
  // the children by the ID in the new record.
  m_tFolder = folder;
  CNodeCallLog::Record(this, "UpdateFolder");
}

} // namespace VWX
} // namespace KOLVEX
