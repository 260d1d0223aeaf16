/*
 * Sets up an openable node, labelled with the last item of its path, that keeps the path and file
 * data given.
 */
#include "VWXAnnotateHistoryNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CAnnotateHistoryNode::CAnnotateHistoryNode(CReposNodeFactory* pFactory, const VCM::CFilePath& path, const VWA::CFileData* pFileData)
  : CNode(NODE_TYPE_ANNOTATE_HISTORY, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(), STYLE_CAN_OPEN),
    m_tPath(path), m_pFileData(pFileData)
{
}

} // namespace VWX
} // namespace KOLVEX
