#include "VWAFileDataGeneratorHelperWS.h"

#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWA {

CFileDataGeneratorHelperWS::CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace,
                                                       unsigned int nFileID)
  : CFileDataGeneratorHelperRepos(workspace.GetObject() != nullptr ? workspace.GetObject()->GetReposViewProxy()
                                                                    : nullptr),
    m_tWorkspace(workspace), m_nFileID(nFileID)
{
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

VCM::CString CFileDataGeneratorHelperWS::LocalClient() const
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRM::IConnectionProxyBase* pConnection = pWorkspace != nullptr ? pWorkspace->GetConnection() : nullptr;
  const wxString strUser = pConnection != nullptr ? wxString(pConnection->GetServerInfo().GetUser()) : wxString();
  return VCM::CString(wxString::Format(L"%s@%s", strUser, wxGetHostName()));
}

} // namespace VWA
} // namespace KOLVEX
