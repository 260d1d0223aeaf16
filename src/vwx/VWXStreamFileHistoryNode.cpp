/*
 * Builds the history node with the last item of the path as its tree text, while the full path and
 * file ID are kept for lookups.
 */
#include "VWXStreamFileHistoryNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamFileHistoryNode::CStreamFileHistoryNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path,
                                               unsigned int nFileID, EImageId nImage)
  : CNode(NODE_TYPE_STREAM_FILE_HISTORY, pFactory, nImage, nImage, path.GetLastItem(), STYLE_CAN_OPEN), m_tPath(path),
    m_nFileID(nFileID)
{
}

} // namespace VWX
} // namespace KOLVEX
