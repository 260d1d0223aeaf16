/*
 * Fills the two cells of a renamed-file row from its own copies of both paths, which have no
 * setter and so stay as they were constructed.
 */
#include "VWXConsistencyResultRenamedFileNode.h"

#include "VWXConsistencyRenamedResultsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_RENAMED = static_cast<EImageId>(16);

} // namespace

CConsistencyResultRenamedFileNode::CConsistencyResultRenamedFileNode(const VCM::CFilePath& newPath,
                                                                     const VCM::CFilePath& originalPath)
  : CNode(NODE_TYPE_CONSISTENCY_RESULT_RENAMED_FILE, nullptr, IMG_RENAMED, IMG_RENAMED, L"File",
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tNewPath(newPath), m_tOriginalPath(originalPath)
{
}

CConsistencyResultRenamedFileNode::~CConsistencyResultRenamedFileNode() = default;

VCM::CString CConsistencyResultRenamedFileNode::GetListColTxt(int nColumn)
{
  // The numbers come from the node that lists these rows, not from CConsistencyResultsNode, whose
  // columns are different ones.
  if (nColumn == CConsistencyRenamedResultsNode::N_COL_NEW_PATH)
    return m_tNewPath.GeneratePath();
  if (nColumn == CConsistencyRenamedResultsNode::N_COL_ORIG_PATH)
    return m_tOriginalPath.GeneratePath();
  // Other column numbers give blank text.
  return VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
