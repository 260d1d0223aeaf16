#pragma once
// The stream picker that dialogs and wizards embed: a tabbed notebook of
// trees, each showing the repository's streams in another arrangement (by
// stream folder, by what each was made from, the ancestors or the children
// of a base stream, the stream folders alone). The mode, given once, says
// which pages there are and what a valid pick is. The trees are filled from
// the repository view's stream enumeration when the control is made and on
// each RebuildPages(); the picks are read from the page in front.

#include "VCMString.h"
#include "VWXNotebookBase.h"

#include <wx/treebase.h>

#include <set>

class wxTreeCtrl;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
class CStreamEnum;
struct TStream;
} // namespace VRO

namespace VWX {

struct TStreamItemData;

class CStreamTreeCtrl : public CNotebookBase
{
public:
  enum TMode
  {
    // A stream, not a folder: the Normal and Hierarchy pages.
    MODE_STREAM = 0,
    // A stream folder or the top level: the Folders page.
    MODE_FOLDER = 1,
    // A stream related to the base stream: Normal, Hierarchy, Ancestors
    // and Children.
    MODE_RELATED = 2
  };

  // The proxy must outlive the control. The style word is kept for the
  // owners' sake; the control does not apply it.
  CStreamTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pProxy, unsigned int nBaseStreamID, TMode nMode,
                  long nStyle);

  // Builds the mode's pages again from the enumeration. Not named Refresh:
  // through a window pointer that name repaints.
  void RebuildPages();
  // True when the selection of the page in front suits the mode; otherwise
  // one message box says why and the answer is false.
  bool ValidateAndWarnUser(bool bAllowBaseStream);
  // Of the selected item of the page in front: 0, false and empty texts
  // when there is no page, no selection or no item data.
  unsigned int GetStreamID() const;
  bool IsStreamFolder() const;
  // Both the stream's path ("/demo/demo_dev"); empty also when the
  // repository is offline.
  VCM::CString GetStreamName() const;
  VCM::CString GetStreamPath() const;
  // The tabs carry no images: each page tree takes the frame's node images
  // when it is made.
  void SetImageList(wxImageList* pImageList) override;

  TMode GetMode() const { return m_nMode; }
  long GetStyleWord() const { return m_nStyle; }
  // The page trees, null until built.
  wxTreeCtrl* GetNormalTree() const { return m_pNormal; }
  wxTreeCtrl* GetHierarchyTree() const { return m_pHierarchy; }
  wxTreeCtrl* GetAncestorsTree() const { return m_pAncestors; }
  wxTreeCtrl* GetChildrenTree() const { return m_pChildren; }
  wxTreeCtrl* GetFoldersTree() const { return m_pFolders; }

private:
  // The page's tree, made on first use, emptied and given its root, which
  // it answers.
  wxTreeItemId StartPage(wxTreeCtrl*& pTree, const wchar_t* pszCaption, const wchar_t* pszToolTip);
  wxTreeCtrl* CreatePage(const wchar_t* pszCaption, const wchar_t* pszToolTip);
  // The enumeration a page is filled from; null, the control disabled,
  // when the repository is offline.
  VRO::CStreamEnum* PageStreams();
  static void ShowSelection(wxTreeCtrl* pTree);

  void RefreshTree();
  void ProcessTreeStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent, const VRO::TStream& stream);
  void RefreshHierarchy();
  void ProcessHierarchyStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent, const VRO::TStream& stream);
  void RefreshAncestors();
  void ProcessAncestorStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent, const VRO::TStream& stream);
  void RefreshChildren();
  void ProcessChildrenStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent, const VRO::TStream& stream);
  void RefreshFolders();
  void ProcessFolderStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent, const VRO::TStream& stream);

  wxTreeItemId AppendStream(wxTreeCtrl* pTree, const wxTreeItemId& parent, const VCM::CString& strText,
                            const VRO::TStream& stream, int nImage);
  // The stream's item under its path; an invalid item when the page holds
  // the stream already.
  wxTreeItemId AppendPathItem(wxTreeCtrl* pTree, VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                              const VRO::TStream& stream);
  // Each entry is added once per page build, so a cycle in the server's
  // data ends there instead of recursing for ever.
  bool FirstVisit(unsigned int nID) { return m_setVisited.insert(nID).second; }
  // The item data of the selection of the page in front.
  const TStreamItemData* SelectedData() const;
  VRO::CStreamEnum* OnlineStreams() const;
  static void Warn(const wchar_t* pszText);

  wxTreeCtrl* m_pNormal = nullptr;
  wxTreeCtrl* m_pHierarchy = nullptr;
  wxTreeCtrl* m_pAncestors = nullptr;
  wxTreeCtrl* m_pChildren = nullptr;
  wxTreeCtrl* m_pFolders = nullptr;
  TMode m_nMode;
  VRO::CReposViewProxy* m_pProxy;
  unsigned int m_nBaseStreamID;
  long m_nStyle;
  // Set by the first selection rule that fires, never cleared: the Normal,
  // Hierarchy and Children rules apply to the first fill only.
  bool m_bInitialSelection = false;
  std::set<unsigned int> m_setVisited;
};

} // namespace VWX
} // namespace KOLVEX
