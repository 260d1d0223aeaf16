#pragma once
// Keeps a dialog on the main frame's modal-dialog stack for the life of the
// object, so that work done after the modal loop of a ShowModal override
// still sees the dialog as up.

namespace KOLVEX {
namespace VWX {

class CDialog;

class CDialogShowModalHelper
{
public:
  explicit CDialogShowModalHelper(CDialog* pDialog);
  // Pops the top entry, whichever dialog it belongs to: guards and modal
  // runs nest strictly.
  ~CDialogShowModalHelper();
  CDialogShowModalHelper(const CDialogShowModalHelper&) = delete;
  CDialogShowModalHelper& operator=(const CDialogShowModalHelper&) = delete;
};

} // namespace VWX
} // namespace KOLVEX
