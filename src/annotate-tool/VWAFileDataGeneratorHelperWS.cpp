/*
 * Sorts each request by its two numbers: a nonzero changeset goes to the base class and its
 * repository view, changeset 0 with revision 0 stands for edits not checked in, and changeset 0
 * with another revision is looked up among the file's own revisions in the workspace database. The
 * constructor settles the connection, the local stream key and the iterator that these later
 * requests rely on.
 */
#include "VWAFileDataGeneratorHelperWS.h"

#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWA {

namespace {

// Called while the base class is being constructed, when m_tWorkspace does not exist yet, so it
// works on the constructor's argument.
VRO::CReposViewProxy* ViewOf(const VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  return workspace.GetObject() != nullptr ? workspace.GetObject()->GetReposViewProxy() : nullptr;
}

} // namespace

CFileDataGeneratorHelperWS::CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID,
                                                       VRO::CReposViewProxy* pView)
  : CFileDataGeneratorHelperRepos(pView != nullptr ? pView : ViewOf(workspace)),
    m_tWorkspace(workspace),
    m_nFileID(nFileID),
    m_pConnection(nullptr)
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  // A view given by the caller brings its own connection, so the client name of local revisions
  // comes from the connection the changesets are asked through.
  if (pView != nullptr)
    m_pConnection = pView->GetProxy();
  else if (pWorkspace != nullptr)
    m_pConnection = pWorkspace->GetConnection();
  VRW::CWSDatabase* pDB = pWorkspace != nullptr ? pWorkspace->GetDB() : nullptr;
  if (pDB == nullptr)
    return;
  pDB->GetStreamRecord(2, m_tLocalStream);
  m_pRevisions = std::make_unique<VDB::CIterator<VDB::TFileRevRecord>>(pDB->GetOwnRevTable(), 0, nullptr);
}

CFileDataGeneratorHelperWS::~CFileDataGeneratorHelperWS() = default;

TChange CFileDataGeneratorHelperWS::GetChangeInfo(unsigned int nChangeID, unsigned int nRevision,
                                                  VCM::CStringPool& pool)
{
  if (nChangeID != 0)
    return CFileDataGeneratorHelperRepos::GetChangeInfo(nChangeID, nRevision, pool);
  TChange change;
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (pWorkspace == nullptr)
    return change;
  if (nRevision == 0)
  {
    change.oName = pool.AddString(L"New");
    change.oClient = pool.AddString(LocalClient());
    // These edits have no stored record to take a time from, so they carry the time of the
    // request.
    change.oTimestamp = VCM::CTimestamp::Now();
    change.oDescription = pool.AddString(L"New edits which have not been checked in");
    change.oStream = pool.AddString(pWorkspace->GetName());
    return change;
  }
  // The record is search key and result in one. For changeset 0 and revision 3, a match gives the
  // name "local/3" and the time stored with that revision.
  VDB::TFileRevRecord revision;
  revision.FileID = m_nFileID;
  revision.StreamKey = m_tLocalStream.StreamKey;
  revision.Revision = nRevision;
  if (!m_pRevisions || !m_pRevisions->GetEqual(&revision, false))
    return change;
  change.oName = pool.AddString(wxString::Format(L"local/%u", nRevision));
  change.oClient = pool.AddString(LocalClient());
  change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(revision.Time));
  change.oDescription = pool.AddString(wxString::Format(L"Local revision %u", nRevision));
  change.oStream = pool.AddString(pWorkspace->GetName());
  return change;
}

VCM::CString CFileDataGeneratorHelperWS::LocalClient() const
{
  if (m_pConnection == nullptr)
    return VCM::CString(L"@");
  // A copy: a registration without a kept host name takes the machine's.
  VRM::CServerInfo info = m_pConnection->GetServerInfo();
  return VCM::CString(wxString::Format(L"%s@%s", wxString(info.GetUser()), wxString(info.GetClientHostName())));
}

} // namespace VWA
} // namespace KOLVEX
