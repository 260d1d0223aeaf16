#pragma once
// The client's side of the core proxy interface for everything that does not
// depend on the connection: messages to the main frame's log or to a message
// callback, the shared progress dialog (driven from the GUI thread directly,
// from worker threads through posted events), the wait count of open method
// calls, server notifications and the host's editor callback. The connection
// proxy fills the connection-specific slots.

#include "KVXPlatformTypes.h"
#include "VCMStopWatch.h"
#include "VCMString.h"
#include "VRMIConnectionProxyBase.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>

class wxEvtHandler;
class wxWindow;

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB
namespace VWX {
class CDiffHeaders;
class CMappingNodeFactory;
class CMultiProgressEvent;
class CPerspectivePtr;
enum EImageId : int32_t;
enum TMultiProgressEvtType : int32_t;
} // namespace VWX

namespace VRM {

// How a file is opened for editing: the built-in editor, the file type's
// default editor, or the user's choice among its editors.
enum TEditorType : int32_t
{
  EDITOR_KOLVEX = 0,
  EDITOR_DEFAULT = 1,
  EDITOR_CHOOSE = 2
};

class CConnectionProxyBase : public IConnectionProxyBase
{
public:
  // The host's editor: its user data and the file's path as multibyte text.
  typedef void (*TEditorCallback)(void*, const char*);

  CConnectionProxyBase();
  // Takes the source's message frame and options only: a copy starts with
  // no callback, no open calls, no progress and do-cancel set.
  CConnectionProxyBase(const CConnectionProxyBase& other);
  CConnectionProxyBase& operator=(const CConnectionProxyBase&) = delete;
  ~CConnectionProxyBase() override;

  // The displays format printf-style with %s taking wide text, also in the
  // narrow forms, whose format alone is narrow (converted with the current
  // C locale). Outside text belongs in the arguments, never in the format.
  void DoDisplayInfoMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayInfoMsgA(const char* pszFormat, ...) override;
  void DoDisplayNtfMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayNtfMsgA(const char* pszFormat, ...) override;
  void DoDisplayWarningMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayWarningMsgA(const char* pszFormat, ...) override;
  void DoDisplayErrorMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayErrorMsgA(const char* pszFormat, ...) override;
  // Used when there is no message frame: the client SDK's proxies.
  void SetMessageCallback(TMessageCallback pfnCallback, void* pvUserData) override;
  // Whose callback is installed: a record that goes must not leave its own
  // behind on an object that may outlive it.
  void* GetMessageCallbackData() const { return m_pvMessageCBData; }

  // Opening, comparing and merging files with the file type's application:
  // the client's own windows, the desktop's default or an external program.
  virtual void RunEditor(VWX::CPerspectivePtr perspective, const VCM::CString& strPath, const VCM::CString& strTitle,
                         const VDB::TMIMERecord& fileType, bool bEditable, TEditorType nEditorType,
                         VWX::EImageId nImage, VRW::TObjectRef<VRW::CWorkspace> workspace,
                         const VCM::CFilePath& workspacePath, VWX::CMappingNodeFactory* pFactory);
  virtual void RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective, const VWX::CDiffHeaders& headers,
                       const VCM::CString& strFile1, const VCM::CString& strFile2, const VDB::TMIMERecord& type1,
                       const VDB::TMIMERecord& type2, bool bUseDefault);
  virtual void RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective, const VWX::CDiffHeaders& headers,
                       VFH::CReadStream* pStream1, const VCM::CString& strFile2, VRW::CWorkspacePtr& workspace,
                       const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, bool bUseDefault);
  virtual void RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective, const VWX::CDiffHeaders& headers,
                       VFH::CReadStream* pStream1, VFH::CReadStream* pStream2, VRW::CWorkspacePtr& workspace,
                       const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, bool bUseDefault,
                       VCM::CString strName);
  virtual bool RunMerge(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                        VFH::CReadStream* pFile2, const VCM::CString& strResultPath, VRW::CWorkspacePtr& workspace,
                        const VCM::CString& strTitle, const VCM::CString& strFile1Header,
                        const VCM::CString& strFile2Header, const VDB::TMIMERecord& fileType, bool bUseDefault);

  void OnProgressUpdate(int nPosition, const wchar_t* pszText) override;
  void EnableInfoMessages(bool bEnable) override;
  void SetInteractive(bool bInteractive) override;
  void OnNotification(unsigned int nFirstKey, unsigned int nBits, unsigned int nSecondKey) override;
  virtual void RunDefaultApp(const VCM::CString& strPath);
  void OnMultiProgressBegin(const wchar_t* pszMessage, int nSteps) override;
  void OnMultiProgressEnd() override;
  void OnProgressBegin(const wchar_t* pszText, int nRange, bool bAllowCancel, bool bShowNow) override;
  void OnProgressEnd() override;
  void OnProgressSetAllowCancel(bool bAllow) override;
  void OnProgressSetDoCancel(bool bDoCancel) override;
  bool OnProgressGetDoCancel() const override;
  void BeginMethodCall() override;
  void EndMethodCall() override;

  // The application of the file type's kind: in default mode the default
  // one (an empty record when there is none, answering true), else the
  // user's choice among the kind's applications; false when there is none
  // to choose or the choice is cancelled.
  bool GetDiffApp(const VCM::CString& strMIMEType, const VCM::CString& strPath, bool bUseDefault, VRO::TMIMEApp& app);
  bool GetMergeApp(const VCM::CString& strMIMEType, const VCM::CString& strPath, bool bUseDefault,
                   VRO::TMIMEApp& app);
  bool GetEditorApp(const VCM::CString& strMIMEType, const VCM::CString& strPath, bool bUseDefault,
                    VRO::TMIMEApp& app);
  // The program from its argument vector: diff and merge wait for it with
  // the client's windows enabled, the editor is not waited for. A merge
  // answers true only when the program ended with 0, wrote the result and
  // the user keeps it.
  void RunExternalDiff(const VCM::CString& strFile1, const VCM::CString& strFile2, const VRO::TMIMEApp& app);
  void RunExternalEditor(const VCM::CString& strPath, const VRO::TMIMEApp& app);
  bool RunExternalMerge(const VCM::CString& strBase, const VCM::CString& strFile1, const VCM::CString& strFile2,
                        const VCM::CString& strResultPath, const VCM::CString& strTitle,
                        const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                        const VRO::TMIMEApp& app);
  void RunKolvexDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective, const VWX::CDiffHeaders& headers,
                     VFH::CReadStream* pStream1, const VCM::CString& strName1, VFH::CReadStream* pStream2,
                     const VCM::CString& strName2, const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                     VRW::CWorkspacePtr* pWorkspace);
  void RunKolvexEditor(VWX::CPerspectivePtr perspective, const VCM::CString& strPath, const VCM::CString& strTitle,
                       const VDB::TMIMERecord& fileType, bool bEditable, VWX::EImageId nImage,
                       VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                       VWX::CMappingNodeFactory* pFactory);

  // Posts the event to the main frame with a counted reference to this
  // proxy, which keeps it alive until the GUI thread has replayed it.
  void SendMultiProgressEvt(VWX::CMultiProgressEvent& event);
  // Replays a posted event on the GUI thread through the slots above.
  void OnMultiProgress(VWX::CMultiProgressEvent& event);
  // Repaints the message frame entirely.
  void OnUserReposChange();

  // One editor callback for the whole process, installed by the UI SDK.
  static void SetEditorCallback(TEditorCallback pfnCallback, void* pvUserData);
  static TEditorCallback GetEditorCallback(void** ppvUserData);
  // Test seam: the least time between two positions a worker posts (half
  // a second unless set); 0 posts every one, so that a test reads each
  // position a task reports without waiting on the clock.
  static void SetWorkerUpdateInterval(int64_t nMilliseconds);

  // The graphical client's server node sets the frame right after making
  // the proxy; a proxy without one reports to its callback. The layer knows
  // the frame as its event handler and reaches it through the client side.
  wxEvtHandler* GetMessageFrame() const { return m_pMessageFrame; }
  void SetMessageFrame(wxEvtHandler* pFrame) { m_pMessageFrame = pFrame; }
  unsigned int GetWaitCount() const { return m_nWaitCount.load(); }
  // 0 none, 1 begun by OnMultiProgressBegin, 2 begun by a lone step.
  int32_t GetMultiProgressState() const { return m_nMultiProgressState; }
  bool IsDoCancel() const { return m_bDoCancel; }
  bool GetNoBackgroundSync() const { return m_bNoBackgroundSync; }

protected:
  TMessageCallback m_pfnMessageCB;
  void* m_pvMessageCBData;
  wxEvtHandler* m_pMessageFrame;
  // Atomic: worker threads count their method calls while the GUI thread
  // replays their progress runs on the same proxy.
  std::atomic<uint32_t> m_nWaitCount;
  int32_t m_nMultiProgressState;
  bool m_bInfoMessages;
  bool m_bNoBackgroundSync;
  // Paused once the dialog has been shown for the running multi-progress.
  VCM::CStopWatch m_oMultiProgressWatch;
  // Since the last update posted from a worker thread.
  VCM::CStopWatch m_oUpdateWatch;
  // Since the last change of the do-cancel setting.
  VCM::CStopWatch m_oDoCancelWatch;
  bool m_bDoCancel;
  bool m_bProgressShown;

private:
  enum TLevel
  {
    LEVEL_ERROR,
    LEVEL_WARNING,
    LEVEL_NOTIFICATION,
    LEVEL_INFORMATION
  };

  static VCM::CString FormatText(const wchar_t* pszFormat, va_list args);
  static VCM::CString FormatTextA(const char* pszFormat, va_list args);
  void ShowMessage(TLevel nLevel, const VCM::CString& strText);

  void PostProgress(VWX::TMultiProgressEvtType nType, const wchar_t* pszText = nullptr, int nPosition = 0,
                    int nCount = 0, bool bFirstFlag = false, bool bSecondFlag = false);
  void ShowProgressDialog();
  void CloseProgressDialog();

  enum TAppKind : int32_t
  {
    KIND_DIFF,
    KIND_MERGE,
    KIND_EDITOR
  };
  bool GetApp(TAppKind nKind, const VCM::CString& strMIMEType, const VCM::CString& strPath, bool bUseDefault,
              VRO::TMIMEApp& app);
  // The message frame as the parent of dialogs, null without one.
  wxWindow* GetDialogParent() const;

  // Set while a posted event is replayed, when the events queued behind it
  // must not run inside it.
  bool m_bReplaying;
};

} // namespace VRM
} // namespace KOLVEX
