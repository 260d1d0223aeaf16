#pragma once
// Test stand-in for the application object: what the connection layer asks
// of it, with the state a test inspects and the hooks it drives. Its header
// shadows the client's in test programs; wxGetApp() answers the one that
// exists, which a test makes before anything calls the application.

#include "VCMString.h"
#include "VWXServerNodeFactory.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class wxWindow;

namespace KOLVEX {

namespace VRM {
class CConnection;
class CConnectionEvent;
} // namespace VRM

namespace VWX {

class CFrame;
class CMultiProgressDlg;
class ICommandWorker;

class CApplication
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

  CApplication();
  ~CApplication();
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  static CApplication& Current();

  // Null until a frame is set.
  CFrame* GetFrame() const;
  void SetFrame(CFrame* pFrame);

  // The connections every idle pass polls: raw pointers, not owned.
  void AddConnection(VRM::CConnection* pConnection);
  void RemoveConnection(VRM::CConnection* pConnection);
  std::vector<VRM::CConnection*> GetConnections() const;
  // One idle pass, skipped while the wait count is not 0: each listed
  // connection, held by a counted reference, is polled; one whose poll
  // raises EServerDisconnected has its proxy taken offline and is dropped;
  // any other exception ends the pass.
  void IdlePass();

  // Workers hear of connection events in the order they registered.
  void AddCommandWorker(ICommandWorker* pWorker);
  void RemoveCommandWorker(ICommandWorker* pWorker);
  // Hands the event out as below, for the event's connection.
  void HandleConnectionEvent(const VRM::CConnectionEvent& event);
  // What HandleConnectionEvent does with one event: 0 or 2 OnDisconnected,
  // 1 OnConnected and 3 OnDataReceived (each flushing the connection's
  // writes when it answers true), 4 OnDataSent, other values nothing.
  // Nothing at all for a connection being redirected or while an event is
  // being handed out; a worker's exception clears that guard and passes on.
  void HandOutConnectionEvent(VRM::CConnection* pConnection, unsigned int nEvent, bool bBeingRedirected,
                              const std::function<void()>& fnFlushWrites);

  // Lets pending events run once, except inside the idle pass.
  void YieldForProcessEvents();
  int GetYields() const;

  // Never below 0. On the main thread the first raise starts the busy
  // cursor and the last fall wakes idle processing.
  void IncrementWaitCount();
  void DecrementWaitCount();
  int GetWaitCount() const;
  int GetBusyCursorStarts() const;
  int GetIdleWakeUps() const;

  // The connection nodes the proxies ask for.
  CServerNodeFactory& GetServerNodeFactory() { return m_tServerNodeFactory; }

  // Made on first use, never null; the raw form never makes it.
  CMultiProgressDlg* GetProgressWindow();
  CMultiProgressDlg* GetProgressWindowRaw() const;

  // Records the box and returns the next scripted answer, wxID_OK once
  // they run out.
  int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent, const VCM::CString& strCaption,
                     const VCM::CString& strConfigName);
  void ScriptAnswer(int nAnswer);
  std::vector<TMessageBox> GetMessageBoxes() const;

private:
  bool IsListed(VRM::CConnection* pConnection) const;

  mutable std::mutex m_lock;
  CFrame* m_pFrame = nullptr;
  std::vector<VRM::CConnection*> m_aConnections;
  std::vector<ICommandWorker*> m_aWorkers;
  bool m_bHandingOut = false;
  bool m_bInIdle = false;
  int m_nWaitCount = 0;
  int m_nBusyCursorStarts = 0;
  int m_nIdleWakeUps = 0;
  int m_nYields = 0;
  CServerNodeFactory m_tServerNodeFactory;
  std::unique_ptr<CMultiProgressDlg> m_pProgressDlg;
  std::deque<int> m_aAnswers;
  std::vector<TMessageBox> m_aMessageBoxes;
};

} // namespace VWX
} // namespace KOLVEX

KOLVEX::VWX::CApplication& wxGetApp();
