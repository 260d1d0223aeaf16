/*
 * Fetches the bytes of a held changeset item into a file. Both fetches first Ask the server for
 * size, digest, piece size and path, then hand these to the piece download, which writes to an
 * open descriptor. They differ in the target: FetchToTemp creates a new file and removes it on
 * failure, FetchTo has ReplaceWhole supply the descriptor.
 */
#include "VROHeldFiles.h"

#include "VROPieceDownload.h"
#include "VROReposView.h"
#include "VRORemoteCall.h"

#include <unistd.h>

namespace KOLVEX {
namespace VRO {

// What Ask learns from the server and Download needs; strPath serves only the path check and the
// temporary file's extension.
struct CHeldFiles::TContent
{
  uint32_t nSize = 0;
  WIRE::TRaw20 sha1{};
  uint32_t nPieceSize = 0;
  std::string strPath;
};

namespace {

VFH::TEncoding EncodingOf(const TChangeItem& item)
{
  return item.pszMIMEType.StartsWith(L"text/") ? VFH::encUTF8 : VFH::encBinary;
}

} // namespace

// Checks the items between slashes one at a time. "a/b.txt" passes, while "/a", "a/" and "a//b"
// fail because one item is empty.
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

// Looks for the dot in the last item only: "a/b.tar.gz" gives "gz", "a.b/file" gives nothing, and
// ".profile" gives "profile".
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
  // An empty file may come with piece size 0; for any other, a piece size of 0 could not divide
  // the bytes into pieces. The path is checked for FetchTo as well, although that never uses it.
  return nStatus == CRemoteCall::STATUS_OK && content.nSize <= MAX_SIZE && IsPlainServerPath(content.strPath) &&
         (content.nSize == 0 || content.nPieceSize != 0);
}

bool CHeldFiles::Download(const TContent& content, int nFile)
{
  CPieceQueue::TDownload download;
  download.sha1 = content.sha1;
  download.nSize = content.nSize;
  download.nPieceSize = content.nPieceSize;
  return CPieceDownload::Download(m_view, download, nFile);
}

bool CHeldFiles::FetchToTemp(uint32_t nKind, const TChangeItem& item, bool bServerSide,
                             const VCM::CString& strTempDir, VCM::CString& strFile, VFH::TEncoding& nEncoding)
{
  TContent content;
  const std::string strFolder = strTempDir.ToUTF8String();
  // The folder is tested first, so a bad folder costs no call to the server.
  if (!CPieceDownload::IsFolder(strFolder) || !Ask(nKind, item, bServerSide, content))
    return false;
  const std::string strExtension = ExtensionOf(content.strPath);
  std::string strPath;
  const int nFile = CPieceDownload::CreateNew(strFolder, "kvx-", strExtension.empty() ? "" : "." + strExtension, strPath);
  if (nFile < 0)
    return false;
  const bool bDone = Download(content, nFile);
  // close stands first in the condition so that the descriptor is closed after a failed download
  // too; a failing close also counts, as it can report a late write error.
  if (::close(nFile) != 0 || !bDone)
  {
    ::unlink(strPath.c_str());
    return false;
  }
  // The outputs are set only on success; after a failure the caller's values are unchanged.
  strFile = VCM::CString(wxString::FromUTF8(strPath.c_str()));
  nEncoding = EncodingOf(item);
  return true;
}

bool CHeldFiles::FetchTo(uint32_t nKind, const TChangeItem& item, bool bServerSide, const VCM::CString& strPath,
                         VFH::TEncoding& nEncoding)
{
  TContent content;
  if (!Ask(nKind, item, bServerSide, content) ||
      !CPieceDownload::ReplaceWhole(strPath.ToUTF8String(), [&](int nFile) { return Download(content, nFile); }))
    return false;
  nEncoding = EncodingOf(item);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
