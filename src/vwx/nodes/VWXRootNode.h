#pragma once
// The root of the explorer tree, "Kolvex" on the "Home" tab: one child per
// registered server, in the order the local connection database keeps the
// registrations, and the one command that registers another. The server
// node factory makes and owns it.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CServerNodeFactory;

class CRootNode : public CNode
{
public:
  explicit CRootNode(CServerNodeFactory* pFactory);

  VCM::CString GetTabTxt() override;
  EImageId GetTabImage(bool bState) override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  using CNode::GetFilterObject;
  // The root filters nothing.
  virtual CFilterObject* GetFilterObject() { return nullptr; }

private:
  CServerNodeFactory* m_pServerFactory;
};

} // namespace VWX
} // namespace KOLVEX
