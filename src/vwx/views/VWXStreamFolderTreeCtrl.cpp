#include "VWXStreamFolderTreeCtrl.h"

#include "KVXBaseException.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXStreamFolderItemData.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_WORKSPACE = 5;
const int IMAGE_REPOSITORY = 31;
const int IMAGE_FOLDER_OPEN = 19;
const int IMAGE_FOLDER = 20;
const int IMAGE_SHARED = 102;
// The workspace's listing of folders with their deleted ones left out.
const int WORKSPACE_FOLDERS = 3;
const long TREE_STYLE = wxTR_HAS_BUTTONS | wxTR_NO_LINES;

} // namespace

CStreamFolderTreeCtrl::CStreamFolderTreeCtrl(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, bool bEnable,
                                             bool bVeto)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, TREE_STYLE),
    m_tWorkspace(workspace),
    m_bEnable(bEnable),
    m_bVeto(bVeto),
    m_bWorkspace(true)
{
  Init();
}

CStreamFolderTreeCtrl::CStreamFolderTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pRepos, bool bEnable, bool bVeto)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, TREE_STYLE),
    m_pRepos(pRepos),
    m_bEnable(bEnable),
    m_bVeto(bVeto),
    m_bWorkspace(false)
{
  Init();
}

void CStreamFolderTreeCtrl::Init()
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
  Bind(wxEVT_TREE_SEL_CHANGING, &CStreamFolderTreeCtrl::OnTreeSelChanging, this);
}

void CStreamFolderTreeCtrl::RefreshFolders(unsigned int nStreamID, const VCM::CString& strRootText,
                                           VCM::CString strSelect)
{
  const wxTreeItemId selected = GetSelection();
  if (selected.IsOk() && GetItemData(selected) != nullptr)
    strSelect = GetSelectedPath();
  m_tToSelect = wxTreeItemId();
  {
    wxWindowDisabler disabler;
    wxGetApp().BeginBusyCursor();
    DeleteAllItems();
    const int nImage = m_bWorkspace ? IMAGE_WORKSPACE : IMAGE_REPOSITORY;
    const wxTreeItemId root = AddRoot(strRootText, nImage);
    ProcessStreamFolder(nStreamID, VCM::CString(), root, strSelect);
    Expand(root);
  }
  // Selected once the windows take input again, as a disabled tree keeps
  // its selection unchanged. Without a folder to select the root is: OK
  // then means the stream's top, and the keys have an item to start from.
  const wxTreeItemId item = m_tToSelect.IsOk() ? m_tToSelect : GetRootItem();
  m_tToSelect = wxTreeItemId();
  EnsureVisible(item);
  SelectItem(item);
  SetFocus();
  Enable(m_bEnable);
}

// Depth first, so a parent's items are all in place before the walk goes
// on: the recursion is as deep as the stream's folders.
void CStreamFolderTreeCtrl::ProcessStreamFolder(unsigned int nStreamID, const VCM::CString& strParent,
                                                const wxTreeItemId& parent, const VCM::CString& strSelect)
{
  VCM::CFilePath path;
  path.Parse(strParent, -1, false);
  VRW::TObjectInvokeRef<VRO::CFileEnum> files;
  if (m_bWorkspace)
  {
    if (!m_tWorkspace.IsOk())
      return;
    try
    {
      files = m_tWorkspace->GetFileEnum(path.GeneratePath(), true, WORKSPACE_FOLDERS);
    }
    catch (const EBaseException&)
    {
      // A workspace database that cannot be read lists no folders there:
      // the dialog that asks still opens, with what was read.
      return;
    }
  }
  else
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      m_pRepos != nullptr ? m_pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    if (!view.IsOk())
      return;
    files = view->GetStreamFileEnum(nStreamID, path.GeneratePath(), true, false);
  }
  if (!files.IsOk())
    return;
  VRO::TFolder folder;
  for (bool bMore = files->GetFirstFolder(folder); bMore; bMore = files->GetNextFolder(folder))
  {
    const bool bShared = !m_bWorkspace && folder.bShared;
    const int nImage = bShared ? IMAGE_SHARED : IMAGE_FOLDER;
    const int nSelected = bShared ? IMAGE_SHARED : IMAGE_FOLDER_OPEN;
    TStreamFolderItemData* pData = new TStreamFolderItemData(strParent, folder.strName, bShared);
    const VCM::CString strPath = pData->GetPath();
    const wxTreeItemId item = AppendItem(parent, folder.strName, nImage, nSelected, pData);
    if (!m_tToSelect.IsOk() && strSelect.CmpNoCase(strPath) == 0)
      m_tToSelect = item;
    ProcessStreamFolder(nStreamID, strPath, item, strSelect);
  }
}

VCM::CString CStreamFolderTreeCtrl::GetSelectedPath() const
{
  const wxTreeItemId item = GetSelection();
  const TStreamFolderItemData* pData =
    item.IsOk() ? static_cast<const TStreamFolderItemData*>(GetItemData(item)) : nullptr;
  return pData != nullptr ? pData->GetPath() : VCM::CString();
}

bool CStreamFolderTreeCtrl::IsSelectedItemComponent() const
{
  const wxTreeItemId item = GetSelection();
  const TStreamFolderItemData* pData =
    item.IsOk() ? static_cast<const TStreamFolderItemData*>(GetItemData(item)) : nullptr;
  return pData != nullptr && pData->IsShared();
}

bool CStreamFolderTreeCtrl::SetSelection(const VCM::CFilePath& path)
{
  wxTreeItemId item = GetRootItem();
  if (!item.IsOk())
    return path.GetSegmentCount() == 0;
  for (int n = 0; n < path.GetSegmentCount(); ++n)
  {
    const wxString& strWanted = path.GetSegment(n);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(item, cookie);
    while (child.IsOk() && GetItemText(child) != strWanted)
      child = GetNextChild(item, cookie);
    if (!child.IsOk())
      return false;
    item = child;
  }
  EnsureVisible(item);
  SelectItem(item);
  return true;
}

void CStreamFolderTreeCtrl::OnTreeSelChanging(wxTreeEvent& event)
{
  if (m_bVeto)
    event.Veto();
  else
    event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
