#include "VWXFileHistoryRevNode.h"

#include "VCMTimestamp.h"
#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROMIMEEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  ID_SAVE_FILE_AS = 20105,
  ID_COMPARE_PREVIOUS = 20187,
  ID_COMPARE_PREVIOUS_USING = 20188,
  ID_OPEN = 20126,
  ID_OPEN_WITH = 20129,
  ID_OPEN_DEFAULT_EDITOR = 20130,
  ID_ADVANCED = 20210,
  ID_SHOW_CHANGESET = 20268
};

// The picture of a revision opened in an editor.
const EImageId VIEW_IMAGE = static_cast<EImageId>(13);

} // namespace

CFileHistoryRevNode::CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                         const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_REV, pFactory, nFileID, path, item, ImageOfChange(item.nChangeType))
{
}

EImageId CFileHistoryRevNode::ImageOfChange(unsigned int nChangeType)
{
  // The pictures changeset item rows show for the same changes.
  static const int32_t s_anImages[] = {14, 16, 21, 15, 22};
  return static_cast<EImageId>(nChangeType < 5 ? s_anImages[nChangeType] : 13);
}

VCM::CString CFileHistoryRevNode::GetListColTxt(int nColumn)
{
  const VRO::THistoryItem& item = GetRecord();
  switch (nColumn)
  {
  case CStreamFileHistoryNode::N_COL_CHANGESET:
    return item.pszChangeID;
  case CStreamFileHistoryNode::N_COL_REV:
    return VCM::CString(wxString::Format(L"%d", static_cast<int>(item.nRevision)));
  case CStreamFileHistoryNode::N_COL_USER:
    return item.strUser;
  case CStreamFileHistoryNode::N_COL_DATE:
    return VCM::CTimestamp(static_cast<int64_t>(item.nTime)).Format(wxDateTime::Local);
  case CStreamFileHistoryNode::N_COL_PATH:
    if (VCM::CFilePath(item.strPath).GetSegmentCount() > 0)
      return item.strPath;
    return item.nRevision == 1 ? VCM::CString(GetPath().GeneratePath()) : VCM::CString();
  case CStreamFileHistoryNode::N_COL_FILETYPE:
    return item.strMIMEType;
  default:
    return VCM::CString();
  }
}

VCM::CString CFileHistoryRevNode::GetToolTip()
{
  return GetRecord().strDescription;
}

void CFileHistoryRevNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_COMPARE_PREVIOUS, L"&Compare with Previous Revision",
                    L"Diff this revision with the previous revision", static_cast<ETBImageId>(72));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SHOW_CHANGESET, L"Show Chan&geset", L"View the changeset in which this revision was created",
                    static_cast<ETBImageId>(38));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SAVE_FILE_AS, L"Sa&ve File As", L"Save the selected revision to a file",
                    static_cast<ETBImageId>(19));
  menu.AppendSeparator();
  wxMenu* pAdvanced = MakeAdvancedMenu();
  menu.AppendBitmap(pAdvanced, ID_COMPARE_PREVIOUS_USING, L"Compare with Previous Revision Using",
                    L"Diff with the previous revision using a selected diff application", static_cast<ETBImageId>(72));
  menu.Append(new wxMenuItem(&menu, ID_ADVANCED, L"Advanced", wxEmptyString, wxITEM_NORMAL, pAdvanced));
  menu.AppendSeparator();
}

wxMenu* CFileHistoryRevNode::MakeAdvancedMenu()
{
  wxMenu* pAdvanced = new wxMenu;
  pAdvanced->Append(ID_OPEN_DEFAULT_EDITOR, L"Open With Default Editor",
                    L"Open with the editor associated with this type of file");
  pAdvanced->Append(ID_OPEN_WITH, L"Open With", L"Open the file with a selected editor");
  pAdvanced->AppendSeparator();
  return pAdvanced;
}

bool CFileHistoryRevNode::OnTreeUpdateUI(unsigned int nCommand)
{
  if (nCommand == ID_COMPARE_PREVIOUS || nCommand == ID_COMPARE_PREVIOUS_USING)
    return GetRecord().nRevision >= 2;
  return nCommand == ID_SAVE_FILE_AS || nCommand == ID_OPEN || nCommand == ID_OPEN_WITH ||
         nCommand == ID_OPEN_DEFAULT_EDITOR || nCommand == ID_ADVANCED || nCommand == ID_SHOW_CHANGESET;
}

bool CFileHistoryRevNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_OPEN:
  case ID_OPEN_DEFAULT_EDITOR:
    View(perspective, true);
    return true;
  case ID_OPEN_WITH:
    View(perspective, false);
    return true;
  case ID_SAVE_FILE_AS:
    Save();
    return true;
  case ID_SHOW_CHANGESET:
    ShowChangeset(perspective);
    return true;
  case ID_COMPARE_PREVIOUS:
  case ID_COMPARE_PREVIOUS_USING:
    if (GetRecord().nRevision >= 2)
      Compare(perspective, GetRecord().nStreamID, GetRecord().nRevision - 1, nCommand == ID_COMPARE_PREVIOUS);
    return true;
  default:
    return false;
  }
}

bool CFileHistoryRevNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  View(perspective, true);
  return true;
}

VRO::CReposViewProxy* CFileHistoryRevNode::GetReposViewProxy() const
{
  CStreamNodeFactory* pFactory = dynamic_cast<CStreamNodeFactory*>(GetNodeFactory());
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  return pRepos != nullptr ? pRepos->GetReposView() : nullptr;
}

VRM::CConnectionProxyBase* CFileHistoryRevNode::GetProxy() const
{
  VRO::CReposViewProxy* pView = GetReposViewProxy();
  return pView != nullptr ? dynamic_cast<VRM::CConnectionProxyBase*>(pView->GetProxy()) : nullptr;
}

VRW::TObjectInvokeRef<VRO::CReposView> CFileHistoryRevNode::GetOnlineView() const
{
  VRO::CReposViewProxy* pView = GetReposViewProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    if (VRM::CConnectionProxyBase* pProxy = GetProxy())
      pProxy->DoDisplayErrorMsg(L"Failed to connect to server");
  return view;
}

void CFileHistoryRevNode::ReportNoRevision(unsigned int nRevision) const
{
  if (VRM::CConnectionProxyBase* pProxy = GetProxy())
    pProxy->DoDisplayErrorMsg(L"Failed to get Revision %d", static_cast<int>(nRevision));
}

bool CFileHistoryRevNode::FetchCopy(VRO::CReposView& view, unsigned int nStream, unsigned int nRevision,
                                    VCM::CString& strLocal, VDB::TMIMERecord& type) const
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && view.GetFileRevisionFile(nStream, GetFileID(), nRevision, GetPath(), strLocal,
                                                  pApp->GetTempDirPath(), type, false))
    return true;
  ReportNoRevision(nRevision);
  return false;
}

void CFileHistoryRevNode::Compare(CPerspectivePtr perspective, unsigned int nOtherStream, unsigned int nOtherRevision,
                                  bool bDefaultApp)
{
  CompareRevisions(perspective, nOtherStream, nOtherRevision, GetRecord().nStreamID, GetRecord().nRevision,
                   bDefaultApp);
}

void CFileHistoryRevNode::CompareRevisions(CPerspectivePtr perspective, unsigned int nLeftStream,
                                           unsigned int nLeftRevision, unsigned int nRightStream,
                                           unsigned int nRightRevision, bool bDefaultApp)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  if (view.IsOk())
    view->DiffFileRevs(GetMainFrameWindow(), perspective, GetFileID(), nLeftStream, nLeftRevision, nRightStream,
                       nRightRevision, GetPath(), bDefaultApp);
}

void CFileHistoryRevNode::Compare(CPerspectivePtr perspective, CFileHistoryRevNodePtr other, bool bDefaultApp)
{
  if (other.operator->() != nullptr)
    Compare(perspective, other->GetRecord().nStreamID, other->GetRecord().nRevision, bDefaultApp);
}

void CFileHistoryRevNode::View(CPerspectivePtr perspective, bool bDefaultEditor)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  VRM::CConnectionProxyBase* pProxy = GetProxy();
  if (!view.IsOk() || pProxy == nullptr)
    return;
  const VRO::THistoryItem& item = GetRecord();
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  if (!FetchCopy(*view.operator->(), item.nStreamID, item.nRevision, strLocal, type))
    return;
  const VCM::CString strTitle(wxString::Format(L"Revision %d of '%s'", static_cast<int>(item.nRevision),
                                               static_cast<const wxString&>(GetPath().GetLastItem())));
  // The editor is picked by the server's record of the type; a type it
  // does not list leaves the choice to the copy's name.
  VRO::CMIMEEnum* pTypes = view->GetMIMEEnum(true);
  if (pTypes == nullptr || !pTypes->GetByType(item.strMIMEType, type))
  {
    pProxy->DoDisplayErrorMsg(L"Unknown file type '%s'", item.strMIMEType.wc_str());
    type = VDB::TMIMERecord();
  }
  pProxy->RunEditor(perspective, strLocal, strTitle, type, false,
                    bDefaultEditor ? VRM::EDITOR_DEFAULT : VRM::EDITOR_CHOOSE, VIEW_IMAGE,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

VRO::TChange* CFileHistoryRevNode::FindChange(VRO::CReposView& view, VRO::TChange& change) const
{
  // Asking for the one changeset by its number costs one request where a
  // walk of the stream's changesets would fetch them all; the name must
  // still match, as the row names the changeset by it.
  const VRO::THistoryItem& item = GetRecord();
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view.EnumSubmittedChange(item.nChangesetID, 0, VCM::CString());
  if (!changes.IsOk())
    return nullptr;
  unsigned int nPosition = 0;
  bool bFound = false;
  for (bool bMore = item.nChangesetID != 0 && changes->GetFirst(change, nPosition); bMore && !bFound;
       bMore = changes->GetNext(change, nPosition))
    bFound = change.nStreamID == item.nStreamID && change.pszID == item.pszChangeID;
  changes->Release();
  return bFound ? &change : nullptr;
}

bool CFileHistoryRevNode::FindChangesetToShow(VRO::TStream& stream, VRO::TChange& change) const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  VRM::CConnectionProxyBase* pProxy = GetProxy();
  if (!view.IsOk() || pProxy == nullptr)
    return false;
  const VRO::THistoryItem& item = GetRecord();
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams == nullptr || !pStreams->GetByID(item.nStreamID, stream) ||
      FindChange(*view.operator->(), change) == nullptr)
  {
    pProxy->DoDisplayErrorMsg(L"Failed to enumerate changeset '%s'", item.pszChangeID.wc_str());
    return false;
  }
  return true;
}

void CFileHistoryRevNode::ShowChangeset(CPerspectivePtr perspective)
{
  VRO::TStream stream;
  VRO::TChange change;
  if (!FindChangesetToShow(stream, change))
    return;
  VRM::CConnectionProxyBase* pProxy = GetProxy();
  CStreamNodeFactory* pFactory = dynamic_cast<CStreamNodeFactory*>(GetNodeFactory());
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  CStreamNodePtr streamNode = pRepos != nullptr ? pRepos->GetStreamNode(stream) : CStreamNodePtr();
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
  {
    pProxy->DoDisplayErrorMsg(L"Failed to get stream node for '%s'", stream.strName.wc_str());
    return;
  }
  CStreamChangesetDlgNodePtr node = pStreamFactory->GetStreamChangesetDlgNode(change, CHANGESET_DLG_VIEW);
  if (static_cast<CStreamChangesetDlgNode*>(node) == nullptr)
    return;
  // A stream history gives its rows no perspective: their windows float.
  if (perspective)
    perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
  else
    (new CFloatingFrame(false))->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

void CFileHistoryRevNode::Save()
{
  const VCM::CString strName = GetPath().GetLastItem();
  CFileAsk dialog(GetMainFrameWindow(), L"Save File As", wxEmptyString, wxString(strName),
                  wxString(CStreamFileRules::SaveFilter(strName)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  wxString strChosen;
  if (!CSavePathAsker::Ask(dialog, strChosen) || strChosen.empty())
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  if (!view.IsOk())
    return;
  const VRO::THistoryItem& item = GetRecord();
  if (!view->GetFileRevision(item.nStreamID, GetFileID(), item.nRevision, VCM::CString(strChosen),
                             static_cast<int64_t>(item.nTime), GetPath().GeneratePath(), 7, false))
    ReportNoRevision(item.nRevision);
}

} // namespace VWX
} // namespace KOLVEX
