// The page shown while a node's server is offline: two fixed paragraphs,
// the first larger, the same whatever the node, and no refresh changes it.

#include "GuiHarness.h"
#include "PerspectiveFixture.h"
#include "VWXOfflineView.h"

#include <wx/html/htmlcell.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CPanelPerspective;
using TEST::RunInFullClient;
using namespace VWX;

// It has eight words, the count on which the height check further down splits the page.
const char FIRST[] = "The information you requested is not available offline.";
const char SECOND[] = "To go online select 'Connect' from the connection tree item. If you want to work online by "
                      "default then edit the connection properties and tick the 'Auto-Connect' checkbox";

// The heights of the words laid out, in page order.
void WordHeights(const wxHtmlCell* pCell, std::vector<int>& aHeights)
{
  // Siblings are walked by the loop and children by recursion, which yields the heights in page
  // order.
  for (; pCell != nullptr; pCell = pCell->GetNext())
  {
    // A cell with children only adds what its children hold. A leaf without visible text, such as
    // a space, is left out, so the indices count words alone.
    if (pCell->GetFirstChild() != nullptr)
      WordHeights(pCell->GetFirstChild(), aHeights);
    else if (!pCell->ConvertToText(nullptr).Trim().empty())
      aHeights.push_back(pCell->GetHeight());
  }
}

TEST(OfflineViewGuiTest, TwoParagraphsTheFirstInTheLargerFont)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    auto* pView = dynamic_cast<COfflineView*>(tPerspective.GetOfflineView(nullptr));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetName(), "htmlWindow");
    EXPECT_EQ(pView->GetWndType(), IWndDetail::WND_TYPE_OFFLINE_VIEW);
    EXPECT_FALSE(pView->GetWndFlag());
    EXPECT_TRUE(tPerspective.GetWindows().Find(static_cast<IWndDetail*>(pView)));
    EXPECT_EQ(pView->GetParent(), tPerspective.GetContainerPanel());
    pView->SetSize(900, 400);
    pView->PopulateIfNecessary(true);

    // The text comes with line breaks. Turning each into one space and trimming the ends leaves
    // the two paragraphs joined by a single space.
    wxString strText = pView->ToText();
    strText.Replace("\n", " ");
    strText.Trim(true).Trim(false);
    EXPECT_EQ(strText.utf8_string(), std::string(FIRST) + " " + SECOND);

    // Size 5 words stand taller than size 4 ones.
    std::vector<int> aHeights;
    WordHeights(pView->GetInternalRepresentation(), aHeights);
    const size_t nFirstWords = 8;
    // Stops here when the second paragraph gave no words, since the checks below read index 8 and
    // the last entry.
    ASSERT_GT(aHeights.size(), nFirstWords);
    // Indices 0 to 7 are the first paragraph and index 8 starts the second, whose last word serves
    // as the measure.
    for (size_t i = 0; i < nFirstWords; ++i)
      EXPECT_GT(aHeights[i], aHeights.back()) << i;
    EXPECT_EQ(aHeights[0], aHeights[nFirstWords - 1]);
    EXPECT_EQ(aHeights[nFirstWords], aHeights.back());

    TEST::CShowNodes tNodes("A");
    // The cast picks the interface's Refresh, which takes a node, over the window's own repaint of
    // the same name. One call passes a node and the other an empty pointer, with both values of
    // the flag.
    static_cast<IWndDetail*>(pView)->Refresh(CNodePtr(tNodes["A"]), true);
    static_cast<IWndDetail*>(pView)->Refresh(CNodePtr(), false);
    wxString strAfter = pView->ToText();
    strAfter.Replace("\n", " ");
    strAfter.Trim(true).Trim(false);
    EXPECT_EQ(strAfter, strText) << "a node refresh leaves the page";
  });
}

} // namespace
} // namespace KOLVEX
