#pragma once
// The options sheet of the merge tool for the file type of the file being
// merged: the diff options, the diff fonts, the merge fonts and the find
// options. On OK it stores the options and both font sets of the file
// type, and tells the user of each group the store refused.

#include "VROMIMEAppFilter.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetDiffFontsPg;
class CMIMEAppsPropSheetDiffOptionsPg;
class CMIMEAppsPropSheetMergeFontsPg;
class COptionsPropSheetFindPg;

class CMergeOptions : public CTreeBookPropertySheet
{
public:
  CMergeOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter);

  // The options up to the first refused, then always the diff fonts and
  // the merge fonts; false keeps the sheet open and leaves what was stored.
  bool OnOk() override;

  const VRO::TMIMEAppFilter& GetFilter() const { return m_filter; }
  CMIMEAppsPropSheetDiffOptionsPg* GetOptionsPage() const { return m_pOptionsPg; }
  CMIMEAppsPropSheetDiffFontsPg* GetDiffFontsPage() const { return m_pDiffFontsPg; }
  CMIMEAppsPropSheetMergeFontsPg* GetMergeFontsPage() const { return m_pMergeFontsPg; }

private:
  VRO::TMIMEAppFilter m_filter;
  CMIMEAppsPropSheetDiffOptionsPg* m_pOptionsPg;
  CMIMEAppsPropSheetDiffFontsPg* m_pDiffFontsPg;
  CMIMEAppsPropSheetMergeFontsPg* m_pMergeFontsPg;
  COptionsPropSheetFindPg* m_pFindPg;
};

} // namespace VWX
} // namespace KOLVEX
