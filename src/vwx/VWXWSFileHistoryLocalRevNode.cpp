/*
 * Builds the leaf node of one file revision, titled with the last item of the path. The node holds
 * its own record and path, so it does not depend on the list it was made from.
 */
#include "VWXWSFileHistoryLocalRevNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CWSFileHistoryLocalRevNode::CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory,
                                                       const VDB::TFileRevRecord& revision, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_TREE_LEAF),
    m_tRevision(revision), m_tPath(path)
{
  CNodeCallLog::Record(this, "CWSFileHistoryLocalRevNode");
}

} // namespace VWX
} // namespace KOLVEX
