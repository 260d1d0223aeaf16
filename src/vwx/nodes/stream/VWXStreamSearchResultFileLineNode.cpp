/*
 * Creates a leaf node for one search hit. The line's text goes to the base class as the node's
 * text and is not kept in a member here; the hit's position and matched text are.
 */
#include "VWXStreamSearchResultFileLineNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamSearchResultFileLineNode::CStreamSearchResultFileLineNode(CReposNodeFactory* pFactory, unsigned int nStreamID, unsigned int nFileID, const VCM::CFilePath& path,
                                  unsigned int nLine, VCM::CString strLine, unsigned int nColumn, VCM::CString strMatch)
  : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, pFactory, IMG_APPLICATION, IMG_APPLICATION, strLine,
          STYLE_TREE_LEAF),
    m_nStreamID(nStreamID), m_nFileID(nFileID), m_tPath(path), m_nLine(nLine), m_nColumn(nColumn),
    m_strMatch(strMatch)
{
}

} // namespace VWX
} // namespace KOLVEX
