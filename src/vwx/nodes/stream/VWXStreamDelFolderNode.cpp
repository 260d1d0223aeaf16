#include "VWXStreamDelFolderNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDelFolderNode::CStreamDelFolderNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFolder& record, const VCM::CFilePath& path)
  : TRecordPathNode<VRO::TDeletedFolder>(NODE_TYPE_STREAM_DEL_FOLDER, pFactory, record, path, record.strName)
{
}

} // namespace VWX
} // namespace KOLVEX
