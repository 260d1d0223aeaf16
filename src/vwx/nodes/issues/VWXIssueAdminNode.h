#pragma once
// The issue administration of a server: its issue types.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CIssueAdminNode : public CNode
{
public:
  explicit CIssueAdminNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_ISSUE_ADMIN, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Issue Types"), STYLE_CAN_OPEN)
  {
  }

  // The server's issue types, in the server's order, when it is online.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
