#pragma once
// One named, typed setting of a designed control.

#include "VCMArray.h"
#include "VCMString.h"

#include <wx/dynarray.h>
#include <wx/font.h>

#include <cstddef>

class wxColour;

namespace KOLVEX {
namespace VWE {

class CPropertyNode
{
public:
  enum TPropertyType
  {
    propString,
    propBool,
    propNumber,
    propStringArray,
    propColour,
    propFont
  };

  // A control's set makes and drops some thirty nodes at a time, more of
  // one size than the allocator keeps at hand: they would come from
  // another part of the heap for each control. Freed nodes wait on their
  // thread for the next set instead (a few dozen at most).
  static void* operator new(std::size_t nBytes);
  static void operator delete(void* pNode, std::size_t nBytes) noexcept;

  CPropertyNode();
  // The copy gets a colour object of its own.
  CPropertyNode(const CPropertyNode& other);
  CPropertyNode& operator=(const CPropertyNode& other);
  ~CPropertyNode();

  // Selects the first choice of that label; false, and nothing changed,
  // when no choice has it.
  bool SetChoice(const VCM::CString& strLabel);
  // A node without a colour object takes the caller's; one that has its
  // own copies the value, and the caller keeps its object.
  void SetColour(wxColour* pColour);
  // The colour as a colour property's text holds it: "#RRGGBB".
  static VCM::CString ColourText(const wxColour& colour);

  // Also the property's label and its key everywhere.
  VCM::CString m_strName;
  VCM::CString m_strCategory;
  VCM::CString m_strHelp;
  TPropertyType m_eType;
  // The text, a yes/no's wx flag name, a choice's label or a colour as #RRGGBB.
  VCM::CString m_strValue;
  bool m_bValue;
  // The number, or the selected choice's index.
  int32_t m_nValue;
  VCM::CArray<VCM::CString> m_astrChoices;
  wxArrayInt m_anChoiceValues;
  // Empty when the choices stand for no flags.
  VCM::CArray<VCM::CString> m_astrChoiceWXIds;
  wxColour* m_pColour;
  wxFont m_tFont;
  // Shown, read back and applied.
  bool m_bActive;
  // Applied in the current pass.
  bool m_bProcessed;
  // A setting of the control's item in its parent's sizer.
  bool m_bSizerItem;
};

} // namespace VWE
} // namespace KOLVEX
