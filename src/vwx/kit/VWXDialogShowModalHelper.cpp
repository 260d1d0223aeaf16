#include "VWXDialogShowModalHelper.h"

#include "VWXApplication.h"
#include "VWXDialog.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

// Without a main frame (a box shown while the client starts or after it has
// closed) there is no stack to keep.
CDialogShowModalHelper::CDialogShowModalHelper(CDialog* pDialog)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->RunModalDialog(pDialog);
}

CDialogShowModalHelper::~CDialogShowModalHelper()
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->EndModalDialog();
}

} // namespace VWX
} // namespace KOLVEX
