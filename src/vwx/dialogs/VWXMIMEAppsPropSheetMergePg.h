#pragma once
// The merge applications of the file type the sheet edits.

#include "VWXMIMEAppsPropSheetAppPgBase.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetMergePg : public CMIMEAppsPropSheetAppPgBase
{
public:
  explicit CMIMEAppsPropSheetMergePg(CMIMEAppsPropSheet* pSheet);

protected:
  void InitialiseApps() override;
};

} // namespace VWX
} // namespace KOLVEX
