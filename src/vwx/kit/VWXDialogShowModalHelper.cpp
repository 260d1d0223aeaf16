#include "VWXDialogShowModalHelper.h"

#include "VWXDialog.h"
#include "VWXKitHost.h"

namespace KOLVEX {
namespace VWX {

// Without a main frame (a box shown while the client starts or after it has
// closed) there is no stack to keep.
CDialogShowModalHelper::CDialogShowModalHelper(CDialog* pDialog)
{
  CKitHost::RunModalDialog(pDialog);
}

CDialogShowModalHelper::~CDialogShowModalHelper()
{
  CKitHost::EndModalDialog();
}

} // namespace VWX
} // namespace KOLVEX
