#pragma once
// The diff applications of the file type the sheet edits.

#include "VWXMIMEAppsPropSheetAppPgBase.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetDiffPg : public CMIMEAppsPropSheetAppPgBase
{
public:
  explicit CMIMEAppsPropSheetDiffPg(CMIMEAppsPropSheet* pSheet);

protected:
  void InitialiseApps() override;
};

} // namespace VWX
} // namespace KOLVEX
