#pragma once
// The "Global Properties" sheet of a server. Its file security, stream
// security and custom action pages come with the server administration;
// until then it holds one empty page.

#include "VWXPropertySheetBase.h"

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CGlobalPropSheet : public CPropertySheetBase
{
public:
  CGlobalPropSheet(wxWindow* pParent, VRM::CConnectionProxy* pProxy);

  VRM::CConnectionProxy* GetProxy() const { return m_pProxy; }

private:
  VRM::CConnectionProxy* m_pProxy;
};

} // namespace VWX
} // namespace KOLVEX
