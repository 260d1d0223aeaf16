#pragma once
// Moves the items checked in the tabs of the workspace's other local
// changesets into one local changeset, in one commit of the workspace's
// change proxy once the user pressed OK. Its result tells how it went:
// wxID_CANCEL, wxID_OK, or wxID_ABORT when nothing could be moved (no
// message of its own).

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

namespace KOLVEX {
namespace VWX {

class CChangesetsItemsCheckCtrl;
class CMappingNodeFactory;

class CChangesetAddItemsDlg : public CDialog
{
public:
  CChangesetAddItemsDlg(wxWindow* pParent, CMappingNodeFactory* pFactory, VCM::CString strTargetChangeID);
  ~CChangesetAddItemsDlg() override;

  int ShowModal() override;
  void OnPreModal() override;

  // The notebook's answers; valid from the modal run on.
  bool GetChangeIDs(VCM::CArray<VCM::CString>& aIDs);
  bool GetSelectedChangeItems(VCM::CString strChangeID, VCM::CArray<unsigned int>& aItems);
  CChangesetsItemsCheckCtrl* GetItemsCtrl() const { return m_pItemsCtrl; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  // wxID_OK when every move and the commit succeeded, else wxID_ABORT.
  int MoveItems();

  VCM::CString m_strTargetChangeID;
  CMappingNodeFactory* m_pFactory;
  CChangesetsItemsCheckCtrl* m_pItemsCtrl = nullptr;
  CDlgConfig m_dlgConfig;
  bool m_bLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX
