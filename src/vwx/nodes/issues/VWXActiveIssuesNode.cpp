#include "VWXActiveIssuesNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CActiveIssuesNode::CActiveIssuesNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_ACTIVE_ISSUES, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Active Issues", CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CActiveIssuesNode");
}

} // namespace VWX
} // namespace KOLVEX
