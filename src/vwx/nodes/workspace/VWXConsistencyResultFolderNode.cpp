#include "VWXConsistencyResultFolderNode.h"

#include "VWXConsistencyResultsNode.h"

namespace KOLVEX {
namespace VWX {

// A folder row has the title of a file row.
CConsistencyResultFolderNode::CConsistencyResultFolderNode(const VCM::CFilePath& path, EImageId nImage)
  : CNode(NODE_TYPE_CONSISTENCY_RESULT_FOLDER, nullptr, nImage, nImage, L"File",
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tPath(path)
{
}

CConsistencyResultFolderNode::~CConsistencyResultFolderNode() = default;

VCM::CString CConsistencyResultFolderNode::GetListColTxt(int nColumn)
{
  return nColumn == CConsistencyResultsNode::N_COL_PATH ? m_tPath.GeneratePath() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
