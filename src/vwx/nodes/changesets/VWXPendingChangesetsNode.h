#pragma once
// A workspace's pending changesets, shown only while it has some: each
// opens its resolve window, and the folder integrates them from the first.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CPendingChangesetsNode : public CNode
{
public:
  enum
  {
    ID_INTEGRATE = 20131
  };

  explicit CPendingChangesetsNode(CMappingNodeFactory* pFactory);
  bool OnlyDisplayedWithChildren() const override { return true; }
  // "Pending Changesets (<count>)" once listed.
  VCM::CString GetTreeTxt() const override { return m_strTitle; }
  bool IsBold() override { return true; }
  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // Under "Ref No" by reference number, whatever the texts say.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

private:
  VCM::CString m_strTitle;
};

} // namespace VWX
} // namespace KOLVEX
