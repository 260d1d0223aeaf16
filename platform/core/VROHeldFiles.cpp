#include "VROHeldFiles.h"

#include "VROPieceQueue.h"
#include "VROReposView.h"
#include "VRORemoteCall.h"
#include "VRWWriteBehind.h"
#include "kolvex/wire/WIRESHA1.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRO {

struct CHeldFiles::TContent
{
  uint32_t nSize = 0;
  WIRE::TRaw20 sha1{};
  uint32_t nPieceSize = 0;
  std::string strPath;
};

namespace {

std::string RandomHex()
{
  static std::random_device device;
  static const char HEX[] = "0123456789abcdef";
  std::string strHex;
  for (int i = 0; i < 4; ++i)
  {
    const unsigned int nWord = device();
    for (int nShift = 28; nShift >= 0; nShift -= 4)
      strHex += HEX[(nWord >> nShift) & 0xF];
  }
  return strHex;
}

// A new file of that prefix and suffix inside the folder, 0600, never one
// that was there: a taken name is tried again with other digits.
int CreateNew(const std::string& strFolder, const std::string& strPrefix, const std::string& strSuffix,
              std::string& strPath)
{
  for (int nTry = 0; nTry < 100; ++nTry)
  {
    strPath = strFolder + "/" + strPrefix + RandomHex() + strSuffix;
    const int nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (nFile >= 0 || errno != EEXIST)
      return nFile;
  }
  return -1;
}

bool IsFolder(const std::string& strPath)
{
  struct stat info;
  return !strPath.empty() && ::stat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

VFH::TEncoding EncodingOf(const TChangeItem& item)
{
  return item.pszMIMEType.StartsWith(L"text/") ? VFH::encUTF8 : VFH::encBinary;
}

} // namespace

bool CHeldFiles::IsPlainServerPath(const std::string& strPath)
{
  size_t nStart = 0;
  while (true)
  {
    const size_t nSlash = strPath.find('/', nStart);
    const std::string strItem = strPath.substr(nStart, nSlash == std::string::npos ? std::string::npos : nSlash - nStart);
    if (strItem.empty() || strItem == "." || strItem == ".." || strItem.find('\\') != std::string::npos ||
        strItem.find('\0') != std::string::npos)
      return false;
    if (nSlash == std::string::npos)
      return true;
    nStart = nSlash + 1;
  }
}

std::string CHeldFiles::ExtensionOf(const std::string& strPath)
{
  const std::string strLast = strPath.substr(strPath.rfind('/') == std::string::npos ? 0 : strPath.rfind('/') + 1);
  const size_t nDot = strLast.rfind('.');
  if (nDot == std::string::npos)
    return std::string();
  const std::string strExtension = strLast.substr(nDot + 1);
  if (strExtension.empty() || strExtension.size() > MAX_EXTENSION)
    return std::string();
  for (char c : strExtension)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return std::string();
  return strExtension;
}

bool CHeldFiles::Ask(uint32_t nKind, const TChangeItem& item, bool bServerSide, TContent& content)
{
  const uint8_t nStatus = CRemoteCall::WireStatus(
    m_view, METHOD_HELD_CONTENT,
    [&](WIRE::CWriter& out) {
      out.PutU32(nKind);
      out.PutU32(item.nChangeID);
      out.PutU32(item.nItem);
      out.PutBool(bServerSide);
    },
    [&](WIRE::CReader& in) {
      content.nSize = in.GetU32();
      content.sha1 = in.GetSHA1();
      content.nPieceSize = in.GetU32();
      content.strPath = in.GetString();
    });
  return nStatus == CRemoteCall::STATUS_OK && content.nSize <= MAX_SIZE && IsPlainServerPath(content.strPath) &&
         (content.nSize == 0 || content.nPieceSize != 0);
}

bool CHeldFiles::Download(const TContent& content, int nFile)
{
  CPieceQueue::TDownload download;
  download.sha1 = content.sha1;
  download.nSize = content.nSize;
  download.nPieceSize = content.nPieceSize;
  WIRE::CSHA1 digest;
  bool bWritten = true;
  uint8_t nResult = CRemoteCall::STATUS_NO_REPLY;
  try
  {
    CPieceQueue(m_view).Run(
      {download},
      [&](size_t, const uint8_t* pData, size_t nSize, const CPieceQueue::TKeep&) {
        digest.Update(pData, nSize);
        bWritten = bWritten && VRW::CWriteBehind::WriteAll(nFile, pData, nSize);
        return bWritten;
      },
      [&](size_t, uint8_t nStatus) { nResult = nStatus; });
  }
  catch (const EBaseException&)
  {
    return false;
  }
  return bWritten && nResult == CRemoteCall::STATUS_OK && digest.Final() == content.sha1;
}

bool CHeldFiles::FetchToTemp(uint32_t nKind, const TChangeItem& item, bool bServerSide,
                             const VCM::CString& strTempDir, VCM::CString& strFile, VFH::TEncoding& nEncoding)
{
  TContent content;
  const std::string strFolder = strTempDir.ToUTF8String();
  if (!IsFolder(strFolder) || !Ask(nKind, item, bServerSide, content))
    return false;
  const std::string strExtension = ExtensionOf(content.strPath);
  std::string strPath;
  const int nFile = CreateNew(strFolder, "kvx-", strExtension.empty() ? "" : "." + strExtension, strPath);
  if (nFile < 0)
    return false;
  const bool bDone = Download(content, nFile);
  if (::close(nFile) != 0 || !bDone)
  {
    ::unlink(strPath.c_str());
    return false;
  }
  strFile = VCM::CString(wxString::FromUTF8(strPath.c_str()));
  nEncoding = EncodingOf(item);
  return true;
}

bool CHeldFiles::FetchTo(uint32_t nKind, const TChangeItem& item, bool bServerSide, const VCM::CString& strPath,
                         VFH::TEncoding& nEncoding)
{
  const std::string strTarget = strPath.ToUTF8String();
  const size_t nSlash = strTarget.rfind('/');
  const std::string strFolder = nSlash == std::string::npos ? "." : strTarget.substr(0, nSlash == 0 ? 1 : nSlash);
  TContent content;
  if (strTarget.empty() || strTarget.back() == '/' || !IsFolder(strFolder) || !Ask(nKind, item, bServerSide, content))
    return false;
  std::string strTemp;
  const int nFile = CreateNew(strFolder, ".kvx-", ".tmp", strTemp);
  if (nFile < 0)
    return false;
  const bool bDone = Download(content, nFile) && ::fsync(nFile) == 0;
  if (::close(nFile) != 0 || !bDone || std::rename(strTemp.c_str(), strTarget.c_str()) != 0)
  {
    ::unlink(strTemp.c_str());
    return false;
  }
  nEncoding = EncodingOf(item);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
