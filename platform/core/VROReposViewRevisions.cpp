// One revision of a stream file as a local file, outside any workspace.

#include "VROReposView.h"

#include "VRORevisionFetchLog.h"
#include "VRORevisionFiles.h"

namespace KOLVEX {
namespace VRO {

// The copy alone decides the answer. The type is looked up afterwards in the folder listing, so a
// file missing there still returns true, with an empty type flagged as binary.
bool CReposView::GetFileRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision,
                                     const VCM::CFilePath& path, VCM::CString& strLocal, const VCM::CString& strTempDir,
                                     VDB::TMIMERecord& type, bool bTextMode)
{
  // Noted ahead of the fetch, so a request that then fails is in the log too.
  CRevisionFetchLog::Note({nStreamID, nFileID, nRevision, bTextMode});
  CRevisionFiles files(*this);
  if (!files.FetchCopy(nStreamID, nFileID, nRevision, path, strLocal, strTempDir))
    return false;
  type = CRevisionFiles::TypeRecord(files.ListedType(nStreamID, nFileID, path));
  return true;
}

bool CReposView::GetFileRevision(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision,
                                 const VCM::CString& strTarget, int64_t nModTime, const VCM::CString& /*strKeywords*/,
                                 int /*nEncoding*/, bool /*bFlag*/)
{
  // CRevisionFiles keeps only a reference to this view, so a temporary made for this one call is
  // enough.
  return CRevisionFiles(*this).Save(nStreamID, nFileID, nRevision, strTarget, nModTime);
}

} // namespace VRO
} // namespace KOLVEX
