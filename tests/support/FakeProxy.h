/*
 * Gives core code a proxy with no connection behind it. Wide-character errors and warnings are
 * formatted into lists, while the other display calls are dropped. Method-call brackets are
 * counted and then passed to the base class, so its own bookkeeping still runs.
 */
#pragma once
// A core proxy that records method-call bracketing and the messages it is
// asked to display; everything connection-specific answers "nothing".

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Lookups answer false and leave their output parameters as they were, so callers must test the
// result before using them.
class CFakeProxy : public VRM::IConnectionProxyBase
{
public:
  // Compare with m_nEndCalls after a call: equal counts show that each bracket opened was closed,
  // on failing paths too.
  int m_nBeginCalls = 0;
  int m_nEndCalls = 0;
  // Finished texts in the order shown, with the arguments already filled in; the lists grow until
  // the test clears them.
  std::vector<VCM::CString> m_aErrors;
  std::vector<VCM::CString> m_aWarnings;

  // No copy is made, so code that clones its proxy gets null.
  IConnectionProxyBase* Clone() override { return nullptr; }
  bool IsClone() const override { return false; }
  bool Connect() override { return false; }
  void OnDisconnected() override {}
  void DoClosedown() override {}
  bool IsConnected() override { return false; }
  void DoDisplayInfoMsg(const wchar_t*, ...) override {}
  void DoDisplayInfoMsgA(const char*, ...) override {}
  void DoDisplayNtfMsg(const wchar_t*, ...) override {}
  void DoDisplayNtfMsgA(const char*, ...) override {}
  // Only this wide form is recorded; a warning sent through the narrow form below leaves no trace.
  void DoDisplayWarningMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayWarningMsgA(const char*, ...) override {}
  void DoDisplayErrorMsg(const wchar_t* pszFormat, ...) override;
  void DoDisplayErrorMsgA(const char*, ...) override {}
  void SetMessageCallback(TMessageCallback, void*) override {}
  bool FindReposForPath(const VCM::CFilePath&, VRO::CReposViewProxy*&, VRW::TObjectRef<VRW::CWorkspace>&,
                        VCM::CFilePath&, VCM::CFilePath*) override
  {
    return false;
  }
  bool GetFirstRepos(VRO::CReposViewProxy*&, unsigned int&) override { return false; }
  bool GetNextRepos(VRO::CReposViewProxy*&, unsigned int&) override { return false; }
  bool GetReposByID(unsigned int, VRO::CReposViewProxy*&) override { return false; }
  bool GetReposByName(const wchar_t*, VRO::CReposViewProxy*&) override { return false; }
  void OnProgressUpdate(int, const wchar_t*) override {}
  // Both connection getters return an empty reference, which matches IsConnected answering false.
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return {}; }
  VRW::TObjectInvokeRef<VRM::CConnection> GetRawConnection() const override { return {}; }
  // Throws std::logic_error, so a test that reaches it fails visibly.
  VRM::CServerInfo& GetServerInfo() override;
  void SetServerInfo(const VRM::CServerInfo&) override {}
  unsigned int GetConnectionID() const override { return 0; }
  unsigned int GetConnectionAccess() const override { return 0; }
  bool ShouldAutoConnect() const override { return false; }
  void GoOnline() override {}
  void GoOffline() override {}
  bool IsServerVersionAtLeast(int, int, bool) override { return false; }
  bool IsServerVersionAtLeast(int, int, int, bool) override { return false; }
  bool GetServerVersion(unsigned short&, unsigned char&, unsigned char&, bool) override { return false; }
  void EnableInfoMessages(bool) override {}
  void SetInteractive(bool) override {}
  void OnNotification(unsigned int, unsigned int, unsigned int) override {}
  bool HasPreviousFailures() const override { return false; }
  void SetHasPreviousFailures(bool) override {}
  void OnMultiProgressBegin(const wchar_t*, int) override {}
  void OnMultiProgressEnd() override {}
  void OnProgressBegin(const wchar_t*, int, bool, bool) override {}
  void OnProgressEnd() override {}
  void OnProgressSetAllowCancel(bool) override {}
  void OnProgressSetDoCancel(bool) override {}
  bool OnProgressGetDoCancel() const override { return true; }
  void BeginMethodCall() override
  {
    // Counted before the base runs, so the count includes a call whose base step throws.
    ++m_nBeginCalls;
    IConnectionProxyBase::BeginMethodCall();
  }
  void EndMethodCall() override
  {
    ++m_nEndCalls;
    IConnectionProxyBase::EndMethodCall();
  }
};

} // namespace TEST
} // namespace KOLVEX
