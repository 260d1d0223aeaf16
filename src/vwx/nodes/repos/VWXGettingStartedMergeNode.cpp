#include "VWXGettingStartedMergeNode.h"

#include "VWXGettingStartedMergePage.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

IWndDetail* CGettingStartedMergeNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  if (!perspective)
    return nullptr;
  return new CGettingStartedMergePage(perspective->GetContainingWnd(), perspective);
}

} // namespace VWX
} // namespace KOLVEX
