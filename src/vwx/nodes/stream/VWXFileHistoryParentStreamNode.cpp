#include "VWXFileHistoryParentStreamNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {


CFileHistoryParentStreamNode::CFileHistoryParentStreamNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                                           const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_PARENT_STREAM, pFactory, nFileID, path, item, STREAM_ROW_IMAGE)
{
}

bool CFileHistoryParentStreamNode::GetListItemColour(wxColour*& pColour) const
{
  return GetStreamRowColour(pColour);
}

} // namespace VWX
} // namespace KOLVEX
