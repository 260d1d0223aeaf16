#pragma once
// The node of an item of a pending changeset.

#include "VWXChangeItemNode.h"

class wxString;

namespace KOLVEX {
namespace VWX {

class CChangesetDlgResolveData;

class CPendingChangesetItemNode : public CChangeItemNode
{
public:
  CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item,
                            CChangesetDlgResolveData* pResolveData = nullptr);

  CChangesetDlgResolveData* GetResolveData() const { return m_pResolveData; }
  // The factory met the item again: the fresher record and resolve data
  // are kept.
  void UpdateCurrentChangeItem(const VRO::TChangeItem& item, CChangesetDlgResolveData* pResolveData);
  // Whether the item is in conflict and not settled yet in the open
  // resolve window; false without one.
  bool HasConflicts() const;
  // HasConflicts as it was when the list was last refreshed, or when an
  // item was last resolved since: a sort compares every pair many times
  // and asks the resolve data about each item once at most.
  bool HasConflictsForSort() const;
  // The path as the "Path" column shows it, made once per refresh.
  const VCM::CString& GetPathText() const { return m_strPathText; }
  // Test seam: how many times items asked their resolve data whether they
  // are in conflict.
  static unsigned long GetConflictQueryCount();

  // Under "Path", "Type", "Revision", "Modified" and "Rename Path".
  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override { return 5; }
  // A conflict's image (settled or not), else the image of the item's kind.
  EImageId GetTreeImage(bool bState) const override;

  // The resolve window's menu of the item: the server's or the user's
  // whole file taken as its merge.
  enum
  {
    ID_RESOLVE_INTERACTIVELY = 20177,
    ID_RESOLVE_USING = 20178,
    ID_ACCEPT_SERVER = 20375,
    ID_ACCEPT_LOCAL = 20376
  };
  void PopulateListMenu(CCommonMenu& menu) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // The three-way merge of the base, the server's and the user's file
  // into the merge file: the built-in tool, or the merge application the
  // user picks; the item is resolved once a result was saved.
  bool OnEditResolve(bool bUseDefault);

private:
  bool Accept(bool bLocal);
  static void Warn(const wxString& strText);

  void TakeConflictState();

  CChangesetDlgResolveData* m_pResolveData;
  VCM::CString m_strPathText;
  // HasConflicts at the resolve data's count of resolutions below.
  mutable bool m_bConflictsTaken = false;
  mutable unsigned int m_nTakenAtResolution = 0;
  static unsigned long s_nConflictQueries;
};

} // namespace VWX
} // namespace KOLVEX
