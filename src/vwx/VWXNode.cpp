#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

uint32_t s_tNextNodeID = 1;

CNode::CNode() : m_nNodeID(s_tNextNodeID++)
{
}

CNode::~CNode()
{
}

} // namespace VWX
} // namespace KOLVEX
