#pragma once
// The client options sheet of the Tools menu, a tree book: the change
// colours at the top, the file types under "File".

#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetMIMEPg;

class COptionsPropSheet : public CTreeBookPropertySheet
{
public:
  explicit COptionsPropSheet(wxWindow* pParent);

  COptionsPropSheetMIMEPg* GetMIMEPage() const { return m_pMIMEPg; }

private:
  COptionsPropSheetMIMEPg* m_pMIMEPg;
};

} // namespace VWX
} // namespace KOLVEX
