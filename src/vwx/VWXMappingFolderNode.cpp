/*
 * Answers what the lists and the tree ask of a workspace folder: its picture, names, order and
 * count of changes. The constructors settle whether the node is the root, and that flag decides
 * the picture, the bold text and whether a count is shown. Workspace data is read through the node
 * factory at each call, so both the factory and its workspace are tested before every read.
 */
#include "VWXMappingFolderNode.h"

#include "VRWWorkspace.h"
#include "VWXNodeCallLog.h"

#include <wx/dir.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_WORKSPACE = static_cast<EImageId>(5);
const EImageId IMAGE_FOLDER_OPEN = static_cast<EImageId>(19);
const EImageId IMAGE_FOLDER = static_cast<EImageId>(20);
const unsigned int STYLE_FOLDER = CNode::STYLE_CAN_OPEN | CNode::STYLE_CAN_CUT | CNode::STYLE_CAN_COPY |
                                  CNode::STYLE_CAN_PASTE;

// The order of the kinds of a workspace folder's children; a kind not
// listed goes after them all.
const TNodeType CHILD_ORDER[] = {NODE_TYPE_MAPPING_FOLDER,        NODE_TYPE_MAPPING_DEL_FOLDER,
                                 NODE_TYPE_MAPPING_CLIENT_FOLDER, NODE_TYPE_MAPPING_FILE,
                                 NODE_TYPE_MAPPING_DEL_FILE,      NODE_TYPE_MAPPING_CLIENT_FILE};

// The rank is the position in CHILD_ORDER: a controlled folder gets 0, a controlled file 3, and an
// unlisted kind leaves the loop with 6.
int RankOf(TNodeType nType)
{
  int nRank = 0;
  for (TNodeType nListed : CHILD_ORDER)
  {
    if (nListed == nType)
      return nRank;
    ++nRank;
  }
  return nRank;
}

} // namespace

// A count of -1 means not counted yet.
CMappingFolderNode::CMappingFolderNode(CMappingNodeFactory* pFactory, const VRO::TFolder& folder,
                                       unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_FOLDER, pFactory, path, IMAGE_FOLDER_OPEN, IMAGE_FOLDER, STYLE_FOLDER),
    m_bTopLevel(folder.nID == 0 && nParentFolderID == 0 && path.IsEmpty()), m_tFolder(folder),
    m_nParentFolderID(nParentFolderID), m_nChangesCount(-1), m_nSynchronousUpdates(0),
    m_bSynchronousUpdateAnswer(true)
{
  // The disk check needs the path and the factory, which the base holds by now.
  UpdateExistsOnClient();
  CNodeCallLog::Record(this, "CMappingFolderNode");
}

// Top-level whatever the name, which also serves as the path. The disk is not asked here, so the
// item starts as not on the client.
CMappingFolderNode::CMappingFolderNode(CMappingNodeFactory* pFactory, const VCM::CString& strName)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_FOLDER, pFactory, VCM::CFilePath(strName), IMG_APPLICATION,
                           IMG_APPLICATION, STYLE_CAN_OPEN),
    m_bTopLevel(true), m_nParentFolderID(0), m_nChangesCount(-1), m_nSynchronousUpdates(0),
    m_bSynchronousUpdateAnswer(true)
{
}

void CMappingFolderNode::UpdateFolder(const VRO::TFolder& folder, const VCM::CFilePath& path)
{
  m_tFolder = folder;
  // The new path must be in place before the disk is asked about it.
  SetPath(path);
  UpdateExistsOnClient();
  CNodeCallLog::Record(this, "UpdateFolder");
}

// Without a workspace the earlier answer stands.
void CMappingFolderNode::UpdateExistsOnClient()
{
  if (GetMappingFactory() != nullptr && GetMappingFactory()->GetWorkspace().IsOk())
    SetExistsOnClient(wxDir::Exists(GetLocalPathText()));
}

void CMappingFolderNode::CheckFolderID()
{
  // ID 0 means none yet; an ID already known is never replaced.
  if (m_tFolder.nID != 0 || GetMappingFactory() == nullptr || !GetMappingFactory()->GetWorkspace().IsOk())
    return;
  m_tFolder.nID = GetMappingFactory()->GetWorkspace()->GetRootFolderID();
}

EImageId CMappingFolderNode::GetTreeImage(bool bExpanded) const
{
  if (GetMappingFactory() == nullptr || !GetMappingFactory()->GetWorkspace().IsOk())
    return static_cast<EImageId>(0);
  if (m_bTopLevel)
    return IMAGE_WORKSPACE;
  return bExpanded ? IMAGE_FOLDER_OPEN : IMAGE_FOLDER;
}

VCM::CString CMappingFolderNode::GetStreamPath() const
{
  if (!m_strStreamPath.empty())
    return m_strStreamPath;
  if (GetMappingFactory() == nullptr || !GetMappingFactory()->GetWorkspace().IsOk())
    return VCM::CString();
  return GetMappingFactory()->GetWorkspace().GetObject()->GetName();
}

// An uncounted root is not bold, as GetChangesCount turns -1 into 0.
bool CMappingFolderNode::IsBold()
{
  return m_bTopLevel && GetChangesCount() != 0;
}

int CMappingFolderNode::Sort(CNodePtr a, CNodePtr b, char)
{
  const int nRankA = RankOf(a.GetType());
  const int nRankB = RankOf(b.GetType());
  // A folder against a file gives 0 - 3 = -3, so the folder goes first.
  if (nRankA != nRankB)
    return nRankA - nRankB;
  // Within a kind the column is fixed at 0, whichever one the caller sorts by.
  return CNode::Sort(a, b, 0);
}

int CMappingFolderNode::GetChangesCount() const
{
  return m_bTopLevel && m_nChangesCount > 0 ? m_nChangesCount : 0;
}

bool CMappingFolderNode::DoSynchronousUpdate(CPerspectivePtr, bool, bool, unsigned int, bool)
{
  ++m_nSynchronousUpdates;
  return m_bSynchronousUpdateAnswer;
}

// This is the root of the whole workspace, even when asked of a sub-folder.
VCM::CString CMappingFolderNode::GetLocalPath() const
{
  if (GetMappingFactory() == nullptr || !GetMappingFactory()->GetWorkspace().IsOk())
    return VCM::CString();
  return GetMappingFactory()->GetWorkspace()->GetRoot().GeneratePath();
}

VCM::CString CMappingFolderNode::GetFriendlyName() const
{
  if (GetMappingFactory() == nullptr || !GetMappingFactory()->GetWorkspace().IsOk())
    return VCM::CString();
  return GetMappingFactory()->GetWorkspace()->GetFriendlyName();
}

} // namespace VWX
} // namespace KOLVEX
