#include "VWXStreamDelFileNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDelFileNode::CStreamDelFileNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFile& record, const VCM::CFilePath& path)
  : TRecordPathNode<VRO::TDeletedFile>(NODE_TYPE_STREAM_DEL_FILE, pFactory, record, path, record.strName)
{
}

} // namespace VWX
} // namespace KOLVEX
