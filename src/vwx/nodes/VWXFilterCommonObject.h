#pragma once
// The filter of every node that builds no other: a wildcard pattern,
// matched without regard to case against one list column or all of them.
// A text without '*' or '?' matches anywhere in a cell.

#include "VWXFilterObject.h"

namespace KOLVEX {
namespace VWX {

class CFilterCommonObject : public CFilterObject
{
public:
  CFilterCommonObject(CPerspectivePtr perspective, CNodePtr node);

  // No menu for fewer than two columns.
  wxMenu* GetMenu() override;
  void SetFilterString(const VCM::CString& strFilter) override;
  bool IncludeChild(CNodePtr child) override;
  // All columns and no text.
  void Initialise() override;
  // One entry a column, then all columns.
  virtual wxMenu* ConstructMenu(int nColumns);

  // Whether the text matches the pattern: '*' any run of characters, '?'
  // one, every other character (a backslash too) itself. An empty text
  // matches only an empty pattern.
  static bool MatchPattern(const wxString& strPattern, const wxString& strText);

protected:
  void SetWildFilterString();
  bool CompareToWildFilter(const VCM::CString& strText);
  // The menu of ConstructMenu with the extra entry after it, the selected
  // entry checked.
  wxMenu* MenuWithExtraEntry(const wchar_t* pszLabel, const wchar_t* pszHelp);
  void CheckSelected(wxMenu* pMenu);

private:
  VCM::CString m_strPattern;
  bool m_bPatternBuilt;
};

} // namespace VWX
} // namespace KOLVEX
