/*
 * Holds the record of a deleted file together with its parent folder's ID and its path, in a leaf
 * node.
 */
#include "VWXMappingDelFileNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMappingDelFileNode::CMappingDelFileNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFile& file,
                                         unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_MAPPING_DEL_FILE, pFactory, IMG_APPLICATION, IMG_APPLICATION, file.strName, CNode::STYLE_TREE_LEAF),
    m_tFile(file), m_nParentFolderID(nParentFolderID), m_tPath(path)
{
  CNodeCallLog::Record(this, "CMappingDelFileNode");
}

// Only the record is replaced; the parent folder ID and the path stay as the constructor set them.
void CMappingDelFileNode::UpdateFile(const VRO::TDeletedFile& file)
{
  m_tFile = file;
  CNodeCallLog::Record(this, "UpdateFile");
}

} // namespace VWX
} // namespace KOLVEX
