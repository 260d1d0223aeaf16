#include "VWXStreamAndStreamFolderTreeCtrl.h"

#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_STREAM = 31;
const int IMAGE_FOLDER_OPEN = 19;
const int IMAGE_FOLDER = 20;
const wchar_t NO_STREAM[] = L"You must select a stream for this operation";

VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

long TreeStyle(uint32_t nFlags)
{
  long nStyle = wxBORDER_SIMPLE | wxTR_HAS_BUTTONS | wxTR_SINGLE;
  if ((nFlags & CStreamSelectionInterface::SHOW_ROOT) == 0)
    nStyle |= wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT;
  return nStyle;
}

} // namespace

// A stream (empty folder path) or a folder inside one; bLoaded once its
// folders are listed.
class CStreamAndStreamFolderTreeCtrl::CItemData : public wxTreeItemData
{
public:
  CItemData(unsigned int nStream, const VCM::CFilePath& folder, unsigned int nFolderID)
    : nStreamID(nStream), tFolder(folder), nFolder(nFolderID)
  {}
  unsigned int nStreamID;
  VCM::CFilePath tFolder;
  unsigned int nFolder;
  bool bLoaded = false;
};

CStreamAndStreamFolderTreeCtrl::CStreamAndStreamFolderTreeCtrl(wxWindow* pParent, CReposNodeFactory* pFactory,
                                                               uint32_t nFlags)
  : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, TreeStyle(nFlags)),
    CStreamSelectionInterface(pFactory, nFlags)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList());
  Bind(wxEVT_TREE_ITEM_EXPANDING, &CStreamAndStreamFolderTreeCtrl::OnExpanding, this);
  if ((nFlags & INPUT_LOCKED) != 0)
  {
    // The user may look but not choose: clicks and keys go nowhere, while
    // the owner's own preselection still works.
    auto fnSwallow = [](wxEvent&) {};
    Bind(wxEVT_LEFT_DOWN, fnSwallow);
    Bind(wxEVT_LEFT_DCLICK, fnSwallow);
    Bind(wxEVT_RIGHT_DOWN, fnSwallow);
    Bind(wxEVT_KEY_DOWN, fnSwallow);
    Bind(wxEVT_CHAR, fnSwallow);
  }
}

const CStreamAndStreamFolderTreeCtrl::CItemData* CStreamAndStreamFolderTreeCtrl::DataOf(const wxTreeItemId& item) const
{
  return item.IsOk() ? static_cast<const CItemData*>(GetItemData(item)) : nullptr;
}

bool CStreamAndStreamFolderTreeCtrl::Initialise()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(GetFactory());
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  VCM::CArray<VRO::TStream> aStreams;
  VRO::TStream stream;
  unsigned int nPosition = 0;
  for (bool bMore = pStreams != nullptr && pStreams->GetFirst(stream, nPosition); bMore;
       bMore = pStreams->GetNext(stream, nPosition))
    aStreams.Add(stream);
  FillStreams(aStreams);
  return true;
}

void CStreamAndStreamFolderTreeCtrl::FillStreams(const VCM::CArray<VRO::TStream>& aStreams)
{
  Freeze();
  DeleteAllItems();
  m_mapStreams.clear();
  m_mapRecords.clear();
  AddRoot(L"Streams", IMAGE_STREAM, IMAGE_STREAM);
  AddStreams(aStreams);
  Thaw();
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = GetFirstChild(GetRootItem(), cookie);
  if (first.IsOk())
  {
    Expand(first);
    SelectItem(first);
  }
}

// Parents before children whatever the server's order: each stream waits
// in its parent's list until the parent has its item.
void CStreamAndStreamFolderTreeCtrl::AddStreams(const VCM::CArray<VRO::TStream>& aStreams)
{
  std::map<unsigned int, std::vector<int>> mapChildren;
  for (int i = 0; i < aStreams.GetCount(); ++i)
  {
    m_mapRecords[aStreams[i].nID] = aStreams[i];
    mapChildren[aStreams[i].nParentID].push_back(i);
  }
  const bool bFolders = (GetFlags() & SELECT_FOLDERS) != 0;
  std::vector<std::pair<unsigned int, wxTreeItemId>> aPending{{0u, GetRootItem()}};
  // A parent the list does not hold leaves its children under the root.
  for (const auto& entry : mapChildren)
    if (entry.first != 0 && m_mapRecords.count(entry.first) == 0)
      aPending.push_back({entry.first, GetRootItem()});
  while (!aPending.empty())
  {
    const auto parent = aPending.back();
    aPending.pop_back();
    auto found = mapChildren.find(parent.first);
    if (found == mapChildren.end())
      continue;
    for (int nIndex : found->second)
    {
      const VRO::TStream& record = aStreams[nIndex];
      if (m_mapStreams.count(record.nID) != 0)
        continue;
      const wxTreeItemId item = AppendItem(parent.second, record.strName, IMAGE_STREAM, IMAGE_STREAM,
                                           new CItemData(record.nID, VCM::CFilePath(), 0));
      m_mapStreams[record.nID] = item;
      if (bFolders)
        SetItemHasChildren(item, true);
      aPending.push_back({record.nID, item});
    }
    mapChildren.erase(found);
  }
}

void CStreamAndStreamFolderTreeCtrl::LoadFolders(const wxTreeItemId& item)
{
  CItemData* pData = item.IsOk() ? static_cast<CItemData*>(GetItemData(item)) : nullptr;
  if (pData == nullptr || pData->bLoaded || (GetFlags() & SELECT_FOLDERS) == 0)
    return;
  pData->bLoaded = true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(GetFactory());
  VRW::TObjectInvokeRef<VRO::CFileEnum> files;
  if (view.IsOk())
    files = view->GetStreamFileEnum(pData->nStreamID, pData->tFolder.GeneratePath(), true, false);
  const unsigned int nStreamID = pData->nStreamID;
  const VCM::CFilePath parent = pData->tFolder;
  for (int i = 0; files.IsOk() && i < files->GetFolderCount(); ++i)
  {
    VCM::CFilePath folder = parent;
    folder.Add(files->GetFolder(i).strName);
    const wxTreeItemId child = AppendItem(item, files->GetFolder(i).strName, IMAGE_FOLDER, IMAGE_FOLDER_OPEN,
                                          new CItemData(nStreamID, folder, files->GetFolder(i).nID));
    SetItemHasChildren(child, true);
  }
  // A folder found empty shows no button to open.
  if (GetChildrenCount(item, false) == 0)
    SetItemHasChildren(item, false);
}

void CStreamAndStreamFolderTreeCtrl::OnExpanding(wxTreeEvent& event)
{
  LoadFolders(event.GetItem());
  event.Skip();
}

wxTreeItemId CStreamAndStreamFolderTreeCtrl::FindStream(unsigned int nStreamID) const
{
  const auto found = m_mapStreams.find(nStreamID);
  return found != m_mapStreams.end() ? found->second : wxTreeItemId();
}

wxTreeItemId CStreamAndStreamFolderTreeCtrl::FindChildFolder(const wxTreeItemId& parent, const VCM::CString& strName)
{
  LoadFolders(parent);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
    if (GetItemText(child) == static_cast<const wxString&>(strName))
      return child;
  return wxTreeItemId();
}

bool CStreamAndStreamFolderTreeCtrl::SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder)
{
  if (nStreamID == 0)
  {
    UnselectAll();
    return false;
  }
  wxTreeItemId item = FindStream(nStreamID);
  if (!item.IsOk())
    return false;
  if (folder.GetSegmentCount() > 0 && (GetFlags() & SELECT_FOLDERS) == 0)
    return false;
  for (int i = 0; i < folder.GetSegmentCount() && item.IsOk(); ++i)
  {
    Expand(item);
    item = FindChildFolder(item, folder.GetSegment(i));
  }
  if (!item.IsOk())
    return false;
  EnsureVisible(item);
  SelectItem(item);
  return true;
}

bool CStreamAndStreamFolderTreeCtrl::SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder)
{
  const unsigned int nStreamID = item.nStreamId;
  return SetSelection(nStreamID, folder);
}

void CStreamAndStreamFolderTreeCtrl::RefuseSelection(bool bReport) const
{
  if (bReport)
    wxGetApp().DisplayMessage(NO_STREAM, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(),
                              VCM::CString());
}

bool CStreamAndStreamFolderTreeCtrl::GetSelection(VCM::CFilePath& recommended, VCM::CString& strName,
                                                  VCM::CFilePath& folder, bool bReport, VCM::CString& /*strSolution*/,
                                                  bool /*bIgnoreSolution*/)
{
  const CItemData* pData = DataOf(GetSelection());
  const auto record = pData != nullptr ? m_mapRecords.find(pData->nStreamID) : m_mapRecords.end();
  const bool bStreamAllowed = pData != nullptr && (!pData->tFolder.IsEmpty() || (GetFlags() & SELECT_STREAMS) != 0);
  if (record == m_mapRecords.end() || !bStreamAllowed)
  {
    RefuseSelection(bReport);
    return false;
  }
  folder = pData->tFolder;
  VRO::CReposViewProxy* pProxy = GetFactory() != nullptr ? GetFactory()->GetReposView() : nullptr;
  recommended = record->second.GetRecommendedPath(pProxy);
  strName = record->second.strName;
  return true;
}

VCM::CString CStreamAndStreamFolderTreeCtrl::GetSelectedDisplayName()
{
  const wxTreeItemId item = GetSelection();
  return DataOf(item) != nullptr ? VCM::CString(GetItemText(item)) : VCM::CString();
}

unsigned int CStreamAndStreamFolderTreeCtrl::GetSelectedStreamID()
{
  const CItemData* pData = DataOf(GetSelection());
  return pData != nullptr ? pData->nStreamID : 0;
}

bool CStreamAndStreamFolderTreeCtrl::GetSelectedStream(unsigned int& nStreamID, unsigned int& /*nItemID*/,
                                                       unsigned int& nFolderID, VCM::CFilePath& folder)
{
  const CItemData* pData = DataOf(GetSelection());
  if (pData == nullptr)
  {
    RefuseSelection(true);
    return false;
  }
  nStreamID = pData->nStreamID;
  nFolderID = pData->nFolder;
  folder = pData->tFolder;
  return true;
}

bool CStreamAndStreamFolderTreeCtrl::RefreshSelectedNode(int /*nMode*/)
{
  const wxTreeItemId item = GetSelection();
  CItemData* pData = item.IsOk() ? static_cast<CItemData*>(GetItemData(item)) : nullptr;
  if (pData == nullptr)
    return false;
  DeleteChildren(item);
  pData->bLoaded = false;
  if ((GetFlags() & SELECT_FOLDERS) != 0)
    SetItemHasChildren(item, true);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
