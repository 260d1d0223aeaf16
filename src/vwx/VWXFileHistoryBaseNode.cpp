/*
 * Builds a leaf node for one item of a file's history, handing the record to its base and keeping
 * the file's identifier and path.
 */
#include "VWXFileHistoryBaseNode.h"

namespace KOLVEX {
namespace VWX {

CFileHistoryBaseNode::CFileHistoryBaseNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nFileID,
                                           const VCM::CFilePath& path, const VRO::THistoryItem& item)
  : TRecordNode<VRO::THistoryItem>(nType, pFactory, item, item.pszChangeID, STYLE_TREE_LEAF), m_nFileID(nFileID),
    m_tPath(path)
{
}

} // namespace VWX
} // namespace KOLVEX
