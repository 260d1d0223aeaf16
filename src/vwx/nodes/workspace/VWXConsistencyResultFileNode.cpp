/*
 * Answers the list's questions about one file row. Cells are chosen by the results node's own
 * column numbers, so they line up with its headers.
 */
#include "VWXConsistencyResultFileNode.h"

#include "VWXConsistencyResultsNode.h"

namespace KOLVEX {
namespace VWX {

CConsistencyResultFileNode::CConsistencyResultFileNode(const VCM::CFilePath& path, EImageId nImage,
                                                       const VCM::CString& strFileType)
  : CNode(NODE_TYPE_CONSISTENCY_RESULT_FILE, nullptr, nImage, nImage, L"File",
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tPath(path), m_strFileType(strFileType)
{
}

CConsistencyResultFileNode::~CConsistencyResultFileNode() = default;

VCM::CString CConsistencyResultFileNode::GetListColTxt(int nColumn)
{
  if (nColumn == CConsistencyResultsNode::N_COL_PATH)
    return m_tPath.GeneratePath();
  if (nColumn == CConsistencyResultsNode::N_COL_FILETYPE)
    return m_strFileType;
  // A column number other than these two gives blank text.
  return VCM::CString();
}

bool CConsistencyResultFileNode::OnListUpdateUI(unsigned int nCommand)
{
  // Every other command is refused for a single row, here without asking the base class.
  return nCommand == CConsistencyResultsNode::CMD_PROPERTIES;
}

} // namespace VWX
} // namespace KOLVEX
