// Filling drop-down lists many entries at once: a plain and a sorted choice,
// a read-only combo box and a bitmap combo box on a shown frame, each with a
// table of fills (none, one, many with repeats, with client data, after
// entries and a selection held before, after a clear). The control then
// reports every entry in its order with its data, finds each name, keeps or
// loses its selection as a plain append or clear does, sends no selection
// event for the fill, and a user's pick in its popped-up list gives the
// entry below the one shown.

#include "ControlsFixture.h"
#include "VWXChoiceFill.h"

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CChoiceFill;

enum class EKind
{
  choice,
  sorted,
  combo,
  bitmapCombo
};

const char* KindName(EKind eKind)
{
  switch (eKind)
  {
  case EKind::choice:
    return "choice";
  case EKind::sorted:
    return "sorted choice";
  case EKind::combo:
    return "combo box";
  case EKind::bitmapCombo:
    return "bitmap combo box";
  }
  return "?";
}

// Names that repeat now and then, out of order, so that a sorted control
// has to place each one.
std::vector<std::string> ManyNames(int nCount)
{
  std::vector<std::string> aNames;
  for (int i = 0; i < nCount; ++i)
    aNames.push_back("user" + std::to_string((i * 37) % (nCount - nCount / 10)));
  return aNames;
}

// The data an entry carries: its name's, so that repeats agree in any order.
void* DataOf(const std::string& strName)
{
  return reinterpret_cast<void*>(static_cast<uintptr_t>(std::hash<std::string>()(strName) % 1000003 + 1));
}

struct TCase
{
  const char* pszName;
  std::vector<std::string> aBefore; // entries the control holds first
  int nHeld;                        // their selection, wxNOT_FOUND for none
  bool bClear;                      // cleared inside the fill, as a refill does
  std::vector<std::string> aNames;  // what the fill appends
  bool bData;                       // with client data
};

std::vector<TCase> Cases()
{
  return {
    {"nothing into an empty control", {}, wxNOT_FOUND, false, {}, false},
    {"nothing after a held selection", {"kept", "also"}, 1, false, {}, true},
    {"one name", {}, wxNOT_FOUND, false, {"ann"}, true},
    {"many with repeats and no data", {}, wxNOT_FOUND, false, ManyNames(400), false},
    {"many with data after a held selection", {"", "mid0"}, 1, false, ManyNames(400), true},
    {"many after a clear that drops the selection", {"gone", "also gone"}, 0, true, ManyNames(400), true},
  };
}

class ChoiceFillTest : public TEST::CControlsFixture
{
protected:
  wxControlWithItems* Make(EKind eKind)
  {
    wxControlWithItems* pControl = nullptr;
    switch (eKind)
    {
    case EKind::choice:
    case EKind::sorted:
      pControl = new wxChoice(m_pHost, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              eKind == EKind::sorted ? wxCB_SORT : 0);
      break;
    case EKind::combo:
      pControl = new wxComboBox(m_pHost, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
      break;
    case EKind::bitmapCombo:
      pControl = new wxBitmapComboBox(m_pHost, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                      wxCB_READONLY);
      break;
    }
    pControl->SetSize(wxRect(20, 20, 240, -1));
    pControl->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { m_aPicks.push_back(event.GetInt()); });
    pControl->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { m_aPicks.push_back(event.GetInt()); });
    return pControl;
  }

  // What a plain append gives: the entries in their order (sorted where the
  // control sorts) with their data.
  static std::vector<std::string> Expected(const TCase& tCase, EKind eKind)
  {
    std::vector<std::string> aEntries = tCase.bClear ? std::vector<std::string>() : tCase.aBefore;
    aEntries.insert(aEntries.end(), tCase.aNames.begin(), tCase.aNames.end());
    if (eKind == EKind::sorted)
      std::sort(aEntries.begin(), aEntries.end());
    return aEntries;
  }

  static std::vector<std::string> Entries(const wxControlWithItems& control)
  {
    std::vector<std::string> aEntries;
    for (unsigned int i = 0; i < control.GetCount(); ++i)
      aEntries.push_back(control.GetString(i).utf8_string());
    return aEntries;
  }

  void Fill(wxControlWithItems& control, const TCase& tCase)
  {
    wxArrayString aNames;
    std::vector<void*> aData;
    for (const std::string& strName : tCase.aNames)
    {
      aNames.Add(wxString::FromUTF8(strName));
      aData.push_back(DataOf(strName));
    }
    CChoiceFill fill(control);
    if (tCase.bClear)
      control.Clear();
    fill.Append(aNames, tCase.bData ? aData.data() : nullptr);
  }

  // Pops the list up with a click, goes one entry down and takes it, as a
  // user does; the picks the control reported.
  std::vector<int> PickBelowShown(wxControlWithItems& control)
  {
    m_aPicks.clear();
    wxUIActionSimulator& tInput = TEST::Input();
    tInput.MouseMove(control.GetScreenRect().GetLeftTop() + wxPoint(30, control.GetSize().GetHeight() / 2));
    TEST::SingleClick(wxMOUSE_BTN_LEFT);
    // The list pops up over the control and takes the keyboard; until it
    // does, a key would go to the control itself.
    TEST::WaitFor([] { return false; }, std::chrono::milliseconds(600));
    tInput.Char(WXK_DOWN);
    tInput.Char(WXK_RETURN);
    TEST::WaitFor([this] { return !m_aPicks.empty(); }, std::chrono::seconds(5));
    TEST::WaitFor([] { return false; }, std::chrono::milliseconds(200));
    return m_aPicks;
  }

  void CheckCase(EKind eKind, const TCase& tCase)
  {
    SCOPED_TRACE(std::string(KindName(eKind)) + ": " + tCase.pszName);
    wxControlWithItems* pControl = Make(eKind);
    for (const std::string& strName : tCase.aBefore)
      pControl->Append(wxString::FromUTF8(strName), DataOf(strName));
    const std::string strHeld =
      tCase.nHeld == wxNOT_FOUND ? std::string() : pControl->GetString(static_cast<unsigned int>(tCase.nHeld)).utf8_string();
    if (tCase.nHeld != wxNOT_FOUND)
      pControl->SetSelection(pControl->FindString(wxString::FromUTF8(strHeld), true));
    m_aPicks.clear();
    Fill(*pControl, tCase);
    TEST::WaitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(m_aPicks.empty()) << "the fill sent a selection event";

    const std::vector<std::string> aExpected = Expected(tCase, eKind);
    EXPECT_EQ(pControl->GetCount(), aExpected.size());
    EXPECT_EQ(Entries(*pControl), aExpected);
    std::map<std::string, int> mapFirst;
    for (size_t i = 0; i < aExpected.size(); ++i)
      mapFirst.emplace(aExpected[i], static_cast<int>(i));
    for (const auto& tFirst : mapFirst)
      EXPECT_EQ(pControl->FindString(wxString::FromUTF8(tFirst.first), true), tFirst.second) << tFirst.first;
    const bool bBeforeKept = !tCase.bClear;
    // A control that was never given data has none to ask for.
    const bool bAnyData = (tCase.bData && !tCase.aNames.empty()) || (bBeforeKept && !tCase.aBefore.empty());
    EXPECT_EQ(pControl->HasClientUntypedData(), bAnyData);
    for (unsigned int i = 0; bAnyData && i < pControl->GetCount() && i < aExpected.size(); ++i)
    {
      const bool bFromFill = std::find(tCase.aNames.begin(), tCase.aNames.end(), aExpected[i]) != tCase.aNames.end();
      const bool bFromBefore =
        bBeforeKept && std::find(tCase.aBefore.begin(), tCase.aBefore.end(), aExpected[i]) != tCase.aBefore.end();
      void* pExpected = bFromBefore || (bFromFill && tCase.bData) ? DataOf(aExpected[i]) : nullptr;
      EXPECT_EQ(pControl->GetClientData(i), pExpected) << i << " " << aExpected[i];
    }
    if (tCase.bClear || tCase.nHeld == wxNOT_FOUND)
      EXPECT_EQ(pControl->GetSelection(), wxNOT_FOUND);
    else
    {
      // The entry held stays selected, wherever sorting put it.
      ASSERT_NE(pControl->GetSelection(), wxNOT_FOUND);
      EXPECT_EQ(pControl->GetString(static_cast<unsigned int>(pControl->GetSelection())).utf8_string(), strHeld);
    }
    pControl->Destroy();
  }

  std::vector<int> m_aPicks;
};

TEST_F(ChoiceFillTest, EveryKindOfDropDownReportsWhatAPlainAppendGives)
{
  for (EKind eKind : {EKind::choice, EKind::sorted, EKind::combo, EKind::bitmapCombo})
    for (const TCase& tCase : Cases())
      CheckCase(eKind, tCase);
}

// The list a user pops up is made from every entry the fill put in: the
// pick below the one shown is that entry, reported once, with its data.
TEST_F(ChoiceFillTest, AUsersPickInThePoppedUpListGivesTheEntryBelow)
{
  const std::vector<std::string> aNames = ManyNames(300);
  for (EKind eKind : {EKind::choice, EKind::sorted, EKind::combo})
  {
    SCOPED_TRACE(KindName(eKind));
    wxControlWithItems* pControl = Make(eKind);
    pControl->Append(L"first");
    pControl->SetSelection(0);
    Fill(*pControl, TCase{"pick", {}, wxNOT_FOUND, false, aNames, true});
    const int nShown = pControl->FindString(L"user150", true);
    ASSERT_NE(nShown, wxNOT_FOUND);
    pControl->SetSelection(nShown);
    const std::vector<int> aPicks = PickBelowShown(*pControl);
    ASSERT_EQ(aPicks, std::vector<int>{nShown + 1});
    EXPECT_EQ(pControl->GetSelection(), nShown + 1);
    const std::string strPicked = pControl->GetString(static_cast<unsigned int>(nShown + 1)).utf8_string();
    EXPECT_EQ(pControl->GetClientData(static_cast<unsigned int>(nShown + 1)), DataOf(strPicked)) << strPicked;
    pControl->Destroy();
  }
}

} // namespace
} // namespace KOLVEX
