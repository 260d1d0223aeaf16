#pragma once
// The local connection database: the registered servers and the
// repositories each one's user may see, in one file readable by its owner
// only. One is open per process at a time (GetDB); a thread works on it
// inside an attachment (CConnectDBAutoAttach), which keeps other threads
// out until the attachment ends, since a transaction belongs to the whole
// connection and not to a thread.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBConnectionTable.h"
#include "VDBDatabase.h"
#include "VDBMappingTable.h"
#include "VDBUserIssueTable.h"
#include "VDBUserIssueTypeTable.h"
#include "VDBUserReposTable.h"
#include "VDBUserTaskTable.h"

#include <atomic>
#include <mutex>

namespace KOLVEX {
namespace VRM {

class IConnectionProxyBase;

class CConnectDB : public VDB::CDatabase
{
public:
  // An empty path means the file "connections.db" in the data directory.
  // A file that cannot be opened leaves the database closed, with the
  // reason in GetOpenError.
  explicit CConnectDB(const VCM::CFilePath& path);
  ~CConnectDB();

  // The open database, or null.
  static CConnectDB* GetDB();
  void CloseDB();
  const VCM::CString& GetOpenError() const { return m_strOpenError; }

  VDB::CConnectionTable* GetConnectionTable() { return &m_connections; }
  VDB::CUserReposTable* GetUserReposTable() { return &m_userRepos; }
  VDB::CUserIssueTypeTable* GetUserIssueTypeTable() { return &m_userIssueTypes; }
  // The user's issues of each registration and repository.
  VDB::CUserIssueTable* GetUserIssueTable() { return &m_userIssues; }
  // The user's tasks and the local changesets they are worked on in.
  VDB::CUserTaskTable* GetUserTaskTable() { return &m_userTasks; }
  // The workspaces of this client.
  VDB::CMappingTable* GetMappingTable() { return &m_mappings; }

  // The proxy of the registered server being worked with; not owned.
  IConnectionProxyBase* GetCurrentProxy() const { return m_pCurrentProxy; }
  void SetCurrentProxy(IConnectionProxyBase* pProxy) { m_pCurrentProxy = pProxy; }

  // Attachments nest; each Attach needs its Detach on the same thread.
  void Attach();
  void Detach();
  // The database the calling thread is attached to, or null.
  static CConnectDB* GetAttached();

  static VCM::CString GetDefaultPath();

private:
  static std::atomic<CConnectDB*> s_pOpen;

  VDB::CConnectionTable m_connections;
  VDB::CUserReposTable m_userRepos;
  VDB::CUserIssueTypeTable m_userIssueTypes;
  VDB::CMappingTable m_mappings;
  VDB::CUserIssueTable m_userIssues;
  VDB::CUserTaskTable m_userTasks;
  IConnectionProxyBase* m_pCurrentProxy;
  VCM::CString m_strOpenError;
  std::recursive_mutex m_attachMutex;
};

} // namespace VRM
} // namespace KOLVEX
