#pragma once
// Every picture of the client, cut out of the image strips of the resource
// archive and kept: node and check-box images, toolbar images in two sizes
// with their disabled forms, dialog buttons, message-box symbols, the wizard
// logo and the application icon. Strips are read once per process.

#include "VCMString.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/iconbndl.h>

#include <cstdint>
#include <map>
#include <utility>

class wxImageList;

namespace KOLVEX {
namespace VWX {

// Index into the node image list (both node strips); 0 is the application.
enum EImageId : int32_t
{
  IMG_APPLICATION = 0,
  // A diff window.
  IMG_DIFF = 13,
  IMG_INFORMATION = 40,
  IMG_WARNING = 41,
  IMG_ERROR = 42,
  // The diff options sheet's icon.
  IMG_DIFF_OPTIONS = 46,
  // A long operation under way, in the status bar.
  IMG_PROGRESS = 48,
  // A text shown in the built-in editor.
  IMG_TEXT_EDITOR = 49,
  IMG_ISSUE_FIRST = 50,
  IMG_ISSUE_SECOND_SET = 65
};

// Cell of every toolbar strip.
enum ETBImageId : int32_t
{
  TBIMG_COPY = 1,
  TBIMG_CUT = 2,
  TBIMG_DECREASE_TEXT_SIZE = 3,
  TBIMG_ZOOM_OUT = 3,
  TBIMG_DELETE = 4,
  TBIMG_FIND = 6,
  TBIMG_FIND_NEXT = 7,
  TBIMG_INCREASE_TEXT_SIZE = 9,
  TBIMG_ZOOM_IN = 9,
  TBIMG_BACK = 10,
  TBIMG_FORWARD = 11,
  TBIMG_UP = 12,
  TBIMG_NEW = 13,
  TBIMG_OPTIONS = 14,
  TBIMG_PASTE = 15,
  TBIMG_PROPERTIES = 16,
  TBIMG_REDO = 17,
  TBIMG_SAVE_LIST_AS = 19,
  TBIMG_SAVE = 19,
  TBIMG_LINE_NUMBERS = 22,
  TBIMG_NEXT_CHANGES = 23,
  TBIMG_PREVIOUS_CHANGES = 25,
  TBIMG_UNDO = 29,
  TBIMG_FIND_PREVIOUS = 33,
  TBIMG_CHANGESET_INFO = 38,
  TBIMG_LEGEND = 39,
  TBIMG_FONT = 41,
  TBIMG_OPEN = 43,
  TBIMG_OPEN_NEW_TAB = 44,
  TBIMG_OPEN_NEW_WINDOW = 45,
  TBIMG_PLAIN = 56,
  TBIMG_PSP_MY_TASKS = 60,
  TBIMG_PSP_WORKSPACES = 61,
  TBIMG_PSP_REPOSITORY = 62,
  TBIMG_PSP_PROJECTS = 63,
  TBIMG_PSP_MERGING = 64,
  TBIMG_PSP_ISSUES = 65,
  TBIMG_PSP_REPORTS = 66,
  TBIMG_PSP_ADMINISTRATION = 67,
  // The repository toolbar's connection state and its select button.
  TBIMG_SERVER_CONNECTED = 61,
  TBIMG_SELECT_REPOSITORY = 62,
  TBIMG_SERVER_DISCONNECTED = 68,
  // The workspace selector's open button.
  TBIMG_WS_OPEN = 71
};

// Cell of the button strip.
enum EBtnImageId : int32_t
{
  BTNIMG_UP = 0,
  BTNIMG_DOWN = 1
};

// The core's issue-image kind: four states in four colour sets.
typedef int32_t TIssueImage;

class CImageFactory
{
public:
  // The size mode follows the screen's horizontal resolution.
  CImageFactory();
  // With the resolution given, for a screen other than this one.
  explicit CImageFactory(int nHorizontalPPI);
  ~CImageFactory();
  CImageFactory(const CImageFactory&) = delete;
  CImageFactory& operator=(const CImageFactory&) = delete;

  // Strips are read relative to this path (the theme's archive).
  void SetResourcePath(const VCM::CString& strPath) { m_strResourcePath = strPath; }
  const VCM::CString& GetResourcePath() const { return m_strResourcePath; }
  // 0 up to 119 PPI, 1 up to 139, 2 from 140.
  int GetSizeMode() const { return m_nSizeMode; }
  wxSize GetNodeImageSize() const;
  wxSize GetCheckedImageSize() const;

  wxImageList* GetImageList();
  wxImageList* GetCheckedImageList();
  wxSize GetTBSize();
  wxSize GetLargeTBSize();
  // Empty when the strip cannot be read; the next call tries again.
  wxBitmap GetToolbarBitmap(ETBImageId nId);
  wxBitmap GetToolbarDisabledBitmap(ETBImageId nId);
  wxBitmap GetBigToolbarBitmap(ETBImageId nId);
  wxBitmap GetBigToolbarDisabledBitmap(ETBImageId nId);
  wxBitmap GetButtonBitmap(EBtnImageId nId);
  // The cell for a toolkit icon style: exclamation, hand, question,
  // information, tested in that order; exclamation when none is set.
  wxBitmap GetMessageBoxBitmap(unsigned int nStyle);
  wxBitmap GetWizardLogoBitmap();
  const wxIconBundle& GetKolvexIcon();
  // A BMP whose top-left pixel's colour is transparent.
  wxBitmap GetBitmapFromFile(const wchar_t* pszName, wxColour* pMaskColour);
  wxBitmap GetBitmapFromPNG(const wchar_t* pszName);
  // How many cells a strip added to the list.
  int AddImagesFromPNGFile(wxImageList* pList, const wchar_t* pszName, int nCellWidth, int nCellHeight);

  static EImageId GetIssueImage(TIssueImage nKind);
  static int GetMessageBoxCell(unsigned int nStyle);
  static int SizeModeOf(int nHorizontalPPI);

private:
  wxBitmap Cell(wxBitmap& tStrip, const wchar_t* pszName, int nId, const wxSize& tCell);
  wxBitmap ToolbarCell(wxBitmap& tStrip, const wxSize& tSize, const wchar_t* pszSuffix, ETBImageId nId);
  wxImageList* MakeList(const wxSize& tCell, const wchar_t* pszFirst, const wchar_t* pszSecond);
  VCM::CString SizeName(const wxSize& tSize) const;

  VCM::CString m_strResourcePath;
  wxImageList* m_pImageList;
  wxImageList* m_pCheckedImageList;
  wxBitmap m_tToolbar;
  wxBitmap m_tToolbarDisabled;
  wxBitmap m_tBigToolbar;
  wxBitmap m_tBigToolbarDisabled;
  wxBitmap m_tButtons;
  wxBitmap m_tMessageBox;
  wxBitmap m_tWizardLogo;
  // The cells already cut, by strip and index: every perspective's toolbar
  // asks the same few, and a cell cut from its strip costs the toolkit more
  // than the tool made with it. A cell is shared as any bitmap is: drawing
  // into one gives the drawer a copy of its own.
  std::map<std::pair<const wxBitmap*, int>, wxBitmap> m_mapCells;
  wxSize m_tTBSize;
  wxSize m_tLargeTBSize;
  int m_nSizeMode;
  wxIconBundle m_tKolvexIcon;
  bool m_bKolvexIconBuilt;
};

} // namespace VWX
} // namespace KOLVEX
