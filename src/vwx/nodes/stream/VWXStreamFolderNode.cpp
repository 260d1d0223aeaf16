#include "VWXStreamFolderNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamFolderNode::CStreamFolderNode(CStreamNodeFactory* pFactory, const VRO::TFolder& record, const VCM::CFilePath& path)
  : TRecordPathNode<VRO::TFolder>(NODE_TYPE_STREAM_FOLDER, pFactory, record, path, path.GetLastItem())
{
}

} // namespace VWX
} // namespace KOLVEX
