#include "VWXFileHistoryChildStreamNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CFileHistoryChildStreamNode::CFileHistoryChildStreamNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                                         const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_CHILD_STREAM, pFactory, nFileID, path, item)
{
}

} // namespace VWX
} // namespace KOLVEX
