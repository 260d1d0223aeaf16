#include "VWXFileHistoryRevNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CFileHistoryRevNode::CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                         const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_REV, pFactory, nFileID, path, item)
{
}

} // namespace VWX
} // namespace KOLVEX
