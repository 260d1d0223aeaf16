// The dialog that chooses how one kind of diff text is drawn: its controls,
// the hatch box, the fixed point size, the copy it edits, a missing
// resource, and the toolkit's own font and colour dialogs on a display
// with a window manager.

#include "GuiHarness.h"
#include "KitFixture.h"
#include "ManagedDisplay.h"
#include "ResourceArchive.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextPreviewCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colourdata.h>
#include <wx/fontdata.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VRO::CColour;
using VRO::CFontsInfo;
using VWX::CTextFontSelDlg;

// The point size handed to each dialog; the tests expect it in the preview whatever size a chosen
// font has.
const int FIXED_SIZE = 9;

// Builds a new record on each call, so the tests can compare a dialog's result with HatchedStyle()
// as the untouched original.
CFontsInfo HatchedStyle()
{
  return CFontsInfo(wxFONTSTYLE_NORMAL, 90, false, L"DejaVu Sans", CColour(0, 0, 0), CColour(255, 255, 200),
                    CTextFontSelDlg::BRUSH_HATCHED);
}

// Answers the inner font and colour choices as a user would, and keeps
// what the dialog offered.
class CAnsweredFontSelDlg : public CTextFontSelDlg
{
public:
  CAnsweredFontSelDlg(const CFontsInfo& tFonts)
    : CTextFontSelDlg(nullptr, L"Select Selected Text Fonts and Colours", L"Selected Text", tFonts, FIXED_SIZE)
  {
  }

  // Set the answers before ShowModal, since the buttons use them while it runs. With m_bConfirm
  // false the answer is still written into the data, so the dialog must go by the returned value
  // to ignore it.
  wxFont m_tFontAnswer;
  wxColour m_tColourAnswer;
  bool m_bConfirm = true;
  wxFontData m_tOffered;
  wxColourData m_tColourOffered;

protected:
  bool ChooseFont(wxFontData& tData) override
  {
    // Copied before the answer overwrites it, so this holds what the dialog proposed.
    m_tOffered = tData;
    tData.SetChosenFont(m_tFontAnswer);
    return m_bConfirm;
  }
  bool ChooseColour(wxColourData& tData) override
  {
    // Each choice overwrites the one before: after the text and then the background button, the
    // background's offer is what remains.
    m_tColourOffered = tData;
    tData.SetColour(m_tColourAnswer);
    return m_bConfirm;
  }
};

class TextFontSelDlgTest : public TEST::CKitFixture
{
};

TEST_F(TextFontSelDlgTest, ResourceHoldsTheNamedControlsAndThePreviewTakesThePlaceholder)
{
  // The controls are there as soon as the dialog is constructed, so this test looks at them
  // without showing it.
  CTextFontSelDlg tDialog(nullptr, L"Select Selected Text Fonts and Colours", L"Selected Text", HatchedStyle(),
                          FIXED_SIZE);
  EXPECT_EQ(tDialog.GetTitle(), "Select Selected Text Fonts and Colours");
  for (const char* pszName : {"btnOK", "btnCancel", "btnSelectTextFont", "btnSelectTextColour",
                              "btnSelectBackgroundColour", "chkCrosshatchBackground"})
    EXPECT_NE(tDialog.FindWindow(XRCID(pszName)), nullptr) << pszName;
  // The preview took the placeholder's name and place.
  ASSERT_NE(tDialog.GetPreview(), nullptr);
  // Looking up the placeholder's name gives the preview itself, so code that finds controls by
  // their resource name reaches it like the others.
  EXPECT_EQ(tDialog.FindWindow(XRCID("wndPreviewFont")), tDialog.GetPreview());
  EXPECT_EQ(tDialog.GetPreview()->GetValue(), "Selected Text");
  EXPECT_EQ(tDialog.GetPreview()->GetFont().GetPointSize(), FIXED_SIZE);
  EXPECT_EQ(tDialog.GetPreview()->GetBackgroundColour(), wxColour(255, 255, 200));
}

TEST_F(TextFontSelDlgTest, HatchBoxFollowsTheBrushStyleBothWays)
{
  // The box is ticked for BRUSH_HATCHED alone. The value 111 shows as unticked, and ticking the
  // box then replaces it, so that other hatch is lost.
  const struct
  {
    int nBrush;
    bool bChecked;
    bool bClickTo;
    int nAfter;
  } aCases[] = {{CTextFontSelDlg::BRUSH_HATCHED, true, false, CTextFontSelDlg::BRUSH_PLAIN},
                {CTextFontSelDlg::BRUSH_PLAIN, false, true, CTextFontSelDlg::BRUSH_HATCHED},
                // Another hatch is not the one this box offers.
                {111, false, true, CTextFontSelDlg::BRUSH_HATCHED}};
  for (const auto& tCase : aCases)
  {
    CFontsInfo tStyle = HatchedStyle();
    tStyle.SetBrushStyle(tCase.nBrush);
    CTextFontSelDlg tDialog(nullptr, L"Fonts", L"Sample", tStyle, FIXED_SIZE);
    wxCheckBox* pHatch = wxDynamicCast(tDialog.FindWindow(XRCID("chkCrosshatchBackground")), wxCheckBox);
    ASSERT_NE(pHatch, nullptr);
    EXPECT_EQ(pHatch->GetValue(), tCase.bChecked) << tCase.nBrush;
    // The script is set before ShowModal, which blocks until the dialog ends; its steps then run
    // in order, with btnOK last to end it.
    m_pDriver->Script({CModalDriver::Screenshot("text-font-sel"),
                       [&](wxDialog&) { CModalDriver::Click(pHatch, tCase.bClickTo); }, CModalDriver::Press("btnOK")});
    EXPECT_EQ(tDialog.ShowModal(), wxID_OK);
    EXPECT_EQ(tDialog.GetFonts().GetBrushStyle(), tCase.nAfter) << tCase.nBrush;
  }
}

TEST_F(TextFontSelDlgTest, ChosenFontGivesFaceStyleWeightAndUnderlineButNeverTheSize)
{
  CAnsweredFontSelDlg tDialog(HatchedStyle());
  // The answer has 20 points, unlike the fixed 9, so a size taken over from the chosen font would
  // show in the preview.
  tDialog.m_tFontAnswer =
    wxFont(wxFontInfo(20).Family(wxFONTFAMILY_ROMAN).FaceName("DejaVu Serif").Italic().Bold().Underlined());
  m_pDriver->Script({CModalDriver::Press("btnSelectTextFont"), CModalDriver::Press("btnOK")});
  EXPECT_EQ(tDialog.ShowModal(), wxID_OK);

  // Only the fixed size was offered, starting from the record's font.
  EXPECT_EQ(tDialog.m_tOffered.GetInitialFont().GetPointSize(), FIXED_SIZE);
  EXPECT_EQ(tDialog.m_tOffered.GetInitialFont().GetFaceName(), "DejaVu Sans");
  EXPECT_FALSE(tDialog.m_tOffered.GetEnableEffects());

  const CFontsInfo& tFonts = tDialog.GetFonts();
  EXPECT_EQ(tFonts.GetFace(), L"DejaVu Serif");
  EXPECT_EQ(tFonts.GetStyle(), wxFONTSTYLE_ITALIC);
  // The record counts weight on its own scale, going from 90 to 92 here, so the chosen font's
  // weight has to be translated and not copied as wxFont's number.
  EXPECT_EQ(tFonts.GetWeight(), 92) << "the options' bold";
  EXPECT_TRUE(tFonts.IsUnderlined());
  // Choosing a font leaves the brush as it was.
  EXPECT_EQ(tFonts.GetBrushStyle(), CTextFontSelDlg::BRUSH_HATCHED);
  EXPECT_EQ(tDialog.GetPreview()->GetFont().GetPointSize(), FIXED_SIZE);
  EXPECT_EQ(tDialog.GetPreview()->GetFont().GetFaceName(), "DejaVu Serif");
}

TEST_F(TextFontSelDlgTest, ColoursGoIntoTheCopyAndCancelledChoicesChangeNothing)
{
  const CFontsInfo tCallers = HatchedStyle();
  {
    CAnsweredFontSelDlg tDialog(tCallers);
    tDialog.m_tColourAnswer = wxColour(200, 10, 20);
    m_pDriver->Script({CModalDriver::Press("btnSelectTextColour"), CModalDriver::Press("btnSelectBackgroundColour"),
                       CModalDriver::Press("btnCancel")});
    EXPECT_EQ(tDialog.ShowModal(), wxID_CANCEL);
    // Each choice started from the record's colour, opaque.
    EXPECT_EQ(tDialog.m_tColourOffered.GetColour(), wxColour(255, 255, 200, 255));
    // Cancel does not undo the copy: GetFonts still returns the new colours after wxID_CANCEL, so
    // a caller has to look at ShowModal's result before taking them. The background was offered as
    // (255, 255, 200) after the text had become (200, 10, 20), so one choice does not leak into
    // the other.
    EXPECT_EQ(tDialog.GetFonts().GetTextColour(), CColour(200, 10, 20));
    EXPECT_EQ(tDialog.GetFonts().GetBackgroundColour(), CColour(200, 10, 20));
    EXPECT_EQ(tDialog.GetPreview()->GetForegroundColour(), wxColour(200, 10, 20));
  }
  EXPECT_EQ(tCallers, HatchedStyle()) << "the dialog edits a copy";
  {
    CAnsweredFontSelDlg tDialog(tCallers);
    // Here the inner choices are declined and the dialog itself is confirmed, so an equal record
    // shows that the answers were dropped and not merely left behind by a cancel.
    tDialog.m_bConfirm = false;
    tDialog.m_tColourAnswer = wxColour(1, 2, 3);
    tDialog.m_tFontAnswer = wxFont(wxFontInfo(9).FaceName("DejaVu Serif").Bold());
    m_pDriver->Script({CModalDriver::Press("btnSelectTextColour"), CModalDriver::Press("btnSelectBackgroundColour"), CModalDriver::Press("btnSelectTextFont"),
                       CModalDriver::Press("btnOK")});
    EXPECT_EQ(tDialog.ShowModal(), wxID_OK);
    EXPECT_EQ(tDialog.GetFonts(), tCallers);
  }
}

TEST_F(TextFontSelDlgTest, WithoutItsResourceTheDialogAnswersCancelAtOnce)
{
  // Has to be in place before the dialog is made, because the constructor is what loads the
  // controls from the resource.
  TEST::CArchiveWithout tArchive(HomePath(), {"FileTypeFontsSelectDlg.xrc"});
  ASSERT_TRUE(tArchive.IsReady());
  CTextFontSelDlg tDialog(nullptr, L"Fonts", L"Sample", HatchedStyle(), FIXED_SIZE);
  EXPECT_EQ(tDialog.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(m_pDriver->GetEntered().empty()) << "nothing was shown";
  // One error and no more, and it names the resource, so the log tells which one could not be
  // loaded.
  ASSERT_EQ(m_pLog->GetErrors().size(), 1u);
  EXPECT_NE(m_pLog->GetErrors()[0].find("FileTypeFontsSelectDlg"), std::string::npos) << m_pLog->GetErrors()[0];
  // The record is held apart from the controls, so it can still be read when none of them were
  // made.
  EXPECT_EQ(tDialog.GetFonts(), HatchedStyle());
}

// The toolkit's own dialogs need a window manager for the key's focus.
// Which of them is up is told by the modal hook: they are not among the
// client's top-level windows.
class CInnerDialogWatch : public wxModalDialogHook
{
public:
  // Registering makes wxWidgets call this hook for modal dialogs in general, the outer one
  // included, which is why Enter has to tell them apart.
  explicit CInnerDialogWatch(wxDialog* pOuter) : m_pOuter(pOuter) { Register(); }
  // The hook list is global, so the object must leave it before it is gone.
  ~CInnerDialogWatch() override { Unregister(); }

  int m_nEntered = 0;
  wxDialog* m_pUp = nullptr;

protected:
  int Enter(wxDialog* pDialog) override
  {
    if (pDialog != m_pOuter)
    {
      ++m_nEntered;
      m_pUp = pDialog;
    }
    // wxID_NONE lets the dialog open as usual; another value would become its result without its
    // being shown.
    return wxID_NONE;
  }
  void Exit(wxDialog* pDialog) override
  {
    // Clearing the pointer keeps the timer below from sending keys to, or ending, a dialog that
    // has already closed.
    if (pDialog == m_pUp)
      m_pUp = nullptr;
  }

private:
  wxDialog* m_pOuter;
};

class TextFontSelNativeTest : public ::testing::Test
{
protected:
  // A member, so the display is up before the test body starts and stays until it has ended.
  TEST::CManagedDisplay m_tDisplay;
};

TEST_F(TextFontSelNativeTest, NativeFontAndColourDialogsOpenAndCancelWithoutChangingTheRecord)
{
  // A display that can no longer be had skips the test, while one that fails to start is an error.
  if (m_tDisplay.IsTooLate())
    GTEST_SKIP() << m_tDisplay.GetError();
  ASSERT_TRUE(m_tDisplay.IsReady()) << m_tDisplay.GetError();
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    // Each button gets a new dialog and a new watch, so the counts and the record start afresh for
    // each.
    for (const char* pszButton : {"btnSelectTextFont", "btnSelectTextColour", "btnSelectBackgroundColour"})
    {
      CTextFontSelDlg tDialog(nullptr, L"Fonts", L"Sample", HatchedStyle(), FIXED_SIZE);
      CInnerDialogWatch tWatch(&tDialog);
      // Escape once the inner dialog has the focus; a guard ends one the
      // key could not, so the test never hangs.
      int nKeys = 0;
      wxTimer tKey;
      // The ticks arrive while the inner dialog runs its own event loop. Those before it is up are
      // not counted. Ticks 1 to 39 send Escape, and the 40th, after about ten seconds at 250 ms
      // each, ends the dialog by force.
      tKey.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (tWatch.m_pUp == nullptr)
          return;
        if (++nKeys < 40)
          TEST::Input().Char(WXK_ESCAPE);
        else
          tWatch.m_pUp->EndModal(wxID_ABORT);
      });
      // Queued before ShowModal and run once its event loop is going, so the button is pressed
      // while the outer dialog is up.
      tDialog.CallAfter([&, pszButton] {
        tKey.Start(250);
        wxButton* pButton = wxDynamicCast(tDialog.FindWindow(XRCID(pszButton)), wxButton);
        wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
        tEvent.SetEventObject(pButton);
        // Does not return until the inner dialog has closed, so the timer is stopped and the outer
        // dialog ended after that and not before.
        pButton->GetEventHandler()->ProcessEvent(tEvent);
        tKey.Stop();
        tDialog.EndModal(wxID_OK);
      });
      EXPECT_EQ(tDialog.ShowModal(), wxID_OK) << pszButton;
      EXPECT_EQ(tWatch.m_nEntered, 1) << pszButton << ": the toolkit's dialog never came up";
      EXPECT_GT(nKeys, 0) << pszButton;
      // A count of 40 means that the guard had to close the dialog, which would otherwise look
      // like an ordinary cancel.
      EXPECT_LT(nKeys, 40) << pszButton << ": Escape left the toolkit's dialog open";
      EXPECT_EQ(tDialog.GetFonts(), HatchedStyle()) << pszButton;
    }
  });
}

} // namespace
} // namespace KOLVEX
