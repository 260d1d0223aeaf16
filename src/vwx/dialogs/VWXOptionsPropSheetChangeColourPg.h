#pragma once
// The options sheet's page "Colours": the colours that mark files by change
// state, one of four fixed schemes or five colours picked by the user.
// Confirming it has the main frame read the colours again.

#include "VROChangeColours.h"
#include "VROOptionsConfig.h"
#include "VWXPropertySheetPageBase.h"

#include <functional>

class wxChoice;

namespace KOLVEX {
namespace VWX {

class CTextPreviewCtrl;

class COptionsPropSheetChangeColourPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetChangeColourPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  bool OnOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;

  // Selects the scheme in the choice, raising no event.
  void SwitchToScheme(VRO::TChangeColourScheme nScheme);
  // Asks for a colour over the parent in a dialog of that title, starting
  // at the colour given; false when the user chose none. The toolkit's
  // dialog hands back only what its own chooser holds, so tests put their
  // own asker in its place.
  typedef std::function<bool(wxWindow* pParent, const wxString& strTitle, wxColour& tColour)> TAskColour;
  static void SetColourAsker(const TAskColour& fnAsk);

  // The colours the previews show.
  const VRO::TChangeColours& GetWorkingColours() const { return m_tColours; }

private:
  void OnSelectScheme(wxCommandEvent& event);
  void OnSelectColour(int nState);
  void ShowColours();
  wxChoice* GetSchemes() const;

  VRO::TChangeColours m_tColours;
  CTextPreviewCtrl* m_apPreviews[VRO::TChangeColours::STATE_COUNT];
};

} // namespace VWX
} // namespace KOLVEX
