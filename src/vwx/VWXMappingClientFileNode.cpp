/*
 * Holds the path of a local-only file in a leaf node named after the path's last item.
 */
#include "VWXMappingClientFileNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMappingClientFileNode::CMappingClientFileNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_MAPPING_CLIENT_FILE, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_TREE_LEAF),
    m_tPath(path)
{
  CNodeCallLog::Record(this, "CMappingClientFileNode");
}

void CMappingClientFileNode::UpdateFile(const VCM::CFilePath& path)
{
  // The member is assigned in place, so a reference from GetPath shows the new path.
  m_tPath = path;
  CNodeCallLog::Record(this, "UpdateFile");
}

} // namespace VWX
} // namespace KOLVEX
