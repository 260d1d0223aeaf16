// What the changeset window reads for one item: merge data, local files and
// kept revisions, each as a stream or a file of its own.

#include "VRWWSDatabase.h"

#include "VCMFilePath.h"
#include "VDBIterator.h"
#include "VFHMemReadStream.h"
#include "VRWGenFileRevParams.h"
#include "VRWMergeData.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The function-local static is built on first use and there is one per process, so a probe that is
// set applies to every CWSDatabase, not to a single instance.
std::function<bool(const char*)>& ProbeHolder()
{
  static std::function<bool(const char*)> s_fnProbe;
  return s_fnProbe;
}

// The stream gets a heap copy, so the caller's string may go away as soon as this returns. The
// block is one byte longer than the data, which keeps its size above zero for an empty string; the
// extra byte is not counted in the size passed on.
VFH::CReadStream* StreamOver(const std::string& strBytes)
{
  char* pBlock = new char[strBytes.size() + 1];
  std::memcpy(pBlock, strBytes.data(), strBytes.size());
  return new VFH::CMemReadStream(pBlock, strBytes.size(), true);
}

// Replaces whatever strBytes held. An empty file counts as success and gives an empty string;
// false means the file could not be opened or the read broke off.
bool ReadWholeFile(const std::string& strPath, std::string& strBytes)
{
  std::ifstream in(strPath, std::ios::binary);
  if (!in)
    return false;
  strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes the bytes to a new file, read-only like every kept revision.
bool WriteReadOnly(const std::string& strTarget, const std::string& strBytes)
{
  // A target left by an earlier call has mode 0444, and an ordinary user could not open it for
  // writing. Removing the name first also means a new file is made, so a process that still has
  // the old one open keeps its bytes.
  unlink(strTarget.c_str());
  {
    std::ofstream out(strTarget, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
    // Writes are buffered, so an error such as a full disk may only show once the buffer goes out.
    // Flushing before the check catches it here, and the partial file is then removed.
    out.flush();
    if (!out)
    {
      unlink(strTarget.c_str());
      return false;
    }
  }
  return chmod(strTarget.c_str(), 0444) == 0;
}

// The relative text of a path of the workspace that may reach the disk;
// empty when it may not.
VCM::CString SafeRelative(const VCM::CFilePath& path)
{
  // Each segment is tested, not just the last: for a/b/c the items a, b and c must all pass, and
  // one refusal empties the whole result.
  if (path.IsAbsolute() || path.GetSegmentCount() == 0)
    return VCM::CString();
  for (int i = 0; i < path.GetSegmentCount(); ++i)
    if (!CPathRules::IsSafeItem(path.GetSegment(i)))
      return VCM::CString();
  return path.GeneratePath(L'/', false);
}

} // namespace

void CWSDatabase::SetItemCallProbe(std::function<bool(const char*)> fnProbe)
{
  ProbeHolder() = std::move(fnProbe);
}

// The holder is tested first because calling an empty std::function throws. A true answer makes
// the asking method take its failure path and return false or null, which lets a caller force that
// path by the method's name.
bool CWSDatabase::Probe(const char* pszCall)
{
  return ProbeHolder() && ProbeHolder()(pszCall);
}

unsigned short CWSDatabase::GetLineEndingOptions()
{
  return 0x08;
}

VFH::CReadStream* CWSDatabase::GetReadMergeStream(uint32_t nChangeID, uint32_t nItem, const VCM::CString&,
                                                  bool bFirst, VDB::CTransaction*)
{
  std::string strBytes;
  // A null stream means there is no merge data. Merge data that exists but is empty gives a stream
  // of size 0 instead.
  if (Probe("GetReadMergeStream") || !CMergeData(*this).Get(nChangeID, nItem, bFirst, strBytes))
    return nullptr;
  return StreamOver(strBytes);
}

void CWSDatabase::PutMergeData(uint32_t nChangeID, uint32_t nItem, bool bFirst, const std::string& strBytes)
{
  CMergeData(*this).Put(nChangeID, nItem, bFirst, strBytes);
}

bool CWSDatabase::GetLocalFile(const VDB::TWSStreamRecord&, uint32_t, const VCM::CFilePath& path,
                               VCM::CString& strLocal, bool& bEditable)
{
  // Both outputs are reset before the first test, so a caller that gets false never sees values
  // from an earlier call.
  strLocal = VCM::CString();
  bEditable = false;
  const VCM::CString strRelative = SafeRelative(path);
  if (Probe("GetLocalFile") || m_pWorkspace == nullptr || strRelative.IsEmpty())
    return false;
  const std::string strRoot = m_pWorkspace->GetRoot().GeneratePath(L'/', true).ToUTF8String();
  const std::string strFile = m_pWorkspace->MakeLocalPath(strRelative);
  // The folder is the part before the last slash: /ws/a/b.txt gives /ws/a. It is checked apart
  // from the file because lstat refuses to follow a link only in the last item and still follows
  // links in the folders above it.
  const std::string strFolder = strFile.substr(0, strFile.rfind('/'));
  struct stat info;
  if (!CPathRules::IsFolderInside(strFolder, strRoot) || lstat(strFile.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return false;
  strLocal = VCM::CString::FromUTF8Strict(strFile);
  // The mode decides for a privileged user too, whom access() lets write
  // anything.
  bEditable = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(strFile.c_str(), W_OK) == 0;
  return true;
}

// Looks in the content store first and asks the server only when no kept type yields a row with
// content. Revision 0 is refused here, while WriteKeptRevision takes it as the newest one.
bool CWSDatabase::ReadRevisionBytes(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision,
                                    const VCM::CFilePath& path, std::string& strBytes)
{
  strBytes.clear();
  if (nRevision == 0)
    return false;
  for (uint8_t nType : KeptTypes(nStreamKey))
  {
    VDB::TFileRevRecord revision;
    revision.FileID = nFileID;
    // Rows of m_fileRevisions are looked up under stream key 1 whatever nStreamKey is; the
    // caller's key only chooses which types KeptTypes lists.
    revision.StreamKey = 1;
    revision.Revision = nRevision;
    revision.Type = nType;
    VDB::CIterator<VDB::TFileRevRecord> it(&m_fileRevisions, 0, nullptr);
    // A row whose content is not in the store is passed over and the next type gets its turn. Once
    // content is there, the result of reading it is final, even when the read fails.
    if (it.GetEqual(&revision, false) && m_content.Has(revision.SHA1))
      return m_content.Read(revision.SHA1, [&](const uint8_t* pData, size_t nSize) {
        strBytes.append(reinterpret_cast<const char*>(pData), nSize);
        return true;
      });
  }
  // A server revision the workspace never kept: the server's copy, through
  // a folder of this call's own.
  if (m_pWorkspace == nullptr || !CPathRules::IsSafeItem(path.GetLastItem()))
    return false;
  // An unset or empty TMPDIR falls back to /tmp. With /var/t the template is /var/t/revXXXXXX, and
  // mkdtemp replaces the X's in the string itself, so strTemplate afterwards holds the name of the
  // real folder.
  const char* pszTemp = std::getenv("TMPDIR");
  std::string strTemplate = std::string(pszTemp != nullptr && *pszTemp != '\0' ? pszTemp : "/tmp") + "/revXXXXXX";
  if (mkdtemp(strTemplate.data()) == nullptr)
    return false;
  VCM::CFilePath out;
  const bool bGot = m_pWorkspace->WriteRevisionFile(m_pWorkspace->GetStreamID(), nFileID, nRevision, path, out,
                                                    VCM::CFilePath(VCM::CString::FromUTF8Strict(strTemplate))) &&
                    ReadWholeFile(out.GeneratePath(L'/', true).ToUTF8String(), strBytes);
  // Cleaning up depends on out and not on bGot, since a file may have been written and then failed
  // to read. The file has to go first because rmdir removes only an empty folder.
  if (!out.IsEmpty())
    unlink(out.GeneratePath(L'/', true).ToUTF8String().c_str());
  rmdir(strTemplate.c_str());
  return bGot;
}

VFH::CReadStream* CWSDatabase::GetFileRevisionStream(const VDB::TWSStreamRecord& stream, uint32_t nFileID,
                                                     uint32_t nRevision, const VCM::CFilePath& path)
{
  std::string strBytes;
  if (Probe("GetFileRevisionStream") || !ReadRevisionBytes(nFileID, stream.StreamKey, nRevision, path, strBytes))
    return nullptr;
  return StreamOver(strBytes);
}

// Answers from the database and the content store, without looking for a file on disk. The name is
// filled in even when the answer is false, so the caller learns where the file would go; only an
// item refused by IsSafeItem leaves it empty.
bool CWSDatabase::CheckRevisionFileExists(uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                                          const VCM::CFilePath& tempDir, VCM::CFilePath& name)
{
  name = VCM::CFilePath();
  const VCM::CString strItem = path.GetLastItem();
  if (!CPathRules::IsSafeItem(strItem))
    return false;
  name = VCM::CFilePath(
    VCM::CString::FromUTF8Strict(CPathRules::Join(tempDir.GeneratePath(L'/', true).ToUTF8String(), strItem)));
  if (Probe("CheckRevisionFileExists"))
    return false;
  VDB::TFileRevRecord revision;
  revision.FileID = nFileID;
  revision.StreamKey = 1;
  revision.Revision = nRevision;
  revision.Type = VDB::TFileRevRecord::TYPE_SERVER;
  VDB::CIterator<VDB::TFileRevRecord> it(&m_fileRevisions, 0, nullptr);
  return it.GetEqual(&revision, false) && m_content.Has(revision.SHA1);
}

// The file record is both key and result: it comes in with its ID and is filled from the files
// table. The revision is then found through the caller's iterator. Unlike CheckRevisionFileExists,
// this does not ask whether the content is kept.
bool CWSDatabase::GetFileRevData(const VDB::TWSStreamRecord&, VDB::TFileRecord& file, uint32_t nRevision,
                                 VDB::TFileRevRecord& revision, VDB::CIterator<VDB::TFileRevRecord>& it,
                                 const VCM::CFilePath&)
{
  VDB::CIterator<VDB::TFileRecord> files(&m_files, 0, nullptr);
  if (Probe("GetFileRevData") || !files.GetEqual(&file, false))
    return false;
  revision = VDB::TFileRevRecord();
  revision.FileID = file.FileID;
  revision.StreamKey = 1;
  revision.Revision = nRevision;
  revision.Type = VDB::TFileRevRecord::TYPE_SERVER;
  return it.GetEqual(&revision, false);
}

// All bytes are in memory before the target is touched, so a revision that cannot be read leaves
// an existing file under that name as it was.
bool CWSDatabase::WriteFileRevisionToTempFile(const CGenFileRevParams& params, const VCM::CFilePath& path,
                                              const VCM::CFilePath& name)
{
  std::string strBytes;
  if (Probe("WriteFileRevisionToTempFile") || name.IsEmpty() ||
      !ReadRevisionBytes(params.m_file.FileID, params.m_nStreamKey, params.m_nRevision, path, strBytes))
    return false;
  return WriteReadOnly(name.GeneratePath(L'/', true).ToUTF8String(), strBytes);
}

VCM::CString CWSDatabase::GetKeywordFileID(const VCM::CFilePath& path)
{
  return path.GetLastItem();
}

// The type stored with the revision wins, such as the one AddOwnRevision puts in its rows. Without
// it the file's present type is used, and a file with no row gives an empty string.
VCM::CString CWSDatabase::GetRevisionMIMEType(const VDB::TFileRevRecord& revision)
{
  VCM::CString strType;
  if (revision.Properties.GetString(PROPERTY_MIME_TYPE, strType))
    return strType;
  VDB::TFileRecord file;
  file.FileID = revision.FileID;
  VDB::CIterator<VDB::TFileRecord> it(&m_files, 0, nullptr);
  return it.GetEqual(&file, false) ? file.MIMEType : VCM::CString();
}

} // namespace VRW
} // namespace KOLVEX
