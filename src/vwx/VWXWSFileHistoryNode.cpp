#include "VWXWSFileHistoryNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CWSFileHistoryNode::CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID,
                                       EImageId nImage)
  : CNode(NODE_TYPE_WS_FILE_HISTORY, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_CAN_OPEN),
    m_tPath(path), m_nFileID(nFileID), m_nFileImage(nImage)
{
  CNodeCallLog::Record(this, "CWSFileHistoryNode");
}

} // namespace VWX
} // namespace KOLVEX
