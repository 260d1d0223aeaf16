#pragma once
// "Update Preview": before a workspace is updated to latest, the
// changesets the update will bring that were submitted from other
// workspaces. OK goes ahead, Cancel stops the update; "Don't show this
// again" switches previews off. Nothing is shown when previews are off or
// nothing comes from elsewhere.

#include "VCMArray.h"
#include "VROChange.h"
#include "VWXDialog.h"

class wxCheckBox;
class wxListBox;

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CUpdatePreviewDlg : public CDialog
{
public:
  CUpdatePreviewDlg(wxWindow* pParent, CMappingNodeFactory* pFactory);

  // True: go ahead with the update.
  bool RunDialog();
  // The changesets newer than the workspace submitted from elsewhere,
  // newest first; what the list shows.
  const VCM::CArray<VRO::TChange>& GetChanges() const { return m_aChanges; }
  wxListBox* GetList() const { return m_pList; }
  wxCheckBox* GetDontShow() const { return m_pDontShow; }

private:
  void ReadChanges();
  void Build();
  void OnOkButton(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  CMappingNodeFactory* m_pFactory;
  VCM::CArray<VRO::TChange> m_aChanges;
  wxListBox* m_pList;
  wxCheckBox* m_pDontShow;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
