#pragma once
// Everything the client keeps for one file type on one sheet: the key and
// display settings, the editor, diff and merge applications, the diff
// options and the fonts of the diff and merge views. The pages only hold
// values; OK stores them all, in a fixed order, through one store. Opened
// with an empty key it creates a file type.

#include "VROMIMEAppFilter.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
} // namespace VRO

namespace VWX {

class CMIMEAppsPropSheetAppPgBase;
class CMIMEAppsPropSheetDiffFontsPg;
class CMIMEAppsPropSheetDiffOptionsPg;
class CMIMEAppsPropSheetDiffPg;
class CMIMEAppsPropSheetEditorPg;
class CMIMEAppsPropSheetGenPg;
class CMIMEAppsPropSheetMergeFontsPg;
class CMIMEAppsPropSheetMergePg;

class CMIMEAppsPropSheet : public CTreeBookPropertySheet
{
public:
  CMIMEAppsPropSheet(wxWindow* pParent, const VRO::TMIMEAppFilter& filter);
  ~CMIMEAppsPropSheet() override;

  // Creates or renames the key, then the lists, the general options, the
  // diff options and both font settings; each refusal is told, the two of
  // the key stop at once. False keeps the sheet open with what was stored.
  bool OnOk() override;

  // The key the pages were loaded for; after a create or a rename the key
  // the file now holds, so that a further OK updates it.
  const VRO::TMIMEAppFilter& GetInitialFilter() const { return m_initialFilter; }

  // The user guide's place for the sheet.
  static VCM::CString HelpLocation();

  CMIMEAppsPropSheetGenPg* m_pGenPg;
  CMIMEAppsPropSheetEditorPg* m_pEditorPg;
  CMIMEAppsPropSheetDiffPg* m_pDiffPg;
  CMIMEAppsPropSheetMergePg* m_pMergePg;
  CMIMEAppsPropSheetDiffOptionsPg* m_pDiffOptionsPg;
  CMIMEAppsPropSheetDiffFontsPg* m_pDiffFontsPg;
  CMIMEAppsPropSheetMergeFontsPg* m_pMergeFontsPg;

private:
  bool StoreKeyAndLists(VRO::CMIMEAppConfig& config, const VRO::TMIMEAppFilter& newFilter, bool& bResult);
  bool StoreGeneral(VRO::CMIMEAppConfig& config, VRO::TMIMEAppFilter& newFilter);

  VRO::TMIMEAppFilter m_initialFilter;
};

} // namespace VWX
} // namespace KOLVEX
