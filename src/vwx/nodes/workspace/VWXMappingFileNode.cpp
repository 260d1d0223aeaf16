/*
 * Shows one controlled file as a tree leaf and a list row, and decides which rows of its menu are
 * enabled and who runs them. Image, colour and tooltip are worked out from the state bits of the
 * record on every call, while facts about the local file are read from disk on demand and kept
 * behind "current" flags. A refresh or an update drops those flags, and the next getter that needs
 * the fact looks again; a folder listing can supply the same facts through TakeLocalLook instead.
 * A command passes through OnTreeCmd, which runs it here, gives it to the factory, or returns
 * false to leave it to the caller.
 */
#include "VWXMappingFileNode.h"

#include "TDBDatabaseError.h"
#include "VCMFileAccess.h"
#include "VDBMIMERecord.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingFileNodeCommands.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceCommands.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/strconv.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

using namespace MAPPING_FILE;
using namespace WORKSPACE;

namespace {

// Images of the node image strip.
const EImageId IMG_FILE_MISSING = static_cast<EImageId>(8);
const EImageId IMG_FILE_OUT_OF_DATE = static_cast<EImageId>(10);
const EImageId IMG_FILE_CHECKED_OUT_OUT_OF_DATE = static_cast<EImageId>(12);
const EImageId IMG_FILE = static_cast<EImageId>(13);
const EImageId IMG_FILE_NO_HEAD = static_cast<EImageId>(14);
const EImageId IMG_FILE_CHECKED_OUT = static_cast<EImageId>(16);
const EImageId IMG_FILE_LOCKED = static_cast<EImageId>(18);
const EImageId IMG_FILE_CHECKED_OUT_LOCKED = static_cast<EImageId>(97);

// A user of the access word may remove another user's file lock.
const unsigned int ACCESS_REMOVE_OTHERS_LOCK = 0x2000;


// The rows the node hands to the factory's dispatch itself.
bool IsFactoryCommand(unsigned int nCommand)
{
  // These ids are also in IsTableCommand, so OnTreeUpdateUI judges them by this node's own rules
  // before the factory gets them. An id added here but not there would be judged by the base class
  // instead.
  switch (nCommand)
  {
  case ID_DELETE:
  case ID_CHECK_OUT:
  case ID_CHECK_IN:
  case ID_UNDO:
  case ID_REVERT:
  case ID_LOCK:
  case ID_UNLOCK:
  case ID_MOVE:
    return true;
  default:
    return false;
  }
}

// Has two uses: OnTreeUpdateUI asks it which rows this node enables by its own rules, and
// OnTreeCmd asks it last, to return false for the table rows nobody has handled by then, which are
// the two synchronising rows and the submit.
bool IsTableCommand(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SYNC_LATEST:
  case ID_SYNC_DETAILED:
  case ID_SHOW_HISTORY:
  case ID_SHOW_ANNOTATED_HISTORY:
  case ID_SUBMIT:
  case ID_PROPERTIES:
  case ID_RENAME:
  case ID_DELETE:
  case ID_CHECK_OUT:
  case ID_CHECK_IN:
  case ID_UNDO:
  case ID_REVERT:
  case ID_DIFF_SINCE_CHECKIN:
  case ID_DIFF_SINCE_CHECKIN_USING:
  case ID_DIFF_LOCAL:
  case ID_DIFF_SERVER:
  case ID_DIFF_SERVER_USING:
  case ID_DIFF_LOCAL_USING:
  case ID_LOCK:
  case ID_UNLOCK:
  case ID_UNLOCK_OTHERS:
  case ID_MOVE:
    return true;
  default:
    return false;
  }
}

} // namespace

// The flags start as false, so the first question about existence, size, time or binary type does
// a real lookup. IMG_FILE is just the starting image given to the base; GetTreeImage works out the
// one that fits the state.
CMappingFileNode::CMappingFileNode(CMappingNodeFactory* pFactory, const VRO::TFile& file, unsigned int nParentFolderID,
                                   const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_FILE, pFactory, path, IMG_FILE, IMG_FILE,
                           STYLE_TREE_LEAF | STYLE_CAN_OPEN | STYLE_CAN_CUT | STYLE_CAN_COPY),
    m_tFile(file), m_nParentFolderID(nParentFolderID), m_nLocalSize(0), m_bBinaryType(false), m_bBinaryKnown(false),
    m_bSizeAndTimeCurrent(false), m_bExistenceCurrent(false)
{
  m_bOwnTab = true;
  CNodeCallLog::Record(this, "CMappingFileNode");
}

CMappingFileNode::~CMappingFileNode() = default;

int32_t CMappingFileNode::GetDisplayWndType()
{
  return 5;
}

// The order of the tests is the order of precedence: a missing local file hides every state bit,
// and another user's lock hides the user's own changes. The selection flag is ignored, so a
// selected node keeps the same image.
EImageId CMappingFileNode::GetTreeImage(bool) const
{
  if (!ExistsOnClient())
    return IMG_FILE_MISSING;
  if (IsLockedByOthers())
    return IMG_FILE_LOCKED;
  if (!IsBeingChanged())
  {
    if (IsOutOfDate())
      return IMG_FILE_OUT_OF_DATE;
    // A head revision of 0 has to be caught before the comparison below, or a record with revision
    // 3 and head 0 would be drawn as out of date.
    if (m_tFile.nHeadRevision == 0)
      return IMG_FILE_NO_HEAD;
    // The numbers are compared even though the out-of-date bit is clear: revision 3 with head 5
    // still gets the out-of-date image.
    return m_tFile.nRevision == m_tFile.nHeadRevision ? IMG_FILE : IMG_FILE_OUT_OF_DATE;
  }
  if (IsCheckedOut())
  {
    if (IsLockedByMe())
      return IMG_FILE_CHECKED_OUT_LOCKED;
    return IsOutOfDate() ? IMG_FILE_CHECKED_OUT_OUT_OF_DATE : IMG_FILE_CHECKED_OUT;
  }
  // Reached for a file that is being changed but not checked out. The user's own lock then shares
  // its image with a lock held by others.
  if (IsLockedByMe())
    return IMG_FILE_LOCKED;
  return IsOutOfDate() ? IMG_FILE_OUT_OF_DATE : IMG_FILE;
}

int CMappingFileNode::GetListItemColourEnum()
{
  if (!ExistsOnClient())
    return COLOUR_NONE;
  // Tested before the locks, so a modified file keeps the conflict colour even while another user
  // has it locked; the tooltip of such a file names the lock instead.
  if (HasState(VRO::TFile::STATE_MODIFIED))
    return COLOUR_CONFLICT;
  if (IsLockedByOthers())
    return COLOUR_LOCKED_BY_OTHERS;
  if (IsBeingChanged())
    return IsOutOfDate() ? COLOUR_CONFLICT : COLOUR_BEING_CHANGED;
  if (IsOutOfDate())
    return COLOUR_OUT_OF_DATE;
  // The text can name a user without the locked-by-others bit being set. That means someone is
  // changing the file without a lock, which is also how the tooltip words it.
  if (!m_tFile.strLockedBy.empty())
    return COLOUR_CHANGED_BY_OTHERS;
  return COLOUR_NONE;
}

VCM::CString CMappingFileNode::GetToolTip()
{
  if (!ExistsOnClient())
    return L"Local file does not exist";
  if (IsLockedByOthers())
    return VCM::CString(wxString::Format(L"File is locked by %s", static_cast<const wxString&>(m_tFile.strLockedBy)));
  if (IsBeingChanged())
  {
    static const wchar_t* const s_aTexts[] = {
      L"File is being changed by you and is checked in", L"File is being changed by you and is checked out",
      L"File is being changed by you and is checked in and locked",
      L"File is being changed by you and is checked out and locked"};
    // Checked out adds 1 and the user's own lock adds 2, so a file that is both gets index 3, the
    // last text. The order of the table depends on this sum.
    return s_aTexts[(IsCheckedOut() ? 1 : 0) + (IsLockedByMe() ? 2 : 0)];
  }
  if (HasState(VRO::TFile::STATE_MODIFIED))
    return L"File has been modified but has not been checked out";
  if (!m_tFile.strLockedBy.empty())
    return VCM::CString(wxString::Format(L"File is being changed by %s", static_cast<const wxString&>(m_tFile.strLockedBy)));
  if (IsOutOfDate())
    return L"File has been changed on the server";
  return VCM::CString();
}

// Touches no disk: the flags are dropped and the next getter looks again. The binary type is kept,
// because it follows from the record, which a refresh does not replace.
void CMappingFileNode::DoRefresh(VCM::CArray<CNodePtr>&)
{
  m_bSizeAndTimeCurrent = false;
  m_bExistenceCurrent = false;
}

bool CMappingFileNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (HandleOpenCommand(nCommand, perspective) || HandleDiffCommand(nCommand, perspective))
    return true;
  if (nCommand == ID_PROPERTIES)
  {
    OnEditProperties();
    return true;
  }
  if (nCommand == ID_RENAME)
  {
    // The state is checked again at the moment of running. A disabled row still returns true, so
    // the command ends here and is not offered to anyone else.
    if (OnTreeUpdateUI(nCommand))
      OnRename();
    return true;
  }
  if (nCommand == ID_UNLOCK_OTHERS)
  {
    if (OnTreeUpdateUI(nCommand))
      RemoveOthersLock();
    return true;
  }
  // The workspace operations run on a selection of this file alone; a row
  // the file's state disables does nothing.
  if (IsFactoryCommand(nCommand))
  {
    if (OnTreeUpdateUI(nCommand) && GetMappingFactory() != nullptr)
      GetMappingFactory()->OnMappingItemCmd(nCommand, CNodePtr(this), perspective);
    return true;
  }
  // The synchronising and the submit go to the parent folder's selection,
  // which hands them to the factory.
  if (IsTableCommand(nCommand))
    return false;
  return CMappingFolderItemNode::OnTreeCmd(nCommand, perspective);
}

bool CMappingFileNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

bool CMappingFileNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The open commands are not in the table but are judged here too, so both groups have to be
  // named before the base class is asked.
  if (!IsTableCommand(nCommand) && !IsOpenCommand(nCommand))
    return CMappingFolderItemNode::OnTreeUpdateUI(nCommand);
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// The actions of the other rows come with the workspace commands; each row is enabled here once its action does what
// its label says.
bool CMappingFileNode::IsActionBuilt(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_PROPERTIES:
  case ID_SHOW_HISTORY:
  case ID_SHOW_ANNOTATED_HISTORY:
  case ID_UNLOCK_OTHERS:
  case ID_SYNC_LATEST:
  case ID_SYNC_DETAILED:
  case ID_SUBMIT:
  case ID_LOCK:
  case ID_UNLOCK:
  case ID_CHECK_OUT:
  case ID_RENAME:
  case ID_MOVE:
  case ID_DELETE:
  case ID_REVERT:
  case ID_CHECK_IN:
  case ID_UNDO:
    return true;
  default:
    // The range relies on the difference ids being consecutive, 20181 to 20186 in the commands
    // header. An id placed between them counts as built at once, while 20187 would not.
    return IsOpenCommand(nCommand) || (nCommand >= ID_DIFF_SINCE_CHECKIN && nCommand <= ID_DIFF_LOCAL_USING);
  }
}

bool CMappingFileNode::IsCommandAllowed(unsigned int nCommand) const
{
  if (IsOpenCommand(nCommand))
    return true;
  // Asked once for the rows below that change the workspace or the lock. Synchronising, history,
  // properties and the differences do not depend on it.
  const bool bW = HasWorkspaceChanges();
  switch (nCommand)
  {
  case ID_SYNC_LATEST:
  case ID_SYNC_DETAILED:
    return !IsCheckedOut();
  case ID_SHOW_HISTORY:
  case ID_PROPERTIES:
    return true;
  case ID_SHOW_ANNOTATED_HISTORY:
    return !IsBinaryType();
  case ID_SUBMIT:
    return bW && IsBeingChanged() && IsServerConnected();
  case ID_RENAME:
  case ID_DELETE:
  case ID_MOVE:
    return bW && ExistsOnServer();
  case ID_CHECK_OUT:
    return bW && !IsCheckedOut();
  case ID_CHECK_IN:
  case ID_UNDO:
    return bW && IsCheckedOut();
  case ID_REVERT:
    return bW && IsBeingChanged();
  case ID_DIFF_SINCE_CHECKIN:
  case ID_DIFF_SINCE_CHECKIN_USING:
    return IsCheckedOut();
  case ID_DIFF_LOCAL:
  case ID_DIFF_LOCAL_USING:
    return ExistsOnServer();
  case ID_DIFF_SERVER:
  case ID_DIFF_SERVER_USING:
    return IsServerConnected();
  case ID_LOCK:
    // Lock and unlock share their first two conditions and differ in the last, so for a file being
    // changed at most one of the two rows is enabled.
    return bW && IsBeingChanged() && !IsLockedByMe();
  case ID_UNLOCK:
    return bW && IsBeingChanged() && IsLockedByMe();
  case ID_UNLOCK_OTHERS:
    // The access right comes last, so the connection is asked about it only for files that another
    // user has really locked.
    return bW && IsLockedByOthers() && MayRemoveOthersLock();
  default:
    return false;
  }
}

// Walks from the factory to the connection and answers false as soon as a link is missing, so
// without a repository view the row stays disabled. The access word is a set of bits: 0x2001 holds
// the right, 0x1fff does not.
bool CMappingFileNode::MayRemoveOthersLock() const
{
  CReposNodeFactory* pRepos = GetMappingFactory() != nullptr ? GetMappingFactory()->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  return pProxy != nullptr && (pProxy->GetConnectionAccess() & ACCESS_REMOVE_OTHERS_LOCK) != 0;
}

VCM::CString CMappingFileNode::GetFileDnDSource()
{
  return GetLocalPathText();
}

VCM::CString CMappingFileNode::GetNameColTxt()
{
  return m_tFile.strName;
}

// The workspace's revision comes first and the head second: 3/5 is a file two revisions behind.
VCM::CString CMappingFileNode::GetRevisionColTxt()
{
  return VCM::CString(wxString::Format(L"%u/%u", m_tFile.nRevision, m_tFile.nHeadRevision));
}

VCM::CString CMappingFileNode::FormatSize(uint64_t nBytes)
{
  // Whole kilobytes are rounded down, except that a small file does not show as empty: 0 bytes
  // give 0 KB, 1 to 1023 give 1 KB, 2047 still gives 1 KB and 2048 gives 2 KB.
  const uint64_t nKB = nBytes > 0 && nBytes < 1024 ? 1 : nBytes / 1024;
  return VCM::CString(wxString::Format(L"%llu KB", static_cast<unsigned long long>(nKB)));
}

VCM::CString CMappingFileNode::GetSizeColTxt()
{
  if (!ExistsOnClient())
    return VCM::CString();
  // Has to come before the comparison below, since it may replace m_nLocalSize.
  UpdateFileSizeAndModTime();
  // The made flag is needed besides the size: m_nSizeTxtFor starts at 0, which is also the size of
  // an empty file, and without the flag such a file would show no text instead of 0 KB.
  if (!m_bSizeTxtMade || m_nSizeTxtFor != m_nLocalSize)
  {
    m_strSizeTxt = FormatSize(m_nLocalSize);
    m_nSizeTxtFor = m_nLocalSize;
    m_bSizeTxtMade = true;
  }
  return m_strSizeTxt;
}

VCM::CString CMappingFileNode::GetDateColTxt()
{
  if (!ExistsOnClient())
    return VCM::CString();
  UpdateFileSizeAndModTime();
  // The time is still unset when no look at the file has succeeded yet, for example for a dangling
  // link. The column then stays empty instead of showing a date made from 0.
  if (!m_tLocalModTime.IsSet() || m_tLocalModTime.GetUTC() == 0)
    return VCM::CString();
  const int64_t nTime = m_tLocalModTime.GetUTC();
  if (!m_bDateTxtMade || m_nDateTxtFor != nTime)
  {
    const wxDateTime tLocal(static_cast<time_t>(nTime));
    m_strDateTxt = VCM::CString(tLocal.Format(L"%Y-%m-%d %H:%M:%S", wxDateTime::Local));
    m_nDateTxtFor = nTime;
    m_bDateTxtMade = true;
  }
  return m_strDateTxt;
}

VCM::CString CMappingFileNode::GetLockedByColTxt()
{
  return m_tFile.strLockedBy;
}

VCM::CString CMappingFileNode::GetFileTypeColTxt()
{
  return m_tFile.strMIMEType;
}

bool CMappingFileNode::ExistsOnClient() const
{
  // The base class holds the answer and this flag says whether it still stands. Painting asks
  // often, so the disk is looked at once per refresh or update.
  if (m_bExistenceCurrent)
    return CMappingFolderItemNode::ExistsOnClient();
  const VCM::CString strLocal = GetLocalPathText();
  // An empty local path counts as missing. The link test is separate because the file test follows
  // links and would report a dangling one as absent.
  KeepExistence(!strLocal.empty() &&
                (wxFileExists(strLocal) || VCM::IsSymbolicLink(static_cast<const wchar_t*>(strLocal.wc_str()))));
  return CMappingFolderItemNode::ExistsOnClient();
}

void CMappingFileNode::KeepExistence(bool bExists) const
{
  // The base class version is named on purpose. The flag is not set until the end, so a virtual
  // call would come back through this class's ExistsOnClient into this method without end.
  if (bExists != CMappingFolderItemNode::ExistsOnClient())
  {
    SetExistsOnClient(bExists);
    const_cast<CMappingFileNode*>(this)->SetDirty(false);
  }
  m_bExistenceCurrent = true;
}

void CMappingFileNode::UpdateFileSizeAndModTime() const
{
  // A missing file is marked as current as well, so no status is asked for it until a refresh or
  // update drops the flag.
  if (m_bSizeAndTimeCurrent || !ExistsOnClient())
  {
    m_bSizeAndTimeCurrent = true;
    return;
  }
  const VCM::CString strLocal = GetLocalPathText();
  struct stat tStatus;
  // The status follows links, so a dangling link passes the existence test above and fails here.
  // tStatus is not filled in then, which is why its fields are read below only when bLooked is
  // true.
  const bool bLooked = ::stat(static_cast<const char*>(strLocal.mb_str(wxConvLibc)), &tStatus) == 0;
  KeepSizeAndTime(bLooked, bLooked ? static_cast<uint64_t>(tStatus.st_size) : 0,
                  bLooked ? CLocalDirListing::ShownTime(static_cast<int64_t>(tStatus.st_mtime),
                                                        static_cast<int64_t>(tStatus.st_ctime))
                          : 0);
}

// A status that could not be had leaves the last size and time standing,
// as a dangling link keeps what it showed.
void CMappingFileNode::KeepSizeAndTime(bool bLooked, uint64_t nSize, int64_t nTime) const
{
  // The old values are copied before they are overwritten, because the repaint depends on
  // comparing them with the new ones.
  const VCM::CTimestamp tOldTime = m_tLocalModTime;
  const uint64_t nOldSize = m_nLocalSize;
  if (bLooked)
  {
    m_tLocalModTime.SetUTC(nTime);
    m_nLocalSize = nSize;
  }
  // With no earlier time the node repaints even if nothing else differs. After a failed look the
  // time may still be unset, yet the flag below is set, so the look is not repeated before the
  // next refresh or update.
  if (!tOldTime.IsSet() || tOldTime != m_tLocalModTime || nOldSize != m_nLocalSize)
    const_cast<CMappingFileNode*>(this)->SetDirty(false);
  m_bSizeAndTimeCurrent = true;
}

// The same answers as the node's own look: a regular file, or any link,
// exists; what a followed status gave is its size and time.
void CMappingFileNode::TakeLocalLook(const CLocalDirListing::TEntry* pEntry, const VRO::TDiskLook* pListed)
{
  // An entry that is neither a regular file nor a link, such as a directory of the same name,
  // counts as a missing file. Since bExists implies a non-null entry, the branches below may read
  // pEntry.
  const bool bExists = pEntry != nullptr && (pEntry->bRegular || pEntry->bLink);
  KeepExistence(bExists);
  if (!bExists)
    m_bSizeAndTimeCurrent = true;
  else if (!pEntry->bStatusLeft)
    KeepSizeAndTime(pEntry->bLooked, pEntry->nSize, pEntry->nTime);
  else if (pListed != nullptr && pListed->bLooked && pListed->bRegular)
    KeepSizeAndTime(true, pListed->nSize, CLocalDirListing::ShownTime(pListed->nModified, pListed->nChanged));
  else
    m_bSizeAndTimeCurrent = false;
}

void CMappingFileNode::UpdateFile(const VRO::TFile& file, const VCM::CFilePath& path)
{
  bool bChanged = false;
  // A caller may hand the node its own path, which then stands.
  if (&path != &GetPath() && path != GetPath())
  {
    // The new path is set before the local path is asked for. The existence found here is
    // provisional, as FinishUpdate drops the flag and the next question looks at the disk again.
    SetPath(path);
    const VCM::CString strLocal = GetLocalPathText();
    SetExistsOnClient(!strLocal.empty() && VCM::CheckFileExists(strLocal.wc_str(), nullptr));
    bChanged = true;
  }
  if (file != m_tFile)
  {
    m_tFile = file;
    bChanged = true;
  }
  FinishUpdate(bChanged);
}

void CMappingFileNode::UpdateFileState(uint16_t nState, const VCM::CString& strLockedBy)
{
  // Compared before the assignments below, which would otherwise make every update look unchanged.
  const bool bChanged = nState != m_tFile.nState || strLockedBy != m_tFile.strLockedBy;
  m_tFile.nState = nState;
  m_tFile.strLockedBy = strLockedBy;
  FinishUpdate(bChanged);
}

// The caches go even when the record is the same, because the local file may have changed on its
// own; only the repaint depends on bChanged.
void CMappingFileNode::FinishUpdate(bool bChanged)
{
  if (bChanged)
    SetDirty(false);
  ClearCaches();
  CNodeCallLog::Record(this, "UpdateFile");
}

// Goes further than DoRefresh in also forgetting the binary type, since a new record may carry
// another type. The column texts need no clearing, being checked against the size and time they
// were made from.
void CMappingFileNode::ClearCaches()
{
  m_bBinaryKnown = false;
  m_bSizeAndTimeCurrent = false;
  m_bExistenceCurrent = false;
}

bool CMappingFileNode::IsBinaryType() const
{
  if (m_bBinaryKnown)
    return m_bBinaryType;
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  // No workspace means "not binary" for now, without remembering it. Annotated history therefore
  // stays enabled while the type is unknown.
  if (workspace.GetObject() == nullptr)
    return false;
  try
  {
    m_bBinaryType = workspace->GetDB()->GetMIMERecordFromType(m_tFile.strMIMEType).IsBinary();
  }
  catch (const TDB::EDatabaseError&)
  {
    // Without a readable database the type is asked again next time.
    return false;
  }
  // Set only after the database has answered, so a failed read is not kept as a result.
  m_bBinaryKnown = true;
  return m_bBinaryType;
}

} // namespace VWX
} // namespace KOLVEX
