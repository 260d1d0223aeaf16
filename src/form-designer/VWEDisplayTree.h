#pragma once
// The control tree beside the design canvas: one item per control, in the
// form's order, its selection in step with the canvas's, and the context
// menu through which controls are added, cut, pasted, deleted and edited.
// The canvas owns the controls and makes every change; the tree decides
// what the menu offers and where a new or pasted control goes.

#include "VWECtrlBase.h"
#include "VWEControlTree.h"

#include <wx/treectrl.h>

#include <cstdint>

class wxMenu;

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;
class CFrame;

// The item's control; the tree owns the data, not the control.
class CDisplayTreeData : public wxTreeItemData
{
public:
  explicit CDisplayTreeData(CCtrlBase* pCtrl) : m_pCtrl(pCtrl) {}

  CCtrlBase* m_pCtrl;
};

class CDisplayTree : public wxTreeCtrl, public IControlTree
{
public:
  // The designer's own commands: the "Add" entries and the three pastes.
  enum TCommandIDs
  {
    ID_ADD_FIRST = 20221,
    ID_ADD_VERTICAL_SIZER = 20222,
    ID_ADD_HORIZONTAL_SIZER = 20223,
    ID_ADD_FLEXGRID_SIZER = 20224,
    ID_ADD_STATIC_TEXT = 20225,
    ID_ADD_TEXT_CTRL = 20226,
    ID_ADD_RICH_TEXT_CTRL = 20227,
    ID_ADD_HYPERLINK = 20228,
    ID_ADD_PANEL = 20229,
    ID_ADD_NOTEBOOK = 20230,
    ID_ADD_CHECKBOX = 20231,
    ID_ADD_LIST_CTRL = 20232,
    ID_ADD_BUTTON = 20233,
    ID_ADD_DATE = 20234,
    ID_ADD_FOREIGN = 20235,
    ID_ADD_COMBOBOX = 20236,
    ID_ADD_HISTORY = 20237,
    ID_ADD_FILES = 20238,
    ID_ADD_LAST = 20239,
    ID_PASTE_CHILD = 20240,
    ID_PASTE_PREVIOUS = 20241,
    ID_PASTE_NEXT = 20242
  };

  // The client's common entries the tree answers.
  enum TCommonIDs
  {
    ID_NEW = 20118,
    ID_OPEN = 20126,
    ID_OPEN_NEW_TAB = 20127,
    ID_OPEN_NEW_WINDOW = 20128,
    ID_PROPERTIES = 20164,
    ID_DELETE = 20166,
    ID_COPY = 20171,
    ID_PASTE = 20300,
    ID_CUT = 20301
  };

  CDisplayTree(wxWindow* pParent, CFrame* pFrame);
  ~CDisplayTree() override;

  void Populate() override;
  wxTreeItemId InsertCtrl(const wxTreeItemId& tParent, CCtrlBase* pCtrl, const wxTreeItemId& tPrevious,
                          bool bFirst) override;
  void Delete(const wxTreeItemId& tItem) override { wxTreeCtrl::Delete(tItem); }
  CCtrlBase* CheckNodeForCtrl(int32_t nCtrlId, const wxTreeItemId& tItem);
  CCtrlBase* GetCtrlBaseFromId(int32_t nCtrlId) override;
  void SetSelection(CCtrlBase* pCtrl) override;
  void SetSelection(const wxTreeItemId& tItem) override;
  static CCtrlBase::TCtrlType ConvertToTCtrlType(int nCommandId, bool& bDefaultName);

  // The menu's "Add" entry for the canvas's selected control: "Controls",
  // then "Sizers"; the caller owns it.
  wxMenu* BuildAddMenu();

  CFrame* m_pFrame;

private:
  CDisplayPanel* GetCanvas() const;
  CCtrlBase* GetSelectedCtrl() const;
  CCtrlBase* GetItemCtrl(const wxTreeItemId& tItem) const;
  wxMenu* BuildKindMenu(const int* pnIds, size_t nIds);
  void ShowContextMenu();

  void OnItemSelected(wxTreeEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnMenuSelection(wxCommandEvent& event);
  void OnDeleteCtrl(wxCommandEvent& event);
  void OnProperties(wxCommandEvent& event);
  void OnCut(wxCommandEvent& event);
  void OnPaste(wxCommandEvent& event);
  void OnUnanswered(wxCommandEvent& event);
  void OnUpdateIfNotTopLevel(wxUpdateUIEvent& event);
  void OnUpdateIfCanBeUsedToAdd(wxUpdateUIEvent& event);
  void OnUpdateIfCanPasteChild(wxUpdateUIEvent& event);
  void OnUpdateIfCanPasteSibling(wxUpdateUIEvent& event);
  // Delete: always, while a control is selected; Properties also needs the
  // client's dialog.
  void OnUpdateIfSelected(wxUpdateUIEvent& event);
  void OnUpdateIfCanEdit(wxUpdateUIEvent& event);
  void OnUpdateUnanswered(wxUpdateUIEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWE
} // namespace KOLVEX
