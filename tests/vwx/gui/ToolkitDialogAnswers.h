#pragma once
// Answers for the toolkit's own colour and font dialogs, queued on the
// modal driver: the dialog returns OK without being shown, holding the
// given choice where the code that opened it reads it back.

#include "ModalDriver.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/fontdata.h>

namespace KOLVEX {
namespace TEST {

class CToolkitDialogAnswers
{
public:
  CToolkitDialogAnswers() = delete;

  // The native colour dialog reads its choice from its widget after the
  // answer, so the colour goes there too. The offered colour is kept.
  static void AnswerColour(CModalDriver& tDriver, const wxColour& tChosen, wxColour* pOffered = nullptr);
  // The font dialog's data: its offer is kept, the chosen font set.
  static void AnswerFont(CModalDriver& tDriver, const wxFont& tChosen, wxFontData* pOffered = nullptr);
  static void Cancel(CModalDriver& tDriver);
};

} // namespace TEST
} // namespace KOLVEX
