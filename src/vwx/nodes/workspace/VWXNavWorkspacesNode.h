#pragma once
// The workspaces of a repository in the navigation tree: one navigation
// workspace node for each workspace the repository view lists, in the
// enumeration's order. The repository node factory makes and owns it.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CNavWorkspacesNode : public CNode
{
public:
  explicit CNavWorkspacesNode(CReposNodeFactory* pFactory);

  // Two columns, "Workspace" and "Stream".
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CReposNodeFactory* m_pReposFactory;
};

} // namespace VWX
} // namespace KOLVEX
