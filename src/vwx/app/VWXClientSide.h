/*
 * Implements the connection layer's IClientSide interface with a class whose only data is a
 * reference to the application. Calls arrive through the base class's virtual methods and are
 * answered from whatever windows the application has at that moment, so the object needs no update
 * when a frame comes or goes. The message methods take the target frame as a plain event handler,
 * which lets the connection layer name a frame without knowing its class.
 */
#pragma once
// What the connection layer asks of the graphical client, answered by the
// application object it is made for and that object's main frame, progress
// dialog and perspectives. The application installs it while it lives.

#include "VRMClientSide.h"

namespace KOLVEX {
namespace VWX {

// Declarations are enough because this header uses the application and the progress dialog only by
// reference; the full definitions are included where the methods are written.
class CApplication;
class CFrame;
class CMultiProgressDlg;

class CClientSide : public VRM::IClientSide
{
public:
  // Only binds the reference and calls nothing on the application. The application must outlive
  // this object.
  explicit CClientSide(CApplication& tApp) : m_tApp(tApp) {}

  void AddConnection(VRM::CConnection* pConnection) override;
  void RemoveConnection(VRM::CConnection* pConnection) override;
  void HandleConnectionEvent(const VRM::CConnectionEvent& event) override;
  void YieldForProcessEvents() override;

  // Null while the application has no frame.
  wxEvtHandler* GetMainFrame() override;
  void SetStatusText(const VCM::CString& strText) override;
  void NtfConnectionStatus() override;
  void OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                      unsigned int nSecondKey) override;
  void QueueConnectionNodeRedraw(const VRM::CServerInfo& info) override;
  void PostToMainFrame(const wxEvent& event) override;
  bool IsMainFrameModal() override;

  // For this and the next three methods, pFrame may be null or any handler; unless it is a
  // CFrameBase the message is dropped without a sign to the caller.
  void DisplayErrorMsg(wxEvtHandler* pFrame, const VCM::CString& strText, bool bShowBox) override;
  void DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void DisplayNtfMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void DisplayInfoMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void RefreshFrame(wxEvtHandler* pFrame) override;
  // Gives an empty string when pFrame is not a CFrameBase, so test the result before using it as a
  // path.
  VCM::CString GetTempFilePath(wxEvtHandler* pFrame, const VCM::CString& strName) override;
  // Gives 0 when pFrame is not a CFrameBase, which a caller cannot tell from a real status of 0.
  int GetToolbarStatus(wxEvtHandler* pFrame) override;

  int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent, const VCM::CString& strCaption,
                     const VCM::CString& strName) override;
  // Returns the zero-based index of the chosen entry, or -1 if the dialog ends other than with OK.
  int ChooseFromList(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strPrompt,
                     const std::vector<VCM::CString>& aEntries) override;

  void IncrementWaitCount() override;
  void DecrementWaitCount() override;
  void SetProgressMax(int nSteps) override;
  void SetProgressMessage(const wchar_t* pszMessage) override;
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel) override;
  void UpdateProgress(int nPosition, const wchar_t* pszText) override;
  void EndProgress() override;
  bool IsProgressNearlyComplete() override;
  bool IsProgressShown() override;
  void ShowProgress() override;
  void HideProgress() override;
  void RefocusAfterProgress() override;
  void SetProgressAllowCancel(bool bAllow) override;
  void SetProgressDoCancel(bool bDoCancel) override;
  // Pass false to ask without requiring a progress window; the answer is then false if none
  // exists.
  bool GetProgressDoCancel(bool bMakeWindow) override;
  bool IsProgressCancelPending() override;

  void DisplayDiffWindow(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                         const VCM::CString& strName1, VFH::CReadStream* pStream2, const VCM::CString& strName2,
                         const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                         const CDiffHeaders& headers) override;
  void OpenEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                  const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable, EImageId nImage,
                  VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                  CMappingNodeFactory* pFactory) override;
  // False can mean that the program has no merge tool as well as being the tool's own answer.
  bool RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
                      const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType,
                      const VCM::CString& strTitle, const VCM::CString& strFile1Header,
                      const VCM::CString& strFile2Header, bool bToolbarFlag, VRW::CWorkspacePtr& workspace) override;

private:
  CMultiProgressDlg& Progress();

  // Not owned. As a reference member it cannot be rebound, so one object serves one application
  // for its whole life.
  CApplication& m_tApp;
};

} // namespace VWX
} // namespace KOLVEX
