// The item windows of a workspace changeset: what an added, edited and
// deleted file shows, and where its contents come from.

#include "VWXChangesetDlgWorkspaceData.h"

#include "KVXBaseException.h"
#include "VCMFilePath.h"
#include "VCMTimestamp.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VFHFileReadStream.h"
#include "VFHReadStream.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXEditor.h"
#include "VWXMappingNodeFactory.h"

#include <functional>
#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// Every stream a window borrows for one fill goes when the fill is done,
// whichever way it ends.
using TStreamHolder = std::unique_ptr<VFH::CReadStream>;

// A change stream with this key makes GetRevisionPair take an item's local revision numbers; with
// any other key it takes the server ones.
const uint32_t LOCAL_CHANGES_STREAM_KEY = 2;


// A path without segments counts as not set. GetItemLocalFile relies on this to tell a renamed
// item from one that kept its path.
bool HasItems(const VCM::CFilePath& path)
{
  return path.GetSegmentCount() != 0;
}

} // namespace

// Without a factory the result is an empty handle, so callers test IsOk or GetDB before they use
// it.
VRW::CWorkspacePtr CChangesetDlgWorkspaceData::GetWorkspace() const
{
  return m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
}

// On false nOptions is left untouched, so a caller must not read it unless it was set beforehand.
bool CChangesetDlgWorkspaceData::GetFileOptions(unsigned short& nOptions) const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk() || workspace.GetDB() == nullptr)
    return false;
  // Bit 0 is set on top of the line-ending options, and the cast keeps the low 16 bits: options of
  // 0x04 give 0x05. The result is therefore never 0, the value EditItemWindow puts in its place
  // for binary files.
  nOptions = static_cast<unsigned short>(workspace.GetDB()->GetLineEndingOptions() | 0x01);
  return true;
}

// Without a database this gives a default record rather than an error, so the windows still have a
// type to pass on.
VDB::TMIMERecord CChangesetDlgWorkspaceData::GetMIMERecordFromType(const VCM::CString& strType,
                                                                    VRW::CWorkspacePtr& workspace)
{
  VRW::CWSDatabase* pDB = workspace.GetDB();
  return pDB != nullptr ? pDB->GetMIMERecordFromType(strType) : VDB::TMIMERecord();
}

void CChangesetDlgWorkspaceData::PopulateMIMEType(VRW::CGenFileRevParams&, const VDB::TMIMERecord&) {}

// The caller owns the stream and must release it, which is why the windows put it in a
// TStreamHolder at once. MergeEditWindow shows the bFirst stream on the left and the other on the
// right; an added file shows the other one. Null means there is no database or no stream.
VFH::CReadStream* CChangesetDlgWorkspaceData::GetMergeFileStream(const VRO::TChangeItem& item, bool bFirst)
{
  VRW::CWSDatabase* pDB = GetWorkspace().GetDB();
  return pDB != nullptr ? pDB->GetReadMergeStream(item.nChangeID, item.nItem, item.pszMIMEType, bFirst, nullptr)
                        : nullptr;
}

// Finds the file's record by ID, then its head revision in the parent stream, then the type of
// that revision. A missing file or missing stream information gives false. A missing revision
// record is reported too, but the result is still true and strFileType keeps what the caller put
// in, an empty string in both callers here.
bool CChangesetDlgWorkspaceData::GetMappingHeadRevInfo(const VRO::TChangeItem& item, unsigned int& nRevision,
                                                       VCM::CString& strFileType)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.GetDB();
  if (pDB == nullptr)
    return false;
  VRM::IConnectionProxyBase* pProxy = workspace->GetConnection();
  const VCM::CString strPath = item.pszPath.GeneratePath(L'/', false);
  // Without a connection proxy the messages are dropped and only the return value tells of the
  // failure.
  auto report = [&](const wchar_t* pszFormat) {
    if (pProxy != nullptr)
      pProxy->DoDisplayErrorMsg(pszFormat, strPath.wc_str());
  };
  VDB::TFileRecord file;
  file.FileID = item.tFileID;
  VDB::CIterator<VDB::TFileRecord> files(pDB->GetFileTable(), 0, nullptr);
  if (!files.GetEqual(&file, false))
  {
    report(L"The file record '%s' does not exist.");
    return false;
  }
  unsigned int nKey = 0;
  // A negative result means the file has no entry for the parent stream. On success nKey is the
  // stream key to look the head revision up under, so the record below is built from nKey and not
  // from m_tParentStream.
  if (file.FindStreamInfo(m_tParentStream, nKey, nRevision) < 0)
  {
    report(L"Failed to get parent stream information for '%s'.");
    return false;
  }
  VDB::TFileRevRecord revision;
  revision.FileID = item.tFileID;
  revision.StreamKey = nKey;
  revision.Revision = nRevision;
  VDB::CIterator<VDB::TFileRevRecord> revisions(pDB->GetFileRevTable(), 0, nullptr);
  if (revisions.GetEqual(&revision, false))
    strFileType = pDB->GetRevisionMIMEType(revision);
  else
    report(L"The head revision record for '%s' does not exist.");
  return true;
}

// True only for a file directly inside the temporary folder. With a folder of segments tmp, kx the
// file tmp, kx, a.txt passes (3 is 2 + 1), while tmp, kx, sub, a.txt fails on the count and tmp,
// ky, a.txt on the second segment.
bool CChangesetDlgWorkspaceData::IsInTempDir(const VCM::CFilePath& file) const
{
  const VCM::CFilePath folder(m_oTempDir.GetPath());
  // The tests for an empty folder matter: a folder without segments would otherwise match a
  // relative path of one segment, as the loop would have nothing to compare.
  if (m_oTempDir.GetPath().IsEmpty() || folder.IsEmpty() || file.GetSegmentCount() != folder.GetSegmentCount() + 1 ||
      file.IsAbsolute() != folder.IsAbsolute())
    return false;
  for (int i = 0; i < folder.GetSegmentCount(); ++i)
    if (file.GetSegment(i) != folder.GetSegment(i))
      return false;
  return true;
}

// Left is the base and right the new revision. If an item has local revisions 4 and 5 and server
// revisions 7 and 8, the local changes stream gives 4 and 5, another stream 7 and 8. Added and
// deleted files use just the right one.
void CChangesetDlgWorkspaceData::GetRevisionPair(const VRO::TChangeItem& item, unsigned int& nLeft,
                                                 unsigned int& nRight) const
{
  const bool bLocal = m_tChangeStream.StreamKey == LOCAL_CHANGES_STREAM_KEY;
  nLeft = bLocal ? item.nLocalBaseRevision : item.nServerBaseRevision;
  nRight = bLocal ? item.nLocalNewRevision : item.nServerNewRevision;
}

// Needs a workspace with a database. The record is reset before the key fields are set, so nothing
// from an earlier use gets into the lookup; on false it holds no more than those keys.
bool CChangesetDlgWorkspaceData::GetRevisionRecord(uint32_t nFileID, unsigned int nRevision,
                                                   VDB::TFileRevRecord& record)
{
  VRW::CWSDatabase* pDB = GetWorkspace().GetDB();
  record = VDB::TFileRevRecord();
  record.FileID = nFileID;
  record.StreamKey = 1;
  record.Revision = nRevision;
  VDB::CIterator<VDB::TFileRevRecord> it(pDB->GetFileRevTable(), 0, nullptr);
  return it.GetEqual(&record, false);
}

// A renamed file lies on disk under its new name, so the rename path wins when there is one:
// src/a.c renamed to src/b.c is looked up as src/b.c. The database also decides whether the file
// may be edited.
bool CChangesetDlgWorkspaceData::GetItemLocalFile(const VRO::TChangeItem& item, VCM::CString& strLocal,
                                                  bool& bEditable)
{
  VRW::CWSDatabase* pDB = GetWorkspace().GetDB();
  const VCM::CFilePath& path = HasItems(item.pszRenamePath) ? item.pszRenamePath : item.pszPath;
  return pDB != nullptr && pDB->GetLocalFile(m_tChangeStream, item.tFileID, path, strLocal, bEditable);
}

// The editor gets no stream here, just the file name, which also serves as both names it is shown
// under. The caller must have made the editor with EnsureEditorExists and tested it.
wxWindow* CChangesetDlgWorkspaceData::FillEditorFromFile(const VCM::CString& strFile, const VDB::TMIMERecord& type,
                                                         bool bEditable)
{
  m_pEditor->Populate(GetConnectionProxy(), nullptr, strFile, strFile, strFile, type, bEditable, GetWorkspace(),
                      VCM::CFilePath(), nullptr);
  return m_pEditor;
}

// Runs fnMake before it returns, so the lambdas passed in may capture their caller's arguments by
// reference. The format needs exactly one string placeholder, for the exception's message. A null
// from fnMake goes back to the caller as null; m_pNullWnd stands in only after a caught
// EBaseException. Other exception types pass through.
wxWindow* CChangesetDlgWorkspaceData::Reported(const wchar_t* pszFormat, const std::function<wxWindow*()>& fnMake)
{
  try
  {
    return fnMake();
  }
  catch (const EBaseException& e)
  {
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(pszFormat, e.GetErrorMessage().wc_str());
  }
  return m_pNullWnd;
}

bool CChangesetDlgWorkspaceData::OpenLocalFile(VFH::CFileReadStream& stream, const VCM::CString& strLocal,
                                               unsigned int nMode)
{
  return stream.Open(strLocal, nMode);
}

// --- added ---

wxWindow* CChangesetDlgWorkspaceData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item,
                                                                    const unsigned short&)
{
  return Reported(L"Failed to display add change item - %s", [&] { return AddItemWindow(item); });
}

// The contents come from one of three places: the merge stream if the change has merge data,
// whatever the action; a revision written to the temporary folder when viewing; otherwise the
// local file, which is the one case that may be editable.
wxWindow* CChangesetDlgWorkspaceData::AddItemWindow(const VRO::TChangeItem& item)
{
  EnsureEditorExists();
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.GetDB();
  if (m_pEditor == nullptr || pDB == nullptr)
    return nullptr;
  const VDB::TMIMERecord type = GetMIMERecordFromType(item.pszMIMEType, workspace);
  if (m_tChange.bHasMergeData)
  {
    TStreamHolder stream(GetMergeFileStream(item, false));
    if (!stream)
      return nullptr;
    // The name alone chooses the highlighting: the contents are no file.
    m_pEditor->Populate(GetConnectionProxy(), stream.get(), VCM::CString(), VCM::CString(), item.pszPath.GetLastItem(),
                        type, false, workspace, VCM::CFilePath(), nullptr);
    return m_pEditor;
  }
  if (m_eAction == CHANGESET_DLG_VIEW)
  {
    unsigned int nBase = 0;
    unsigned int nNew = 0;
    GetRevisionPair(item, nBase, nNew);
    VCM::CFilePath file;
    // The path is checked only once the call has succeeded and filled it in. A file outside the
    // temporary folder is not shown.
    if (!pDB->GetFileRevisionFile(VRW::CGenFileRevParams(item.tFileID, m_tChangeStream.StreamKey, nNew), item.pszPath,
                                  file, VCM::CFilePath(m_oTempDir.GetPath())) ||
        !IsInTempDir(file))
      return nullptr;
    return FillEditorFromFile(file.GeneratePath(L'/', true), type, false);
  }
  VCM::CString strLocal;
  bool bEditable = false;
  if (!GetItemLocalFile(item, strLocal, bEditable))
    return nullptr;
  return FillEditorFromFile(strLocal, type, bEditable);
}

// --- deleted ---

wxWindow* CChangesetDlgWorkspaceData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                                       const unsigned short&)
{
  return Reported(L"Failed to display delete change item - %s", [&] { return DeleteItemWindow(item); });
}

// The file is shown with the type of its head revision in the parent stream, not the item's own.
// That lookup comes first, so a file without a record is reported before an editor is made. With
// merge data the local file is shown, otherwise the contents DeletedContentsFile finds.
wxWindow* CChangesetDlgWorkspaceData::DeleteItemWindow(const VRO::TChangeItem& item)
{
  unsigned int nHead = 0;
  VCM::CString strHeadType;
  if (!GetMappingHeadRevInfo(item, nHead, strHeadType))
    return nullptr;
  EnsureEditorExists();
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.GetDB();
  if (m_pEditor == nullptr || pDB == nullptr)
    return nullptr;
  const VDB::TMIMERecord headType = GetMIMERecordFromType(strHeadType, workspace);
  if (m_tChange.bHasMergeData)
  {
    VCM::CString strLocal;
    bool bEditable = false;
    if (!pDB->GetLocalFile(m_tChangeStream, item.tFileID, item.pszPath, strLocal, bEditable))
      return nullptr;
    return FillEditorFromFile(strLocal, headType, bEditable);
  }
  VCM::CFilePath file;
  if (!DeletedContentsFile(item, file))
    return nullptr;
  return FillEditorFromFile(file.GeneratePath(L'/', true), headType, false);
}

// Leaves in file the path of a temporary copy of the deleted contents. Outside a resolve that is
// the new revision in the change stream. In a resolve it is the server's new revision in the
// parent stream, which is first written out if the folder lacks it. The caller must have checked
// that there is a database.
bool CChangesetDlgWorkspaceData::DeletedContentsFile(const VRO::TChangeItem& item, VCM::CFilePath& file)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.GetDB();
  const VCM::CFilePath tempDir(m_oTempDir.GetPath());
  if (m_eAction != CHANGESET_DLG_RESOLVE)
  {
    unsigned int nBase = 0;
    unsigned int nNew = 0;
    GetRevisionPair(item, nBase, nNew);
    return pDB->GetFileRevisionFile(VRW::CGenFileRevParams(item.tFileID, m_tChangeStream.StreamKey, nNew),
                                    item.pszPath, file, tempDir) &&
           IsInTempDir(file);
  }
  VCM::CFilePath name;
  if (!pDB->CheckRevisionFileExists(item.tFileID, item.nServerNewRevision, item.pszPath, tempDir, name))
  {
    // The name is tested before anything is written, so that the write below can only go to a file
    // directly in the temporary folder.
    if (!IsInTempDir(name))
      return false;
    VDB::TFileRecord record;
    record.FileID = item.tFileID;
    VDB::TFileRevRecord revision;
    VDB::CIterator<VDB::TFileRevRecord> it(pDB->GetFileRevTable(), 0, nullptr);
    if (!pDB->GetFileRevData(m_tParentStream, record, item.nServerNewRevision, revision, it, item.pszPath))
      return false;
    VRW::CGenFileRevParams params(record, m_tParentStream.StreamKey, item.nServerNewRevision);
    PopulateMIMEType(params, GetMIMERecordFromType(pDB->GetRevisionMIMEType(revision), workspace));
    if (!pDB->WriteFileRevisionToTempFile(params, item.pszPath, name))
      return false;
  }
  // Reached both when the copy was there already and when it has just been written. The path
  // handed back is the one from this call, so it gets its own folder check.
  return pDB->GetFileRevisionFile(VRW::CGenFileRevParams(item.tFileID, m_tParentStream.StreamKey,
                                                         item.nServerNewRevision),
                                  item.pszPath, file, tempDir) &&
         IsInTempDir(file);
}

// --- edited ---

wxWindow* CChangesetDlgWorkspaceData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item,
                                                                     const unsigned short& nOptions)
{
  return Reported(L"Failed to display edit change item - %s", [&] { return EditItemWindow(item, nOptions); });
}

// The item and the options are taken by value because both may be changed below; the caller's item
// keeps its empty type.
wxWindow* CChangesetDlgWorkspaceData::EditItemWindow(VRO::TChangeItem item, unsigned short nOptions)
{
  unsigned int nHead = 0;
  VCM::CString strHeadType;
  if (!GetMappingHeadRevInfo(item, nHead, strHeadType))
    return nullptr;
  VRW::CWorkspacePtr workspace = GetWorkspace();
  const VDB::TMIMERecord headType = GetMIMERecordFromType(strHeadType, workspace);
  // An item without a type of its own takes the head's. The comparison below then finds them equal
  // and reuses the head's record, so a second lookup is made only when the type really differs.
  if (item.pszMIMEType.IsEmpty())
    item.pszMIMEType = strHeadType;
  const VDB::TMIMERecord itemType =
    item.pszMIMEType == strHeadType ? headType : GetMIMERecordFromType(item.pszMIMEType, workspace);
  // The options end up as the mode the local file is opened with. Zero drops the line-ending
  // options, which have no place in binary contents.
  if (itemType.IsBinary())
    nOptions = 0;
  EnsureDiffWndExists();
  if (m_pDiff == nullptr)
    return m_pNullWnd;
  // Merge data counts only when viewing; the four actions on local changes compare with the file
  // on disk regardless. Any other action, a resolve among them, gets the empty window.
  switch (m_eAction)
  {
    case CHANGESET_DLG_AMEND:
    case CHANGESET_DLG_SUBMIT:
    case CHANGESET_DLG_SHELVE:
    case CHANGESET_DLG_SHELVE_AND_REVERT: return LocalEditWindow(item, nHead, headType, itemType, nOptions);
    case CHANGESET_DLG_VIEW:
      return m_tChange.bHasMergeData ? MergeEditWindow(item, headType, itemType) : ViewEditWindow(item, itemType);
    default: return m_pNullWnd;
  }
}

// Compares the head revision in the parent stream, on the left, with the file on disk, on the
// right. Both streams belong to this method and are released on return, so the diff window must be
// done with them when Populate returns.
wxWindow* CChangesetDlgWorkspaceData::LocalEditWindow(const VRO::TChangeItem& item, unsigned int nHead,
                                                      const VDB::TMIMERecord& headType,
                                                      const VDB::TMIMERecord& itemType, unsigned short nOptions)
{
  VRW::CWSDatabase* pDB = GetWorkspace().GetDB();
  TStreamHolder left(pDB->GetFileRevisionStream(m_tParentStream, item.tFileID, nHead, item.pszPath));
  if (!left)
    return m_pNullWnd;
  VCM::CString strLocal;
  bool bEditable = false;
  if (!GetItemLocalFile(item, strLocal, bEditable))
    return m_pNullWnd;
  std::unique_ptr<VFH::CFileReadStream> right(new VFH::CFileReadStream());
  if (!OpenLocalFile(*right, strLocal, nOptions))
    return m_pNullWnd;
  // The two sides may be stored in different encodings. Each is converted from its own to wide
  // characters, so that the diff compares text and not bytes.
  left->SetEncoding(headType.GetStorageEncoding(), VFH::encWide);
  right->SetEncoding(itemType.GetEncodingType(), VFH::encWide);
  const VCM::CString strKeywordID = pDB->GetKeywordFileID(item.pszPath);
  VDB::TFileRevRecord headRecord;
  // The left side's keyword values come from the head's record. If that record is not found the
  // keywords stay unexpanded, and the diff is still shown.
  if (headType.IsKeyword() && GetRevisionRecord(item.tFileID, nHead, headRecord))
  {
    left->SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
    left->SetKeywordValues(headRecord, strKeywordID);
  }
  // The local file is expanded as the revision the submit will make.
  if (itemType.IsKeyword())
  {
    right->SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
    // With a head revision of 7 the right side is expanded as revision 8, at the current time.
    right->SetKeywordValues(nHead + 1, VCM::CTimestamp::Now(), strKeywordID);
  }
  // The local side has no revision number yet, so 0 is passed with its header kind.
  const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_REVISION, nHead,
                             CDiffHeaders::HEADER_LOCAL, 0);
  m_pDiff->Populate(GetConnectionProxy(), left.get(), VCM::CString(), right.get(), strLocal, headType, itemType,
                    headers, 0);
  return m_pDiff;
}

// Both sides come from the stored merge data, so no local file or revision is read. If either
// stream is missing the empty window is shown, and the holder releases the other.
wxWindow* CChangesetDlgWorkspaceData::MergeEditWindow(const VRO::TChangeItem& item, const VDB::TMIMERecord& headType,
                                                      const VDB::TMIMERecord& itemType)
{
  TStreamHolder left(GetMergeFileStream(item, true));
  TStreamHolder right(GetMergeFileStream(item, false));
  if (!left || !right)
    return m_pNullWnd;
  // Both merge streams are read as UTF-8 whatever the file's types say; the types are only handed
  // on to the diff window.
  left->SetEncoding(VFH::encUTF8, VFH::encWide);
  right->SetEncoding(VFH::encUTF8, VFH::encWide);
  const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_ORIGINAL, 0,
                             CDiffHeaders::HEADER_NEW, 0);
  m_pDiff->Populate(GetConnectionProxy(), left.get(), VCM::CString(), right.get(), VCM::CString(), headType, itemType,
                    headers, 0);
  return m_pDiff;
}

// Compares two recorded revisions from the change stream, base on the left and new on the right,
// so later edits on disk do not show.
wxWindow* CChangesetDlgWorkspaceData::ViewEditWindow(const VRO::TChangeItem& item, const VDB::TMIMERecord& itemType)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.GetDB();
  unsigned int nLeft = 0;
  unsigned int nRight = 0;
  GetRevisionPair(item, nLeft, nRight);
  TStreamHolder left(pDB->GetFileRevisionStream(m_tChangeStream, item.tFileID, nLeft, item.pszPath));
  TStreamHolder right(pDB->GetFileRevisionStream(m_tChangeStream, item.tFileID, nRight, item.pszPath));
  if (!left || !right)
    return m_pNullWnd;
  // Both sides start with the item's type and keep it if their revision record is not found. A
  // found record replaces it, so the two sides may differ in type when the change altered it.
  VDB::TMIMERecord leftType = itemType;
  VDB::TMIMERecord rightType = itemType;
  const VCM::CString strKeywordID = pDB->GetKeywordFileID(item.pszPath);
  VDB::TFileRevRecord leftRecord;
  if (GetRevisionRecord(item.tFileID, nLeft, leftRecord))
  {
    leftType = GetMIMERecordFromType(pDB->GetRevisionMIMEType(leftRecord), workspace);
    if (leftType.IsKeyword())
    {
      left->SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
      right->SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
    }
  }
  VDB::TFileRevRecord rightRecord;
  if (GetRevisionRecord(item.tFileID, nRight, rightRecord))
  {
    rightType = GetMIMERecordFromType(pDB->GetRevisionMIMEType(rightRecord), workspace);
    if (rightType.IsKeyword())
    {
      left->SetKeywordValues(leftRecord, strKeywordID);
      right->SetKeywordValues(rightRecord, strKeywordID);
    }
  }
  left->SetEncoding(leftType.GetStorageEncoding(), VFH::encWide);
  right->SetEncoding(itemType.GetStorageEncoding(), VFH::encWide);
  const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_REVISION, nLeft,
                             CDiffHeaders::HEADER_REVISION, nRight);
  m_pDiff->Populate(GetConnectionProxy(), left.get(), VCM::CString(), right.get(), VCM::CString(), leftType, rightType,
                    headers, 0);
  return m_pDiff;
}

} // namespace VWX
} // namespace KOLVEX
