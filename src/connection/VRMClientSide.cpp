#include "VRMClientSide.h"

#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXPerspectivePtr.h"

#include <wx/defs.h>

#include <atomic>

namespace KOLVEX {
namespace VRM {

namespace {

// Stands in while no client is installed: a connection may be made, or
// outlive the client, in a program that runs no application object.
class CNoClientSide : public IClientSide
{
public:
  void AddConnection(CConnection*) override {}
  void RemoveConnection(CConnection*) override {}
  void HandleConnectionEvent(const CConnectionEvent&) override {}
  void YieldForProcessEvents() override {}

  wxEvtHandler* GetMainFrame() override { return nullptr; }
  void SetStatusText(const VCM::CString&) override {}
  void NtfConnectionStatus() override {}
  void OnNotification(CConnectionProxyBase*, unsigned int, unsigned int, unsigned int) override {}
  void QueueConnectionNodeRedraw(const CServerInfo&) override {}
  void PostToMainFrame(const wxEvent&) override {}
  bool IsMainFrameModal() override { return false; }

  void DisplayErrorMsg(wxEvtHandler*, const VCM::CString&, bool) override {}
  void DisplayWarningMsg(wxEvtHandler*, const VCM::CString&) override {}
  void DisplayNtfMsg(wxEvtHandler*, const VCM::CString&) override {}
  void DisplayInfoMsg(wxEvtHandler*, const VCM::CString&) override {}
  void RefreshFrame(wxEvtHandler*) override {}
  VCM::CString GetTempFilePath(wxEvtHandler*, const VCM::CString&) override { return VCM::CString(); }
  int GetToolbarStatus(wxEvtHandler*) override { return 0; }

  int DisplayMessage(const VCM::CString&, long, wxWindow*, const VCM::CString&, const VCM::CString&) override
  {
    return wxID_CANCEL;
  }
  int ChooseFromList(wxWindow*, const VCM::CString&, const VCM::CString&, const std::vector<VCM::CString>&) override
  {
    return -1;
  }

  void IncrementWaitCount() override {}
  void DecrementWaitCount() override {}
  void SetProgressMax(int) override {}
  void SetProgressMessage(const wchar_t*) override {}
  void NextProgress(const wchar_t*, int, bool) override {}
  void UpdateProgress(int, const wchar_t*) override {}
  void EndProgress() override {}
  bool IsProgressNearlyComplete() override { return false; }
  bool IsProgressShown() override { return false; }
  void ShowProgress() override {}
  void HideProgress() override {}
  void RefocusAfterProgress() override {}
  void SetProgressAllowCancel(bool) override {}
  void SetProgressDoCancel(bool) override {}
  bool GetProgressDoCancel(bool) override { return false; }
  bool IsProgressCancelPending() override { return false; }

  void DisplayDiffWindow(VWX::CPerspectivePtr, IConnectionProxyBase*, VFH::CReadStream*, const VCM::CString&,
                         VFH::CReadStream*, const VCM::CString&, const VDB::TMIMERecord&, const VDB::TMIMERecord&,
                         const VWX::CDiffHeaders&) override
  {
  }
  void OpenEditor(VWX::CPerspectivePtr, IConnectionProxyBase*, const VCM::CString&, const VCM::CString&,
                  const VDB::TMIMERecord&, bool, VWX::EImageId, VRW::TObjectRef<VRW::CWorkspace>,
                  const VCM::CFilePath&, VWX::CMappingNodeFactory*) override
  {
  }
  bool RunMergeDialog(wxWindow*, VFH::CReadStream*, VFH::CReadStream*, VFH::CReadStream*, const VCM::CString&,
                      const VDB::TMIMERecord&, const VCM::CString&, const VCM::CString&, const VCM::CString&, bool,
                      VRW::CWorkspacePtr&) override
  {
    return false;
  }
};

CNoClientSide s_tNoClientSide;
// Read by worker threads; set while the application object lives.
std::atomic<IClientSide*> s_pClientSide{nullptr};

} // namespace

IClientSide& ClientSide()
{
  IClientSide* pSide = s_pClientSide.load();
  return pSide != nullptr ? *pSide : s_tNoClientSide;
}

void InstallClientSide(IClientSide* pSide)
{
  s_pClientSide.store(pSide);
}

void RemoveClientSide(IClientSide* pSide)
{
  IClientSide* pExpected = pSide;
  s_pClientSide.compare_exchange_strong(pExpected, nullptr);
}

} // namespace VRM
} // namespace KOLVEX
