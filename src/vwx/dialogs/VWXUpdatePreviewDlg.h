#pragma once
// "Update Preview": before a workspace is updated to latest, the
// changesets of its submitted changesets node that were submitted from
// other workspaces. OK goes ahead, Cancel stops the update; "Don't show
// this again" switches previews off. Nothing is shown when previews are
// off or nothing comes from elsewhere.

#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXNode.h"
#include "VWXResourceFile.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;
class CUpdatePreviewListView;

class CUpdatePreviewDlg : public CDialog
{
public:
  // The name of the dialog resource and of its file.
  static const wchar_t PSZ_RES_ID[];

  CUpdatePreviewDlg(wxWindow* pParent, CMappingNodeFactory* pFactory);
  ~CUpdatePreviewDlg() override;

  // True: go ahead with the update.
  bool RunDialog();
  void OnPreModal() override;

  CUpdatePreviewListView* GetListView() const { return m_pListView; }
  CNodePtr GetChangesetsNode() const { return m_tChangesetsNode; }

private:
  bool DecideAndShow();
  bool HasForeignChangeset();
  static void ReportHandled(const VCM::CString& strError);
  void OnOkButton(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  CMappingNodeFactory* m_pFactory;
  CUpdatePreviewListView* m_pListView;
  CDlgConfig m_tSettings;
  CNodePtr m_tChangesetsNode;
  std::unique_ptr<CResourceFile> m_pResource;
};

} // namespace VWX
} // namespace KOLVEX
