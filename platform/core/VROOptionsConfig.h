#pragma once
// The client options store. Each object reads the options file when it is
// made, so a fresh object always sees the latest saved values.

#include "VCMIdentity.h"
#include "VCMString.h"

#include <memory>

class wxFileConfig;

namespace KOLVEX {
namespace VRO {

class COptionsConfig
{
public:
  COptionsConfig();
  ~COptionsConfig();
  COptionsConfig(const COptionsConfig&) = delete;
  COptionsConfig& operator=(const COptionsConfig&) = delete;

  bool NoMethodCallTimeout() const { return ReadFlag(L"/Connection/NoMethodCallTimeout"); }
  bool IgnoreProxyReferrals() const { return ReadFlag(L"/Connection/IgnoreProxyReferrals"); }
  bool ShowGroupsInMyIssues() const { return ReadFlag(L"/Issues/ShowGroupsInMyIssues"); }
  bool NoBackgroundSync() const { return ReadFlag(L"/Workspace/NoBackgroundSync"); }

  void SetNoMethodCallTimeout(bool b) { WriteFlag(L"/Connection/NoMethodCallTimeout", b); }
  void SetIgnoreProxyReferrals(bool b) { WriteFlag(L"/Connection/IgnoreProxyReferrals", b); }
  void SetShowGroupsInMyIssues(bool b) { WriteFlag(L"/Issues/ShowGroupsInMyIssues", b); }
  void SetNoBackgroundSync(bool b) { WriteFlag(L"/Workspace/NoBackgroundSync", b); }

  // Twenty random bytes made once per installation and kept in the options
  // file; processes sharing the file agree on them.
  static VCM::CIdentity GetInstallationIdentity();

  // $HOME/.kolvex, created with mode 0750 when missing.
  static VCM::CString GetDataDir();
  static VCM::CString GetOptionsPath();

private:
  bool ReadFlag(const wchar_t* pszKey) const;
  void WriteFlag(const wchar_t* pszKey, bool bValue);
  void Save();

  std::unique_ptr<wxFileConfig> m_pConfig;
};

} // namespace VRO
} // namespace KOLVEX
