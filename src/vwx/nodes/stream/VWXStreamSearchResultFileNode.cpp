/*
 * Keeps its own copy of the stream ID and the file's search record, so both can be read after the
 * search's data is gone.
 */
#include "VWXStreamSearchResultFileNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamSearchResultFileNode::CStreamSearchResultFileNode(CReposNodeFactory* pFactory, unsigned int nStreamID, VCM::CString strPath, const VRO::TFileSearchInfo& info)
  : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE, pFactory, IMG_APPLICATION, IMG_APPLICATION, strPath, STYLE_CAN_OPEN),
    m_nStreamID(nStreamID), m_tInfo(info)
{
}

} // namespace VWX
} // namespace KOLVEX
