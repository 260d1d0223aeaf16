#pragma once
// The rows of the annotate window an annotate node makes, as text.

#include "VWXPerspectivePtr.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CNode;
} // namespace VWX
namespace TEST {

// The node's window made and filled, then destroyed; each row "text |
// change | user", the user cut at its '@' when asked. Empty, after a
// failure, when the node makes no window.
std::vector<std::string> AnnotateWindowRows(VWX::CNode* pNode, VWX::CPerspectivePtr perspective, bool bUserName);

} // namespace TEST
} // namespace KOLVEX
