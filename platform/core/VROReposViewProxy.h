#pragma once
// The client's handle on one repository of a server, shared through counted
// references: what the user-repository table says of it, and the server's
// view of it while the server is online. The connection proxy that made it
// owns it; windows may hold it longer, and it forgets the proxy when the
// proxy closes it down.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBUserReposRecord.h"
#include "VROReposView.h"
#include "VRWObjectInvokeRef.h"
#include "VRWRefCounted.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}

namespace VRO {

class CUserIssueEnum;
class CWorkspaceEnum;

class CReposViewProxy : public VRW::CRefCounted
{
public:
  CReposViewProxy(VRM::IConnectionProxyBase* pProxy, const VDB::TUserReposRecord& record);
  ~CReposViewProxy() override;
  CReposViewProxy(const CReposViewProxy&) = delete;
  CReposViewProxy& operator=(const CReposViewProxy&) = delete;

  uint32_t GetConnectionID() const { return m_nConnectionID; }
  void SetConnectionID(uint32_t nID) { m_nConnectionID = nID; }
  uint32_t GetReposID() const { return m_nReposID; }
  void SetReposID(uint32_t nID) { m_nReposID = nID; }
  const VCM::CString& GetReposName() const { return m_strReposName; }
  void SetReposName(const VCM::CString& strName) { m_strReposName = strName; }
  uint32_t GetReposFlags() const { return m_nReposFlags; }
  void SetReposFlags(uint32_t nFlags) { m_nReposFlags = nFlags; }
  // The bit of the repository word that says the repository keeps project
  // items: a stream path may then name a project item's stream.
  enum : uint32_t
  {
    REPOS_FLAG_PROJECT_ITEMS = 0x100000
  };
  bool HasProjectItems() const { return (m_nReposFlags & REPOS_FLAG_PROJECT_ITEMS) != 0; }
  VRM::IConnectionProxyBase* GetProxy() const { return m_pProxy; }

  // The server went online or offline; offline, the server's view is let go.
  void GoOnline();
  void GoOffline();
  bool IsOnline() const { return m_bOnline; }
  // What was fetched from the server is fetched again on next use.
  void Refresh();
  // The proxy lets the view go: it goes offline and forgets the proxy.
  void Closedown();

  // The server's view of the repository, opened on first use while the
  // server is online; an empty reference while it is not. Throws
  // EServerDisconnected while the fault switch of that name is on.
  VRW::TObjectInvokeRef<CReposView> GetReposViewOnline();
  // Test seam: while on, the views of cloned connections answer offline.
  static void SetClonesOffline(bool bOffline);
  // The workspaces of the repository on this machine, made on first use
  // and owned by the view.
  CWorkspaceEnum* GetWorkspaceEnum();
  // The user's issues of this repository in the local table, owned by the
  // view and read afresh on each call (changes begun stay pending).
  CUserIssueEnum* GetUserIssueEnum();
  // Those active in the workspace (0: every row).
  std::unique_ptr<CUserIssueEnum> GetUserIssueEnumForMapping(uint32_t nMappingID);
  // The issues become active in the workspace: 0 done, 1 when an ID is not
  // in the table (nothing changed then).
  uint8_t ActivateIssues(const VCM::CArray<unsigned int>& aIssueIDs, uint32_t nMappingID);

private:
  // The view forgets this proxy as the proxy forgets the view.
  void LetViewGo();

  VRM::IConnectionProxyBase* m_pProxy;
  uint32_t m_nConnectionID;
  uint32_t m_nReposID;
  VCM::CString m_strReposName;
  uint32_t m_nReposFlags;
  bool m_bOnline;
  VRW::TObjectInvokeRef<CReposView> m_tView;
  std::unique_ptr<CWorkspaceEnum> m_pWorkspaceEnum;
  std::unique_ptr<CUserIssueEnum> m_pUserIssueEnum;
};

} // namespace VRO
} // namespace KOLVEX
