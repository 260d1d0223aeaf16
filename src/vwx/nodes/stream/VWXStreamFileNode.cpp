#include "VWXStreamFileNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamFileNode::CStreamFileNode(CStreamNodeFactory* pFactory, const VRO::TFile& record, const VCM::CFilePath& path)
  : TRecordPathNode<VRO::TFile>(NODE_TYPE_STREAM_FILE, pFactory, record, path, record.strName)
{
}

} // namespace VWX
} // namespace KOLVEX
