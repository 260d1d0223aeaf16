#pragma once
// The top of the navigation tree that the repository selection shows: one
// child per registered server, in the order the local connection database
// keeps them. Its menu and commands are the explorer root's. The server
// node factory makes and owns it.

#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CServerNodeFactory;

class CNavRootNode : public CNode
{
public:
  explicit CNavRootNode(CServerNodeFactory* pFactory);

  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

private:
  CRootNode* GetRoot() const;

  CServerNodeFactory* m_pServerFactory;
  CRootNodePtr m_tRootNode;
};

} // namespace VWX
} // namespace KOLVEX
