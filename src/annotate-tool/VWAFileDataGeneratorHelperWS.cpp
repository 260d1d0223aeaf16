#include "VWAFileDataGeneratorHelperWS.h"

#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWA {

CFileDataGeneratorHelperWS::CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace,
                                                       unsigned int nFileID)
  : m_tWorkspace(workspace), m_nFileID(nFileID)
{
}

CFileDataGeneratorHelperWS::~CFileDataGeneratorHelperWS() = default;

TChange CFileDataGeneratorHelperWS::GetChangeInfo(unsigned int nChangeID, unsigned int nRevision,
                                                  VCM::CStringPool& pool)
{
  if (nChangeID != 0)
    return ServerChange(nChangeID, pool);
  TChange change;
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (pWorkspace == nullptr)
    return change;
  if (nRevision == 0)
  {
    change.oName = pool.AddString(L"New");
    change.oClient = pool.AddString(LocalClient());
    change.oTimestamp = VCM::CTimestamp::Now();
    change.oDescription = pool.AddString(L"New edits which have not been checked in");
    change.oStream = pool.AddString(pWorkspace->GetName());
    return change;
  }
  // The workspace keeps its local revisions beside the downloaded ones,
  // told apart by their type.
  VDB::TFileRevRecord revision;
  revision.FileID = m_nFileID;
  revision.StreamKey = 1;
  revision.Revision = nRevision;
  revision.Type = VDB::TFileRevRecord::TYPE_LOCAL;
  VDB::CIterator<VDB::TFileRevRecord> it(pWorkspace->GetDB()->GetFileRevTable(), 0, nullptr);
  if (!it.GetEqual(&revision, false) || revision.Type != VDB::TFileRevRecord::TYPE_LOCAL)
    return change;
  change.oName = pool.AddString(wxString::Format(L"local/%u", nRevision));
  change.oClient = pool.AddString(LocalClient());
  change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(revision.Time));
  change.oDescription = pool.AddString(wxString::Format(L"Local revision %u", nRevision));
  change.oStream = pool.AddString(pWorkspace->GetName());
  return change;
}

TChange CFileDataGeneratorHelperWS::ServerChange(unsigned int nChangeID, VCM::CStringPool& pool)
{
  if (!m_mapServerChanges)
    LoadServerChanges();
  TChange change;
  auto found = m_mapServerChanges->find(nChangeID);
  if (found == m_mapServerChanges->end())
    return change;
  const TServerChange& server = found->second;
  change.nChangeID = nChangeID;
  change.oName = pool.AddString(server.strName);
  change.oClient = pool.AddString(server.strUser);
  change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(server.nTime));
  change.oDescription = pool.AddString(server.strDescription);
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pProxy = pWorkspace != nullptr ? pWorkspace->GetReposViewProxy() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  const bool bKnown = pStreams != nullptr && pStreams->GetByID(server.nStreamID, stream);
  change.oStream = pool.AddString(bKnown ? wxString(stream.strName) : wxString(L"Unknown"));
  return change;
}

// The file's history names every changeset that made one of its
// revisions, with its user, time and description.
void CFileDataGeneratorHelperWS::LoadServerChanges()
{
  m_mapServerChanges.emplace();
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pProxy = pWorkspace != nullptr ? pWorkspace->GetReposViewProxy() : nullptr;
  if (pProxy == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pWorkspace->GetStreamID(), m_nFileID, 0);
  if (!history.IsOk())
    return;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
    if (entry.nKind == 1 && entry.nChangesetID != 0)
      (*m_mapServerChanges)[entry.nChangesetID] =
        TServerChange{entry.pszChangeID, entry.strUser, entry.strDescription, entry.nTime, entry.nStreamID};
  history->Release();
}

VCM::CString CFileDataGeneratorHelperWS::LocalClient() const
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRM::IConnectionProxyBase* pConnection = pWorkspace != nullptr ? pWorkspace->GetConnection() : nullptr;
  const wxString strUser = pConnection != nullptr ? wxString(pConnection->GetServerInfo().GetUser()) : wxString();
  return VCM::CString(wxString::Format(L"%s@%s", strUser, wxGetHostName()));
}

} // namespace VWA
} // namespace KOLVEX
