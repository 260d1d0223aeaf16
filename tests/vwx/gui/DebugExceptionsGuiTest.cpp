// The fault-injection dialog over the engine's switches: its title and
// labels, the controls filled from the switches, OK setting them from the
// controls and Cancel leaving them as they were.

#include "KitFixture.h"
#include "TDBThrowExcept.h"
#include "VWXDebugExceptionsDlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CDebugExceptionsDlg;

// The order is shared with aBoxes and aExpected, which are read by the same index, and the texts
// are also the keys by which CheckBox finds each control.
const char* const CHECK_BOXES[] = {"Database read", "Database add", "Database delete", "Database update",
                                   "Server disconnected"};

// The switches as one value, in the dialog's order.
struct TSwitches
{
  // The test cases fill this struct by position, so reordering fields silently changes their
  // meaning. For example {true, false, true, false, true, true, 7, 30} is read, delete and
  // disconnected on, count mode on, count 7 and percent 30.
  bool bRead, bAdd, bDelete, bUpdate, bDisconnected, bOnCount;
  int nCount, nPercent;

  static TSwitches Now()
  {
    return {TDB::ThrowExceptOnDBRead(),
            TDB::ThrowExceptOnDBAdd(),
            TDB::ThrowExceptOnDBDelete(),
            TDB::ThrowExceptOnDBUpdate(),
            TDB::ThrowExceptOnServerDisconnected(),
            TDB::ThrowExceptOnCount(),
            TDB::ThrowExceptCount(),
            TDB::ThrowExceptRndPercent()};
  }
  // Writes all eight switches, including the false ones, so nothing set by an earlier case carries
  // over into the next.
  void Set() const
  {
    TDB::SetThrowExceptOnDBRead(bRead);
    TDB::SetThrowExceptOnDBAdd(bAdd);
    TDB::SetThrowExceptOnDBDelete(bDelete);
    TDB::SetThrowExceptOnDBUpdate(bUpdate);
    TDB::SetThrowExceptOnServerDisconnected(bDisconnected);
    TDB::SetThrowExceptOnCount(bOnCount);
    TDB::SetThrowExceptCount(nCount);
    TDB::SetThrowExceptRndPercent(nPercent);
  }
  bool operator==(const TSwitches& o) const
  {
    return bRead == o.bRead && bAdd == o.bAdd && bDelete == o.bDelete && bUpdate == o.bUpdate &&
           bDisconnected == o.bDisconnected && bOnCount == o.bOnCount && nCount == o.nCount && nPercent == o.nPercent;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSwitches; without it a failed comparison would print raw bytes.
void PrintTo(const TSwitches& t, std::ostream* pOut)
{
  *pOut << "read " << t.bRead << " add " << t.bAdd << " delete " << t.bDelete << " update " << t.bUpdate
        << " disconnected " << t.bDisconnected << " on count " << t.bOnCount << " count " << t.nCount << " percent "
        << t.nPercent;
}

// Looks at direct children only and keeps the order of the window's child list. Callers depend on
// that order when they take index 0 as the count control and index 1 as the percent control.
template <class T> std::vector<T*> Children(wxWindow& tWindow)
{
  std::vector<T*> aFound;
  for (wxWindow* pChild : tWindow.GetChildren())
    if (T* pTyped = dynamic_cast<T*>(pChild))
      aFound.push_back(pTyped);
  return aFound;
}

// GetLabelText drops mnemonic markers, so the plain text matches. The result is null when no box
// has the label, and callers must check for it.
wxCheckBox* CheckBox(wxWindow& tDialog, const char* pszLabel)
{
  for (wxCheckBox* pBox : Children<wxCheckBox>(tDialog))
    if (pBox->GetLabelText() == pszLabel)
      return pBox;
  return nullptr;
}

// The switches outlive any one dialog, so each test saves them after the base setup and puts them
// back before the base teardown, even when an assertion ended the test early.
class DebugExceptionsTest : public TEST::CKitFixture
{
protected:
  void SetUp() override
  {
    TEST::CKitFixture::SetUp();
    m_tSaved = TSwitches::Now();
  }
  void TearDown() override
  {
    m_tSaved.Set();
    TEST::CKitFixture::TearDown();
  }

  TSwitches m_tSaved{};
};

TEST_F(DebugExceptionsTest, TitleStyleAndEveryLabel)
{
  CDebugExceptionsDlg tDlg(nullptr);
  EXPECT_EQ(tDlg.GetTitle(), "Test Exceptons Setup");
  EXPECT_EQ(tDlg.GetName(), "dialogBox");
  EXPECT_TRUE(tDlg.HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(tDlg.HasFlag(wxCAPTION));
  // Being a set, this proves that each label is present, not that it occurs only once.
  std::set<std::string> aLabels;
  for (wxWindow* pChild : tDlg.GetChildren())
    if (wxControl* pControl = dynamic_cast<wxControl*>(pChild))
      aLabels.insert(pControl->GetLabelText().utf8_string());
  for (const char* pszLabel :
       {"When should the exceptions be thrown?", "Database read", "Database add", "Database delete", "Database update",
        "Server disconnected", "Under what conditions should the exceptions be thrown?",
        "Throw an exception when the hit count reaches", "Throw an exception at random intervals with a",
        "% rate of success", "OK", "Cancel"})
    EXPECT_EQ(aLabels.count(pszLabel), 1u) << pszLabel;
  const std::vector<wxStaticText*> aTexts = Children<wxStaticText>(tDlg);
  ASSERT_EQ(aTexts.size(), 3u);
  EXPECT_EQ(aTexts[0]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(aTexts[1]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  for (wxTextCtrl* pField : Children<wxTextCtrl>(tDlg))
    EXPECT_EQ(pField->GetSize().GetWidth(), 30);

  // Two columns: read and add on the first row, delete and update on the
  // second, server disconnected alone under read; each number field on
  // its radio button's row, after it.
  wxPoint aBoxes[5];
  for (size_t i = 0; i < 5; ++i)
  {
    wxCheckBox* pBox = CheckBox(tDlg, CHECK_BOXES[i]);
    ASSERT_NE(pBox, nullptr) << CHECK_BOXES[i];
    aBoxes[i] = pBox->GetPosition();
  }
  EXPECT_EQ(aBoxes[0].y, aBoxes[1].y);
  EXPECT_LT(aBoxes[0].x, aBoxes[1].x);
  EXPECT_EQ(aBoxes[2].y, aBoxes[3].y);
  EXPECT_GT(aBoxes[2].y, aBoxes[0].y);
  EXPECT_EQ(aBoxes[2].x, aBoxes[0].x);
  EXPECT_GT(aBoxes[4].y, aBoxes[2].y);
  EXPECT_EQ(aBoxes[4].x, aBoxes[0].x);
  const std::vector<wxRadioButton*> aRadios = Children<wxRadioButton>(tDlg);
  const std::vector<wxTextCtrl*> aFields = Children<wxTextCtrl>(tDlg);
  ASSERT_EQ(aRadios.size(), 2u);
  ASSERT_EQ(aFields.size(), 2u);
  EXPECT_GT(aRadios[0]->GetPosition().y, aBoxes[4].y);
  // wxRB_GROUP starts a new group at the first button, and the second one joins it, which makes
  // the two modes exclusive.
  EXPECT_TRUE(aRadios[0]->HasFlag(wxRB_GROUP));
  for (size_t i = 0; i < 2; ++i)
  {
    EXPECT_GT(aFields[i]->GetPosition().x, aRadios[i]->GetRect().GetRight()) << "field " << i;
    // The rectangle is one pixel wide at the button's left edge and has the field's vertical
    // extent, so it meets the button only if their heights overlap. A button at y 100 to 119 and a
    // field at 98 to 123 pass, though their tops differ.
    EXPECT_TRUE(aRadios[i]->GetRect().Intersects(wxRect(aRadios[i]->GetPosition().x, aFields[i]->GetPosition().y,
                                                        1, aFields[i]->GetSize().y)))
      << "field " << i << " on its radio button's row";
  }
  EXPECT_GT(aRadios[1]->GetPosition().y, aRadios[0]->GetPosition().y);
}

TEST_F(DebugExceptionsTest, ControlsShowTheSwitches)
{
  // Each of the six flags is opposite in the two cases, so a control stuck at either value fails
  // one of them.
  const struct
  {
    TSwitches tSwitches;
    int nSelectedRadio;
  } aCases[] = {
    {{true, false, true, false, true, true, 7, 30}, 0},
    {{false, true, false, true, false, false, 12, 55}, 1},
  };
  for (const auto& tCase : aCases)
  {
    tCase.tSwitches.Set();
    CDebugExceptionsDlg tDlg(nullptr);
    // The dialog is never shown here, so the transfer that wxWidgets normally makes when a dialog
    // initialises is called by hand.
    ASSERT_TRUE(tDlg.TransferDataToWindow());
    const bool aExpected[] = {tCase.tSwitches.bRead, tCase.tSwitches.bAdd, tCase.tSwitches.bDelete,
                              tCase.tSwitches.bUpdate, tCase.tSwitches.bDisconnected};
    for (size_t i = 0; i < 5; ++i)
    {
      wxCheckBox* pBox = CheckBox(tDlg, CHECK_BOXES[i]);
      ASSERT_NE(pBox, nullptr);
      EXPECT_EQ(pBox->GetValue(), aExpected[i]) << CHECK_BOXES[i];
    }
    const std::vector<wxRadioButton*> aRadios = Children<wxRadioButton>(tDlg);
    ASSERT_EQ(aRadios.size(), 2u);
    EXPECT_EQ(aRadios[0]->GetValue(), tCase.nSelectedRadio == 0);
    EXPECT_EQ(aRadios[1]->GetValue(), tCase.nSelectedRadio == 1);
    const std::vector<wxTextCtrl*> aFields = Children<wxTextCtrl>(tDlg);
    ASSERT_EQ(aFields.size(), 2u);
    EXPECT_EQ(aFields[0]->GetValue(), wxString::Format("%d", tCase.tSwitches.nCount));
    EXPECT_EQ(aFields[1]->GetValue(), wxString::Format("%d", tCase.tSwitches.nPercent));
  }
}

// Ticks exactly the named boxes, picks the mode and types the fields.
TEST::CModalDriver::TStep FillStep(std::set<std::string> aTicked, bool bOnCount, const char* pszCount,
                             const char* pszPercent)
{
  // The step runs later, inside ShowModal, so it captures by value. For the two texts only the
  // pointers are copied; the string literals passed in stay valid.
  return [=](wxDialog& tDialog) {
    // Every box is driven to a definite state, so those not named are cleared whatever the dialog
    // showed at first.
    for (const char* pszLabel : CHECK_BOXES)
      if (wxCheckBox* pBox = CheckBox(tDialog, pszLabel))
        CModalDriver::Click(pBox, aTicked.count(pszLabel) > 0);
    const std::vector<wxRadioButton*> aRadios = Children<wxRadioButton>(tDialog);
    ASSERT_EQ(aRadios.size(), 2u);
    aRadios[bOnCount ? 0 : 1]->SetValue(true);
    const std::vector<wxTextCtrl*> aFields = Children<wxTextCtrl>(tDialog);
    ASSERT_EQ(aFields.size(), 2u);
    // ChangeValue replaces the text without sending a text event, unlike SetValue.
    aFields[0]->ChangeValue(pszCount);
    aFields[1]->ChangeValue(pszPercent);
  };
}

TEST_F(DebugExceptionsTest, OkSetsTheSwitchesFromTheControls)
{
  // The first case flips all six flags and changes both numbers. In the second, "5abc" is read as
  // 5 and an empty field as 0, so the old 9 and 9 become 5 and 0 with every flag off.
  const struct
  {
    TSwitches tBefore;
    std::set<std::string> aTicked;
    bool bOnCount;
    const char* pszCount;
    const char* pszPercent;
    TSwitches tAfter;
  } aCases[] = {
    {{false, true, true, true, false, false, 1, 2},
     {"Database read", "Server disconnected"}, true, "5", "42",
     {true, false, false, false, true, true, 5, 42}},
    // The rate is set in count mode as well, and the count in random mode.
    {{true, true, true, true, true, true, 9, 9}, {}, false, "5abc", "", {false, false, false, false, false, false, 5, 0}},
  };
  for (const auto& tCase : aCases)
  {
    tCase.tBefore.Set();
    CDebugExceptionsDlg tDlg(nullptr);
    // ShowModal blocks until the dialog ends, so the steps are queued first: the controls are
    // filled, then OK is pressed.
    m_pDriver->Script(
      {FillStep(tCase.aTicked, tCase.bOnCount, tCase.pszCount, tCase.pszPercent), CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    EXPECT_EQ(TSwitches::Now(), tCase.tAfter) << "count " << tCase.pszCount << " rate " << tCase.pszPercent;
  }
}

TEST_F(DebugExceptionsTest, CancelChangesNoSwitch)
{
  // The values typed below differ from these in all eight switches: the flags are inverted, 3
  // becomes 99 and 70 becomes 1. A single switch written despite Cancel would therefore fail the
  // comparison.
  const TSwitches tBefore{true, false, true, false, true, false, 3, 70};
  tBefore.Set();
  CDebugExceptionsDlg tDlg(nullptr);
  m_pDriver->Script({FillStep({"Database add", "Database update"}, true, "99", "1"),
                     CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(TSwitches::Now(), tBefore);
}

} // namespace
} // namespace KOLVEX
