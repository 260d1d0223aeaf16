#pragma once
// The revision list of a workspace file for its annotate model, newest
// first, each entry with the runs its text shares with the next older
// one: the edits of a checked-out file (the working file against the
// file's newest own revision), the file's own revisions made here, each
// against the one below it, then the server's annotation from the server
// revision the local history rests on.

#include "VCMArray.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VCMFilePath.h"
#include "VDBFileRecord.h"
#include "VDBMIMERecord.h"
#include "VDBWSStreamRecord.h"
#include "VRWObjectRef.h"
#include "VWARevLCS.h"

namespace KOLVEX {
namespace VFH {
class CReadStream;
} // namespace VFH
namespace VRO {
class CReposViewProxy;
} // namespace VRO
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
  // unknown to the workspace or binary, a revision record between the head
  // and the first is missing, a revision's bytes are lost, a checked-out
  // file's working file cannot be opened, or the server cannot annotate
  // (offline, refused) unless bSkipServer. fileType receives the type the
  // working file is read with.
  bool Generate(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID, const VCM::CFilePath& path,
                bool bIncludeLocalChanges, bool bSkipServer, bool bIgnoreWhitespace, bool bIgnoreCase,
                VDB::TMIMERecord& fileType);

  // The view the server's part is asked through; null (the default): the
  // workspace's own. A task thread gives a view of its own connection.
  void SetReposView(VRO::CReposViewProxy* pView) { m_pReposView = pView; }

  const VCM::CArray<VWA::TRevLCS>& GetRevisions() const { return m_aRevisions; }
  // Where the walk put the meeting of the local history and the server's.
  unsigned int GetHeadRevision() const { return m_nHeadRevision; }
  unsigned int GetLowestLocalRevision() const { return m_nLowestLocalRevision; }
  unsigned int GetServerRevision() const { return m_nServerRevision; }

  // One revision of the chosen stream record into the diff file; false
  // when its bytes cannot be had.
  bool InitialiseDiffFile(unsigned int nRevision, VCM::CDiffFile* pDiffFile);
  // Each true on success.
  bool AddCheckedOutLCS(VDB::TMIMERecord& fileType);
  bool AddLocalLCSList();
  bool AddServerLCSList();

private:
  // Finds where the local history meets the server; false when a record
  // between the head and 1 is missing.
  bool WalkLocalRevisions();
  void ReadInto(VFH::CReadStream& stream, VCM::CDiffFile& diffFile) const;
  void AppendEntry(uint32_t nRevision);

  VCM::CArray<VWA::TRevLCS> m_aRevisions;
  unsigned int m_nFileID;
  VCM::CFilePath m_tPath;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  VCM::CDiffManager m_tDiff;
  VCM::CDiffFile m_tDiffFileA;
  VCM::CDiffFile m_tDiffFileB;
  VDB::TWSStreamRecord m_tStream;
  VDB::TFileRecord m_tFile;
  // The encoding the file's revisions are read with (the head's type).
  VDB::TMIMERecord m_tType;
  unsigned int m_nHeadRevision;
  unsigned int m_nLowestLocalRevision;
  unsigned int m_nServerRevision;
  VRO::CReposViewProxy* m_pReposView = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
