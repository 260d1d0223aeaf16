#pragma once
// A test node that is nothing but its title, which is its name and so its
// tree text, and the children the test linked below it, which its refresh
// produces again.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace TEST {

class CTitledNode : public VWX::CNode
{
public:
  explicit CTitledNode(const wchar_t* pszTitle)
    : VWX::CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION,
                 VCM::CString(pszTitle), 0)
  {
  }
  void DoRefresh(VCM::CArray<VWX::CNodePtr>& aChildren) override { aChildren = GetChildren(); }
};

} // namespace TEST
} // namespace KOLVEX
