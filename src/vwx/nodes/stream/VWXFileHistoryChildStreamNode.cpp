#include "VWXFileHistoryChildStreamNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {


CFileHistoryChildStreamNode::CFileHistoryChildStreamNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                                         const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_CHILD_STREAM, pFactory, nFileID, path, item, STREAM_ROW_IMAGE)
{
}

bool CFileHistoryChildStreamNode::GetListItemColour(wxColour*& pColour) const
{
  return GetStreamRowColour(pColour);
}

} // namespace VWX
} // namespace KOLVEX
