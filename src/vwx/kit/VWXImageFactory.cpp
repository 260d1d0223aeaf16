/*
 * Loads image strips through wxFileSystem from the resource path and cuts them into cells of equal
 * size, building a picture on first request and keeping it for later ones. The size mode, fixed at
 * construction, picks the pixel sizes, which also become part of the names of the node, check-box
 * and toolbar strips. Node and check-box cells go into image lists, while toolbar, button and
 * message-box strips stay whole as bitmaps from which Cell cuts what is asked for. The resource
 * path has to be set before the first of these requests, since SetResourcePath discards nothing
 * already kept.
 */
#include "VWXImageFactory.h"

#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <memory>

#include "VWXKolvexIcon.xpm"

namespace KOLVEX {
namespace VWX {

namespace {

const int MODE_1_FROM_PPI = 120;
const int MODE_2_FROM_PPI = 140;
const int IMAGE_LIST_CAPACITY = 64;
const wxSize BUTTON_CELL(24, 24);
const wxSize MSGBOX_CELL(48, 48);
const int ALPHA_MASK_THRESHOLD = 128;

// Node, check-box, small and large toolbar sizes by size mode.
const int NODE_SIZES[] = {16, 20, 24};
const int SMALL_TB_SIZES[] = {16, 20, 24};
const int LARGE_TB_SIZES[] = {24, 32, 40};

wxImage LoadImage(const VCM::CString& strPath, wxBitmapType nType)
{
  wxFileSystem tFileSystem;
  std::unique_ptr<wxFSFile> pFile(tFileSystem.OpenFile(strPath));
  if (!pFile || pFile->GetStream() == nullptr)
    return wxImage();
  // Logging is silenced only from here on, so what OpenFile reports still appears. The stream
  // belongs to pFile, which must therefore live until LoadFile is done. A failed decode leaves the
  // image invalid, which callers test with IsOk.
  wxLogNull tQuiet;
  wxImage tImage;
  tImage.LoadFile(*pFile->GetStream(), nType);
  return tImage;
}

} // namespace

CImageFactory::CImageFactory() : CImageFactory(wxGetDisplayPPI().x) {}

CImageFactory::CImageFactory(int nHorizontalPPI)
  : m_pImageList(nullptr), m_pCheckedImageList(nullptr), m_tTBSize(0, 0), m_tLargeTBSize(0, 0),
    m_nSizeMode(SizeModeOf(nHorizontalPPI)), m_bKolvexIconBuilt(false)
{
}

CImageFactory::~CImageFactory()
{
  // Controls that get these lists through SetImageList do not own them, so the factory has to
  // outlive those controls.
  delete m_pImageList;
  delete m_pCheckedImageList;
}

int CImageFactory::SizeModeOf(int nHorizontalPPI)
{
  if (nHorizontalPPI >= MODE_2_FROM_PPI)
    return 2;
  return nHorizontalPPI >= MODE_1_FROM_PPI ? 1 : 0;
}

wxSize CImageFactory::GetNodeImageSize() const
{
  return wxSize(NODE_SIZES[m_nSizeMode], NODE_SIZES[m_nSizeMode]);
}

wxSize CImageFactory::GetCheckedImageSize() const
{
  return wxSize(2 * NODE_SIZES[m_nSizeMode], NODE_SIZES[m_nSizeMode]);
}

VCM::CString CImageFactory::SizeName(const wxSize& tSize) const
{
  VCM::CString strName;
  strName.DoFormatUnicode(L"%dx%d", tSize.GetWidth(), tSize.GetHeight());
  return strName;
}

int CImageFactory::AddImagesFromPNGFile(wxImageList* pList, const wchar_t* pszName, int nCellWidth, int nCellHeight)
{
  const wxImage tStrip = LoadImage(m_strResourcePath + pszName, wxBITMAP_TYPE_PNG);
  if (!tStrip.IsOk() || nCellWidth <= 0)
    return 0;
  // The division drops a remainder: a strip 330 pixels wide with 16-pixel cells gives 20 cells,
  // and the last 10 pixels are ignored. The strip must be at least nCellHeight high, as
  // GetSubImage needs a rectangle inside the image.
  const int nCells = tStrip.GetWidth() / nCellWidth;
  for (int i = 0; i < nCells; ++i)
  {
    wxImage tCell = tStrip.GetSubImage(wxRect(i * nCellWidth, 0, nCellWidth, nCellHeight));
    // The list is created with masks, so soft alpha becomes a hard edge: pixels with alpha below
    // 128 turn transparent, the others opaque.
    if (tCell.HasAlpha())
      tCell.ConvertAlphaToMask(ALPHA_MASK_THRESHOLD);
    pList->Add(wxBitmap(tCell, wxDisplayDepth()));
  }
  return nCells;
}

wxImageList* CImageFactory::MakeList(const wxSize& tCell, const wchar_t* pszFirst, const wchar_t* pszSecond)
{
  wxImageList* pList = new wxImageList(tCell.GetWidth(), tCell.GetHeight(), true, IMAGE_LIST_CAPACITY);
  // The order of the two strips fixes the indices: cells of the second are numbered on from the
  // last of the first. Swapping the calls would make the EImageId values point at other pictures.
  AddImagesFromPNGFile(pList, pszFirst, tCell.GetWidth(), tCell.GetHeight());
  AddImagesFromPNGFile(pList, pszSecond, tCell.GetWidth(), tCell.GetHeight());
  return pList;
}

wxImageList* CImageFactory::GetImageList()
{
  if (m_pImageList == nullptr)
  {
    const VCM::CString strSize = SizeName(GetNodeImageSize());
    m_pImageList = MakeList(GetNodeImageSize(), (L"treeimages_" + strSize + L".png").wc_str(),
                            (L"treeimages2_" + strSize + L".png").wc_str());
  }
  return m_pImageList;
}

wxImageList* CImageFactory::GetCheckedImageList()
{
  if (m_pCheckedImageList == nullptr)
  {
    // The file name carries the node size although the cells are twice as wide: size mode 1 reads
    // "checkedimages_20x20.png" in cells of 40 by 20.
    const VCM::CString strSize = SizeName(GetNodeImageSize());
    m_pCheckedImageList = MakeList(GetCheckedImageSize(), (L"checkedimages_" + strSize + L".png").wc_str(),
                                   (L"checkedimages2_" + strSize + L".png").wc_str());
  }
  return m_pCheckedImageList;
}

wxSize CImageFactory::GetTBSize()
{
  if (m_tTBSize.GetWidth() == 0)
    m_tTBSize = wxSize(SMALL_TB_SIZES[m_nSizeMode], SMALL_TB_SIZES[m_nSizeMode]);
  return m_tTBSize;
}

wxSize CImageFactory::GetLargeTBSize()
{
  if (m_tLargeTBSize.GetWidth() == 0)
    m_tLargeTBSize = wxSize(LARGE_TB_SIZES[m_nSizeMode], LARGE_TB_SIZES[m_nSizeMode]);
  return m_tLargeTBSize;
}

// Loads the strip into tStrip on first use and keeps the cut cells under the strip's address and
// the index. Callers must therefore pass the member itself, not a copy, and use one cell size per
// strip, because the size is not part of the key. A strip that cannot be read, or an index outside
// it, gives an empty bitmap.
wxBitmap CImageFactory::Cell(wxBitmap& tStrip, const wchar_t* pszName, int nId, const wxSize& tCell)
{
  if (!tStrip.IsOk())
    tStrip = GetBitmapFromPNG(pszName);
  if (!tStrip.IsOk() || nId < 0)
    return wxBitmap();
  const wxRect tRect(nId * tCell.GetWidth(), 0, tCell.GetWidth(), tCell.GetHeight());
  // GetRight and GetBottom name the last pixel inside the rectangle, hence the >=. With 16-pixel
  // cells, cell 3 covers 48 to 63 and still fits a strip 64 wide.
  if (tRect.GetRight() >= tStrip.GetWidth() || tRect.GetBottom() >= tStrip.GetHeight())
    return wxBitmap();
  wxBitmap& tCut = m_mapCells[std::make_pair(&tStrip, nId)];
  if (!tCut.IsOk())
    tCut = tStrip.GetSubBitmap(tRect);
  return tCut;
}

wxBitmap CImageFactory::ToolbarCell(wxBitmap& tStrip, const wxSize& tSize, const wchar_t* pszSuffix, ETBImageId nId)
{
  // In size mode 1 the small disabled strip is "tbimages_20x20_disabled.png" and the large enabled
  // one "tbimages_32x32.png".
  const VCM::CString strName = L"tbimages_" + SizeName(tSize) + pszSuffix + L".png";
  return Cell(tStrip, strName.wc_str(), nId, tSize);
}

wxBitmap CImageFactory::GetToolbarBitmap(ETBImageId nId)
{
  return ToolbarCell(m_tToolbar, GetTBSize(), L"", nId);
}

wxBitmap CImageFactory::GetToolbarDisabledBitmap(ETBImageId nId)
{
  return ToolbarCell(m_tToolbarDisabled, GetTBSize(), L"_disabled", nId);
}

wxBitmap CImageFactory::GetBigToolbarBitmap(ETBImageId nId)
{
  return ToolbarCell(m_tBigToolbar, GetLargeTBSize(), L"", nId);
}

wxBitmap CImageFactory::GetBigToolbarDisabledBitmap(ETBImageId nId)
{
  return ToolbarCell(m_tBigToolbarDisabled, GetLargeTBSize(), L"_disabled", nId);
}

// The strip carries alpha, which the cell keeps: no mask is needed.
wxBitmap CImageFactory::GetButtonBitmap(EBtnImageId nId)
{
  return Cell(m_tButtons, L"btnimages.png", nId, BUTTON_CELL);
}

int CImageFactory::GetMessageBoxCell(unsigned int nStyle)
{
  // The results are cell indices in the message-box strip: wxICON_HAND gives 2, the cell that
  // begins at pixel 96.
  if ((nStyle & wxICON_EXCLAMATION) != 0)
    return 1;
  if ((nStyle & wxICON_HAND) != 0)
    return 2;
  if ((nStyle & wxICON_QUESTION) != 0)
    return 3;
  if ((nStyle & wxICON_INFORMATION) != 0)
    return 0;
  return 1;
}

wxBitmap CImageFactory::GetMessageBoxBitmap(unsigned int nStyle)
{
  return Cell(m_tMessageBox, L"msgboximages.png", GetMessageBoxCell(nStyle), MSGBOX_CELL);
}

wxBitmap CImageFactory::GetWizardLogoBitmap()
{
  if (!m_tWizardLogo.IsOk())
    m_tWizardLogo = GetBitmapFromFile(L"wizardlogo.bmp", nullptr);
  return m_tWizardLogo;
}

const wxIconBundle& CImageFactory::GetKolvexIcon()
{
  if (!m_bKolvexIconBuilt)
  {
    wxIcon tIcon;
    // The icon is compiled in from the XPM, so it needs neither the resource path nor the archive.
    tIcon.CopyFromBitmap(wxBitmap(kolvex_icon_xpm));
    m_tKolvexIcon.AddIcon(tIcon);
    m_bKolvexIconBuilt = true;
  }
  return m_tKolvexIcon;
}

wxBitmap CImageFactory::GetBitmapFromFile(const wchar_t* pszName, wxColour* pMaskColour)
{
  const wxImage tImage = LoadImage(m_strResourcePath + pszName, wxBITMAP_TYPE_BMP);
  if (!tImage.IsOk())
    return wxBitmap();
  wxBitmap tBitmap(tImage);
  if (!tBitmap.IsOk())
    return tBitmap;
  const wxColour tCorner(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0));
  // The bitmap takes ownership of the mask. The caller's colour is written only after this
  // succeeded and stays untouched on an early return.
  tBitmap.SetMask(new wxMask(tBitmap, tCorner));
  if (pMaskColour != nullptr)
    *pMaskColour = tCorner;
  return tBitmap;
}

wxBitmap CImageFactory::GetBitmapFromPNG(const wchar_t* pszName)
{
  const wxImage tImage = LoadImage(m_strResourcePath + pszName, wxBITMAP_TYPE_PNG);
  return tImage.IsOk() ? wxBitmap(tImage) : wxBitmap();
}

EImageId CImageFactory::GetIssueImage(TIssueImage nKind)
{
  // The issue images lie in two runs of the list: kinds 1 to 3 give 51 to 53, and kinds 4 to 15
  // give 65 to 76, starting at IMG_ISSUE_SECOND_SET. Kind 0 and values out of range share image
  // 50.
  if (nKind >= 1 && nKind <= 3)
    return static_cast<EImageId>(IMG_ISSUE_FIRST + nKind);
  if (nKind >= 4 && nKind <= 15)
    return static_cast<EImageId>(nKind + 61);
  return IMG_ISSUE_FIRST;
}

} // namespace VWX
} // namespace KOLVEX
