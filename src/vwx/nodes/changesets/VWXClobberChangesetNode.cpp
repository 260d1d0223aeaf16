#include "VWXClobberChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CClobberChangesetNode::CClobberChangesetNode(CStreamNodeFactory* pFactory, const unsigned int& nNumber,
                                             const VCM::CString& strText)
  : CKeyedNode(NODE_TYPE_CLOBBER_CHANGESET, pFactory, nNumber, strText, STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
