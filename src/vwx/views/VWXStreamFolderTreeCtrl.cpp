#include "VWXStreamFolderTreeCtrl.h"

#include "KVXBaseException.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXMainFrame.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_WORKSPACE = 5;
const int IMAGE_REPOSITORY = 31;
const int IMAGE_FOLDER_OPEN = 19;
const int IMAGE_FOLDER = 20;
// Deeper folders than this are not listed: a loop in a broken database
// must not hang the dialog.
const int MAX_DEPTH = 64;

// The path an item holds.
class CPathData : public wxTreeItemData
{
public:
  explicit CPathData(const VCM::CString& strPath) : m_strPath(strPath) {}
  const VCM::CString& GetPath() const { return m_strPath; }

private:
  VCM::CString m_strPath;
};

} // namespace

CStreamFolderTreeCtrl::CStreamFolderTreeCtrl(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, bool bEnable,
                                             bool /*bWithFiles*/)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_SINGLE),
    m_tWorkspace(workspace), m_bEnable(bEnable)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
}

CStreamFolderTreeCtrl::CStreamFolderTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pRepos, bool bEnable,
                                             bool /*bVeto*/)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_SINGLE),
    m_pRepos(pRepos), m_bEnable(bEnable)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
}

void CStreamFolderTreeCtrl::RefreshFolders(unsigned int nStreamID, const VCM::CString& strRootText,
                                           VCM::CString strSelect)
{
  const VCM::CString strPrevious = GetSelectedPath();
  if (!strPrevious.empty())
    strSelect = strPrevious;
  if (m_pRepos != nullptr)
  {
    wxBusyCursor busy;
    wxWindowDisabler disabler(this);
    DeleteAllItems();
    const wxTreeItemId root = AddRoot(strRootText, IMAGE_REPOSITORY, IMAGE_REPOSITORY);
    AddServerFolders(nStreamID, root, VCM::CString(), strSelect, 0);
    Expand(root);
    if (!GetSelection().IsOk())
      SelectItem(root);
    Enable(m_bEnable);
    return;
  }
  {
    wxBusyCursor busy;
    wxWindowDisabler disabler(this);
    Freeze();
    DeleteAllItems();
    const wxTreeItemId root = AddRoot(strRootText, IMAGE_WORKSPACE, IMAGE_WORKSPACE, new CPathData(L"/"));
    AddFolders(root, VCM::CString(), 0);
    Expand(root);
    Thaw();
  }
  wxTreeItemId selected = FindPath(strSelect);
  if (!selected.IsOk())
    selected = GetRootItem();
  EnsureVisible(selected);
  SelectItem(selected);
  Enable(m_bEnable);
}

void CStreamFolderTreeCtrl::AddFolders(const wxTreeItemId& parent, const VCM::CString& strRelative, int nDepth)
{
  if (!m_tWorkspace.IsOk() || nDepth > MAX_DEPTH)
    return;
  VRW::TObjectInvokeRef<VRO::CFileEnum> files;
  try
  {
    files = m_tWorkspace->GetFileEnum(strRelative, false, 2);
  }
  catch (const EBaseException&)
  {
    // A database that cannot be read lists no folders below the root.
    return;
  }
  if (!files.IsOk())
    return;
  for (int i = 0; i < files->GetFolderCount(); ++i)
  {
    const VCM::CString& strName = files->GetFolder(i).strName;
    const VCM::CString strChild = strRelative.empty() ? strName : VCM::CString(strRelative + L"/" + strName);
    const wxTreeItemId item =
      AppendItem(parent, strName, IMAGE_FOLDER, IMAGE_FOLDER_OPEN, new CPathData(VCM::CString(L"/") + strChild));
    AddFolders(item, strChild, nDepth + 1);
  }
  SortChildren(parent);
}

void CStreamFolderTreeCtrl::AddServerFolders(unsigned int nStreamID, const wxTreeItemId& parent,
                                             const VCM::CString& strRelative, const VCM::CString& strSelect,
                                             int nDepth)
{
  if (nDepth > MAX_DEPTH)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pRepos->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files;
  if (view.IsOk())
    files = view->GetStreamFileEnum(nStreamID, strRelative, true, false);
  for (int i = 0; files.IsOk() && i < files->GetFolderCount(); ++i)
  {
    const VCM::CString& strName = files->GetFolder(i).strName;
    const VCM::CString strChild = strRelative.empty() ? strName : VCM::CString(strRelative + L"/" + strName);
    const wxTreeItemId item = AppendItem(parent, strName, IMAGE_FOLDER, IMAGE_FOLDER_OPEN, new CPathData(strChild));
    if (!strSelect.empty() && strChild.CmpNoCase(strSelect) == 0)
      SelectItem(item);
    AddServerFolders(nStreamID, item, strChild, strSelect, nDepth + 1);
  }
}

VCM::CString CStreamFolderTreeCtrl::GetSelectedPath() const
{
  const wxTreeItemId item = GetSelection();
  const CPathData* pData = item.IsOk() ? static_cast<const CPathData*>(GetItemData(item)) : nullptr;
  return pData != nullptr ? pData->GetPath() : VCM::CString();
}

wxTreeItemId CStreamFolderTreeCtrl::FindPath(const VCM::CString& strPath) const
{
  const wxTreeItemId root = GetRootItem();
  if (!root.IsOk())
    return wxTreeItemId();
  VCM::CString strWanted = strPath;
  if (m_pRepos != nullptr)
  {
    // Paths inside the stream: no leading separator, the root has none.
    while (strWanted.StartsWith(L"/"))
      strWanted.erase(0, 1);
    if (strWanted.empty())
      return root;
    return FindBelow(root, strWanted);
  }
  if (!strWanted.StartsWith(L"/"))
    strWanted = VCM::CString(L"/") + strWanted;
  while (strWanted.length() > 1 && strWanted.EndsWith(L"/"))
    strWanted.RemoveLast();
  return FindBelow(root, strWanted);
}

wxTreeItemId CStreamFolderTreeCtrl::FindBelow(const wxTreeItemId& item, const VCM::CString& strPath) const
{
  const CPathData* pData = static_cast<const CPathData*>(GetItemData(item));
  if (pData != nullptr && pData->GetPath() == strPath)
    return item;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
  {
    const wxTreeItemId found = FindBelow(child, strPath);
    if (found.IsOk())
      return found;
  }
  return wxTreeItemId();
}

} // namespace VWX
} // namespace KOLVEX
