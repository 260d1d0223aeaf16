#include "VWXWSAnnotateLCSGenerator.h"

#include "VCMDiffFile.h"
#include "VDBChangeItemRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBWSStreamRecord.h"
#include "VFHFileReadStream.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWGenFileRevParams.h"
#include "VRWLockProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXLocalFileRevision.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

// A fresh folder for one revision's copy, gone again with the copy once
// its text is read.
class CCopyFolder
{
public:
  CCopyFolder() : m_strDir(wxGetApp().MakeTempCopyDir()) {}
  ~CCopyFolder()
  {
    if (!m_strDir.empty())
      wxFileName::Rmdir(m_strDir, wxPATH_RMDIR_RECURSIVE);
  }
  bool IsOk() const { return !m_strDir.empty(); }
  VCM::CFilePath GetPath() const { return VCM::CFilePath(m_strDir); }

private:
  VCM::CString m_strDir;
};

VWA::TRevLCS Entry(uint32_t nRevision, uint32_t nChangeID)
{
  VWA::TRevLCS entry;
  entry.nRevision = nRevision;
  entry.nChangeID = nChangeID;
  return entry;
}

} // namespace

CWSAnnotateLCSGenerator::CWSAnnotateLCSGenerator() : m_nFileID(0), m_bIgnoreWhitespace(false), m_bIgnoreCase(false) {}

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
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (pWorkspace == nullptr || pWorkspace->GetDB() == nullptr)
    return true;
  VRW::CWSDatabase& db = *pWorkspace->GetDB();
  VDB::TWSStreamRecord stream;
  unsigned int nKey = 0;
  unsigned int nHead = 0;
  if (!CLocalFileRevision::FindFile(db, nFileID, m_tFile) ||
      !db.GetStreamRecord(bIncludeLocalChanges ? VRW::CGenFileRevParams::STREAM_LOCAL
                                               : VRW::CGenFileRevParams::STREAM_SERVER,
                          stream) ||
      m_tFile.FindStreamInfo(stream, nKey, nHead) < 0)
    return true;
  m_tType = db.GetMIMERecordFromType(m_tFile.MIMEType);
  fileType = m_tType;
  if (m_tType.IsBinary())
    return true;
  std::vector<TText> aTexts;
  if (bIncludeLocalChanges)
  {
    if (!AddCheckedOut(aTexts))
      return true;
    AddLocalRevisions(aTexts);
  }
  if (!bSkipServer && !AddServerRevisions(aTexts))
    return true;
  if (aTexts.empty())
    return true;
  // Each text against the next older one; the oldest compares with none.
  VCM::CDiffFile first;
  VCM::CDiffFile second;
  VCM::CDiffFile* pNewer = &first;
  VCM::CDiffFile* pOlder = &second;
  if (!LoadText(aTexts[0], *pNewer))
    return true;
  for (size_t i = 0; i + 1 < aTexts.size(); ++i)
  {
    if (!LoadText(aTexts[i + 1], *pOlder))
      return true;
    m_tDiff.DoDiff(*pNewer, *pOlder);
    aTexts[i].entry.aRuns = m_tDiff.m_arrLCS;
    std::swap(pNewer, pOlder);
  }
  for (const TText& text : aTexts)
    m_aRevisions.Add(text.entry);
  return false;
}

// A checked-out file's edits come first; they rest on its last local
// revision, else on the revision downloaded.
bool CWSAnnotateLCSGenerator::AddCheckedOut(std::vector<TText>& aTexts)
{
  VRW::TObjectInvokeRef<VRW::CLockProxy> locks = m_tWorkspace.GetObject()->GetLockProxy(nullptr);
  bool bCheckedOut = false;
  if (!locks.IsOk() || !locks->IsFileBeingChanged(m_nFileID, VCM::CIdentity(), nullptr, nullptr, &bCheckedOut) ||
      !bCheckedOut)
    return true;
  if (!wxFileName::FileExists(m_tWorkspace.GetObject()->MakeExternalPath(m_tPath).GeneratePath(L'/', true)))
    return false;
  aTexts.push_back({TText::WORKING_FILE, 0, Entry(0, 0)});
  return true;
}

void CWSAnnotateLCSGenerator::AddLocalRevisions(std::vector<TText>& aTexts)
{
  std::vector<uint32_t> aLocal;
  VDB::CIterator<VDB::TFileRevRecord> it(m_tWorkspace.GetObject()->GetDB()->GetFileRevTable(), 0, nullptr);
  VDB::TFileRevRecord row;
  row.FileID = m_nFileID;
  it.SetKeyFilter(&row, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
    if (row.Type == VDB::TFileRevRecord::TYPE_LOCAL)
      aLocal.push_back(row.Revision);
  std::sort(aLocal.rbegin(), aLocal.rend());
  for (uint32_t nRevision : aLocal)
    aTexts.push_back({TText::LOCAL_REVISION, nRevision, Entry(nRevision, 0)});
}

// The server's revisions from the one the workspace holds down to the
// first, each under the changeset that made it.
bool CWSAnnotateLCSGenerator::AddServerRevisions(std::vector<TText>& aTexts)
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pProxy = pWorkspace->GetReposViewProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pWorkspace->GetStreamID(), m_tFile.FileID, 0);
  if (!history.IsOk())
    return false;
  std::vector<VRO::THistoryItem> aEntries;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
    if (entry.nKind == 1 && entry.nRevision <= m_tFile.Revision)
      aEntries.push_back(entry);
  const bool bFailed = history->HasError();
  history->Release();
  if (bFailed || aEntries.empty())
    return false;
  std::sort(aEntries.begin(), aEntries.end(),
            [](const VRO::THistoryItem& a, const VRO::THistoryItem& b) { return a.nRevision > b.nRevision; });
  for (const VRO::THistoryItem& each : aEntries)
    aTexts.push_back({TText::SERVER_REVISION, each.nRevision, Entry(0, each.nChangesetID)});
  return true;
}

bool CWSAnnotateLCSGenerator::LoadText(const TText& text, VCM::CDiffFile& diffFile)
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (text.nSource == TText::WORKING_FILE)
    return ReadInto(pWorkspace->MakeExternalPath(m_tPath).GeneratePath(L'/', true), diffFile);
  CCopyFolder folder;
  if (!folder.IsOk())
    return false;
  VCM::CFilePath copy;
  bool bWritten = false;
  if (text.nSource == TText::LOCAL_REVISION)
    bWritten = pWorkspace->GetDB()->GetFileRevisionFile(
      VRW::CGenFileRevParams(m_tFile, VRW::CGenFileRevParams::STREAM_LOCAL, text.nRevision), m_tPath, copy,
      folder.GetPath());
  else
  {
    VDB::TMIMERecord type = m_tType;
    bWritten = pWorkspace->GetFileRevisionFile(pWorkspace->GetStreamID(), m_tFile.FileID, text.nRevision, m_tPath,
                                               copy, folder.GetPath(), type, false);
  }
  return bWritten && ReadInto(copy.GeneratePath(L'/', true), diffFile);
}

bool CWSAnnotateLCSGenerator::ReadInto(const VCM::CString& strPath, VCM::CDiffFile& diffFile)
{
  VFH::CFileReadStream stream;
  if (!stream.Open(strPath, VFH::CFileReadStream::OPEN_TEXT))
    return false;
  stream.SetEncoding(m_tType.GetEncodingType(), VFH::encWide);
  // Uncut, so that its lines stay the lines of the annotated text.
  diffFile.ReadFileData(&stream, false);
  diffFile.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
