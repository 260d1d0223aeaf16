#pragma once
// A repository in the navigation tree, a leaf: its text, menu and commands
// are those of the repository's node. Bold while it is the repository the
// user worked in last. The repository node factory makes and owns it.

#include "VWXNode.h"
#include "VWXReposNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CNavReposNode : public CNode
{
public:
  explicit CNavReposNode(CReposNodeFactory* pFactory);

  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  CReposNodePtr GetReposNode() const { return m_tReposNode; }

private:
  CReposNode* GetRepos() const;

  CReposNodePtr m_tReposNode;
};

} // namespace VWX
} // namespace KOLVEX
