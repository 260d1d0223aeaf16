/*
 * Brings a shelved changeset into a workspace in two phases. Start asks the server, then downloads
 * items and bytes into a temporary folder and marks each item that collides with the local state.
 * Finalise creates a local changeset, applies the unmarked items to it and records the marked
 * files as merge items. Both phases share m_aFetched, whose strBytes name the downloaded files, so
 * DropFetched clears the list together with the folder. Finalise works only after a Start that
 * fetched everything, which m_bStarted records.
 */
#include "VROUnshelveState.h"

#include "KVXBaseException.h"
#include "VDBTransaction.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VRWMergeItems.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CUnshelveState, VRM::CMsgTarget);

namespace {

// Shared by all instances. Start swaps it back to FORCE_NONE as it reads it, so one setting
// affects one call.
std::atomic<int> s_nForcedStart{CUnshelveState::FORCE_NONE};

// What the seam throws: a core failure with a message of its own.
class EForcedUnshelve : public EBaseException
{
public:
  VCM::CString GetErrorMessage() const override { return L"The shelved changeset could not be read."; }
};

// The path is UTF-8 and names a file, so only its folder part is created. A folder that already
// exists counts as success.
bool MakeParents(const std::string& strLocal)
{
  const wxFileName name(wxString::FromUTF8(strLocal));
  return wxFileName::DirExists(name.GetPath()) || wxFileName::Mkdir(name.GetPath(), 0755, wxPATH_MKDIR_FULL);
}

} // namespace

CUnshelveState::CUnshelveState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle)
{
}

CUnshelveState::~CUnshelveState()
{
  DropFetched();
}

void CUnshelveState::ForceNextStart(int nForced)
{
  s_nForcedStart = nForced;
}

// Turns a server path into a path relative to the workspace root, and answers false for a path the
// workspace does not map or that does not lie below that root.
bool CUnshelveState::WorkspacePath(const VCM::CFilePath& streamPath, VCM::CString& strPath) const
{
  // Only the workspace's map decides where a server path lands, and the
  // workspace's own checks refuse any item that could leave its folder.
  VCM::CFilePath local;
  if (!m_tWorkspace->ManagesPathSrc(streamPath, &local))
    return false;
  const VCM::CFilePath& root = m_tWorkspace->GetPathMapLocal(0);
  // An equal count could at best be the root itself, which has no relative path.
  if (local.GetSegmentCount() <= root.GetSegmentCount())
    return false;
  for (int i = 0; i < root.GetSegmentCount(); ++i)
    if (local.GetSegment(i) != root.GetSegment(i))
      return false;
  // With a root of 3 segments and a local path of 5, segments 3 and 4 are joined, giving for
  // instance "src/a.c".
  VCM::CString strRest;
  for (int i = root.GetSegmentCount(); i < local.GetSegmentCount(); ++i)
    strRest += (strRest.empty() ? L"" : L"/") + local.GetSegment(i);
  if (strRest.empty())
    return false;
  // The result is dropped: the call is there for its check, and a refusal thrown as EBaseException
  // ends in Start, which then answers false.
  m_tWorkspace->MakeLocalPath(strRest);
  strPath = strRest;
  return true;
}

// All or nothing. A failure part way can leave m_aFetched and m_strTempDir partly filled, and
// Start then empties them through DropFetched.
bool CUnshelveState::Fetch(uint32_t nChangeID)
{
  VRW::TObjectInvokeRef<CChangeEnum> changes = m_pView->EnumShelveChanges(0);
  TChange change;
  if (!changes.IsOk() || !changes->GetChange(nChangeID, change))
    return false;
  changes->Release();
  m_strDescription = change.pszDescription;
  m_nSourceStreamID = change.nStreamID;
  VRW::TObjectInvokeRef<CChangeItemEnum> items = m_pView->GetShelveChangeItemEnum(nChangeID);
  if (!items.IsOk())
    return false;
  // The items are copied out first, so the enumerator is released before the downloads begin.
  std::vector<TChangeItem> aItems;
  TChangeItem item;
  for (bool b = items->GetFirst(item); b; b = items->GetNext(item))
    aItems.push_back(item);
  items->Release();
  if (aItems.empty())
    return false;
  // CreateTempFileName creates an empty file to claim a unique name, and that file must go before
  // a folder can take the name. Mode 0700 keeps the shelved bytes to the current user.
  wxString strTemp = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + L"/kvx-unshelve");
  if (strTemp.empty() || !wxRemoveFile(strTemp) || !wxFileName::Mkdir(strTemp, 0700))
    return false;
  m_strTempDir = VCM::CString(strTemp.ToStdWstring());
  for (const TChangeItem& one : aItems)
  {
    TFetched fetched;
    fetched.item = one;
    if (!WorkspacePath(one.pszPath, fetched.strPath))
      return false;
    if (!one.pszRenamePath.IsEmpty() && !WorkspacePath(one.pszRenamePath, fetched.strMovePath))
      return false;
    // Only adds and edits have content to fetch; for the other types strBytes stays empty.
    if (one.nType == TChangeItem::TYPE_ADD || one.nType == TChangeItem::TYPE_EDIT)
    {
      VFH::TEncoding nEncoding = VFH::encBinary;
      VCM::CString strType;
      if (!m_pView->GetShelveFile(0, one, fetched.strBytes, m_strTempDir, nEncoding, strType, false))
        return false;
    }
    fetched.bConflict = Conflicts(fetched);
    m_aFetched.push_back(fetched);
  }
  return true;
}

// An item conflicts when a pending local change touches its path or its move target, whatever its
// type. After that the type decides, by comparing the item with the file the workspace holds.
bool CUnshelveState::Conflicts(const TFetched& fetched)
{
  VRW::CLocalChanges local(*m_tWorkspace.GetObject());
  // Empty paths are skipped because an item without a move target would otherwise match every
  // local record without one.
  for (const VDB::TChangeItemRecord& changing : local.Items(0))
    for (const VCM::CString* pPath : {&fetched.strPath, &fetched.strMovePath})
      if (!pPath->empty() && (changing.strName == *pPath || changing.strMovePath == *pPath))
        return true;
  VDB::TFileRecord file;
  // A row marked deleted counts as not held.
  const bool bHeld = local.FindFile(fetched.strPath, file) && !file.Deleted;
  switch (fetched.item.nType)
  {
  case TChangeItem::TYPE_ADD:
  {
    // Whatever lies at the path already, controlled or not, is the user's.
    struct stat info;
    return bHeld || stat(m_tWorkspace->MakeLocalPath(fetched.strPath).c_str(), &info) == 0;
  }
  // An item shelved on revision 7 conflicts when the workspace holds revision 9 or no such file,
  // and does not when it holds 7.
  case TChangeItem::TYPE_EDIT:
  case TChangeItem::TYPE_DELETE:
    return !bHeld || file.Revision != fetched.item.nServerBaseRevision;
  // Folder items end here, so only the check against local changes can mark them.
  default:
    return false;
  }
}

bool CUnshelveState::Start(VRW::CWorkspacePtr workspace, uint32_t nChangeID, bool bTakeOwnership)
{
  const int nForced = s_nForcedStart.exchange(FORCE_NONE);
  if (nForced == FORCE_THROW)
    throw EForcedUnshelve();
  if (nForced == FORCE_FAIL)
    return false;
  // Clears what an earlier Start left, so the object can be started again with another shelveset.
  DropFetched();
  m_bStarted = false;
  m_strNewID.clear();
  m_tWorkspace = workspace;
  m_nChangeID = nChangeID;
  if (m_pView == nullptr || !m_tWorkspace.IsOk() || m_tWorkspace->GetDB() == nullptr)
    return false;
  VCM::CBuffer arguments;
  arguments.Add(nChangeID);
  arguments.Add(static_cast<uint32_t>(m_tWorkspace->GetWorkspaceID()));
  arguments.Add(bTakeOwnership);
  VCM::CBuffer reply;
  if (CRemoteCall::Status(*this, METHOD_START, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
  bool bFetched = false;
  try
  {
    bFetched = Fetch(nChangeID);
  }
  catch (const EBaseException&)
  {
    // A path of the server's the workspace refuses: nothing is brought in.
    bFetched = false;
  }
  if (!bFetched)
    DropFetched();
  m_bStarted = bFetched;
  return bFetched;
}

// Queues the items without conflict on one proxy and commits them, then checks out the moved files
// in a second commit, and last copies the edited bytes into place.
bool CUnshelveState::Apply(const VCM::CString& strID)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
  if (!proxy.IsOk())
    return false;
  // The pointers refer to elements of m_aFetched, which must not change while this method runs.
  std::vector<const TFetched*> aMoved;
  for (const TFetched& one : m_aFetched)
  {
    if (one.bConflict)
      continue;
    VCM::CFilePath path{wxString(one.strPath)};
    switch (one.item.nType)
    {
    case TChangeItem::TYPE_ADD:
    {
      const std::string strLocal = m_tWorkspace->MakeLocalPath(one.strPath);
      if (!MakeParents(strLocal) || !wxCopyFile(wxString(one.strBytes), wxString::FromUTF8(strLocal)))
        return false;
      proxy->AddFile(path, false, nullptr, false, VCM::CString(), strID);
      break;
    }
    case TChangeItem::TYPE_EDIT:
      if (one.strMovePath.empty())
        proxy->EditFile(path, 2, nullptr, strID, false);
      else
      {
        // An edit with a move target needs two steps: the move goes into this commit, the checkout
        // at the new path into the next.
        VCM::CFilePath to{wxString(one.strMovePath)};
        proxy->MoveFile(path, to, strID, false, false);
        aMoved.push_back(&one);
      }
      break;
    case TChangeItem::TYPE_DELETE:
      proxy->DeleteFile(path, nullptr, strID, true);
      break;
    case TChangeItem::TYPE_ADD_FOLDER:
      wxFileName::Mkdir(wxString::FromUTF8(m_tWorkspace->MakeLocalPath(one.strPath)), 0755, wxPATH_MKDIR_FULL);
      proxy->AddFolder(path, strID, false);
      break;
    case TChangeItem::TYPE_DELETE_FOLDER:
      proxy->DeleteFolder(path, strID, true);
      break;
    default:
      break;
    }
  }
  // Commit answers true for failure, the reverse of this class's own methods.
  if (proxy->Commit(false))
    return false;
  if (!aMoved.empty())
  {
    // A moved file is checked out where it now stands.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> edit = m_tWorkspace->GetChangeProxy(nullptr, true);
    if (!edit.IsOk())
      return false;
    for (const TFetched* pOne : aMoved)
    {
      VCM::CFilePath to{wxString(pOne->strMovePath)};
      edit->EditFile(to, 2, nullptr, strID, false);
    }
    if (edit->Commit(false))
      return false;
  }
  // Edited bytes are copied only after the commits, when a moved file is already registered at its
  // new path. Added files received theirs before the first commit.
  for (const TFetched& one : m_aFetched)
    if (!one.bConflict && one.item.nType == TChangeItem::TYPE_EDIT && !one.strBytes.empty())
    {
      const VCM::CString& strPath = one.strMovePath.empty() ? one.strPath : one.strMovePath;
      if (!wxCopyFile(wxString(one.strBytes), wxString::FromUTF8(m_tWorkspace->MakeLocalPath(strPath))))
        return false;
    }
  return true;
}

// Records the conflicting files against the new changeset, so they wait for integration instead of
// being applied.
void CUnshelveState::KeepConflicts(const VCM::CString& strID)
{
  std::vector<VRW::CMergeItems::TItem> aItems;
  for (const TFetched& one : m_aFetched)
  {
    if (!one.bConflict || !one.item.IsFileType())
      continue;
    VRW::CMergeItems::TItem item;
    // The final path is the one kept: an edit moved from "a.c" to "b.c" is recorded under "b.c"
    // with ACTION_EDIT.
    item.strPath = one.strMovePath.empty() ? one.strPath : one.strMovePath;
    item.nAction = one.item.nType == TChangeItem::TYPE_ADD      ? VRW::CMergeItems::ACTION_ADD
                   : one.item.nType == TChangeItem::TYPE_DELETE ? VRW::CMergeItems::ACTION_DELETE
                                                                : VRW::CMergeItems::ACTION_EDIT;
    item.nSourceFileID = one.item.tFileID;
    item.nDestRevision = one.item.nServerBaseRevision;
    item.strMimeType = one.item.pszMIMEType;
    aItems.push_back(item);
  }
  // The merge items need the numeric ChangeID, which is looked up from the changeset's ID text.
  VDB::TChangeRecord change;
  if (aItems.empty() || !VRW::CLocalChanges(*m_tWorkspace.GetObject()).FindChange(strID, change))
    return;
  VRW::CWSDatabase& db = *m_tWorkspace->GetDB();
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  VRW::CMergeItems(db).Add({change.ChangeID, m_nChangeID, m_nSourceStreamID}, aItems);
  transaction.Commit();
}

bool CUnshelveState::Finalise()
{
  if (!m_bStarted || !m_tWorkspace.IsOk())
    return false;
  VCM::CString strID;
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
    // A failure here leaves m_bStarted set, so Finalise can be called again with the same fetched
    // items.
    if (!proxy.IsOk() || proxy->CreateLocalChangeset(m_strDescription, strID, VCM::CIdentity()) != 0 ||
        proxy->Commit(false))
      return false;
  }
  bool bDone = false;
  try
  {
    bDone = Apply(strID);
    if (bDone)
      KeepConflicts(strID);
  }
  catch (const EBaseException&)
  {
    bDone = false;
  }
  if (bDone)
    m_strNewID = strID;
  // Once Apply has been tried the flag is cleared whatever the outcome, and another attempt needs
  // a new Start.
  m_bStarted = false;
  return bDone;
}

// Called by Start, Cleanup and the destructor. It empties both members, so a repeated call finds
// nothing to remove.
void CUnshelveState::DropFetched()
{
  for (const TFetched& one : m_aFetched)
    if (!one.strBytes.empty())
      wxRemoveFile(wxString(one.strBytes));
  m_aFetched.clear();
  if (!m_strTempDir.empty())
    wxFileName::Rmdir(wxString(m_strTempDir), wxPATH_RMDIR_RECURSIVE);
  m_strTempDir.clear();
}

// The local files go first, so they are removed even without a connection. The server's answer is
// ignored.
void CUnshelveState::Cleanup()
{
  DropFetched();
  m_bStarted = false;
  if (GetConnection() == nullptr)
    return;
  VCM::CBuffer arguments;
  VCM::CBuffer reply;
  CRemoteCall::Status(*this, METHOD_CLEANUP, arguments, reply);
}

} // namespace VRO
} // namespace KOLVEX
