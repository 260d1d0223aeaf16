#pragma once
// The revision list of a workspace file for its annotate model, newest
// first, each revision with the runs its text shares with the next older
// one: the edits of a checked-out file (the file on disk against what it
// was checked out from), the workspace's local revisions, then the
// server's revisions of the file from the one the workspace holds down to
// the first.

#include "VCMArray.h"
#include "VCMDiffManager.h"
#include "VCMFilePath.h"
#include "VDBFileRecord.h"
#include "VDBMIMERecord.h"
#include "VRWObjectRef.h"
#include "VWARevLCS.h"

#include <vector>

namespace KOLVEX {
namespace VCM {
class CDiffFile;
} // namespace VCM
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWX {

class CWSAnnotateLCSGenerator
{
public:
  CWSAnnotateLCSGenerator();
  ~CWSAnnotateLCSGenerator();
  CWSAnnotateLCSGenerator(const CWSAnnotateLCSGenerator&) = delete;
  CWSAnnotateLCSGenerator& operator=(const CWSAnnotateLCSGenerator&) = delete;

  // False when the list was built; true when it was not: the file is
  // unknown to the workspace or binary, a revision's text cannot be had,
  // a checked-out file is missing on disk, or the server cannot be asked
  // (offline) unless bSkipServer. fileType receives the file's type.
  bool Generate(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID, const VCM::CFilePath& path,
                bool bIncludeLocalChanges, bool bSkipServer, bool bIgnoreWhitespace, bool bIgnoreCase,
                VDB::TMIMERecord& fileType);

  const VCM::CArray<VWA::TRevLCS>& GetRevisions() const { return m_aRevisions; }

private:
  // Where one entry's text comes from.
  struct TText
  {
    enum TSource
    {
      WORKING_FILE,
      LOCAL_REVISION,
      SERVER_REVISION
    };
    TSource nSource;
    uint32_t nRevision;
    VWA::TRevLCS entry;
  };

  bool AddCheckedOut(std::vector<TText>& aTexts);
  void AddLocalRevisions(std::vector<TText>& aTexts);
  bool AddServerRevisions(std::vector<TText>& aTexts);
  bool LoadText(const TText& text, VCM::CDiffFile& diffFile);
  bool ReadInto(const VCM::CString& strPath, VCM::CDiffFile& diffFile);

  VCM::CArray<VWA::TRevLCS> m_aRevisions;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  unsigned int m_nFileID;
  VCM::CFilePath m_tPath;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  VDB::TFileRecord m_tFile;
  VDB::TMIMERecord m_tType;
  VCM::CDiffManager m_tDiff;
};

} // namespace VWX
} // namespace KOLVEX
