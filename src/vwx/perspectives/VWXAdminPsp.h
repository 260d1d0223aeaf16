#pragma once
// The Administration perspective: one for the whole main window, whatever
// the repository; its tree starts at the servers' root.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CAdminPsp : public CTreeNotebookPsp
{
public:
  explicit CAdminPsp(wxWindow* pParent);

  CNodePtr GetCtrlerRoot() const override;
};

} // namespace VWX
} // namespace KOLVEX
