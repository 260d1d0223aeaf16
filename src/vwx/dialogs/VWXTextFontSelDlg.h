#pragma once
// How one kind of text of the diff, merge and compare views is drawn: font
// face, style, weight and underline, text and background colours, and a
// hatched or plain background, with a preview line that follows every
// change. The point size is the caller's: the font choice offers only it and
// never changes it. The dialog edits a copy; OK and Cancel both leave the
// copy as edited, and only the caller decides whether to take it.

#include "VCMString.h"
#include "VROFontsInfo.h"
#include "VWXDialog.h"
#include "VWXResourceFile.h"

#include <memory>

class wxColourData;
class wxFontData;

namespace KOLVEX {
namespace VWX {

class CTextPreviewCtrl;

class CTextFontSelDlg : public CDialog
{
public:
  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];
  static constexpr int BRUSH_PLAIN = 100;
  static constexpr int BRUSH_HATCHED = 113;
  // The options keep the toolkit's older weight numbers (90 normal, 91
  // light, 92 bold); the font dialogs answer in its numeric scale.
  static int ToStoredWeight(int nNumericWeight);

  // Without its resource the dialog has no window: ShowModal answers
  // wxID_CANCEL at once, and the missing resource is logged.
  CTextFontSelDlg(wxWindow* pParent, const VCM::CString& strTitle, const VCM::CString& strPreviewText,
                  const VRO::CFontsInfo& tFonts, int nPointSize);
  ~CTextFontSelDlg() override;

  const VRO::CFontsInfo& GetFonts() const { return m_tFonts; }
  CTextPreviewCtrl* GetPreview() const { return m_pPreview; }

  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnSelectTextFont(wxCommandEvent& event);
  void OnSelectTextColour(wxCommandEvent& event);
  void OnSelectBackgroundColour(wxCommandEvent& event);
  void OnCheckCrosshatch(wxCommandEvent& event);

protected:
  // The toolkit's own font and colour dialogs, modal on this one; true on
  // OK with the choice in the data. Tests answer them in their place.
  virtual bool ChooseFont(wxFontData& tData);
  virtual bool ChooseColour(wxColourData& tData);

private:
  void BindControls();
  void CreatePreview(const VCM::CString& strPreviewText);
  // The record's colour as the colour dialog's opaque start; the choice
  // back into the record, or false when the dialog was cancelled.
  bool SelectColour(const VRO::CColour& tStart, VRO::CColour& tChosen);
  void UpdatePreview();

  std::unique_ptr<CResourceFile> m_pResource;
  CTextPreviewCtrl* m_pPreview;
  VRO::CFontsInfo m_tFonts;
  int m_nPointSize;
};

} // namespace VWX
} // namespace KOLVEX
