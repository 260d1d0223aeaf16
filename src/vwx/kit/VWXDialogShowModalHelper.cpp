#include "VWXDialogShowModalHelper.h"

#include "VWXApplication.h"
#include "VWXDialog.h"
#include "VWXFrame.h"

namespace KOLVEX {
namespace VWX {

// Without a main frame (a box shown while the client starts or after it has
// closed) there is no stack to keep.
CDialogShowModalHelper::CDialogShowModalHelper(CDialog* pDialog)
{
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->RunModalDialog(pDialog);
}

CDialogShowModalHelper::~CDialogShowModalHelper()
{
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->EndModalDialog();
}

} // namespace VWX
} // namespace KOLVEX
