#pragma once
// The client options sheet of the Tools menu, a tree book of the client's
// own options: workspace, submit, update, adding files, SCC and fetch
// counts, the file types and change colours under "File", find and window.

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
