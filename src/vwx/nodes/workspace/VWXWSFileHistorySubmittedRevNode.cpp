#include "VWXWSFileHistorySubmittedRevNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CWSFileHistorySubmittedRevNode::CWSFileHistorySubmittedRevNode(CMappingNodeFactory* pFactory,
                                                               const VDB::TFileRevRecord& revision,
                                                               const VCM::CFilePath& path, unsigned int nNumber,
                                                               const VDB::TChangeRecord& /*change*/,
                                                               const VDB::TChangeItemRecord& /*item*/)
  : CNode(NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV, pFactory, IMG_APPLICATION, IMG_APPLICATION, path.GetLastItem(),
          CNode::STYLE_TREE_LEAF),
    m_tRevision(revision), m_tPath(path), m_nNumber(nNumber)
{
  CNodeCallLog::Record(this, "CWSFileHistorySubmittedRevNode");
}

} // namespace VWX
} // namespace KOLVEX
