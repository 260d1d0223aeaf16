#pragma once
// Everything the connection layer asks of the client that runs it: the
// transport's list of polled connections, its events and its yield; the main
// frame's status, notifications and node refresh; the message frame of a
// proxy; message boxes and the choice of one entry of a list; the shared
// progress dialog with the wait count of
// open calls; and the client's own diff, editor and merge windows. The
// layer reaches the client only through this interface, so it links and
// runs without the graphical client; the client installs its one
// implementation while its application object lives.
//
// A frame is handed over as the event handler it is (the main frame's, or
// a proxy's message frame) and never null; the calls on the main frame do
// nothing while there is none.

#include "KVXPlatformTypes.h"
#include "VCMString.h"
#include "VRWObjectRef.h"

#include <cstdint>
#include <vector>

class wxEvent;
class wxEvtHandler;
class wxWindow;

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB
namespace VWX {
class CDiffHeaders;
class CMappingNodeFactory;
class CPerspectivePtr;
enum EImageId : int32_t;
} // namespace VWX

namespace VRM {

class CConnection;
class CConnectionEvent;
class CConnectionProxyBase;
class CServerInfo;

class IClientSide
{
public:
  IClientSide() {}
  IClientSide(const IClientSide&) = delete;
  IClientSide& operator=(const IClientSide&) = delete;
  virtual ~IClientSide() {}

  // ---- The transport ----------------------------------------------------------
  // The connections every idle pass polls: a connection adds itself when
  // made and removes itself when destroyed; not owned.
  virtual void AddConnection(CConnection* pConnection) = 0;
  virtual void RemoveConnection(CConnection* pConnection) = 0;
  // Hands a connection event to the client's command workers.
  virtual void HandleConnectionEvent(const CConnectionEvent& event) = 0;
  // Lets the toolkit process pending events once, while a read waits.
  virtual void YieldForProcessEvents() = 0;

  // ---- The main frame -----------------------------------------------------------
  // Null while the client has none.
  virtual wxEvtHandler* GetMainFrame() = 0;
  virtual void SetStatusText(const VCM::CString& strText) = 0;
  // The connection status has changed; the frame shows it at idle.
  virtual void NtfConnectionStatus() = 0;
  // A server notification for the frame's notification sinks.
  virtual void OnNotification(CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                              unsigned int nSecondKey) = 0;
  // Looks up the server's connection node and, when there is one, queues
  // it for the frame's next idle pass to mark dirty.
  virtual void QueueConnectionNodeRedraw(const CServerInfo& info) = 0;
  // Queues a copy of the event on the frame's event handler, from any
  // thread; without a frame nobody replays it and it is dropped.
  virtual void PostToMainFrame(const wxEvent& event) = 0;
  // The main frame's modal state; false without a frame.
  virtual bool IsMainFrameModal() = 0;

  // ---- A proxy's message frame ------------------------------------------------
  virtual void DisplayErrorMsg(wxEvtHandler* pFrame, const VCM::CString& strText, bool bShowBox) = 0;
  virtual void DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText) = 0;
  virtual void DisplayNtfMsg(wxEvtHandler* pFrame, const VCM::CString& strText) = 0;
  virtual void DisplayInfoMsg(wxEvtHandler* pFrame, const VCM::CString& strText) = 0;
  // Repaints the frame entirely.
  virtual void RefreshFrame(wxEvtHandler* pFrame) = 0;
  // A path for the name in the frame's temporary directory; no file made.
  virtual VCM::CString GetTempFilePath(wxEvtHandler* pFrame, const VCM::CString& strName) = 0;
  virtual int GetToolbarStatus(wxEvtHandler* pFrame) = 0;

  // ---- Message boxes -----------------------------------------------------------
  // The toolkit's identifier of the button pressed.
  virtual int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                             const VCM::CString& strCaption, const VCM::CString& strName) = 0;
  // A modal, resizable dialog of the caption that asks the prompt and
  // offers the entries in their order, the first selected; the entry the
  // user took with OK, or -1 on Cancel.
  virtual int ChooseFromList(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strPrompt,
                             const std::vector<VCM::CString>& aEntries) = 0;

  // ---- The wait count and the shared progress dialog ----------------------------
  // Open method calls and progress runs; never below 0.
  virtual void IncrementWaitCount() = 0;
  virtual void DecrementWaitCount() = 0;
  // The calls below make the dialog on first use and so belong to the GUI
  // thread, except the two that say otherwise.
  virtual void SetProgressMax(int nSteps) = 0;
  virtual void SetProgressMessage(const wchar_t* pszMessage) = 0;
  // Both raise EProgressCancel when the user has cancelled.
  virtual void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel) = 0;
  virtual void UpdateProgress(int nPosition, const wchar_t* pszText) = 0;
  virtual void EndProgress() = 0;
  virtual bool IsProgressNearlyComplete() = 0;
  virtual bool IsProgressShown() = 0;
  // Shows the dialog where applicable, centred.
  virtual void ShowProgress() = 0;
  virtual void HideProgress() = 0;
  // Gives the focus back to the window the dialog covered: the topmost
  // modal dialog of the main frame when there is one, else the dialog's
  // parent.
  virtual void RefocusAfterProgress() = 0;
  virtual void SetProgressAllowCancel(bool bAllow) = 0;
  virtual void SetProgressDoCancel(bool bDoCancel) = 0;
  // Without bMakeWindow only a dialog already made is asked; false when
  // there is none. Any thread.
  virtual bool GetProgressDoCancel(bool bMakeWindow) = 0;
  // Never makes the dialog; false when there is none. Any thread.
  virtual bool IsProgressCancelPending() = 0;

  // ---- The client's own windows ---------------------------------------------------
  // The perspective is never empty here.
  virtual void DisplayDiffWindow(VWX::CPerspectivePtr perspective, IConnectionProxyBase* pProxy,
                                 VFH::CReadStream* pStream1, const VCM::CString& strName1,
                                 VFH::CReadStream* pStream2, const VCM::CString& strName2,
                                 const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                                 const VWX::CDiffHeaders& headers) = 0;
  virtual void OpenEditor(VWX::CPerspectivePtr perspective, IConnectionProxyBase* pProxy,
                          const VCM::CString& strTitle, const VCM::CString& strPath, const VDB::TMIMERecord& fileType,
                          bool bEditable, VWX::EImageId nImage, VRW::TObjectRef<VRW::CWorkspace> workspace,
                          const VCM::CFilePath& workspacePath, VWX::CMappingNodeFactory* pFactory) = 0;
  // Makes the modal merge dialog, which reads the three streams, then shows
  // it with the workspace detached; true when the user saved the result.
  virtual bool RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                              VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                              const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                              const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                              bool bToolbarFlag, VRW::CWorkspacePtr& workspace) = 0;
};

// The installed client side; while none is, one that has no frame, no
// dialog and no windows, drops what it is told and answers every box with
// Cancel.
IClientSide& ClientSide();
// The client installs its side at start-up and removes it at exit; a side
// that is not the installed one removes nothing.
void InstallClientSide(IClientSide* pSide);
void RemoveClientSide(IClientSide* pSide);

} // namespace VRM
} // namespace KOLVEX
