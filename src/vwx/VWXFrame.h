#pragma once
// The main window of the graphical client. For now a bare top-level window
// titled "Kolvex": menus, views and the repository context come with the
// main-frame work.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXNodePtr.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <cstdint>

class wxEvtHandler;
class wxRect;
class wxWindow;

namespace KOLVEX {

namespace VRM {
class CConnectionProxyBase;
} // namespace VRM

namespace VWX {

class CMultiProgressEvent;

class CFrame : public wxFrame
{
public:
  // A parentless window, not yet shown.
  CFrame();
  ~CFrame() override;
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  void Initialise();
  // Selects no repository context yet, so the title stays "Kolvex".
  void InitialiseRepos();
  // The desktop session is ending: remembered so that closing does not ask
  // questions nobody will answer.
  void OnQueryEndSession(wxCloseEvent& event);
  bool IsSessionEnding() const { return m_bSessionEnding; }

  // A node registered for the notifications of one connection. The proxy
  // and the node are full pointers: neither is owned, and both must survive
  // addresses beyond 32 bits.
  struct TNotificationItem
  {
    TNotificationItem()
      : m_pProxy(nullptr), m_pNode(nullptr), m_nFirstKey(0), m_nSecondKey(0), m_nMask(0), m_nPending(0)
    {
    }

    VRM::CConnectionProxyBase* m_pProxy;
    CNode* m_pNode;
    // 0 matches any key.
    uint32_t m_nFirstKey;
    uint32_t m_nSecondKey;
    // One bit per notification kind.
    uint32_t m_nMask;
    // Kinds received and not yet delivered.
    uint32_t m_nPending;
  };

  // An asynchronous call and the nodes that wait for its reply.
  struct TAsyncMethodItem
  {
    TAsyncMethodItem() : m_aNodes(0), m_pProxy(nullptr), m_nCallID(0) {}

    VCM::CArray<CNodePtr> m_aNodes;
    VRM::CConnectionProxyBase* m_pProxy;
    uint32_t m_nCallID;
  };

  // Log lines of kind 2, 1, 3 and 0. They are posted to the log pane, so
  // any thread may call them.
  void DisplayErrorMsg(const wxString& strText, bool bFlag);
  void DisplayWarningMsg(const wxString& strText);
  void DisplayNtfMsg(const wxString& strText);
  void DisplayInfoMsg(const wxString& strText);

  // Shown by the next idle pass; the empty text clears it.
  void SetKOLVEXStatusText(const VCM::CString& strText);
  // Marks the connection status changed for the next idle pass.
  void NtfConnectionStatus();
  // Marks the matching registered sinks of the proxy pending; the next idle
  // pass delivers them.
  void OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                      unsigned int nSecondKey);
  // Replays a progress event posted by a worker thread on its proxy.
  void OnMultiProgress(CMultiProgressEvent& event);

  // Set while the UI SDK runs a modal dialog for a host.
  bool GetModalState() const;
  bool HaveModalDialogs() const;
  wxWindow* GetTopModalDlg() const;
  VCM::CString GetTempFilePath(const VCM::CString& strExtension);
  int GetToolbarStatus() const;

  // Nodes the next idle pass marks dirty; the pass empties the list.
  VCM::CArray<CNodePtr> m_aDirtyNodes;

private:
  bool m_bSessionEnding;
};

} // namespace VWX
} // namespace KOLVEX
