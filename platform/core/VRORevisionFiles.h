#pragma once
// One revision of a stream file fetched from the server into a local file,
// with no workspace involved: a read-only copy for viewing in a directory
// of its own under the temporary directory, or a saved copy the user
// chose. The file's path in the stream comes from the server and names
// nothing on disk but the copy's last item (docs/core-stand-in.md).

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CRevisionFiles
{
public:
  explicit CRevisionFiles(CReposView& view) : m_view(view) {}

  // Whether a copy may be named after the item: not empty, not "." or
  // "..", and without '/', '\', NUL or another control character.
  static bool IsSafeCopyName(const VCM::CString& strName);
  // The type record of a listed MIME type: UTF-8 text for "text/...",
  // binary for every other type.
  static VDB::TMIMERecord TypeRecord(const VCM::CString& strType);

  // Writes the revision, mode 0444, as the path's last item inside a new
  // directory (mode 0700) of its own under strTempDir; strLocal receives
  // the copy's path. False, with nothing written, for a name IsSafeCopyName
  // refuses, a temporary directory that is not one, a refusal of the
  // server or bytes that do not match their digest.
  bool FetchCopy(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                 VCM::CString& strLocal, const VCM::CString& strTempDir);
  // Writes the revision over the target through a temporary file beside
  // it, renamed only when every byte arrived and matched; a non-zero
  // nModTime (UTC seconds) becomes the file's modification time. False
  // leaves the target as it was.
  bool Save(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CString& strTarget, int64_t nModTime);
  // The MIME type the listing of the file's folder gives it, empty when
  // the folder does not list it.
  VCM::CString ListedType(uint32_t nStreamID, uint32_t nFileID, const VCM::CFilePath& path);

private:
  struct TRevision;
  bool Ask(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, TRevision& revision);

  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
