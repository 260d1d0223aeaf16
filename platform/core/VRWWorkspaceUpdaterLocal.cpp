// What an update does with a file changed on disk without a check-out: its
// changes are never overwritten. Mode 2 merges the new revision into it
// when the lines changed on each side are apart; otherwise the file stays
// as it is and is named among the conflicts.

#include "VRWWorkspaceUpdater.h"

#include "VCMSHA1Digest.h"
#include "VDBIterator.h"
#include "VRWUpdateMerge.h"
#include "VRWWSDatabase.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// Larger files are not merged: the three texts are held in memory.
const uint64_t MOST_MERGED_BYTES = 16u << 20;
const char* const TYPE_BINARY = "application/octet-stream";

bool ReadKept(CWSDatabase& db, const VCM::CString& strSHA1, std::string& strBytes)
{
  strBytes.clear();
  return db.GetContentStore().Read(strSHA1, [&](const uint8_t* pData, size_t nSize) {
    if (strBytes.size() + nSize > MOST_MERGED_BYTES)
      return false;
    strBytes.append(reinterpret_cast<const char*>(pData), nSize);
    return true;
  });
}

bool ReadDisk(const std::string& strPath, std::string& strBytes, mode_t& nMode)
{
  strBytes.clear();
  const int nFd = open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return false;
  struct stat info;
  bool bOk = fstat(nFd, &info) == 0 && S_ISREG(info.st_mode) &&
             static_cast<uint64_t>(info.st_size) <= MOST_MERGED_BYTES;
  nMode = info.st_mode & 07777;
  char aBuffer[65536];
  ssize_t nRead = 0;
  while (bOk && (nRead = read(nFd, aBuffer, sizeof(aBuffer))) > 0)
    strBytes.append(aBuffer, static_cast<size_t>(nRead));
  close(nFd);
  return bOk && nRead == 0;
}

// The bytes take the file's place with the mode it had, through a
// temporary file of its folder.
bool Replace(const std::string& strPath, const std::string& strBytes, mode_t nMode)
{
  const size_t nSlash = strPath.rfind('/');
  std::string strTemplate = (nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash)) +
                            "/.kolvex-get-XXXXXX";
  const int nFd = mkstemp(&strTemplate[0]);
  if (nFd < 0)
    return false;
  size_t nDone = 0;
  bool bOk = true;
  while (bOk && nDone < strBytes.size())
  {
    const ssize_t nWritten = write(nFd, strBytes.data() + nDone, strBytes.size() - nDone);
    if (nWritten < 0 && errno == EINTR)
      continue;
    bOk = nWritten > 0;
    nDone += bOk ? static_cast<size_t>(nWritten) : 0;
  }
  bOk = fchmod(nFd, nMode) == 0 && close(nFd) == 0 && bOk;
  if (!bOk || rename(strTemplate.c_str(), strPath.c_str()) != 0)
  {
    unlink(strTemplate.c_str());
    return false;
  }
  return true;
}

} // namespace

void CWorkspaceUpdater::AddConflict(const std::string& strPath)
{
  m_bConflicts = true;
  if (m_pConflicts != nullptr)
    m_pConflicts->Add(VCM::CString(wxString::FromUTF8(strPath.data(), strPath.size())));
}

bool CWorkspaceUpdater::ApplyOverLocalChange(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file,
                                             const std::string& strLocal, const VCM::CString& strSHA1)
{
  // The disk holds the new revision already (a get whose records could
  // not be written): nothing of the user's to keep, only the records, and
  // the bytes when the store lost them with the records' batch.
  // The new revision is kept either way, for the merge and for later.
  const TDiskBytes eDisk = MeetDiskBytes(item, file, strLocal, strSHA1);
  if (eDisk != diskDiffers)
    return eDisk == diskTaken;
  if (m_nMode == 2 && MergeIntoDisk(item, file, strLocal))
    return true;
  AddConflict(item.name);
  if (file.HeadRevision != item.revision)
  {
    file.HeadRevision = item.revision;
    m_pDB->Update(m_pDB->GetFileTable(), file);
  }
  return true;
}

CWorkspaceUpdater::TDiskBytes CWorkspaceUpdater::MeetDiskBytes(const WIRE::TFileItemRecord& item,
                                                              VDB::TFileRecord& file, const std::string& strLocal,
                                                              const VCM::CString& strSHA1)
{
  bool bTaken = false;
  if (!TakeDiskBytes(item, file, strLocal, strSHA1, bTaken))
    return diskFailed;
  if (bTaken)
    return diskTaken;
  std::string strGot;
  return FetchRevision(item.id, item.revision, std::string(), strGot) ? diskDiffers : diskFailed;
}

bool CWorkspaceUpdater::TakeDiskBytes(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file,
                                      const std::string& strLocal, const VCM::CString& strSHA1, bool& bTaken)
{
  bTaken = false;
  VCM::CString strOnDisk;
  struct stat info;
  std::string strGot;
  // Taken before the bytes are read: a write while they are leaves the
  // stamp behind.
  const CFileStamp stamp = CFileStamp::Take(strLocal);
  if (!CWorkspaceLister::DigestOf(strLocal, strOnDisk) || strOnDisk != strSHA1 || lstat(strLocal.c_str(), &info) != 0)
    return true;
  if (!m_pDB->GetContentStore().Has(strSHA1) && !FetchRevision(item.id, item.revision, std::string(), strGot))
    return false;
  RecordGot(item, file, strSHA1, static_cast<uint32_t>(info.st_mtime), stamp);
  bTaken = true;
  return true;
}

// A workspace made in a folder that holds the user's files, or an update
// that brings a path the user made meanwhile, must not lose those bytes.
bool CWorkspaceUpdater::KeepExistingFile(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file,
                                         const std::string& strLocal, const VCM::CString& strSHA1)
{
  // The server's bytes go to the store, so that a revert or a comparison
  // finds them.
  const TDiskBytes eDisk = MeetDiskBytes(item, file, strLocal, strSHA1);
  if (eDisk != diskDiffers)
    return eDisk == diskTaken;
  if (m_workspace.GetConnection() != nullptr)
    m_workspace.GetConnection()->DoDisplayWarningMsg(L"Kept the local file '%s': it differs from the stream's revision.",
                                                     VCM::CString(wxString::FromUTF8(item.name)).wc_str());
  // No stamp: the listing compares the bytes with the revision's digest.
  RecordGot(item, file, strSHA1, 0, CFileStamp());
  return true;
}

bool CWorkspaceUpdater::MergeIntoDisk(const WIRE::TFileItemRecord& item, const VDB::TFileRecord& file,
                                      const std::string& strLocal)
{
  if (item.mimeType == TYPE_BINARY || file.MIMEType == VCM::CString(TYPE_BINARY) ||
      item.size > MOST_MERGED_BYTES)
    return false;
  VCM::CSHA1Digest::TDigest digest;
  std::copy(item.sha1.begin(), item.sha1.end(), digest.begin());
  const VCM::CString strTheirsKey = VCM::CSHA1Digest::ToHex(digest);
  std::string strBase;
  std::string strMine;
  std::string strTheirs;
  std::string strMerged;
  mode_t nMode = 0644;
  if (!ReadKept(*m_pDB, file.SHA1, strBase) || !ReadKept(*m_pDB, strTheirsKey, strTheirs) ||
      !ReadDisk(strLocal, strMine, nMode) || !CUpdateMerge::Merge(strBase, strMine, strTheirs, strMerged))
    return false;
  if (!Replace(strLocal, strMerged, nMode))
    return false;
  // The record holds the new revision; the disk differs from it by the
  // changes made here, which the listing finds by the digest.
  VDB::TFileRecord merged = file;
  RecordGot(item, merged, strTheirsKey, 0, CFileStamp());
  return true;
}

} // namespace VRW
} // namespace KOLVEX
