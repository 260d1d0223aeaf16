#pragma once
// Makes a new local changeset with a description and moves the items
// checked in the tabs of the workspace's local changesets into it, all in
// one commit of the workspace's change proxy. A failure leaves everything
// as it was and the dialog open for another try.

#include "VWXDialog.h"
#include "VWXDlgConfig.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CChangesetDlgDescriptionCtrl;
class CChangesetsItemsCheckCtrl;
class CMappingNodeFactory;
class CResourceFile;

class CChangesetCreationDlg : public CDialog
{
public:
  CChangesetCreationDlg(wxWindow* pParent, CMappingNodeFactory* pFactory);
  ~CChangesetCreationDlg() override;

  void OnPreModal() override;

  CChangesetsItemsCheckCtrl* GetItemsCtrl() const { return m_pItemsCtrl; }
  CChangesetDlgDescriptionCtrl* GetDescriptionCtrl() const { return m_pDescriptionCtrl; }
  // The identifier of the changeset the last OK made; empty before.
  const VCM::CString& GetNewChangeID() const { return m_strNewID; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  // The changeset made and the items moved, committed; false when any
  // step failed, nothing committed.
  bool CreateChangeset(const VCM::CString& strDescription);

  CMappingNodeFactory* m_pFactory;
  CChangesetsItemsCheckCtrl* m_pItemsCtrl = nullptr;
  CChangesetDlgDescriptionCtrl* m_pDescriptionCtrl = nullptr;
  CDlgConfig m_dlgConfig;
  bool m_bLoaded = false;
  VCM::CString m_strNewID;
};

} // namespace VWX
} // namespace KOLVEX
