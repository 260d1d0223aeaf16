/*
 * Holds the record of a deleted folder together with its parent folder's ID and its path, in one
 * node.
 */
#include "VWXMappingDelFolderNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMappingDelFolderNode::CMappingDelFolderNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFolder& folder,
                                             unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_MAPPING_DEL_FOLDER, pFactory, IMG_APPLICATION, IMG_APPLICATION, folder.strName, 0),
    m_tFolder(folder), m_nParentFolderID(nParentFolderID), m_tPath(path)
{
  CNodeCallLog::Record(this, "CMappingDelFolderNode");
}

// Takes over the newer record alone; parent folder ID and path keep the values given at
// construction.
void CMappingDelFolderNode::UpdateFolder(const VRO::TDeletedFolder& folder)
{
  m_tFolder = folder;
  CNodeCallLog::Record(this, "UpdateFolder");
}

} // namespace VWX
} // namespace KOLVEX
