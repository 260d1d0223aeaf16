/*
 * Serves the two sides of a comparison as streams held wholly in memory, so neither depends on a
 * file that stays in place. The server side is written into a temporary folder by the workspace,
 * read and removed again; the local side is read straight from the workspace path.
 */
#include "VRWFileRevision.h"

#include "VCMTempDir.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The whole file in memory, so that the temporary copy can go at once.
VFH::CReadStream* ReadWhole(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  if (!in)
    return nullptr;
  // A file of no bytes still gives a stream, of length 0; null means that the file could not be
  // opened.
  const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char* pCopy = new char[strBytes.size() + 1];
  std::copy(strBytes.begin(), strBytes.end(), pCopy);
  return new VFH::CMemReadStream(pCopy, strBytes.size(), true);
}

} // namespace

CFileRevision::CFileRevision(CWorkspace& workspace, const VCM::CFilePath& relative, uint32_t nFileID,
                             uint32_t nRevision, uint32_t nDownloaded)
  : m_workspace(workspace), m_tRelative(relative), m_nFileID(nFileID), m_nRevision(nRevision),
    m_nDownloaded(nDownloaded)
{
}

CFileRevision::~CFileRevision() {}

const VDB::TMIMERecord* CFileRevision::GetMIMEType()
{
  if (!m_bTypeRead)
  {
    const VCM::CString strType = m_workspace.GetMIMETypeOfFile(m_nFileID, m_nRevision);
    if (!strType.empty())
      m_tType = m_workspace.GetDB()->GetMIMERecordFromType(strType);
    // Set only once a type was found, so a file without one is looked up again on the next call.
    m_bTypeRead = !strType.empty();
  }
  return m_bTypeRead ? &m_tType : nullptr;
}

VFH::CReadStream* CFileRevision::GetLastIntegratedServerRevisionStream()
{
  // Revision 0 with 7 downloaded reads revision 7; when both are 0 there is no server side, and
  // the answer is null.
  const uint32_t nRevision = m_nRevision != 0 ? m_nRevision : m_nDownloaded;
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
  VCM::CTempDir dir;
  if (nRevision == 0 || error ||
      !dir.GenerateTempDir(VCM::CString::FromUTF8(parent.string()), L"kolvex-revision") ||
      !dir.EnsureExists(false, 0700))
    return nullptr;
  VCM::CFilePath out;
  VFH::CReadStream* pStream = nullptr;
  if (m_workspace.WriteRevisionFile(m_workspace.GetStreamID(), m_nFileID, nRevision, m_tRelative, out,
                                    VCM::CFilePath(dir.GetPath())))
    pStream = ReadWhole(out.GeneratePath(L'/', true).ToUTF8String());
  // The stream holds its own copy of the bytes, so the folder can go before the caller reads them.
  dir.RemoveDir();
  return pStream;
}

VFH::CReadStream* CFileRevision::GetLocalFileStream()
{
  if (!CPathRules::IsSafeRelative(m_tRelative.GeneratePath()))
    return nullptr;
  return ReadWhole(m_workspace.MakeLocalPath(m_tRelative.GeneratePath()));
}

} // namespace VRW
} // namespace KOLVEX
