#pragma once
// The modal merge dialog the proxy opens for the client's own resolve tool:
// it owns the merge model, reads the three streams while it is made, shows
// the model in the merge panel (the merge tool bar over the merge view)
// with the diff status bar below, and on closing offers to save. The caller reads IsSaved and
// destroys it; the dialog never destroys itself.

#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWMMergeData.h"
#include "VWMMergeHeaders.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

class wxToolBar;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH
namespace VWX {
class CDiffStatusbar;
}

namespace VWM {

class CMergeCtrl;
class CMergeWnd;

class CMergeFrame : public VWX::CDialog
{
public:
  enum
  {
    ID_FILE_EXIT = 20107
  };
  // The streams are read here and stay the caller's; the result is saved
  // to strResultPath.
  CMergeFrame(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
              const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType, const CMergeHeaders& headers,
              bool bLargeToolbar);
  ~CMergeFrame() override;

  bool Show(bool bShow = true) override;
  // Menu and update-UI events reach the focused pane first, then the merge
  // view and its parents.
  bool ProcessEvent(wxEvent& event) override;
  bool IsSaved() const;

  CMergeCtrl* GetMergeCtrl() const { return m_pMergeCtrl; }
  wxToolBar* GetToolBar() const;
  CMergeWnd* GetMergeWnd() const { return m_pMergeWnd; }
  CMergeData& GetMergeData() { return m_tMergeData; }

private:
  void OnUpdateToggleOriginal(wxUpdateUIEvent& event);
  void OnFileExit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // Whether the dialog may close: the questions of a conflict left and of
  // an unsaved result.
  bool MayClose();
  void EndRun();

  CMergeData m_tMergeData;
  CMergeCtrl* m_pMergeCtrl;
  CMergeWnd* m_pMergeWnd;
  VWX::CDiffStatusbar* m_pStatusBar;
  VWX::CDlgConfig m_tSettings;
  bool m_bInProcessEvent;
  bool m_bLargeToolbar;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWM
} // namespace KOLVEX
