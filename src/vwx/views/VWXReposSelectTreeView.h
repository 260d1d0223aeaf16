#pragma once
// The tree of the repository selection: the navigation tree of the
// registered servers and their repositories, without a perspective. The
// workspace and custom-action commands of its repositories are not offered
// there.

#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CReposSelectTreeView : public CTreeView
{
public:
  explicit CReposSelectTreeView(wxWindow* pParent);

  bool UpdateUI(CNodePtr node, unsigned int nCommand) override;
};

} // namespace VWX
} // namespace KOLVEX
