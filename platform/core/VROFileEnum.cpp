#include "VROFileEnum.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROStreamCalls.h"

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

} // namespace VRO
} // namespace KOLVEX
