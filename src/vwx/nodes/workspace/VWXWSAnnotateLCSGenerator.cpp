#include "VWXWSAnnotateLCSGenerator.h"

#include "VDBChangeItemRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VFHFileReadStream.h"
#include "VROAnnotateState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeItemProxy.h"
#include "VRWGenFileRevParams.h"
#include "VRWLockProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// The revision record of a file under a stream key: its own revision for
// key 2, else the downloaded revision.
bool FindRevisionRecord(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nKey, uint32_t nRevision,
                        VDB::TFileRevRecord& record)
{
  if (nKey == VRW::CGenFileRevParams::STREAM_LOCAL)
    return db.GetOwnRevision(nFileID, nRevision, record);
  record = VDB::TFileRevRecord();
  record.FileID = nFileID;
  record.StreamKey = nKey;
  record.Revision = nRevision;
  record.Type = VDB::TFileRevRecord::TYPE_SERVER;
  VDB::CIterator<VDB::TFileRevRecord> it(db.GetFileRevTable(), 0, nullptr);
  return it.GetEqual(&record, false);
}

} // namespace

CWSAnnotateLCSGenerator::CWSAnnotateLCSGenerator()
  : m_nFileID(0), m_bIgnoreWhitespace(false), m_bIgnoreCase(false), m_nHeadRevision(0), m_nLowestLocalRevision(0),
    m_nServerRevision(0)
{
}

CWSAnnotateLCSGenerator::~CWSAnnotateLCSGenerator() = default;

bool CWSAnnotateLCSGenerator::Generate(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID,
                                       const VCM::CFilePath& path, bool bIncludeLocalChanges, bool bSkipServer,
                                       bool bIgnoreWhitespace, bool bIgnoreCase, VDB::TMIMERecord& fileType)
{
  m_aRevisions.RemoveAll(false);
  m_tWorkspace = workspace;
  m_nFileID = nFileID;
  m_tPath = path;
  m_bIgnoreWhitespace = bIgnoreWhitespace;
  m_bIgnoreCase = bIgnoreCase;
  m_nHeadRevision = m_nLowestLocalRevision = m_nServerRevision = 0;
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRW::CWSDatabase* pDB = pWorkspace != nullptr ? pWorkspace->GetDB() : nullptr;
  if (pDB == nullptr ||
      !pDB->GetStreamRecord(bIncludeLocalChanges ? VRW::CGenFileRevParams::STREAM_LOCAL
                                                 : VRW::CGenFileRevParams::STREAM_SERVER,
                            m_tStream))
    return true;
  m_tFile = VDB::TFileRecord();
  m_tFile.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> files(pDB->GetFileTable(), 0, nullptr);
  unsigned int nKey = 0;
  if (!files.GetEqual(&m_tFile, false) || m_tFile.FindStreamInfo(m_tStream, nKey, m_nHeadRevision) < 0)
    return true;
  VDB::TFileRevRecord head;
  if (!FindRevisionRecord(*pDB, nFileID, nKey, m_nHeadRevision, head))
    return true;
  const VCM::CString strHeadType = pDB->GetRevisionMIMEType(head);
  fileType = pDB->GetMIMERecordFromType(strHeadType);
  m_tType = fileType;
  // A type the user gave the file since (the workspace keeps it in the
  // file record) is the one its working file is read with, and a binary
  // one has no lines to annotate.
  if (!m_tFile.MIMEType.empty() && m_tFile.MIMEType != strHeadType)
    fileType = pDB->GetMIMERecordFromType(m_tFile.MIMEType);
  if (fileType.IsBinary() || m_tType.IsBinary())
    return true;
  if (m_tStream.StreamKey != nKey || nKey != VRW::CGenFileRevParams::STREAM_LOCAL)
  {
    // No history of the file's own here (key 1 keeps only what was
    // downloaded and checked in beside it): the server's from its revision.
    m_nServerRevision = m_nHeadRevision;
    m_nLowestLocalRevision = 0;
  }
  else
  {
    if (bIncludeLocalChanges)
    {
      VRW::TObjectInvokeRef<VRW::CLockProxy> locks = pWorkspace->GetLockProxy(nullptr);
      if (locks.IsOk() && locks->IsFileCheckedOut(nFileID) && !AddCheckedOutLCS(fileType))
        return true;
    }
    if (!WalkLocalRevisions() || !AddLocalLCSList())
      return true;
  }
  if (!bSkipServer && !AddServerLCSList())
    return true;
  return false;
}

// Every record from the head down to 1 must be there. Where the local
// history meets the server is the newest revision that is a server
// revision: below it the server's annotation names the changesets, above
// it the revisions are this workspace's. A list with none rests on
// server revision 1.
bool CWSAnnotateLCSGenerator::WalkLocalRevisions()
{
  VRW::CWSDatabase& db = *m_tWorkspace.GetObject()->GetDB();
  for (unsigned int r = m_nHeadRevision; r >= 1; --r)
  {
    VDB::TFileRevRecord record;
    if (!FindRevisionRecord(db, m_nFileID, m_tStream.StreamKey, r, record))
      return false;
    uint32_t nServer = 0;
    if (!record.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_SERVER_REVISION, nServer))
      nServer = 0;
    if (nServer != 0 && m_nServerRevision == 0)
    {
      m_nLowestLocalRevision = r;
      m_nServerRevision = nServer;
    }
  }
  if (m_nServerRevision == 0)
    m_nLowestLocalRevision = m_nServerRevision = 1;
  return true;
}

void CWSAnnotateLCSGenerator::ReadInto(VFH::CReadStream& stream, VCM::CDiffFile& diffFile) const
{
  diffFile.ReadFileData(&stream, true);
  diffFile.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
}

bool CWSAnnotateLCSGenerator::InitialiseDiffFile(unsigned int nRevision, VCM::CDiffFile* pDiffFile)
{
  VRW::CGenFileRevParams params(m_tFile, m_tStream.StreamKey, nRevision);
  params.m_path = m_tPath;
  std::unique_ptr<VFH::CReadStream> pStream(m_tWorkspace.GetObject()->GetDB()->GenerateFileRev(params));
  if (!pStream)
    return false;
  pStream->SetOptionBits(VFH::CReadStream::OPT_TEXT | VFH::CReadStream::OPT_CONVERT, VFH::CReadStream::OPT_RAW);
  // The kept bytes are the file's as it was written, in its type's
  // encoding: read as the working file is, so that equal lines match.
  pStream->SetEncoding(m_tType.GetEncodingType(), VFH::encWide);
  ReadInto(*pStream, *pDiffFile);
  return true;
}

void CWSAnnotateLCSGenerator::AppendEntry(uint32_t nRevision)
{
  VWA::TRevLCS entry;
  entry.nRevision = nRevision;
  // As the engine gives them: its runs are in ascending order already.
  entry.aRuns = m_tDiff.m_arrLCS;
  m_aRevisions.Add(entry);
}

bool CWSAnnotateLCSGenerator::AddLocalLCSList()
{
  if (!InitialiseDiffFile(m_nHeadRevision, &m_tDiffFileA))
    return false;
  if (m_nHeadRevision < 1 || m_nHeadRevision - 1 < m_nLowestLocalRevision)
    return true;
  VCM::CDiffFile* pNewer = &m_tDiffFileA;
  VCM::CDiffFile* pOlder = &m_tDiffFileB;
  for (unsigned int r = m_nHeadRevision - 1; r >= m_nLowestLocalRevision && r >= 1; --r)
  {
    if (!InitialiseDiffFile(r, pOlder))
      return false;
    m_tDiff.DoDiff(*pNewer, *pOlder);
    AppendEntry(r + 1);
    std::swap(pNewer, pOlder);
  }
  return true;
}

bool CWSAnnotateLCSGenerator::AddCheckedOutLCS(VDB::TMIMERecord& fileType)
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  // The item's file type: this workspace keeps it in the file record.
  VDB::TChangeItemRecord item;
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = pWorkspace->GetChangeItemProxy();
  if (items.IsOk() && items->GetItem(m_nFileID, true, item, false) && !m_tFile.MIMEType.empty())
    fileType = pWorkspace->GetDB()->GetMIMERecordFromType(m_tFile.MIMEType);
  VFH::CFileReadStream working;
  if (!working.Open(pWorkspace->MakeExternalPath(m_tPath).GeneratePath(L'/', true),
                    VFH::CFileReadStream::OPEN_TEXT))
    return false;
  working.SetEncoding(fileType.GetEncodingType(), VFH::encWide);
  ReadInto(working, m_tDiffFileA);
  if (!InitialiseDiffFile(m_nHeadRevision, &m_tDiffFileB))
    return false;
  m_tDiff.DoDiff(m_tDiffFileA, m_tDiffFileB);
  AppendEntry(0);
  return true;
}

bool CWSAnnotateLCSGenerator::AddServerLCSList()
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pProxy = m_pReposView != nullptr ? m_pReposView : pWorkspace->GetReposViewProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return false;
  VRO::CAnnotateState* pState = view->GetAnnotateState();
  if (pState == nullptr || pState->Initialise(m_tFile.FileID, pWorkspace->GetStreamID(), m_nServerRevision, true,
                                              m_bIgnoreWhitespace, m_bIgnoreCase))
    return false;
  const VCM::CArray<VWA::TRevLCS>& aServer = pState->GetRevisions();
  for (int i = 0; i < aServer.GetSize(); ++i)
    m_aRevisions.Add(aServer[i]);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
