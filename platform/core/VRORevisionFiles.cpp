/*
 * Asks the server for a revision's digest, size and piece size, then has CPieceDownload write the
 * bytes to a local file. FetchCopy and Save both begin with Ask and differ in where the bytes
 * land: a fresh folder under the temporary directory, or a replacement of the chosen target.
 * ListedType stands apart and finds the MIME type in a folder listing. An EBaseException raised
 * while asking or listing becomes false or an empty type.
 */
#include "VRORevisionFiles.h"

#include "KVXBaseException.h"
#include "VROPieceDownload.h"
#include "VROReposView.h"
#include "VROWorkspaceCalls.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace VRO {

struct CRevisionFiles::TRevision
{
  CPieceQueue::TDownload download;
};

namespace {

std::string RealPath(const std::string& strPath)
{
  // Resolves links and dot segments. The path must exist; otherwise the result is empty and
  // IsBelow answers false.
  char aReal[PATH_MAX];
  return ::realpath(strPath.c_str(), aReal) != nullptr ? std::string(aReal) : std::string();
}

// Whether the real path lies strictly below the real root.
bool IsBelow(const std::string& strPath, const std::string& strRoot)
{
  const std::string strReal = RealPath(strPath);
  const std::string strRealRoot = RealPath(strRoot);
  if (strReal.empty() || strRealRoot.empty())
    return false;
  // The closing slash keeps siblings apart: for the root /tmp/a the prefix is /tmp/a/, so /tmp/a/x
  // passes while /tmp/ab/x and /tmp/a itself do not. The root / already ends in one.
  const std::string strPrefix = strRealRoot == "/" ? strRealRoot : strRealRoot + "/";
  return strReal.size() > strPrefix.size() && strReal.compare(0, strPrefix.size(), strPrefix) == 0;
}

std::string NewFolderIn(const std::string& strRoot)
{
  std::string strTemplate = strRoot + "/rev-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable copy with its own terminating NUL.
  std::vector<char> aName(strTemplate.begin(), strTemplate.end());
  aName.push_back('\0');
  return ::mkdtemp(aName.data()) != nullptr ? std::string(aName.data()) : std::string();
}

} // namespace

bool CRevisionFiles::IsSafeCopyName(const VCM::CString& strName)
{
  if (strName.empty() || strName == L"." || strName == L"..")
    return false;
  for (wxUniChar c : strName)
    if (c < 0x20 || c == 0x7F || c == L'/' || c == L'\\')
      return false;
  return true;
}

VDB::TMIMERecord CRevisionFiles::TypeRecord(const VCM::CString& strType)
{
  VDB::TMIMERecord record;
  record.Type = strType;
  // The flags the records keep their encoding in: 'u' UTF-8, 'b' binary.
  record.Flags = strType.StartsWith(L"text/") ? L"u" : L"b";
  return record;
}

bool CRevisionFiles::Ask(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, TRevision& revision)
{
  CWorkspaceCalls::TRevisionInfo info;
  try
  {
    if (CWorkspaceCalls(m_view).Revision(nStreamID, nFileID, nRevision, info) != CWorkspaceCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  revision.download.sha1 = info.sha1;
  revision.download.nSize = info.nSize;
  revision.download.nPieceSize = info.nPieceSize;
  // An empty file needs no pieces, but a file with bytes and a piece size of zero cannot be
  // fetched in pieces and counts as refused.
  return info.nSize == 0 || info.nPieceSize != 0;
}

bool CRevisionFiles::FetchCopy(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                               VCM::CString& strLocal, const VCM::CString& strTempDir)
{
  // A path without segments gives an empty name, which IsSafeCopyName turns down below.
  const VCM::CString strName = path.GetSegmentCount() > 0 ? path.GetLastItem() : VCM::CString();
  const std::string strRoot = strTempDir.ToUTF8String();
  TRevision revision;
  // These checks come before the folder is made, so this return has nothing to clean up. The
  // server is asked last, only when the name and the directory have passed.
  if (!IsSafeCopyName(strName) || !CPieceDownload::IsFolder(strRoot) || !Ask(nStreamID, nFileID, nRevision, revision))
    return false;
  const std::string strFolder = NewFolderIn(strRoot);
  if (strFolder.empty())
    return false;
  const std::string strCopy = strFolder + "/" + strName.ToUTF8String();
  // O_EXCL and O_NOFOLLOW make the open fail rather than reuse a file or follow a link already at
  // that name.
  const int nFile = ::open(strCopy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool bDone = nFile >= 0 && IsBelow(strCopy, strRoot) && CPieceDownload::Download(m_view, revision.download, nFile);
  // Never an execute bit, and nobody writes into what stands for the server's bytes.
  bDone = bDone && ::fchmod(nFile, 0444) == 0;
  // close can report a late write error, so its failure fails the copy too. It runs after a failed
  // download as well, or the descriptor would leak.
  if (nFile >= 0 && ::close(nFile) != 0)
    bDone = false;
  // The file goes first because rmdir removes only an empty folder. strLocal is not touched on
  // this path.
  if (!bDone)
  {
    ::unlink(strCopy.c_str());
    ::rmdir(strFolder.c_str());
    return false;
  }
  strLocal = VCM::CString::FromUTF8Strict(strCopy);
  return true;
}

// Not synced before the rename, as workspace files are not: the rename
// alone keeps a failed save from touching the target.
bool CRevisionFiles::Save(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CString& strTarget,
                          int64_t nModTime)
{
  TRevision revision;
  // A revision the server refuses stops here, before ReplaceWhole is called.
  return Ask(nStreamID, nFileID, nRevision, revision) &&
         CPieceDownload::ReplaceWhole(
           strTarget.ToUTF8String(),
           [&](int nFile) { return CPieceDownload::Download(m_view, revision.download, nFile); },
           static_cast<time_t>(nModTime), 0666, false);
}

VCM::CString CRevisionFiles::ListedType(uint32_t nStreamID, uint32_t nFileID, const VCM::CFilePath& path)
{
  // Rebuilds the path without its last segment: a/b/c.txt gives a/b, and a single segment leaves
  // the folder path empty.
  VCM::CFilePath folder;
  for (int n = 0; n + 1 < path.GetSegmentCount(); ++n)
    folder.Add(path.GetSegment(n));
  uint32_t nFolderID = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  try
  {
    if (CWorkspaceCalls(m_view).ListFolder(nStreamID, folder.GeneratePath(L'/', false).ToUTF8String(), nFolderID,
                                           aItems) != CWorkspaceCalls::STATUS_OK)
      return VCM::CString();
  }
  catch (const EBaseException&)
  {
    return VCM::CString();
  }
  // The ID alone is not enough: the entry must also be a file or a deleted file, so a deleted file
  // still gets its type.
  for (const WIRE::TFileItemRecord& item : aItems)
    if (item.id == nFileID &&
        (item.kind == WIRE::TFileItemRecord::kFile || item.kind == WIRE::TFileItemRecord::kDeletedFile))
      return VCM::CString(wxString::FromUTF8(item.mimeType.data(), item.mimeType.size()));
  return VCM::CString();
}

} // namespace VRO
} // namespace KOLVEX
