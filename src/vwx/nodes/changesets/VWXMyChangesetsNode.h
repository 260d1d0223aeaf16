#pragma once
// A workspace's local changesets: one node per local changeset of the
// workspace, in the order the workspace keeps them, with the total of
// their items in the label; bold while anything waits to be submitted.
// With the repository's tasks feature the same node lists the changesets
// of the tasks worked on, as "Current Tasks".

#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMyChangesetsNode : public CNode
{
public:
  // Bit 26 of the repository's feature word, the task user's, which also
  // offers the My Tasks perspective. Not bit 20, the project user's, which
  // offers Work On Task on the workspace's folder and in its perspective.
  static constexpr uint32_t REPOS_FLAG_TASKS = 0x4000000u;

  explicit CMyChangesetsNode(CMappingNodeFactory* pFactory);

  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  bool IsBold() override;
  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

  // The factory's node of each local changeset; none without a workspace.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // The items of every local changeset found by the last refresh.
  uint32_t GetItemTotal() const { return m_nItemTotal; }

private:
  uint32_t GetReposFlags() const;
  bool HasTasks() const { return (GetReposFlags() & REPOS_FLAG_TASKS) != 0; }
  bool IsServerReachable() const;
  // Opens the creation dialog over the workspace's local changesets.
  void NewLocalChangeset();
  // The label and the bold state read the changesets once.
  void PopulateOnce() const;

  CMappingNodeFactory* m_pFactory;
  uint32_t m_nItemTotal;
};

} // namespace VWX
} // namespace KOLVEX
