/*
 * Shows one file of a pending changeset and lets the user settle its conflict. The conflict itself
 * is kept in the resolve data that the node points to: texts, images and menu state are asked of
 * it, and without it the item counts as free of conflicts. OnListCmd checks a command through
 * OnListUpdateUI, then either Accept takes one whole side or OnEditResolve runs a three-way merge.
 * Both find the item's files through the integration state and report a missing one through Warn.
 * Sorting uses a remembered conflict answer, renewed when the resolve data's count of resolutions
 * moves.
 */
#include "VWXPendingChangesetItemNode.h"

#include "VROIntegState.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXNodeCallLog.h"

#include "VFHFileReadStream.h"
#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <memory>
#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_ITEM = static_cast<EImageId>(13);
const EImageId IMG_CONFLICT = static_cast<EImageId>(6);
const EImageId IMG_CONFLICT_RESOLVED = static_cast<EImageId>(7);

} // namespace

CPendingChangesetItemNode::CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item,
                                                     CChangesetDlgResolveData* pResolveData)
  : CChangeItemNode(NODE_TYPE_PENDING_CHANGESET_ITEM, pFactory, item, IMG_ITEM, item.pszPath.GeneratePath(),
                    CNode::STYLE_TREE_LEAF),
    m_pResolveData(pResolveData),
    m_strPathText(item.pszPath.GeneratePath())
{
  // Runs last of the set-up, as the answer is worked out from both the item and the resolve data.
  TakeConflictState();
  CNodeCallLog::Record(this, "CPendingChangesetItemNode");
}

void CPendingChangesetItemNode::UpdateCurrentChangeItem(const VRO::TChangeItem& item,
                                                        CChangesetDlgResolveData* pResolveData)
{
  // The new item and resolve data must be in place before TakeConflictState; otherwise the
  // remembered answer would describe the old ones and sorting would use it.
  SetChangeItem(item);
  m_pResolveData = pResolveData;
  m_strPathText = item.pszPath.GeneratePath();
  TakeConflictState();
  CNodeCallLog::Record(this, "UpdateCurrentChangeItem");
}

unsigned long CPendingChangesetItemNode::s_nConflictQueries = 0;

unsigned long CPendingChangesetItemNode::GetConflictQueryCount()
{
  return s_nConflictQueries;
}

void CPendingChangesetItemNode::TakeConflictState()
{
  // The answer and the count it belongs to are stored together; HasConflictsForSort trusts the
  // first only while the second still matches.
  m_bConflictsTaken = HasConflicts();
  m_nTakenAtResolution = m_pResolveData != nullptr ? m_pResolveData->GetResolvedCount() : 0;
}

bool CPendingChangesetItemNode::HasConflictsForSort() const
{
  // An item settled since the refresh no longer sorts among the conflicts.
  if (m_pResolveData != nullptr && m_pResolveData->GetResolvedCount() != m_nTakenAtResolution)
  {
    // With an answer taken at count 2, a resolution that brings the count to 3 makes the next
    // comparison ask again and store 3; later comparisons reuse that answer. A resolution of
    // another item also causes this one new question.
    m_bConflictsTaken = HasConflicts();
    m_nTakenAtResolution = m_pResolveData->GetResolvedCount();
  }
  return m_bConflictsTaken;
}

bool CPendingChangesetItemNode::HasConflicts() const
{
  // Counted before the null test, so calls without resolve data are included.
  ++s_nConflictQueries;
  // A conflict counts while it has a kind and is not recorded as resolved. The null test comes
  // first because the other two calls go through the pointer.
  return m_pResolveData != nullptr &&
         m_pResolveData->GetItemConflictType(GetChangeItem()) != VRO::CIntegState::CONFLICT_NONE &&
         m_pResolveData->GetResolution(GetChangeItem()) != CChangesetDlgResolveData::RESOLUTION_RESOLVED;
}

VCM::CString CPendingChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = GetChangeItem();
  switch (nColumn)
  {
  case 0:
    return m_strPathText;
  case 1:
    // Asked afresh and not from the sorting copy, so the word "Conflict" goes as soon as the item
    // is resolved.
    return VCM::CString(HasConflicts() ? L"Conflict " : L"") + VCM::CString(KindText(item.nType));
  case 2:
    // Kinds without a revision leave this column and the next empty instead of showing a zero.
    return HasRevision(item.nType) ? VCM::CString(wxString::Format(L"%u", item.nServerNewRevision)) : VCM::CString();
  case 3:
    return HasRevision(item.nType) && !item.oTimestamp.IsZero() ? item.oTimestamp.Format(wxDateTime::Local)
                                                                : VCM::CString();
  case 4:
    return item.pszRenamePath.GeneratePath();
  default:
    return VCM::CString();
  }
}

EImageId CPendingChangesetItemNode::GetTreeImage(bool) const
{
  // A settled conflict is no conflict to the state any more: the window's
  // record of it is what tells it from an item that never had one.
  if (m_pResolveData != nullptr)
  {
    // The resolution is asked before the conflict kind: the other way round, a settled item whose
    // kind is still reported would get the unsettled image.
    if (m_pResolveData->GetResolution(GetChangeItem()) == CChangesetDlgResolveData::RESOLUTION_RESOLVED)
      return IMG_CONFLICT_RESOLVED;
    if (m_pResolveData->GetItemConflictType(GetChangeItem()) != VRO::CIntegState::CONFLICT_NONE)
      return IMG_CONFLICT;
  }
  return KindImage(GetChangeItem().nType);
}

void CPendingChangesetItemNode::PopulateListMenu(CCommonMenu& menu)
{
  if (m_pResolveData == nullptr)
    return;
  VCM::CString strServer;
  VCM::CString strLocal;
  // The labels of the two accept entries come from the resolve data, so they can differ from
  // window to window; the command IDs stay the same.
  m_pResolveData->GetMenuAcceptTexts(strServer, strLocal);
  wxMenu* pResolve = new wxMenu;
  pResolve->Append(ID_ACCEPT_SERVER, strServer.wc_str(), L"Take the server's file as the merge");
  pResolve->Append(ID_ACCEPT_LOCAL, strLocal.wc_str(), L"Keep your own file as the merge");
  pResolve->AppendSeparator();
  pResolve->Append(ID_RESOLVE_INTERACTIVELY, L"Resol&ve Interactively",
                   L"Run the merge utitlity to resolve the conflict");
  pResolve->Append(ID_RESOLVE_USING, L"Resolve Using", L"Run a selected merge application to resolve the conflict");
  menu.Append(wxID_ANY, VCM::CString(L"Resolve"), pResolve, VCM::CString(L"Resolve the conflict of this file"));
}

bool CPendingChangesetItemNode::OnListUpdateUI(unsigned int nCommand)
{
  // The two merge commands follow the same rule as the accept commands. The call comes back into
  // this method with ID_ACCEPT_SERVER, which passes both tests, so it goes only one level deep.
  if (nCommand == ID_RESOLVE_INTERACTIVELY || nCommand == ID_RESOLVE_USING)
    return OnListUpdateUI(ID_ACCEPT_SERVER);
  if (nCommand != ID_ACCEPT_SERVER && nCommand != ID_ACCEPT_LOCAL)
    return CChangeItemNode::OnListUpdateUI(nCommand);
  // Only a text or binary conflict has two sides to take; the kinds of a
  // delete are settled otherwise.
  if (m_pResolveData == nullptr || !m_pResolveData->CanSave())
    return false;
  const int nType = m_pResolveData->GetItemConflictType(GetChangeItem());
  return nType == VRO::CIntegState::CONFLICT_TEXT || nType == VRO::CIntegState::CONFLICT_BINARY;
}

bool CPendingChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // The check runs first and fails without resolve data, so OnEditResolve is reached from here
  // only with a pointer it can use. Accept below depends on the same order.
  if (nCommand == ID_RESOLVE_INTERACTIVELY || nCommand == ID_RESOLVE_USING)
    return OnListUpdateUI(nCommand) && OnEditResolve(nCommand == ID_RESOLVE_INTERACTIVELY);
  if (nCommand != ID_ACCEPT_SERVER && nCommand != ID_ACCEPT_LOCAL)
    return CChangeItemNode::OnListCmd(nCommand, perspective);
  return OnListUpdateUI(nCommand) && Accept(nCommand == ID_ACCEPT_LOCAL);
}

// What keeps a side from becoming the merge is said: a missing side, no
// merge file, or a copy that failed (which leaves the merge file as it
// was and the item unresolved).
bool CPendingChangesetItemNode::Accept(bool bLocal)
{
  // The resolve data is used without a null test; OnListCmd has made it through OnListUpdateUI.
  VRO::CIntegState* pState = m_pResolveData->GetState();
  if (pState == nullptr)
    return false;
  const int nItem = pState->FindItem(GetChangeItem().tFileID);
  // An empty name means that the state has no file for this side; a name whose file is gone from
  // disk is treated alike.
  const std::string strFrom =
    pState->GetVersionFile(nItem, bLocal ? VRO::CIntegState::VERSION_LOCAL : VRO::CIntegState::VERSION_SERVER);
  if (strFrom.empty() || !wxFileExists(wxString::FromUTF8(strFrom)))
  {
    Warn(bLocal ? L"Failed to get local revision." : L"Failed to get server revision.");
    return false;
  }
  const std::string strResult = pState->GetMergeResultFile(nItem);
  if (strResult.empty())
  {
    Warn(L"Failed to get merge file.");
    return false;
  }
  const wxString strPath = wxString::FromUTF8(strResult);
  // The folder is tested, not the merge file, which may not exist yet. Testing before the copy
  // lets the user see this reason apart from a failed write.
  if (!wxFileName::IsDirWritable(wxFileName(strPath).GetPath()))
  {
    Warn(wxString::Format(L"Failed to open file '%s' for writing.", strPath));
    return false;
  }
  if (m_pResolveData->AcceptFile(GetChangeItem(), bLocal))
  {
    // Reached only after the copy succeeded; a failed one falls through to the warning.
    SetDirty(false);
    return true;
  }
  Warn(wxString::Format(L"Failed to write file '%s'.", strPath));
  return false;
}

bool CPendingChangesetItemNode::OnEditResolve(bool bUseDefault)
{
  VRO::CIntegState* pState = m_pResolveData->GetState();
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  if (pState == nullptr || pConnection == nullptr)
    return false;
  const VRO::TChangeItem& item = GetChangeItem();
  const int nItem = pState->FindItem(item.tFileID);
  struct TSide
  {
    VRO::CIntegState::EVersion eVersion;
    const wchar_t* pszMissing;
  };
  // The order base, server, local is the one in which RunMerge takes its streams below, so the
  // rows cannot be swapped on their own.
  const TSide SIDES[] = {{VRO::CIntegState::VERSION_BASE, L"Failed to get base revision."},
                         {VRO::CIntegState::VERSION_SERVER, L"Failed to get server revision."},
                         {VRO::CIntegState::VERSION_LOCAL, L"Failed to get local revision."}};
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  const VDB::TMIMERecord type = m_pResolveData->GetMIMERecordFromType(item.pszMIMEType, workspace);
  // A binary file is read as it is; the merge tool itself refuses it.
  const unsigned int nMode = type.IsBinary() ? VFH::CFileReadStream::OPEN_BINARY : VFH::CFileReadStream::OPEN_TEXT;
  // The streams belong to this method and RunMerge merely borrows them. They are closed on each
  // way out, also when the second or third file fails to open.
  std::unique_ptr<VFH::CFileReadStream> aStreams[3];
  for (int i = 0; i < 3; ++i)
  {
    const std::string strFile = pState->GetVersionFile(nItem, SIDES[i].eVersion);
    aStreams[i] = std::make_unique<VFH::CFileReadStream>();
    // Stops at the first side that is missing or cannot be opened, so the user gets one warning
    // that names it.
    if (strFile.empty() || !aStreams[i]->Open(VCM::CString::FromUTF8Strict(strFile), nMode))
    {
      Warn(SIDES[i].pszMissing);
      return false;
    }
    // The merge reads text as wide characters, whatever the file's own
    // encoding is found to be.
    if (nMode != VFH::CFileReadStream::OPEN_BINARY)
      aStreams[i]->SetEncoding(VFH::encAutoDetect, VFH::encWide);
  }
  const std::string strResult = pState->GetMergeResultFile(nItem);
  if (strResult.empty())
  {
    Warn(L"Failed to get merge file.");
    return false;
  }
  const VCM::CString strName = item.pszPath.IsEmpty() ? VCM::CString() : item.pszPath.GetLastItem();
  // A merge that gives no result returns false without a further warning and leaves the item
  // unresolved.
  if (!pConnection->RunMerge(nullptr, aStreams[0].get(), aStreams[1].get(), aStreams[2].get(),
                             VCM::CString::FromUTF8Strict(strResult), workspace, strName,
                             m_pResolveData->GetServerHeader(item), m_pResolveData->GetLocalHeader(item), type,
                             bUseDefault))
    return false;
  // Recorded only after the merge has reported success, since a resolved item no longer counts as
  // a conflict.
  m_pResolveData->ResolveItem(item);
  SetDirty(false);
  return true;
}

void CPendingChangesetItemNode::Warn(const wxString& strText)
{
  // Without a main frame the text is dropped, and the caller's false is the only sign of failure.
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace VWX
} // namespace KOLVEX
