/*
 * Keeps a folder listing's four entry lists in one block that a workspace may hold at the same
 * time. Lookups and walks read the block directly; changes go through Own(), which copies it first
 * while another holder exists. What was seen on disk is kept beside the block by file index, so it
 * is not shared with the lists. A listing given a repository view is also counted process-wide,
 * until Release() takes it off the unreleased count.
 */
#include "VROFileEnum.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROStreamCalls.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileEnum, VRM::CMsgTarget);

CFileEnum::CFileEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle), m_pLists(std::make_shared<TLists>())
{
}

namespace {

// What a listing that let go of shared lists stands for: one empty block
// for every such listing, never changed (each holder copies it first).
const std::shared_ptr<const CFileEnum::TLists>& EmptyLists()
{
  // This static reference keeps the count at 2 or more while a listing holds the block, which is
  // what makes Own() copy it before a write.
  static const std::shared_ptr<const CFileEnum::TLists> s_pEmpty = std::make_shared<CFileEnum::TLists>();
  return s_pEmpty;
}

// Listings are made on workers' threads too.
std::atomic<int> s_nStreamListings(0);
std::atomic<int> s_nUnreleasedStreamListings(0);

} // namespace

CFileEnum::~CFileEnum() {}

void CFileEnum::SetReposView(CReposView* pView)
{
  m_view = VRW::TObjectInvokeRef<CReposView>(pView);
  // Counted once however often the view is replaced; the flag also tells Release() whether there
  // is a count to take back.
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

CFileEnum::TLists& CFileEnum::Own()
{
  // At a count of 1 nobody else can read the block, so it is changed in place. A higher count may
  // drop just after the test, which costs only a needless copy.
  if (m_pLists.use_count() != 1)
    m_pLists = std::make_shared<TLists>(*m_pLists);
  else
    // The last other holder let go on another thread: what it read there
    // comes before what is written here.
    std::atomic_thread_fence(std::memory_order_acquire);
  // Made by this listing as a changeable block, and held by it alone.
  return const_cast<TLists&>(*m_pLists);
}

bool CFileEnum::LetGoOfShared()
{
  // A sole holder keeps its block and the caller must empty it. A shared one is exchanged for the
  // common empty block, so m_pLists never becomes null.
  if (m_pLists.use_count() == 1)
    return false;
  m_pLists = EmptyLists();
  return true;
}

void CFileEnum::AddFileState(int n, uint32_t nBits)
{
  SetFileState(n, nBits, nBits);
}

void CFileEnum::SetFileState(int n, uint32_t nMask, uint32_t nBits)
{
  // Bits outside the mask survive, and bits given outside it are ignored. State 257 with mask 256
  // and bits 0 becomes 1; with bits 256 it stays 257 and nothing is copied. n must be a valid file
  // index.
  const uint32_t nState = (m_pLists->aFiles[n].nState & ~nMask) | (nBits & nMask);
  if (nState != m_pLists->aFiles[n].nState)
    Own().aFiles[n].nState = nState;
}

void CFileEnum::TakeLists(std::shared_ptr<const TLists> pLists)
{
  // Null stands for empty lists. The looks go too, as their indexes belong to the files held
  // before.
  m_pLists = pLists ? std::move(pLists) : std::make_shared<TLists>();
  m_aFileLooks.clear();
}

const TDiskLook* CFileEnum::GetFileLook(int n) const
{
  // The vector grows only in SetFileLook(), so it may be shorter than the file list; a slot that
  // was only made room for has bLooked false.
  if (n < 0 || static_cast<size_t>(n) >= m_aFileLooks.size() || !m_aFileLooks[n].bLooked)
    return nullptr;
  // Points into the vector, so it must not be kept across a SetFileLook() that grows it, a
  // TakeLists() or a release.
  return &m_aFileLooks[n];
}

void CFileEnum::SetFileLook(int n, const TDiskLook& look)
{
  if (n < 0 || n >= GetFileCount())
    return;
  // Grown to the full file count at once: with 5 files and a first look at file 3, slots 0, 1, 2
  // and 4 are made as not looked at.
  if (m_aFileLooks.size() < static_cast<size_t>(GetFileCount()))
    m_aFileLooks.resize(static_cast<size_t>(GetFileCount()));
  m_aFileLooks[n] = look;
}

bool CFileEnum::UnlockFile(uint32_t nStreamID, uint32_t nFileID)
{
  if (!m_view.IsOk())
    return true;
  try
  {
    // The sense is turned round here: any status other than STATUS_OK gives true, as does an
    // EBaseException from the call.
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
  // The first match wins and is copied out; without a match the caller's entry stays untouched.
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
  return Find(m_pLists->aFiles, strName, entry);
}

bool CFileEnum::GetDeletedFileByName(const VCM::CString& strName, TEntry& entry) const
{
  return Find(m_pLists->aDeletedFiles, strName, entry);
}

bool CFileEnum::GetFolderByID(uint32_t nID, TFolder& folder) const
{
  const VCM::CArray<TEntry>& aFolders = m_pLists->aFolders;
  for (int i = 0; i < aFolders.GetCount(); ++i)
    if (aFolders[i].nID == nID)
    {
      // Cleared first, so that a record used before keeps none of its old values in the fields not
      // set here.
      folder = TFolder();
      folder.nID = aFolders[i].nID;
      folder.strName = aFolders[i].strName;
      return true;
    }
  return false;
}

bool CFileEnum::GetFileByID(uint32_t nID, TEntry& entry) const
{
  const VCM::CArray<TEntry>& aFiles = m_pLists->aFiles;
  for (int i = 0; i < aFiles.GetCount(); ++i)
    if (aFiles[i].nID == nID)
    {
      entry = aFiles[i];
      return true;
    }
  return false;
}

namespace {

// The entry at the cursor, which then moves on; false past the end.
const CFileEnum::TEntry* Step(const VCM::CArray<CFileEnum::TEntry>& aEntries, int& nAt)
{
  // At the end the cursor stays put, so further calls keep failing. The count is read at each
  // step, so a walk notices entries added or released meanwhile.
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
  const TEntry* pEntry = Step(m_pLists->aFolders, m_nAtFolder);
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
  const TEntry* pEntry = Step(m_pLists->aDeletedFolders, m_nAtDeletedFolder);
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
  const TEntry* pEntry = Step(m_pLists->aFiles, m_nAtFile);
  if (pEntry == nullptr)
    return false;
  file = TFile();
  file.nID = pEntry->nID;
  file.strName = pEntry->strName;
  // A head revision of 0 means not asked, so the held revision stands in: head 0 with revision 7
  // shows 7, head 9 with revision 7 shows 9.
  file.nHeadRevision = pEntry->nHeadRevision != 0 ? pEntry->nHeadRevision : pEntry->nRevision;
  file.nRevision = pEntry->nRevision;
  file.nState = static_cast<uint16_t>(pEntry->nState);
  file.strLockedBy = pEntry->strUsedBy;
  file.strMIMEType = pEntry->strMIMEType;
  // Without a known time the record keeps its default timestamp instead of showing 1970.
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
  const TEntry* pEntry = Step(m_pLists->aDeletedFiles, m_nAtDeletedFile);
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
  // Swapping with an empty vector gives the memory back, which clear() would not have to do.
  std::vector<TDiskLook>().swap(m_aFileLooks);
  // Must come before Own(), which would copy shared lists just to empty them.
  if (LetGoOfShared())
    return;
  TLists& lists = Own();
  lists.aFolders.RemoveAll(false);
  lists.aDeletedFolders.RemoveAll(false);
  lists.aFiles.RemoveAll(false);
  lists.aDeletedFiles.RemoveAll(false);
}

// Lists another holder still reads cost nothing to let go of.
int CFileEnum::ReleaseLastEntries(int nMost)
{
  std::vector<TDiskLook>().swap(m_aFileLooks);
  if (LetGoOfShared())
    return 0;
  TLists& lists = Own();
  VCM::CArray<TEntry>* const aLists[] = {&lists.aDeletedFiles, &lists.aFiles, &lists.aDeletedFolders, &lists.aFolders};
  for (VCM::CArray<TEntry>* pList : aLists)
  {
    // With nMost 5, 2 deleted files and 10 files, both deleted files go, then 3 files, and the
    // folder lists lose nothing as nMost is then 0. A negative nMost takes nothing.
    const int nTaken = std::min(std::max(nMost, 0), pList->GetCount());
    pList->RemoveAt(pList->GetCount() - nTaken, nTaken);
    nMost -= nTaken;
  }
  return GetFolderCount() + GetDeletedFolderCount() + GetFileCount() + GetDeletedFileCount();
}

} // namespace VRO
} // namespace KOLVEX
