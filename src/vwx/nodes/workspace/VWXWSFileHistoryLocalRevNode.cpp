/*
 * Gives a file's unsubmitted revisions their own node type and image, and leaves all commands to
 * the base row.
 */
#include "VWXWSFileHistoryLocalRevNode.h"

#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

CWSFileHistoryLocalRevNode::CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory,
                                                       const VDB::TFileRevRecord& revision, const VCM::CFilePath& path)
  : CWSFileHistoryBaseRevNode(pFactory, NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV, revision, path)
{
  CNodeCallLog::Record(this, "CWSFileHistoryLocalRevNode");
}

// The move is needed although the parameter is an rvalue reference: by its name alone it would
// pick the base constructor that copies the properties.
CWSFileHistoryLocalRevNode::CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory, VDB::TFileRevRecord&& revision,
                                                       const VCM::CFilePath& path)
  : CWSFileHistoryBaseRevNode(pFactory, NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV, std::move(revision), path)
{
  CNodeCallLog::Record(this, "CWSFileHistoryLocalRevNode");
}

// One image for each revision number, in place of the base's 14 or 16.
EImageId CWSFileHistoryLocalRevNode::GetTreeImage(bool /*bState*/) const
{
  return static_cast<EImageId>(9);
}

} // namespace VWX
} // namespace KOLVEX
