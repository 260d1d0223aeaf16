#pragma once
// "File Type Application": one external application of a file type, its
// name, program, parameters, quoting and whether it is the default of its
// list. The sheet edits a copy; after OK the caller reads the record and
// the default flag and decides where they go. Read-only entries (the
// built-in tool, the desktop's application) still let the default flag
// change.

#include "VROMIMEApp.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppPropSheetGenPg;

class CMIMEAppPropSheet : public CPropertySheetBase
{
public:
  CMIMEAppPropSheet(wxWindow* pParent, const VRO::TMIMEApp& app, bool bReadOnly, bool bDefault, bool bHideDefault);
  ~CMIMEAppPropSheet() override;

  // Takes the page's values; refuses, with a message for each, an empty
  // name and an empty path.
  bool OnOk() override;

  // The user guide's place for the sheet.
  static VCM::CString HelpLocation();

  CMIMEAppPropSheetGenPg* m_pGenPg;
  VRO::TMIMEApp m_app;
  bool m_bDefault;
  bool m_bHideDefault;
  bool m_bReadOnly;
};

} // namespace VWX
} // namespace KOLVEX
