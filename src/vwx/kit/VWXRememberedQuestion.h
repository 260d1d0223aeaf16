#pragma once
// One question a batch may ask for many items, in the yes-to-all dialog on
// the main window: "Yes To All" and "No To All" answer it for the rest of
// the batch without showing the dialog again. Each question remembers
// only its own answer.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CRememberedQuestion
{
public:
  // The question's format holds one "%s", which the item's text fills.
  CRememberedQuestion(const wchar_t* pszFormat, const wchar_t* pszCaption);

  // Whether the answer for the item is yes; a closed dialog is a no for
  // this item alone.
  bool Ask(const VCM::CString& strItem);
  // The batch begins again: the next item is asked.
  void Forget() { m_nRemembered = UNDECIDED; }

private:
  enum TRemembered
  {
    UNDECIDED,
    YES_TO_ALL,
    NO_TO_ALL
  };

  const wchar_t* m_pszFormat;
  const wchar_t* m_pszCaption;
  TRemembered m_nRemembered = UNDECIDED;
};

} // namespace VWX
} // namespace KOLVEX
