/*
 * Opens the database file, calls GetSchema on its tables and only then publishes the object to the
 * process through s_pOpen; a database error before that leaves it closed and unpublished. Attach
 * and Detach pair a recursive mutex with a per-thread list, so GetAttached answers for the calling
 * thread alone.
 */
#include "VRMConnectDB.h"

#include "VDBDatabaseError.h"
#include "VROOptionsConfig.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <vector>

namespace KOLVEX {
namespace VRM {

namespace {

// The attachments of this thread, innermost last.
thread_local std::vector<CConnectDB*> t_aAttached;

} // namespace

std::atomic<CConnectDB*> CConnectDB::s_pOpen{nullptr};

CConnectDB::CConnectDB(const VCM::CFilePath& path) : m_connections(this), m_userRepos(this), m_userIssueTypes(this), m_mappings(this),
    m_userIssues(this), m_userTasks(this), m_pCurrentProxy(nullptr)
{
  VCM::CString strPath = path.IsEmpty() ? GetDefaultPath() : path.GeneratePath();
  try
  {
    // Thrown inside the try, so a missing directory ends in m_strOpenError like a failed open.
    if (strPath.empty())
      throw VDB::EDatabaseError(nullptr, VCM::CString(L"There is no data directory"));
    // Registrations hold server identities and password digests.
    Open(strPath, 0600);
    m_connections.GetSchema();
    m_userRepos.GetSchema();
    m_userIssueTypes.GetSchema();
    m_mappings.GetSchema();
    m_userIssues.GetSchema();
    m_userTasks.GetSchema();
    s_pOpen.store(this);
    CServerInfo::SetStore(&CServerInfoStore::Update);
  }
  catch (const VDB::EDatabaseError& error)
  {
    m_strOpenError = error.GetErrorMessage();
    Close();
  }
}

CConnectDB::~CConnectDB()
{
  CloseDB();
}

CConnectDB* CConnectDB::GetDB()
{
  return s_pOpen.load();
}

void CConnectDB::CloseDB()
{
  // Waits until other threads have detached; being recursive, the mutex lets an attached thread
  // close the database itself.
  std::lock_guard<std::recursive_mutex> lock(m_attachMutex);
  // A failed exchange overwrites its expected value, hence the local copy. Another published
  // database keeps its place.
  CConnectDB* pThis = this;
  if (s_pOpen.compare_exchange_strong(pThis, nullptr))
    CServerInfo::SetStore(nullptr);
  Close();
}

void CConnectDB::Attach()
{
  m_attachMutex.lock();
  t_aAttached.push_back(this);
}

void CConnectDB::Detach()
{
  for (auto it = t_aAttached.rbegin(); it != t_aAttached.rend(); ++it)
  {
    if (*it == this)
    {
      // The base of the next reverse iterator points at the very element found, the innermost
      // attachment to this database.
      t_aAttached.erase(std::next(it).base());
      m_attachMutex.unlock();
      return;
    }
  }
}

CConnectDB* CConnectDB::GetAttached()
{
  return t_aAttached.empty() ? nullptr : t_aAttached.back();
}

VCM::CString CConnectDB::GetDefaultPath()
{
  VCM::CString strDir = VRO::COptionsConfig::GetDataDir();
  return strDir.empty() ? strDir : VCM::CString(strDir + L"/connections.db");
}

} // namespace VRM
} // namespace KOLVEX
