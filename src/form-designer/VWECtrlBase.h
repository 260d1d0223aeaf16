#pragma once
// A node of a designed form: a sizer or a window, with its place in the
// tree, its name and bound field, and its settings as an item of its
// parent's sizer.

#include "VCMArray.h"
#include "VCMString.h"

#include <wx/dynarray.h>
#include <wx/treebase.h>

#include <cstddef>
#include <cstdint>

class wxSizerItem;
class wxWindow;

namespace KOLVEX {
namespace VWX {
enum EImageId : int32_t;
}
namespace VWE {

class CPropertyNode;
class CProperties;
class IDesignCanvas;

class CCtrlBase
{
public:
  enum TCtrlType
  {
    ctrlVerticalSizer = 0,
    ctrlHorizontalSizer = 1,
    ctrlFlexGridSizer = 2,
    ctrlStaticText = 3,
    ctrlTextCtrl = 4,
    ctrlMultiLineTextCtrl = 5,
    ctrlPanel = 6,
    ctrlNotebook = 7,
    ctrlCheckBox = 8,
    ctrlForeign = 9,
    ctrlForeignFiles = 10,
    ctrlForeignHistory = 11,
    ctrlComboBox = 12,
    ctrlListCtrl = 13,
    ctrlDatePicker = 14,
    ctrlButton = 15,
    ctrlRichTextCtrl = 16,
    ctrlHyperLink = 17
  };

  enum TChildrenType
  {
    childrenNone,
    childrenSizer,
    childrenWindows,
    childrenPanels,
    childrenAny
  };

  // Which alignment choices a child of this control offers.
  enum TChildAlignment
  {
    childAlignH,
    childAlignV,
    childAlignBoth,
    childAlignNone
  };

  // One row of a style-flag table; a table ends with the category "end".
  struct TPropertyTable
  {
    int32_t nFlag;
    const wchar_t* strCategory;
    const wchar_t* strLabel;
    const wchar_t* strHelp;
    const wchar_t* strWXId;
  };

  // One choice of a property that picks one of several style bit sets.
  struct TStyleChoice
  {
    const wchar_t* pszLabel;
    int32_t nValue;
    const wchar_t* pszWXId;
  };

  static const TPropertyTable atControlBaseFlagTable[];
  static int32_t s_nNextCtrlBaseId;

  // Not entered in the parent's child list: the canvas does that.
  CCtrlBase(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent, TCtrlType eCtrlType, TChildrenType eChildrenType);
  CCtrlBase(const CCtrlBase&) = delete;
  CCtrlBase& operator=(const CCtrlBase&) = delete;
  // The children are the canvas's to destroy.
  virtual ~CCtrlBase();

  virtual VCM::CString GetTreeText() = 0;
  virtual VWX::EImageId GetTreeImage() = 0;
  // For a sizer, the window that hosts it.
  virtual wxWindow* GetWindow() = 0;
  virtual bool IsSizer() = 0;
  virtual void GetProperties(CProperties& properties);
  virtual void UpdateFromProperties(CProperties& properties);
  virtual TChildAlignment GetChildAlignment() { return childAlignNone; }
  virtual void SetName(VCM::CString strName);
  virtual void SetField(VCM::CString strField) { m_strField = strField; }
  // The kind's word, the first part of generated names.
  virtual VCM::CString GetTitle() = 0;
  virtual int GetCount() = 0;
  // Advances the kind's name counter and answers the new value.
  virtual int GetNextId() = 0;
  virtual void SetIdCount(int nCount) = 0;
  virtual bool CanHaveDuplicateField() const { return false; }

  // Children and navigation; positions index the child list.
  // Answers -1 when the child went to the end behind the given one.
  int AddChild(CCtrlBase* pChild, CCtrlBase* pAfter);
  void DeleteChild(int nPos);
  void DetachFromParent();
  int GetChildPosition(const CCtrlBase* pChild) const;
  CCtrlBase* GetChildAt(int nPos) const;
  int GetChildCount() const { return m_apChildren.GetCount(); }
  CCtrlBase* GetFirstChild(int& nPos) const;
  CCtrlBase* GetNextChild(int& nPos) const;
  CCtrlBase* GetPreviousChild(int& nPos) const;
  CCtrlBase* GetLastChild(int& nPos) const;
  CCtrlBase* GetNextSibling() const;
  CCtrlBase* GetPreviousSibling() const;
  // The nearest notebook above, and the page on the way down to this control.
  CCtrlBase* GetNotebook(int& nPage) const;
  // Selects, in every enclosing notebook, the page that holds this control.
  bool MakeVisable();

  // Placement.
  bool CanIAddSizer();
  bool CanBeChild(TCtrlType eKind);
  bool CanBeUsedToAdd(TCtrlType eKind);
  VCM::CString GetMenuLabel(TCtrlType eKind, VCM::CString strLabel);

  // The bound field's name when there is one, else the control's name.
  VCM::CString GetName() const;
  static VCM::CString PreProcessName(const VCM::CString& strName);
  const VCM::CString& GetField() const { return m_strField; }
  const VCM::CString& GetOwnName() const { return m_strName; }

  // The item holding this control in its parent's sizer.
  bool IsSizerItem() const;
  wxSizerItem* GetOurSizerItem() const;
  int GetFlag() const;
  int GetBorder() const;
  int GetStretchFactor() const;
  // None of them lays the form out again.
  void SetFlag(int nFlag);
  void SetBorder(int nBorder);
  void SetStretchFactor(int nStretchFactor);

  static void GetStylePropsFromTable(int nFlags, CProperties& properties, const TPropertyTable* pTable);
  static void SetStylePropsFromTable(int& nFlags, CProperties& properties, const TPropertyTable* pTable);
  static int GetComboStyleSelection(int nFlags, const wxArrayInt& anValues);
  // The choice is the one whose bits the flags meet (GetComboStyleSelection).
  template <size_t N>
  static void AddStyleChoiceProperty(CProperties& properties, const wchar_t* pszCategory, const wchar_t* pszName,
                                     const wchar_t* pszHelp, const TStyleChoice (&atChoices)[N], int nFlags)
  {
    AddStyleChoiceProperty(properties, pszCategory, pszName, pszHelp, atChoices, N, nFlags);
  }
  static void AddStyleChoiceProperty(CProperties& properties, const wchar_t* pszCategory, const wchar_t* pszName,
                                     const wchar_t* pszHelp, const TStyleChoice* pChoices, size_t nChoices,
                                     int nFlags);
  static void SetComboStyleSelection(int& nFlags, const CPropertyNode* pNode, int nKeep);

  IDesignCanvas* GetDisplayPanel() const { return m_pDisplayPanel; }
  CCtrlBase* GetParent() const { return m_pParent; }
  // Cut and paste move a control; its child list entry is the caller's.
  void SetParent(CCtrlBase* pParent) { m_pParent = pParent; }
  TCtrlType GetCtrlType() const { return m_eCtrlType; }
  TChildrenType GetChildrenType() const { return m_eChildrenType; }
  int32_t GetCtrlId() const { return m_nCtrlId; }
  // Undo and redo bring a control back under the id it had.
  void SetCtrlId(int32_t nCtrlId) { m_nCtrlId = nCtrlId; }
  bool IsInNotebook() const { return m_bInNotebook; }
  const wxTreeItemId& GetTreeItem() const { return m_tTreeItem; }
  void SetTreeItem(const wxTreeItemId& tItem) { m_tTreeItem = tItem; }

  static bool IsSizerKind(TCtrlType eKind) { return eKind <= ctrlFlexGridSizer; }

private:

  IDesignCanvas* m_pDisplayPanel;
  CCtrlBase* m_pParent;
  const TCtrlType m_eCtrlType;
  VCM::CArray<CCtrlBase*> m_apChildren;
  wxTreeItemId m_tTreeItem;
  int32_t m_nCtrlId;
  const TChildrenType m_eChildrenType;
  const bool m_bInNotebook;
  VCM::CString m_strName;
  VCM::CString m_strField;
};

} // namespace VWE
} // namespace KOLVEX
