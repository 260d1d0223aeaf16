// Resolving a pending changeset by hand: the versions each conflict is
// shown with are kept beside the workspace database, the user's merges
// wait there too, and the integration writes them only once every item
// chosen is settled.

#include "VROIntegState.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceUpdater.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

namespace {

std::atomic<bool> g_bFailIntegrations{false};
std::atomic<bool> g_bFailNextWrite{false};

bool Exists(const std::string& strFile)
{
  struct stat info;
  return !strFile.empty() && stat(strFile.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file's last path item when the workspace's rules accept it.
VCM::CString SafeName(const VCM::CString& strPath)
{
  const std::wstring strWhole = strPath.wc_str();
  const size_t nSlash = strWhole.rfind(L'/');
  const VCM::CString strName(nSlash == std::wstring::npos ? strWhole : strWhole.substr(nSlash + 1));
  return VRW::CPathRules::IsSafeItem(strName) ? strName : VCM::CString();
}

// Copies the bytes over the target through a file beside it, so that a
// failure leaves the target as it was.
bool CopyOver(const std::string& strFrom, const std::string& strTo)
{
  const std::string strTemp = strTo + ".kvx-merge";
  {
    std::ifstream in(strFrom, std::ios::binary);
    std::ofstream out(strTemp, std::ios::binary | std::ios::trunc);
    if (!in || !out)
      return false;
    out << in.rdbuf();
    // A test's full disk: what was written so far goes with the failure.
    if (g_bFailNextWrite.exchange(false))
      out.setstate(std::ios::failbit);
    out.close();
    if (!out)
    {
      std::remove(strTemp.c_str());
      return false;
    }
  }
  struct stat info;
  if (stat(strTo.c_str(), &info) == 0)
    chmod(strTemp.c_str(), info.st_mode & 07777);
  if (std::rename(strTemp.c_str(), strTo.c_str()) != 0)
  {
    std::remove(strTemp.c_str());
    return false;
  }
  return true;
}

} // namespace

void CIntegState::FailIntegrations(bool bFail)
{
  g_bFailIntegrations = bFail;
}

void CIntegState::FailNextWrite()
{
  g_bFailNextWrite = true;
}

std::string CIntegState::GetResolveFolder() const
{
  if (!m_workspace.IsOk())
    return std::string();
  return m_workspace.GetObject()->GetDBPath().ToUTF8String() + ".resolve";
}

bool CIntegState::PrepareResolve(bool bFlag, uint32_t nChangeID)
{
  if (!Start(2, bFlag, nChangeID))
    return false;
  const std::string strFolder = GetResolveFolder() + "/" + std::to_string(m_nChangeID);
  mkdir(GetResolveFolder().c_str(), 0700);
  mkdir(strFolder.c_str(), 0700);
  for (TItem& item : m_aItems)
  {
    if (item.nConflictType != CONFLICT_TEXT && item.nConflictType != CONFLICT_BINARY)
      continue;
    // Kept once fetched: the resolve goes on offline.
    for (const EVersion eVersion : {VERSION_BASE, VERSION_SERVER})
    {
      const std::string strFile = GetVersionFile(FindItem(item.nFileID), eVersion);
      if (!Exists(strFile))
        FetchVersion(FindItem(item.nFileID), eVersion, strFile);
    }
    // Without both versions the text cannot be merged here.
    if (!Exists(GetVersionFile(FindItem(item.nFileID), VERSION_SERVER)))
      item.nConflictType = CONFLICT_BINARY;
    if (item.nConflictType != CONFLICT_TEXT)
      continue;
    // The merge starts as the user's own bytes: a result never saved
    // integrates them unchanged.
    const std::string strResult = GetMergeResultFile(FindItem(item.nFileID));
    if (!strResult.empty() && !Exists(strResult))
      CopyOver(item.strLocal, strResult);
  }
  return true;
}

void CIntegState::FetchVersion(int nItem, EVersion eVersion, const std::string& strFile)
{
  const TItem& item = m_aItems[nItem];
  const uint32_t nRevision = eVersion == VERSION_BASE ? item.nOldBase : item.nNewBase;
  VRW::TObjectInvokeRef<CReposView> view = ServerView();
  std::string strSHA1;
  if (nRevision == 0 || !view.IsOk())
    return;
  try
  {
    VRW::CWorkspaceUpdater(*m_workspace.GetObject(), *view.GetObject())
      .FetchRevision(item.nFileID, nRevision, strFile, strSHA1);
  }
  catch (const EBaseException&)
  {
  }
}

void CIntegState::UseView(const VRW::TObjectInvokeRef<CReposView>& view)
{
  m_view = view;
}

VRW::TObjectInvokeRef<CReposView> CIntegState::ServerView() const
{
  if (m_view.IsOk())
    return m_view;
  return m_workspace.IsOk() ? m_workspace->OnlineView() : VRW::TObjectInvokeRef<CReposView>();
}

bool CIntegState::IntegrationsFail()
{
  return g_bFailIntegrations;
}

void CIntegState::ForgetKept(const std::vector<int>& aItems) const
{
  for (const int n : aItems)
    for (const std::string& strFile :
         {GetMergeResultFile(n), GetVersionFile(n, VERSION_BASE), GetVersionFile(n, VERSION_SERVER)})
      std::remove(strFile.c_str());
}

int CIntegState::FindItem(uint32_t nFileID) const
{
  for (size_t i = 0; i < m_aItems.size(); ++i)
    if (m_aItems[i].nFileID == nFileID)
      return static_cast<int>(i);
  return -1;
}

int CIntegState::GetConflictType(int nItem) const
{
  if (nItem < 0 || nItem >= GetItemCount())
    return CONFLICT_NONE;
  return m_aItems[nItem].nConflictType;
}

void CIntegState::SetConflictType(int nItem, int nType)
{
  if (nItem >= 0 && nItem < GetItemCount())
    m_aItems[nItem].nConflictType = nType;
}

std::string CIntegState::GetVersionFile(int nItem, EVersion eVersion) const
{
  if (nItem < 0 || nItem >= GetItemCount())
    return std::string();
  const TItem& item = m_aItems[nItem];
  if (eVersion == VERSION_LOCAL)
    return item.strLocal;
  return GetResolveFolder() + "/" + std::to_string(m_nChangeID) + "/" + std::to_string(item.nFileID) +
         (eVersion == VERSION_BASE ? ".base" : ".server");
}

std::string CIntegState::GetMergeResultFile(int nItem) const
{
  if (nItem < 0 || nItem >= GetItemCount())
    return std::string();
  const VCM::CString strName = SafeName(m_aItems[nItem].strPath);
  if (strName.IsEmpty())
    return std::string();
  return GetResolveFolder() + "/" + std::to_string(m_nChangeID) + "/" + std::to_string(m_aItems[nItem].nFileID) + "." +
         strName.ToUTF8String();
}

bool CIntegState::AcceptVersion(int nItem, EVersion eVersion)
{
  const std::string strFrom = GetVersionFile(nItem, eVersion);
  const std::string strResult = GetMergeResultFile(nItem);
  if (!Exists(strFrom) || strResult.empty() || !CopyOver(strFrom, strResult))
    return false;
  m_aItems[nItem].nConflictType = CONFLICT_NONE;
  return true;
}

bool CIntegState::IntegrateItems(const std::vector<int>* pItems)
{
  if (!m_bStarted || g_bFailIntegrations)
    return false;
  std::vector<int> aChosen;
  if (pItems != nullptr)
    aChosen = *pItems;
  else
    for (int i = 0; i < GetItemCount(); ++i)
      aChosen.push_back(i);
  for (const int n : aChosen)
    if (n < 0 || n >= GetItemCount() || m_aItems[n].nConflictType != CONFLICT_NONE)
      return false;
  for (const int n : aChosen)
  {
    TItem& item = m_aItems[n];
    const std::string strResult = GetMergeResultFile(n);
    if (Exists(strResult) && !item.bTake && !CopyOver(strResult, item.strLocal))
      return false;
    item.bConflict = false;
  }
  // The items left out stay pending, as they were.
  for (int i = 0; i < GetItemCount(); ++i)
    if (std::find(aChosen.begin(), aChosen.end(), i) == aChosen.end())
    {
      m_aItems[i].bTake = false;
      m_aItems[i].bConflict = true;
      m_aItems[i].nNewBase = m_aItems[i].nOldBase;
    }
  m_bConflicts = false;
  if (!Finalise())
    return false;
  // What the resolve kept of the integrated items goes with them.
  ForgetKept(aChosen);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
