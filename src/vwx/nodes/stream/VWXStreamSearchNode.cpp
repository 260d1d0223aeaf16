/*
 * Creates the search node with a fixed title and stores its own copies of the stream name and
 * folder, so the caller's may go.
 */
#include "VWXStreamSearchNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamSearchNode::CStreamSearchNode(CReposNodeFactory* pFactory, VCM::CString strStreamName, const VCM::CFilePath& folder)
  : CNode(NODE_TYPE_STREAM_SEARCH, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Find in Files"),
          STYLE_CAN_OPEN),
    m_strStreamName(strStreamName), m_tFolder(folder)
{
}

} // namespace VWX
} // namespace KOLVEX
