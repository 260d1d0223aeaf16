/*
 * Queues answers on the modal driver, one per dialog that is to open. For a colour or font dialog
 * the step checks the dialog's class, copies out what it offered and then writes the choice into
 * its data; a cancel has no step.
 */
#include "ToolkitDialogAnswers.h"

#include <wx/colordlg.h>
#include <wx/fontdlg.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace KOLVEX {
namespace TEST {

void CToolkitDialogAnswers::AnswerColour(CModalDriver& tDriver, const wxColour& tChosen, wxColour* pOffered)
{
  // The step runs after this call has returned, so the colour is captured by copy; pOffered is a
  // bare pointer and must still be valid when the dialog opens.
  tDriver.Answer(wxID_OK, [tChosen, pOffered](wxDialog& tDialog) {
    wxColourDialog* pColours = dynamic_cast<wxColourDialog*>(&tDialog);
    ASSERT_NE(pColours, nullptr) << "not the colour dialog: " << tDialog.GetTitle().utf8_string();
    if (pOffered != nullptr)
      *pOffered = pColours->GetColourData().GetColour();
    pColours->GetColourData().SetColour(tChosen);
    // The toolkit builds it on the older colour selection widget, which
    // GTK 3 marks deprecated.
    const GdkRGBA tRgba = {tChosen.Red() / 255.0, tChosen.Green() / 255.0, tChosen.Blue() / 255.0, 1.0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* pSelection =
      gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(pColours->GetHandle()));
    gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(pSelection), &tRgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
  });
}

void CToolkitDialogAnswers::AnswerFont(CModalDriver& tDriver, const wxFont& tChosen, wxFontData* pOffered)
{
  tDriver.Answer(wxID_OK, [tChosen, pOffered](wxDialog& tDialog) {
    wxFontDialog* pFonts = dynamic_cast<wxFontDialog*>(&tDialog);
    ASSERT_NE(pFonts, nullptr) << "not the font dialog: " << tDialog.GetTitle().utf8_string();
    // Copied before the chosen font is set below.
    if (pOffered != nullptr)
      *pOffered = pFonts->GetFontData();
    pFonts->GetFontData().SetChosenFont(tChosen);
  });
}

void CToolkitDialogAnswers::Cancel(CModalDriver& tDriver)
{
  tDriver.Answer(wxID_CANCEL);
}

} // namespace TEST
} // namespace KOLVEX
