#pragma once
// A pending changeset of a workspace: its record, its items (the files it
// changes that the user is changing too) and the resolve window it opens.

#include "VROChange.h"
#include "VWXNode.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CChangesetDlgResolveData;
class CMappingNodeFactory;

class CPendingChangesetNode : public CNode
{
public:
  CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                        CChangesetDlgResolveData* pResolveData, bool bFlag);

  // The item list's columns.
  enum
  {
    N_REFNO_COL = 0,
    N_DESC_COL = 1,
    N_PATH_COL = 0,
    N_TYPE_COL = 1,
    N_REVISION_COL = 2,
    N_MODIFIED_COL = 3,
    N_RENAME_COL = 4
  };
  enum
  {
    ID_INTEGRATE = 20131
  };

  const VRO::TChange& GetChange() const { return m_tChange; }
  CChangesetDlgResolveData* GetResolveData() const { return m_pResolveData; }
  // Whether the changeset may be integrated from its own menu (only the
  // first pending one).
  bool GetFlag() const { return m_bFlag; }
  void UpdateChange(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData, bool bFlag);
  // The resolve window goes: the node lets go of its data, and the items
  // are handed none at the next refresh; a node whose workspace goes with
  // the window is not refreshed.
  void RemoveChangeset();
  // A merge's pending changeset dropped from the workspace; false, with
  // the reason shown, when it could not be.
  bool DeletePendingChangeset();

  // The ID and the brief description.
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  // "Details of change <tree text>".
  VCM::CString GetTitle() const override;
  // The resolve window's tab: "Resolve changeset '<id>'".
  VCM::CString GetTabTxt() override;
  // Its row in the folder's list: the ID under "Ref No", the description.
  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override { return 5; }
  VCM::CString GetListColHeader(int nColumn) const override;
  // Unresolved conflicts first, then by revision or time, else by text.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  int32_t GetDisplayWndType() override;
  // The resolve window over an integration state of the changeset.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  // A progress the item list began: its text and total.
  struct TProgress
  {
    std::wstring strText;
    int nTotal;
  };
  // Test seam: while set, every progress the item lists begin is also
  // recorded there.
  static void RecordProgress(std::vector<TProgress>* pRecord);

private:
  // Changesets of more items list them under a progress.
  static constexpr uint32_t LARGE_CHANGESET = 50;
  static std::vector<TProgress>* s_pProgressRecord;
  static void BeginProgress(VRM::IConnectionProxyBase* pConnection, bool bMulti, const wchar_t* pszText, int nTotal);

  // Asks first; a remembered No skips the question and deletes nothing.
  void OnDelete();

  VRO::TChange m_tChange;
  CChangesetDlgResolveData* m_pResolveData;
  bool m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
