#pragma once
// The properties of one designed control. The set owns its nodes: a copy
// gets duplicates of its own, so the undo history can keep sets that
// outlive the control they came from.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWEPropertyNode.h"

#include <wx/dynarray.h>
#include <wx/font.h>

class wxColour;
class wxPropertyGrid;
class wxWindow;

namespace KOLVEX {
namespace VWE {

// Categories in descending code-point order; equal ones compare 0.
int ComparePropertyNodes(CPropertyNode* const* ppA, CPropertyNode* const* ppB);

class CProperties
{
public:
  // What a set keeps of each property: everything, or only what the
  // control's values are (name, type, value, choices and their wx names),
  // without the category and the help text that only the properties grid
  // shows; or of those values only what a form's XRC text holds, which
  // leaves out a window's font and foreground colour, and its background
  // colour while the background is transparent. The XRC writer reads such
  // a set per control: on a form of thousands of windows, each value left
  // unread is one place in memory fewer to fetch per window.
  enum TKeep
  {
    keepAll,
    keepValues,
    keepWritten
  };

  CProperties() : m_bAddingSizerItem(false), m_bSortRequired(false), m_eKeep(keepAll) {}
  explicit CProperties(TKeep eKeep)
    : m_bAddingSizerItem(false), m_bSortRequired(false), m_eKeep(eKeep)
  {
  }
  CProperties(const CProperties& other);
  CProperties& operator=(const CProperties& other);
  // Moving hands the nodes over, so the history can shift its entries
  // without duplicating every set.
  CProperties(CProperties&& other) noexcept;
  CProperties& operator=(CProperties&& other) noexcept;
  ~CProperties();

  // A property of a name already present reuses that node where it stands;
  // its active and processed marks stay as they were. The texts are taken
  // by value and moved into the node: most callers hand over literals. The
  // category and the help text are always the control's own constants.
  void AddStringProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                         VCM::CString strValue);
  void AddBoolProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                       VCM::CString strWXId, bool bValue);
  void AddNumericProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp, int nValue);
  // Throws the array's index error, changing nothing, for a selection
  // outside the labels.
  void AddStringArrayProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                              VCM::CArray<VCM::CString> astrLabels, int nSelected, wxArrayInt anValues,
                              VCM::CArray<VCM::CString> astrWXIds);
  // The set takes over the colour object.
  void AddColourProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                         wxColour* pColour);
  void AddFontProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp, wxFont tFont);

  // The node of that name, or a new one the caller owns until it is added.
  CPropertyNode* GetNode(const VCM::CString& strName, bool& bCreated);
  // With marking, a node answers true only once per pass.
  bool GetPropertyByName(const VCM::CString& strName, CPropertyNode*& pNode, bool bMarkProcessed);
  // The same for a name the caller has as a constant, without making a
  // string of it first.
  bool GetPropertyByName(const wchar_t* pszName, CPropertyNode*& pNode, bool bMarkProcessed);
  void DeactivatePropertyByName(const VCM::CString& strName);
  void ResetProcessing();

  // Walks the nodes in set order; null past the end.
  CPropertyNode* GetFirstProperty(int& nCursor) const;
  CPropertyNode* GetNextProperty(int& nCursor) const;
  CPropertyNode* GetNextProperty(int& nCursor, bool& bNewCategory) const;

  // Stable; runs only when nodes were added since the last sort.
  void SortByCategory();

  // The texts the XRC writer stores for the sizer item and for the style.
  VCM::CString GetSizerItemFlags() const;
  VCM::CString GetStyleFlags() const;
  void TurnOffAllFlags();
  // Rewrites the caller's text into its long form on the way.
  void TurnOnPropWithWXId(VCM::CString& strFlags);

  // The style the grid is created with. The grid handles Tab itself and
  // keeps tab traversal out of the style it reports afterwards.
  static const long GRID_STYLE;

  wxPropertyGrid* GetPropertyGrid(wxWindow* pParent);
  // Takes the grid's values and answers the set as it was before.
  CProperties UpdateFromGrid(wxPropertyGrid* pGrid);

  void SetAddingSizerItem(bool bAdding) { m_bAddingSizerItem = bAdding; }
  // A set of keepWritten: the values that the XRC text does not hold are
  // not asked for.
  bool KeepsOnlyWritten() const { return m_eKeep == keepWritten; }

private:
  CPropertyNode* FindNode(const VCM::CString& strName) const;
  CPropertyNode* FindNode(const wchar_t* pszName, size_t nLength) const;
  bool TakeNode(CPropertyNode* pNode, CPropertyNode*& pFound, bool bMarkProcessed);
  CPropertyNode* PrepareNode(const wchar_t* pszCategory, VCM::CString& strName, const wchar_t* pszHelp,
                             CPropertyNode::TPropertyType eType);
  VCM::CString FlagText(bool bSizerItem) const;
  static VCM::CArray<CPropertyNode*> Duplicates(const VCM::CArray<CPropertyNode*>& apNodes);
  static void DeleteNodes(VCM::CArray<CPropertyNode*>& apNodes);

  VCM::CArray<CPropertyNode*> m_apNodes;
  bool m_bAddingSizerItem;
  bool m_bSortRequired;
  TKeep m_eKeep;
};

} // namespace VWE
} // namespace KOLVEX
