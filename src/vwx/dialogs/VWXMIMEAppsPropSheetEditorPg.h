#pragma once
// The editor applications of the file type the sheet edits.

#include "VWXMIMEAppsPropSheetAppPgBase.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetEditorPg : public CMIMEAppsPropSheetAppPgBase
{
public:
  explicit CMIMEAppsPropSheetEditorPg(CMIMEAppsPropSheet* pSheet);

protected:
  void InitialiseApps() override;
};

} // namespace VWX
} // namespace KOLVEX
