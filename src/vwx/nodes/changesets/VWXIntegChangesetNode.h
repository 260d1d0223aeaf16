#pragma once
// A submitted changeset a workspace has taken in. Its row shows its
// number, description, client and date; its own list holds its items; it
// opens the changeset window in view mode, and brings the workspace's
// files to the state it left them in.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CIntegChangesetNode : public CChangeRecordNode
{
public:
  enum : unsigned int
  {
    ID_SYNCHRONISE = 20101,
    ID_OPEN = 20164,
    ID_ROLLBACK = 20174
  };
  // The columns of its own list, the items'.
  enum : int
  {
    N_PATH_COL = 0,
    N_TYPE_COL = 1,
    N_REVISION_COL = 2,
    N_MODIFIED_COL = 3,
    N_RENAME_COL = 4
  };
  // Above this many items the items' list shows its progress.
  static const unsigned int N_PROGRESS_ITEMS = 50;

  CIntegChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change);

  // The factory met the changeset again: its record is replaced.
  void ReplaceChange(const VRO::TChange& change);

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;

  // Whether a list of that many items, with the client's fetch limit (0:
  // all), shows its progress while it is filled.
  static bool ShowsProgress(unsigned int nFetchLimit, unsigned int nItems);

private:
  CMappingNodeFactory* GetMappingFactory() const;
  void OpenProperties(CPerspectivePtr perspective);
  void SynchroniseTo();
  void RollbackInWorkspace(CPerspectivePtr perspective);
};

} // namespace VWX
} // namespace KOLVEX
