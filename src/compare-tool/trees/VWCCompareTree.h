#pragma once
// One side of the stream compare: the side's folders and files as rows
// marked matching, changed, added or missing in the compare window's
// styles, with a blank placeholder row wherever the other side has an item
// this side lacks. Selection, expansion and scrolling go to the compare
// window, which repeats them in the other tree; a right click offers the
// differences or either file, a double click asks for the differences.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWCCompareTreeBase.h"
#include "VWCCompareTreeData.h"

#include <wx/itemattr.h>

#include <functional>

namespace KOLVEX {
namespace VWX {
class CCommonMenu;
}
namespace VWC {

class ICompareTreeWnd;

class CCompareTree : public CCompareTreeBase
{
public:
  typedef CCompareTreeData::TType TType;
  // The commands of the context menu and of a double click.
  enum
  {
    ID_SHOW_DIFFERENCES = 20247,
    ID_SHOW_LEFT_FILE = 20248,
    ID_SHOW_RIGHT_FILE = 20249
  };
  // The frame's image list: a folder and a file.
  static constexpr int IMAGE_FOLDER = 19;
  static constexpr int IMAGE_FILE = 13;

  CCompareTree(wxWindow* pParent, ICompareTreeWnd* pWnd, bool bLeft);
  ~CCompareTree() override;

  wxTreeItemId AddItem(int nId, const VCM::CString& strText, TType eType, int nImage, int nSelImage);
  // Tree mode: a folder row under the current folder, made current. Flat
  // mode: the root when there is none, else only the folder path grows.
  wxTreeItemId AddFolder(int nId, const VCM::CString& strName, TType eType);
  // Flat mode labels the file with its path below the compared folder.
  wxTreeItemId AddFile(int nId, const VCM::CString& strName, TType eType);
  // A folder's final type is known once its contents are in.
  void CloseFolder(TType eType);
  void SetItemType(const wxTreeItemId& item, TType eType);
  // Takes the window's styles again (after its options changed): every row
  // of a kind shares its kind's colours and font, so all rows follow.
  void RefreshStyles();
  void SetFlatMode(bool bFlat);
  bool IsFlatMode() const { return m_flatMode; }
  void SetSelection(const wxTreeItemId& item);
  // Removes the folders the list options (bits: 1 matching, 2 changed, 4
  // new on the left, 8 new on the right) do not show and that ended up
  // empty. Facing trees apply the same bits to facing rows.
  void ClearBadFolders(int nMask);
  bool CheckFolder(const wxTreeItemId& item, int nMask, bool bTop);
  CCompareTreeData* GetSelectedData() const;
  // The selected file's entry and path; false for no selection, a folder,
  // a placeholder or (flat mode) a label that is no path.
  bool GetSelectedFileData(int& nId, VCM::CFilePath& path) const;
  wxTreeItemId GetCurrentFolder() const { return m_curFolder; }
  bool IsLeft() const { return m_left; }

  // The compare window's shared scrollbar.
  int GetScrollPos(int nOrient) const override;
  void SetScrollbars(int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX = 0, int nPosY = 0,
                     bool bNoRefresh = false) override;

  // Set by the compare window while it repeats an action in both trees.
  void SetInSync(bool bInSync) { m_inSync = bInSync; }
  bool IsInSync() const { return m_inSync; }
  bool IsLeftFileEnabled() const { return m_leftFileEnabled; }
  bool IsRightFileEnabled() const { return m_rightFileEnabled; }
  // Where the context menu goes; the main frame's pop-up by default.
  void SetMenuShower(std::function<void(VWX::CCommonMenu&)> fnShow) { m_fnShowMenu = std::move(fnShow); }

protected:
  void OnChar(wxKeyEvent& event) override;
  void OnRightDown(wxMouseEvent& event) override;
  void OnLeftDClick(wxMouseEvent& event) override;
  void OnMouse(wxMouseEvent& event) override;

private:
  void OnItemSelecting(wxTreeEvent& event);
  void OnExpand(wxTreeEvent& event);
  void OnCollapse(wxTreeEvent& event);
  void OnUpdateDiff(wxUpdateUIEvent& event);
  // A row under the current folder with its label already stored.
  wxTreeItemId AddRow(int nId, const CLabelStore::TLabel& tLabel, TType eType, int nImage, int nSelImage);
  CCompareTreeData* DataOf(const wxTreeItemId& item) const;
  // The row under a mouse event's point.
  wxTreeItemId RowAt(const wxMouseEvent& event);
  void DropLastFolder();
  // The window's style of a kind, asked once until RefreshStyles.
  void FetchStyle(TType eType);
  void RestoreHilight(const wxTreeItemId& parent);

  bool m_inSync = false;
  ICompareTreeWnd* m_compareWnd;
  wxTreeItemId m_curFolder;
  VCM::CFilePath m_folderPath;
  // m_folderPath as text, made when it changes rather than for every file.
  VCM::CString m_strFolderText;
  wxItemAttr m_aTypeAttrs[CCompareTreeData::typeAdded + 1];
  wxColour m_aTypeHilight[CCompareTreeData::typeAdded + 1];
  bool m_abStyled[CCompareTreeData::typeAdded + 1] = {};
  bool m_left;
  bool m_leftFileEnabled = false;
  bool m_rightFileEnabled = false;
  bool m_flatMode = true;
  std::function<void(VWX::CCommonMenu&)> m_fnShowMenu;
};

} // namespace VWC
} // namespace KOLVEX
