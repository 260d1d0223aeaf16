#pragma once
// The diff options of one file type on a property sheet page: line numbers,
// white space shown and ignored, case, spaces for tabs, tab size and the
// intra-line percentage. The page only holds the values; the sheet that
// owns it stores them on OK.

#include "VCMString.h"
#include "VROMIMEAppFilter.h"
#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
} // namespace VRO

namespace VWX {

class CMIMEAppsPropSheetDiffOptionsPg : public CPropertySheetPageBase
{
public:
  CMIMEAppsPropSheetDiffOptionsPg(CPropertySheetBase* pSheet, const VRO::TMIMEAppFilter& filter);

  // Reads the values from the store and binds the controls to them.
  void OnCreateControls() override;

  bool GetShowLineNo() const { return m_bShowLineNo; }
  bool GetShowWhitespace() const { return m_bShowWhitespace; }
  bool GetIgnoreWhitespace() const { return m_bIgnoreWhitespace; }
  bool GetIgnoreCase() const { return m_bIgnoreCase; }
  bool GetInsertSpaces() const { return m_bInsertSpaces; }
  // As typed: the sheet converts them.
  const VCM::CString& GetTabSize() const { return m_strTabSize; }
  const VCM::CString& GetIntraLinePercent() const { return m_strIntraLinePercent; }

  // The key Store writes under, once the owning sheet created or renamed
  // the file type the page was loaded for.
  void SetFilter(const VRO::TMIMEAppFilter& filter) { m_filter = filter; }
  // The seven values into the store for the page's file type, in the
  // page's order, up to the first the store refuses; the texts as numbers
  // (empty or no number 0, a fraction cut). False at a refusal.
  bool Store(VRO::CMIMEAppConfig& config) const;

private:
  void InitialiseResources();

  VRO::TMIMEAppFilter m_filter;
  bool m_bShowLineNo;
  bool m_bShowWhitespace;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  bool m_bInsertSpaces;
  VCM::CString m_strTabSize;
  VCM::CString m_strIntraLinePercent;
};

} // namespace VWX
} // namespace KOLVEX
