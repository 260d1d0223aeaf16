// The toolbar pictures of the text diff window's tools: every one in the
// small and large size with its greyed twin, each a picture of its own.

#include "GuiHarness.h"
#include "VWXApplication.h"
#include "VWXImageFactory.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstring>
#include <gtest/gtest.h>

using namespace KOLVEX;
using namespace KOLVEX::VWX;
using KOLVEX::TEST::RunInFullClient;

namespace
{

struct TToolImage
{
  ETBImageId nImage;
  const char* pszTool;
};

// In the order of the window's toolbar.
const TToolImage DIFF_TOOL_IMAGES[] = {
  {TBIMG_FIND, "find"},
  {TBIMG_FIND_NEXT, "find next"},
  {TBIMG_FIND_PREVIOUS, "find previous"},
  {TBIMG_PREVIOUS_CHANGES, "previous changes"},
  {TBIMG_NEXT_CHANGES, "next changes"},
  {TBIMG_INCREASE_TEXT_SIZE, "increase text size"},
  {TBIMG_DECREASE_TEXT_SIZE, "decrease text size"},
  {TBIMG_LINE_NUMBERS, "line numbers"},
  {TBIMG_OPTIONS, "options"},
};

// A cell no table entry fills: the strip's filler picture.
const ETBImageId FILLER_CELL = static_cast<ETBImageId>(79);

// Compares sizes and the presence of alpha first, because memcmp would otherwise read buffers of
// different lengths.
bool SamePicture(const wxBitmap& tFirst, const wxBitmap& tSecond)
{
  const wxImage tA = tFirst.ConvertToImage();
  const wxImage tB = tSecond.ConvertToImage();
  if (tA.GetSize() != tB.GetSize() || tA.HasAlpha() != tB.HasAlpha())
    return false;
  // wxImage keeps three colour bytes per pixel and the alpha in a separate plane of one byte: a
  // 16x16 picture compares 768 bytes, then 256.
  const size_t nPixels = static_cast<size_t>(tA.GetWidth()) * static_cast<size_t>(tA.GetHeight());
  if (std::memcmp(tA.GetData(), tB.GetData(), nPixels * 3) != 0)
    return false;
  return !tA.HasAlpha() || std::memcmp(tA.GetAlpha(), tB.GetAlpha(), nPixels) == 0;
}

} // namespace

TEST(DiffToolImagesGuiTest, EveryToolHasAPictureOfItsOwnInBothSizesWithAGreyedTwin)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CImageFactory tFactory(96);
    tFactory.SetResourcePath(wxGetApp().GetResourceArchivePath());
    struct TSize
    {
      wxSize tSize;
      // Pointers to members let one loop run the same checks on the small and the big getters.
      wxBitmap (CImageFactory::*pfnNormal)(ETBImageId);
      wxBitmap (CImageFactory::*pfnDisabled)(ETBImageId);
    };
    const TSize aSizes[] = {
      {wxSize(16, 16), &CImageFactory::GetToolbarBitmap, &CImageFactory::GetToolbarDisabledBitmap},
      {wxSize(24, 24), &CImageFactory::GetBigToolbarBitmap, &CImageFactory::GetBigToolbarDisabledBitmap},
    };
    for (const TSize& tSize : aSizes)
    {
      // Fetched once per size, since SamePicture calls pictures of different sizes different and a
      // filler of the wrong size would let every tool pass.
      const wxBitmap tFiller = (tFactory.*tSize.pfnNormal)(FILLER_CELL);
      ASSERT_TRUE(tFiller.IsOk());
      for (const TToolImage& tTool : DIFF_TOOL_IMAGES)
      {
        const wxBitmap tNormal = (tFactory.*tSize.pfnNormal)(tTool.nImage);
        const wxBitmap tDisabled = (tFactory.*tSize.pfnDisabled)(tTool.nImage);
        // A failed ASSERT returns from the lambda and skips the remaining tools and sizes, while a
        // failed EXPECT lets the loop go on. Without a valid bitmap the conversions below would
        // have nothing to work on.
        ASSERT_TRUE(tNormal.IsOk()) << tTool.pszTool;
        ASSERT_TRUE(tDisabled.IsOk()) << tTool.pszTool;
        EXPECT_EQ(tNormal.GetSize(), tSize.tSize) << tTool.pszTool;
        EXPECT_EQ(tDisabled.GetSize(), tSize.tSize) << tTool.pszTool;
        EXPECT_FALSE(SamePicture(tNormal, tDisabled)) << tTool.pszTool << ": the twin is greyed";
        EXPECT_FALSE(SamePicture(tNormal, tFiller)) << tTool.pszTool << ": not the filler";
        for (const TToolImage& tOther : DIFF_TOOL_IMAGES)
        {
          // Compares addresses, not ids, so two table entries sharing one id would still be
          // compared and fail. Nine tools make 72 comparisons per size, each pair from both sides.
          if (&tOther != &tTool)
          {
            EXPECT_FALSE(SamePicture(tNormal, (tFactory.*tSize.pfnNormal)(tOther.nImage)))
              << tTool.pszTool << " and " << tOther.pszTool << " at " << tSize.tSize.GetWidth();
          }
        }
      }
    }
  });
}
