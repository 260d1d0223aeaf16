#include "VROFileEnum.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROStreamCalls.h"

#include <algorithm>
#include <atomic>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileEnum, VRM::CMsgTarget);

CFileEnum::CFileEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

namespace {

// Listings are made on workers' threads too.
std::atomic<int> s_nStreamListings(0);
std::atomic<int> s_nUnreleasedStreamListings(0);

} // namespace

CFileEnum::~CFileEnum() {}

void CFileEnum::SetReposView(CReposView* pView)
{
  m_view = VRW::TObjectInvokeRef<CReposView>(pView);
  if (!m_bHeld)
  {
    ++s_nStreamListings;
    ++s_nUnreleasedStreamListings;
  }
  m_bHeld = true;
}

int CFileEnum::GetStreamListingCount()
{
  return s_nStreamListings.load();
}

int CFileEnum::GetUnreleasedStreamListingCount()
{
  return s_nUnreleasedStreamListings.load();
}

bool CFileEnum::UnlockFile(uint32_t nStreamID, uint32_t nFileID)
{
  if (!m_view.IsOk())
    return true;
  try
  {
    return CStreamCalls(*m_view.GetObject()).RemoveLock(nStreamID, nFileID) != CStreamCalls::STATUS_OK;
  }
  catch (const EBaseException&)
  {
    return true;
  }
}

namespace {

bool Find(const VCM::CArray<CFileEnum::TEntry>& aEntries, const VCM::CString& strName, CFileEnum::TEntry& entry)
{
  for (int i = 0; i < aEntries.GetCount(); ++i)
    if (aEntries[i].strName == strName)
    {
      entry = aEntries[i];
      return true;
    }
  return false;
}

} // namespace

bool CFileEnum::GetFileByName(const VCM::CString& strName, TEntry& entry) const
{
  return Find(m_aFiles, strName, entry);
}

bool CFileEnum::GetDeletedFileByName(const VCM::CString& strName, TEntry& entry) const
{
  return Find(m_aDeletedFiles, strName, entry);
}

bool CFileEnum::GetFolderByID(uint32_t nID, TFolder& folder) const
{
  for (int i = 0; i < m_aFolders.GetCount(); ++i)
    if (m_aFolders[i].nID == nID)
    {
      folder = TFolder();
      folder.nID = m_aFolders[i].nID;
      folder.strName = m_aFolders[i].strName;
      return true;
    }
  return false;
}

bool CFileEnum::GetFileByID(uint32_t nID, TEntry& entry) const
{
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    if (m_aFiles[i].nID == nID)
    {
      entry = m_aFiles[i];
      return true;
    }
  return false;
}

namespace {

// The entry at the cursor, which then moves on; false past the end.
const CFileEnum::TEntry* Step(const VCM::CArray<CFileEnum::TEntry>& aEntries, int& nAt)
{
  if (nAt < 0 || nAt >= aEntries.GetCount())
    return nullptr;
  return &aEntries[nAt++];
}

} // namespace

bool CFileEnum::GetFirstFolder(TFolder& folder)
{
  m_nAtFolder = 0;
  return GetNextFolder(folder);
}

bool CFileEnum::GetNextFolder(TFolder& folder)
{
  const TEntry* pEntry = Step(m_aFolders, m_nAtFolder);
  if (pEntry == nullptr)
    return false;
  folder = TFolder();
  folder.nID = pEntry->nID;
  folder.strName = pEntry->strName;
  return true;
}

bool CFileEnum::GetFirstDeletedFolder(TDeletedFolder& folder)
{
  m_nAtDeletedFolder = 0;
  return GetNextDeletedFolder(folder);
}

bool CFileEnum::GetNextDeletedFolder(TDeletedFolder& folder)
{
  const TEntry* pEntry = Step(m_aDeletedFolders, m_nAtDeletedFolder);
  if (pEntry == nullptr)
    return false;
  folder.nID = pEntry->nID;
  folder.strName = pEntry->strName;
  return true;
}

bool CFileEnum::GetFirstFile(TFile& file)
{
  m_nAtFile = 0;
  return GetNextFile(file);
}

bool CFileEnum::GetNextFile(TFile& file)
{
  const TEntry* pEntry = Step(m_aFiles, m_nAtFile);
  if (pEntry == nullptr)
    return false;
  file = TFile();
  file.nID = pEntry->nID;
  file.strName = pEntry->strName;
  file.nHeadRevision = pEntry->nHeadRevision != 0 ? pEntry->nHeadRevision : pEntry->nRevision;
  file.nRevision = pEntry->nRevision;
  file.nState = static_cast<uint16_t>(pEntry->nState);
  file.strLockedBy = pEntry->strUsedBy;
  file.strMIMEType = pEntry->strMIMEType;
  if (pEntry->nTime != 0)
    file.tModTime.SetUTC(pEntry->nTime);
  return true;
}

bool CFileEnum::GetFirstDeletedFile(TDeletedFile& file)
{
  m_nAtDeletedFile = 0;
  return GetNextDeletedFile(file);
}

bool CFileEnum::GetNextDeletedFile(TDeletedFile& file)
{
  const TEntry* pEntry = Step(m_aDeletedFiles, m_nAtDeletedFile);
  if (pEntry == nullptr)
    return false;
  file.nID = pEntry->nID;
  file.strName = pEntry->strName;
  return true;
}

void CFileEnum::Release()
{
  if (m_bHeld)
    --s_nUnreleasedStreamListings;
  m_bHeld = false;
  m_aFolders.RemoveAll(false);
  m_aDeletedFolders.RemoveAll(false);
  m_aFiles.RemoveAll(false);
  m_aDeletedFiles.RemoveAll(false);
}

int CFileEnum::ReleaseLastEntries(int nMost)
{
  VCM::CArray<TEntry>* const aLists[] = {&m_aDeletedFiles, &m_aFiles, &m_aDeletedFolders, &m_aFolders};
  for (VCM::CArray<TEntry>* pList : aLists)
  {
    const int nTaken = std::min(std::max(nMost, 0), pList->GetCount());
    pList->RemoveAt(pList->GetCount() - nTaken, nTaken);
    nMost -= nTaken;
  }
  return GetFolderCount() + GetDeletedFolderCount() + GetFileCount() + GetDeletedFileCount();
}

} // namespace VRO
} // namespace KOLVEX
