#pragma once
// The client side the connection layer's tests install: what the layer asks
// of the client, with the state a test inspects and the hooks it drives. It
// installs itself while it lives, one at a time, and hands the main frame's
// calls to the fake frame a test sets, the progress dialog's to a fake
// dialog made on first use, and the windows' to fake perspectives and the
// fake merge dialog.

#include "FakeServerNodeFactory.h"
#include "VCMString.h"
#include "VRMClientSide.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CFakeFrame;
class CFakeProgressDlg;
class IFakeCommandWorker;

class CFakeClientSide : public VRM::IClientSide
{
public:
  struct TMessageBox
  {
    VCM::CString strMessage;
    long nStyle;
    wxWindow* pParent;
    VCM::CString strCaption;
    VCM::CString strConfigName;
  };

  // One choice asked for, and the list it offered.
  struct TChoice
  {
    wxWindow* pParent;
    VCM::CString strCaption;
    VCM::CString strPrompt;
    std::vector<VCM::CString> aEntries;
  };

  // One handed-on connection event: the connection and its kind.
  struct THandedOn
  {
    VRM::CConnection* pConnection;
    int nEvent;
  };

  CFakeClientSide();
  ~CFakeClientSide() override;

  // The installed one; a test makes it before anything calls the client.
  static CFakeClientSide& Current();

  // Null until a frame is set.
  CFakeFrame* GetFrame() const;
  void SetFrame(CFakeFrame* pFrame);

  // ---- The transport
  void AddConnection(VRM::CConnection* pConnection) override;
  void RemoveConnection(VRM::CConnection* pConnection) override;
  std::vector<VRM::CConnection*> GetConnections() const;
  // One idle pass, skipped while the wait count is not 0: each listed
  // connection, held by a counted reference, is polled; one whose poll
  // raises EServerDisconnected has its proxy taken offline and is dropped;
  // any other exception ends the pass.
  void IdlePass();

  // Workers hear of connection events in the order they registered.
  void AddCommandWorker(IFakeCommandWorker* pWorker);
  void RemoveCommandWorker(IFakeCommandWorker* pWorker);
  // Records the event, then hands it out as below for its connection.
  void HandleConnectionEvent(const VRM::CConnectionEvent& event) override;
  // Every event handed on, in order, from any thread.
  std::vector<THandedOn> GetHandedOn() const;
  // What HandleConnectionEvent does with one event: 0 or 2 OnDisconnected,
  // 1 OnConnected and 3 OnDataReceived (each flushing the connection's
  // writes when it answers true), 4 OnDataSent, other values nothing.
  // Nothing at all for a connection being redirected or while an event is
  // being handed out; a worker's exception clears that guard and passes on.
  void HandOutConnectionEvent(VRM::CConnection* pConnection, unsigned int nEvent, bool bBeingRedirected,
                              const std::function<void()>& fnFlushWrites);

  // Lets pending events run once, except inside the idle pass; the hook,
  // when set, runs at each yield counted.
  void YieldForProcessEvents() override;
  int GetYields() const;
  void SetYieldHook(const std::function<void()>& fnHook);

  // ---- The main frame, handed to the fake frame while one is set
  wxEvtHandler* GetMainFrame() override;
  void SetStatusText(const VCM::CString& strText) override;
  void NtfConnectionStatus() override;
  void OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                      unsigned int nSecondKey) override;
  void QueueConnectionNodeRedraw(const VRM::CServerInfo& info) override;
  void PostToMainFrame(const wxEvent& event) override;
  bool IsMainFrameModal() override;
  // The connection nodes the proxies ask for.
  CFakeServerNodeFactory& GetServerNodeFactory() { return m_tServerNodeFactory; }

  // ---- A message frame: a fake frame, or nothing else
  void DisplayErrorMsg(wxEvtHandler* pFrame, const VCM::CString& strText, bool bShowBox) override;
  void DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void DisplayNtfMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void DisplayInfoMsg(wxEvtHandler* pFrame, const VCM::CString& strText) override;
  void RefreshFrame(wxEvtHandler* pFrame) override;
  VCM::CString GetTempFilePath(wxEvtHandler* pFrame, const VCM::CString& strName) override;
  int GetToolbarStatus(wxEvtHandler* pFrame) override;

  // Records the box and returns the next scripted answer, wxID_OK once
  // they run out.
  int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent, const VCM::CString& strCaption,
                     const VCM::CString& strConfigName) override;
  void ScriptAnswer(int nAnswer);
  std::vector<TMessageBox> GetMessageBoxes() const;
  // Records the choice and returns the next scripted pick (-1 is Cancel),
  // 0 once they run out.
  int ChooseFromList(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strPrompt,
                     const std::vector<VCM::CString>& aEntries) override;
  void ScriptChoice(int nPick);
  std::vector<TChoice> GetChoices() const;

  // ---- The wait count and the progress dialog
  // Never below 0. On the main thread the first raise starts the busy
  // cursor and the last fall wakes idle processing.
  void IncrementWaitCount() override;
  void DecrementWaitCount() override;
  int GetWaitCount() const;
  int GetBusyCursorStarts() const;
  int GetIdleWakeUps() const;
  // Made on first use, never null; the raw form never makes it.
  CFakeProgressDlg* GetProgressWindow();
  CFakeProgressDlg* GetProgressWindowRaw() const;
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
  bool GetProgressDoCancel(bool bMakeWindow) override;
  bool IsProgressCancelPending() override;

  // ---- The windows: fake perspectives record, the fake merge dialog plays
  void DisplayDiffWindow(VWX::CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy,
                         VFH::CReadStream* pStream1, const VCM::CString& strName1, VFH::CReadStream* pStream2,
                         const VCM::CString& strName2, const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                         const VWX::CDiffHeaders& headers) override;
  void OpenEditor(VWX::CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                  const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable, VWX::EImageId nImage,
                  VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                  VWX::CMappingNodeFactory* pFactory) override;
  bool RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
                      const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType,
                      const VCM::CString& strTitle, const VCM::CString& strFile1Header,
                      const VCM::CString& strFile2Header, bool bToolbarFlag, VRW::CWorkspacePtr& workspace) override;

private:
  bool IsListed(VRM::CConnection* pConnection) const;

  mutable std::mutex m_lock;
  CFakeFrame* m_pFrame = nullptr;
  std::vector<VRM::CConnection*> m_aConnections;
  std::vector<IFakeCommandWorker*> m_aWorkers;
  std::vector<THandedOn> m_aHandedOn;
  bool m_bHandingOut = false;
  bool m_bInIdle = false;
  int m_nWaitCount = 0;
  int m_nBusyCursorStarts = 0;
  int m_nIdleWakeUps = 0;
  int m_nYields = 0;
  std::function<void()> m_fnOnYield;
  CFakeServerNodeFactory m_tServerNodeFactory;
  std::unique_ptr<CFakeProgressDlg> m_pProgressDlg;
  std::deque<int> m_aAnswers;
  std::vector<TMessageBox> m_aMessageBoxes;
  std::deque<int> m_aPicks;
  std::vector<TChoice> m_aChoices;
};

} // namespace TEST
} // namespace KOLVEX
