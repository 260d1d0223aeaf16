#pragma once
// Every pending merge of a repository's merge rules, with their count in
// its name (bold while changes wait). Its rows merge automatically without
// a preview, or move out of Pending.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CAllPendingMergeChangesetsNode : public CNode
{
public:
  static constexpr EImageId IMAGE = static_cast<EImageId>(112);

  explicit CAllPendingMergeChangesetsNode(CReposNodeFactory* pFactory);

  // Sums the server's pending counts of every rule of the repository, and
  // marks the count valid; offline it leaves the count as it was.
  void RefreshCount();
  // The count as last known: painting never asks the server. While it was
  // never known one count is asked for at the next idle pass.
  unsigned int GetPendingCount() const;
  unsigned int GetCount() const { return m_nCount; }
  bool IsCountValid() const { return m_bCountValid; }
  int GetCountRequests() const { return m_nCountRequests; }

  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  // One selected row merges as a selection of one: without a preview.
  bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  void AskCountWhenIdle() const;
  void AutoMerge(const VCM::CArray<CNodePtr>& aNodes);
  void MoveRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand);

  CReposNodeFactory* m_pReposFactory;
  unsigned int m_nCount;
  bool m_bCountValid;
  mutable bool m_bCountAsked;
  int m_nCountRequests;
};

} // namespace VWX
} // namespace KOLVEX
