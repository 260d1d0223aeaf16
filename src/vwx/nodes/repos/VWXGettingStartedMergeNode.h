#pragma once
// The getting-started page "Merging", once per application: the Merge
// Manager and the Help menu open its page.

#include "VWXGettingStartedNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedMergeNode : public CGettingStartedNode
{
public:
  explicit CGettingStartedMergeNode(CServerNodeFactory* pFactory)
    : CGettingStartedNode(NODE_TYPE_GETTING_STARTED_MERGE, pFactory, VCM::CString(L"Getting Started: Merging"))
  {
  }

  bool HasPage() const override { return true; }
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
};

} // namespace VWX
} // namespace KOLVEX
