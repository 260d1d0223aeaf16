#pragma once
// "Get Shelved Changeset" of a workspace: the user's own shelved
// changesets and the repository's streams on the left, the shelved and
// review changesets of the entry selected on the right; OK brings the one
// selected into the workspace as a new local changeset, taking it over
// when the box is ticked. A failure keeps the dialog open with its
// message.

#include "VCMString.h"
#include "VROChange.h"
#include "VRWObjectInvokeRef.h"
#include "VWXDialog.h"
#include "VWXNodePtr.h"
#include "VWXSingleSplitterDlgConfig.h"

#include <cstdint>
#include <vector>

class wxCheckBox;
class wxListEvent;
class wxSplitterWindow;
class wxTreeCtrl;

namespace KOLVEX {
namespace VRO {
class CReposView;
} // namespace VRO
namespace VWX {

class CFilterCtrl;
class CMappingNodeFactory;
class CUnshelveList;
class CUnshelveTreeView;

class CUnshelveDlg : public CDialog
{
public:
  static const wchar_t PSZ_RES_ID[];

  CUnshelveDlg(wxWindow* pParent, CMappingNodeFactory* pFactory);
  ~CUnshelveDlg() override;
  // Shown modal: true when a shelved changeset was brought in.
  bool RunDialog();

  void OnPreModal() override;

  wxTreeCtrl* GetTree() const;
  CUnshelveTreeView* GetTreeView() const { return m_pTree; }
  CFilterCtrl* GetFilterBar() const { return m_pFilter; }
  wxSplitterWindow* GetSplitter() const;
  CUnshelveList* GetList() const { return m_pList; }
  wxCheckBox* GetOwnershipBox() const { return m_pOwnership; }
  // Whether the box may be ticked for the row selected.
  bool EnableOwnershipCheckbox() const;
  // The number of the one row selected; 0 for none.
  uint32_t GetSelectedChangeID() const;
  // The workspace's client name, as the rules compare it.
  const VCM::CString& GetClientName() const { return m_strClient; }
  // "My Shelved Changesets" of the repository; empty without a factory.
  CNodePtr GetMyShelvesets() const { return m_mine; }
  // The one node that lists the stream selected; empty until a stream
  // is first selected. It goes with the dialog.
  CNodePtr GetStreamChangesets() const;
  // A command of the row menu ("&Delete", "&Remove ownership") on the one
  // row of the user's own list selected, then the list read again when the
  // server changed; false when the row does not take the command.
  bool RunRowCommand(unsigned int nCommand);

private:
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnUpdateOk(wxUpdateUIEvent& event);
  void OnUpdateOwnership(wxUpdateUIEvent& event);
  void OnRowMenu(wxListEvent& event);
  void OnRowCommand(wxCommandEvent& event);
  // The user's own list read again, its entry's count with it; the entry
  // goes when the list is empty.
  void ReloadMine();

  VRW::TObjectInvokeRef<VRO::CReposView> OnlineView() const;
  void MakeTree();
  // The tree starts on the workspace's stream, or on its first entry.
  void SelectWorkspaceStream();
  // What the tree hands the list: the user's own list, a stream's
  // changesets, or nothing.
  void ShowNode(CNodePtr node);
  // The list shown again through the filter typed in the bar.
  void OnFilterApplied();
  // Moved into the dialog's records, which the list reads.
  void ShowRows(std::vector<VRO::TChange> aRows, bool bMine);
  long SelectedRow() const;
  // The changeset of the one row selected; null for none.
  const VRO::TChange* SelectedChange() const;
  // The unshelve of the row: empty when done, else the message to show.
  VCM::CString Unshelve(const VRO::TChange& change, bool bTakeOwnership);
  void Tell(const VCM::CString& strMessage);

  CMappingNodeFactory* m_pFactory;
  CSingleSplitterDlgConfig m_dlgConfig;
  bool m_bLoaded = false;
  CUnshelveTreeView* m_pTree = nullptr;
  CFilterCtrl* m_pFilter = nullptr;
  CUnshelveList* m_pList = nullptr;
  wxCheckBox* m_pOwnership = nullptr;
  VCM::CString m_strClient;
  CNodePtr m_mine;
  std::vector<VRO::TChange> m_aRows;
  bool m_bMine = false;
};

} // namespace VWX
} // namespace KOLVEX
