/*
 * Holds the path of a local-only folder in a node named after the path's last item.
 */
#include "VWXMappingClientFolderNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMappingClientFolderNode::CMappingClientFolderNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_MAPPING_CLIENT_FOLDER, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(), 0),
    m_tPath(path)
{
  CNodeCallLog::Record(this, "CMappingClientFolderNode");
}

void CMappingClientFolderNode::UpdateFolder(const VCM::CFilePath& path)
{
  // Assigned in place: a reference taken earlier from GetPath reads the new path afterwards.
  m_tPath = path;
  CNodeCallLog::Record(this, "UpdateFolder");
}

} // namespace VWX
} // namespace KOLVEX
