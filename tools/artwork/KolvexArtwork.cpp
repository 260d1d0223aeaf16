// kolvex-artwork ICON_THEME_DIR OUTPUT_DIR XPM_FILE DESKTOP_ICON_DIR
//
// Cuts the client's image strips out of an icon theme in the freedesktop
// layout (<size>x<size>/<context>/<name>.png): node and check-box strips,
// toolbar strips in five sizes with greyed twins, the button and message-box
// strips, the wizard logo, the Register Server wizard's two server pictures,
// the 48x48 application icon as XPM source and the application icon at the
// sizes a desktop's launchers show. Which
// picture sits in which cell is the one table below; cells it leaves out get
// the strip's filler picture.

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct TCell
{
  int nCell;
  const char* pszIcon;
  // Turns the picture's hue for the colour sets of the issue images.
  double dHue;
};

// Node images: the first strip holds cells 0-99, the second 100-149.
const int NODE_STRIP_CELLS = 100;
const int NODE_CELLS = 150;
const char NODE_FILLER[] = "mimetypes/text-x-generic";
const TCell NODE_TABLE[] = {
  {0, "places/network-server", 0},
  {1, "places/network-server", 0},
  {2, "devices/drive-harddisk", 0},
  {3, "places/folder-remote", 0},
  {4, "places/folder", 0},
  {5, "places/folder-open", 0},
  {6, "mimetypes/text-x-generic", 0},
  {7, "places/folder-documents", 0},
  {8, "legacy/system-users", 0},
  {9, "legacy/user-info", 0},
  {10, "mimetypes/x-office-spreadsheet", 0},
  {11, "legacy/preferences-system", 0},
  {12, "legacy/emblem-package", 0},
  {13, "legacy/media-playlist-shuffle", 0},
  {14, "legacy/task-due", 0},
  {15, "mimetypes/x-office-calendar", 0},
  {16, "legacy/network-offline", 0},
  {17, "legacy/network-idle", 0},
  {18, "mimetypes/text-x-script", 0},
  // A folder of a stream or a workspace, open and closed.
  {19, "places/folder-open", 0},
  {20, "places/folder", 0},
  {21, "legacy/document-new", 0},
  {22, "emblems/emblem-shared", 0},
  {23, "legacy/changes-prevent", 0},
  {24, "legacy/dialog-password", 0},
  {25, "legacy/view-refresh", 0},
  {40, "legacy/dialog-information", 0},
  {41, "legacy/dialog-warning", 0},
  {42, "legacy/dialog-error", 0},
  // The diff options sheet and a long operation in the status bar.
  {46, "legacy/document-properties", 0},
  {48, "legacy/appointment-soon", 0},
  // Issues: inactive, active, cleared and rejected, in four colour sets.
  {50, "legacy/non-starred", 0},
  {51, "legacy/starred", 0},
  {52, "legacy/emblem-default", 0},
  {53, "legacy/process-stop", 0},
  // The results of a consistency check.
  {57, "legacy/edit-find", 0},
  {65, "legacy/non-starred", 0.25},
  {66, "legacy/starred", 0.25},
  {67, "legacy/emblem-default", 0.25},
  {68, "legacy/process-stop", 0.25},
  {69, "legacy/non-starred", 0.5},
  {70, "legacy/starred", 0.5},
  {71, "legacy/emblem-default", 0.5},
  {72, "legacy/process-stop", 0.5},
  {73, "legacy/non-starred", 0.75},
  {74, "legacy/starred", 0.75},
  {75, "legacy/emblem-default", 0.75},
  {76, "legacy/process-stop", 0.75},
};

// Toolbar images; 56 is the blank picture of menu items without one.
const int TOOLBAR_CELLS = 80;
const int TOOLBAR_BLANK = 56;
const char TOOLBAR_FILLER[] = "legacy/applications-other";
const TCell TOOLBAR_TABLE[] = {
  {0, "legacy/view-refresh", 0},
  {1, "legacy/edit-copy", 0},
  {2, "legacy/edit-cut", 0},
  {3, "legacy/zoom-out", 0},
  {4, "legacy/edit-delete", 0},
  {5, "legacy/go-previous", 0},
  {6, "legacy/edit-find", 0},
  {7, "legacy/go-down", 0},
  {8, "legacy/network-idle", 0},
  {9, "legacy/zoom-in", 0},
  {10, "legacy/document-revert", 0},
  {11, "legacy/edit-undo", 0},
  {12, "legacy/edit-redo", 0},
  {13, "legacy/document-new", 0},
  {14, "legacy/emblem-system", 0},
  {15, "legacy/edit-paste", 0},
  {16, "legacy/document-properties", 0},
  {17, "legacy/edit-redo", 0},
  {18, "legacy/document-save", 0},
  {19, "legacy/document-save-as", 0},
  {20, "legacy/document-send", 0},
  {21, "legacy/mail-attachment", 0},
  {22, "legacy/format-justify-left", 0},
  {23, "legacy/go-next", 0},
  {24, "legacy/view-sort-ascending", 0},
  {25, "legacy/go-previous", 0},
  {26, "legacy/zoom-in", 0},
  {27, "legacy/mail-send", 0},
  {28, "legacy/help-contents", 0},
  {29, "legacy/edit-undo", 0},
  // The changeset window's views: contents, details and items.
  {30, "legacy/document-print-preview", 0},
  {31, "legacy/document-page-setup", 0},
  {32, "legacy/format-justify-fill", 0},
  // The text editor's find previous and font.
  {33, "legacy/go-up", 0},
  {41, "legacy/preferences-desktop-font", 0},
  // View Issues.
  {42, "legacy/emblem-important", 0},
  {43, "legacy/document-open", 0},
  {44, "legacy/bookmark-new", 0},
  {45, "legacy/window-new", 0},
  // Check Consistency and Add items.
  {48, "legacy/edit-find-replace", 0},
  {53, "legacy/list-add", 0},
  // The perspectives: My Tasks, Workspaces, Repository, Projects, Merging,
  // Issues, Reports, Administration.
  {60, "legacy/task-due", 0},
  {61, "places/folder-documents", 0},
  {62, "devices/drive-harddisk", 0},
  {63, "mimetypes/x-office-calendar", 0},
  {64, "legacy/media-playlist-shuffle", 0},
  {65, "legacy/mail-mark-important", 0},
  {66, "mimetypes/x-office-spreadsheet", 0},
  {67, "legacy/preferences-system", 0},
};
const int TOOLBAR_SIZES[] = {16, 20, 24, 32, 40};

// Tile 0 the up arrow, tile 1 the down arrow, as the lists that move
// entries take them.
const TCell BUTTON_TABLE[] = {{0, "legacy/go-up", 0}, {1, "legacy/go-down", 0}};
const TCell MSGBOX_TABLE[] = {
  {0, "legacy/dialog-information", 0},
  {1, "legacy/dialog-warning", 0},
  {2, "legacy/dialog-error", 0},
  {3, "legacy/dialog-question", 0},
};
const char APP_ICON[] = "places/network-server";
// The sizes of the icon the desktop entry names.
const int DESKTOP_ICON_SIZES[] = {48, 256};

const int WIZARD_LOGO_WIDTH = 116;
const int WIZARD_LOGO_HEIGHT = 260;

class CArtwork
{
public:
  CArtwork(const std::string& strThemeDir, const std::string& strOutDir)
    : m_strThemeDir(strThemeDir), m_strOutDir(strOutDir), m_bFailed(false)
  {
  }

  bool Failed() const { return m_bFailed; }

  // The picture at that size: the theme's own when it has one, else its
  // largest picture scaled down for a large size, or its 48-pixel picture
  // scaled.
  wxImage Icon(const std::string& strIcon, int nSize, double dHue = 0)
  {
    wxImage tImage = Load(std::to_string(nSize) + "x" + std::to_string(nSize) + "/" + strIcon + ".png");
    if (!tImage.IsOk() && nSize > 48)
      tImage = Load("512x512/" + strIcon + ".png");
    if (!tImage.IsOk())
      tImage = Load("48x48/" + strIcon + ".png");
    if (!tImage.IsOk())
    {
      std::fprintf(stderr, "kolvex-artwork: no picture %s\n", strIcon.c_str());
      m_bFailed = true;
      return Blank(nSize, nSize);
    }
    if (tImage.GetWidth() != nSize || tImage.GetHeight() != nSize)
      tImage.Rescale(nSize, nSize, wxIMAGE_QUALITY_HIGH);
    if (!tImage.HasAlpha())
      tImage.InitAlpha();
    if (dHue != 0)
      tImage.RotateHue(dHue);
    return tImage;
  }

  static wxImage Blank(int nWidth, int nHeight)
  {
    wxImage tImage(nWidth, nHeight, true);
    tImage.InitAlpha();
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x)
        tImage.SetAlpha(x, y, 0);
    return tImage;
  }

  // A strip of nCells square cells of nSize pixels from a table.
  wxImage Strip(const TCell* pTable, size_t nTable, int nFirst, int nCells, int nSize, const char* pszFiller,
                int nBlank = -1)
  {
    std::map<int, const TCell*> mapCells;
    for (size_t i = 0; i < nTable; ++i)
      mapCells[pTable[i].nCell] = &pTable[i];
    wxImage tStrip = Blank(nCells * nSize, nSize);
    for (int i = 0; i < nCells; ++i)
    {
      const int nCell = nFirst + i;
      if (nCell == nBlank)
        continue;
      auto it = mapCells.find(nCell);
      const wxImage tIcon = it != mapCells.end() ? Icon(it->second->pszIcon, nSize, it->second->dHue)
                                                 : Icon(pszFiller, nSize);
      tStrip.Paste(tIcon, i * nSize, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    return tStrip;
  }

  // A check box of the cell's height, then a picture beside it.
  wxImage CheckCell(bool bChecked, const std::string& strIcon, int nSize)
  {
    wxImage tCell = Blank(2 * nSize, nSize);
    const int nMargin = nSize / 8;
    const int nBox = nSize - 2 * nMargin;
    for (int y = 0; y < nBox; ++y)
    {
      for (int x = 0; x < nBox; ++x)
      {
        const bool bEdge = x == 0 || y == 0 || x == nBox - 1 || y == nBox - 1;
        const int px = nMargin + x;
        const int py = nMargin + y;
        if (bEdge)
          tCell.SetRGB(px, py, 0x80, 0x80, 0x88);
        else
          tCell.SetRGB(px, py, 0xff, 0xff, 0xff);
        tCell.SetAlpha(px, py, 0xff);
      }
    }
    if (bChecked)
      DrawTick(tCell, nMargin, nBox);
    tCell.Paste(Icon(strIcon, nSize), nSize, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return tCell;
  }

  bool Save(const wxImage& tImage, const std::string& strName, wxBitmapType nType = wxBITMAP_TYPE_PNG)
  {
    return SaveAt(tImage, m_strOutDir + "/" + strName, nType);
  }

  bool SaveAt(const wxImage& tImage, const std::string& strPath, wxBitmapType nType = wxBITMAP_TYPE_PNG)
  {
    if (tImage.SaveFile(wxString::FromUTF8(strPath), nType))
      return true;
    std::fprintf(stderr, "kolvex-artwork: cannot write %s\n", strPath.c_str());
    m_bFailed = true;
    return false;
  }

  // XPM text with two characters per pixel; pixels less than half opaque
  // are transparent.
  bool SaveXpm(const wxImage& tImage, const std::string& strPath, const std::string& strName)
  {
    std::map<unsigned long, std::string> mapCodes;
    std::vector<unsigned long> aPixels;
    const unsigned long TRANSPARENT = 0x1000000;
    for (int y = 0; y < tImage.GetHeight(); ++y)
    {
      for (int x = 0; x < tImage.GetWidth(); ++x)
      {
        unsigned long nPixel = TRANSPARENT;
        if (!tImage.HasAlpha() || tImage.GetAlpha(x, y) >= 128)
          nPixel = (static_cast<unsigned long>(tImage.GetRed(x, y)) << 16) |
                   (static_cast<unsigned long>(tImage.GetGreen(x, y)) << 8) | tImage.GetBlue(x, y);
        aPixels.push_back(nPixel);
        mapCodes[nPixel];
      }
    }
    // Printable characters that need no escaping in a C string.
    std::string strAlphabet;
    for (char c = ' '; c <= '~'; ++c)
      if (c != '"' && c != '\\')
        strAlphabet += c;
    size_t nNext = 0;
    for (auto& tEntry : mapCodes)
    {
      tEntry.second = std::string(1, strAlphabet[nNext / strAlphabet.size()]) + strAlphabet[nNext % strAlphabet.size()];
      ++nNext;
    }
    std::ofstream tOut(strPath);
    tOut << "/* XPM */\n// Generated by kolvex-artwork from the icon theme.\nstatic const char* const " << strName
         << "[] = {\n\"" << tImage.GetWidth() << " " << tImage.GetHeight() << " " << mapCodes.size() << " 2\",\n";
    for (const auto& tEntry : mapCodes)
    {
      char szColour[16];
      if (tEntry.first == TRANSPARENT)
        std::snprintf(szColour, sizeof(szColour), "None");
      else
        std::snprintf(szColour, sizeof(szColour), "#%06lX", tEntry.first);
      tOut << "\"" << tEntry.second << " c " << szColour << "\",\n";
    }
    size_t nPixel = 0;
    for (int y = 0; y < tImage.GetHeight(); ++y)
    {
      tOut << "\"";
      for (int x = 0; x < tImage.GetWidth(); ++x)
        tOut << mapCodes[aPixels[nPixel++]];
      tOut << (y + 1 < tImage.GetHeight() ? "\",\n" : "\"\n");
    }
    tOut << "};\n";
    if (tOut)
      return true;
    std::fprintf(stderr, "kolvex-artwork: cannot write %s\n", strPath.c_str());
    m_bFailed = true;
    return false;
  }

  // A tall picture for the side of wizards: a soft gradient with the
  // application icon near the top, without transparency (it is a BMP).
  wxImage WizardLogo()
  {
    wxImage tLogo(WIZARD_LOGO_WIDTH, WIZARD_LOGO_HEIGHT);
    for (int y = 0; y < WIZARD_LOGO_HEIGHT; ++y)
    {
      const unsigned char nShade = static_cast<unsigned char>(0xf4 - (0x40 * y) / WIZARD_LOGO_HEIGHT);
      for (int x = 0; x < WIZARD_LOGO_WIDTH; ++x)
        tLogo.SetRGB(x, y, nShade - 0x18, nShade - 0x08, nShade);
    }
    tLogo.Paste(Icon(APP_ICON, 48), (WIZARD_LOGO_WIDTH - 48) / 2, 24, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return tLogo;
  }

  // A BMP keeps no alpha: the picture goes onto the window colour of the
  // default theme.
  wxImage OnWindowColour(const std::string& strIcon, int nSize)
  {
    wxImage tImage(nSize, nSize);
    tImage.SetRGB(wxRect(0, 0, nSize, nSize), 0xf6, 0xf5, 0xf4);
    tImage.Paste(Icon(strIcon, nSize), 0, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return tImage;
  }

private:
  wxImage Load(const std::string& strRelative)
  {
    const std::string strPath = m_strThemeDir + "/" + strRelative;
    if (!std::ifstream(strPath))
      return wxImage();
    wxImage tImage;
    wxLogNull tQuiet;
    tImage.LoadFile(wxString::FromUTF8(strPath), wxBITMAP_TYPE_PNG);
    return tImage;
  }

  static void DrawTick(wxImage& tCell, int nMargin, int nBox)
  {
    // Two strokes: down to the lower third, then up to the top right.
    const int nLeft = nMargin + nBox / 5;
    const int nLow = nMargin + (nBox * 3) / 4;
    const int nMid = nMargin + (nBox * 2) / 5;
    const int nRight = nMargin + nBox - 1 - nBox / 5;
    const int nTop = nMargin + nBox / 5;
    auto dot = [&](int x, int y) {
      for (int dy = 0; dy < 2; ++dy)
      {
        tCell.SetRGB(x, y + dy, 0x20, 0x60, 0xc0);
        tCell.SetAlpha(x, y + dy, 0xff);
      }
    };
    const int nKnee = nLeft + (nLow - nMid);
    for (int x = nLeft; x <= nKnee; ++x)
      dot(x, nMid + (x - nLeft));
    for (int x = nKnee; x <= nRight; ++x)
      dot(x, nLow - ((x - nKnee) * (nLow - nTop)) / std::max(1, nRight - nKnee));
  }

  std::string m_strThemeDir;
  std::string m_strOutDir;
  bool m_bFailed;
};

template <size_t N>
size_t Count(const TCell (&)[N])
{
  return N;
}

void WriteNodeStrips(CArtwork& tArt)
{
  for (int nSize : {16, 20, 24})
  {
    const std::string strSize = std::to_string(nSize) + "x" + std::to_string(nSize);
    tArt.Save(tArt.Strip(NODE_TABLE, Count(NODE_TABLE), 0, NODE_STRIP_CELLS, nSize, NODE_FILLER),
              "treeimages_" + strSize + ".png");
    tArt.Save(tArt.Strip(NODE_TABLE, Count(NODE_TABLE), NODE_STRIP_CELLS, NODE_CELLS - NODE_STRIP_CELLS, nSize,
                         NODE_FILLER),
              "treeimages2_" + strSize + ".png");
    // Check boxes: checked and unchecked, beside a file, then a folder; the
    // second strip beside a stream. A list takes pair k's checked picture
    // at 2k and its unchecked one at 2k + 1.
    const std::vector<std::pair<const char*, int>> aFirst = {{"mimetypes/text-x-generic", 0},
                                                             {"places/folder", 2}};
    wxImage tFirst = CArtwork::Blank(8 * nSize, nSize);
    wxImage tSecond = CArtwork::Blank(4 * nSize, nSize);
    for (const auto& tPart : aFirst)
      for (int nUnchecked = 0; nUnchecked < 2; ++nUnchecked)
        tFirst.Paste(tArt.CheckCell(nUnchecked == 0, tPart.first, nSize), (tPart.second + nUnchecked) * 2 * nSize, 0,
                     wxIMAGE_ALPHA_BLEND_COMPOSE);
    for (int nUnchecked = 0; nUnchecked < 2; ++nUnchecked)
      tSecond.Paste(tArt.CheckCell(nUnchecked == 0, "places/folder-remote", nSize), nUnchecked * 2 * nSize, 0,
                    wxIMAGE_ALPHA_BLEND_COMPOSE);
    tArt.Save(tFirst, "checkedimages_" + strSize + ".png");
    tArt.Save(tSecond, "checkedimages2_" + strSize + ".png");
  }
}

void WriteToolbarStrips(CArtwork& tArt)
{
  for (int nSize : TOOLBAR_SIZES)
  {
    const std::string strName = "tbimages_" + std::to_string(nSize) + "x" + std::to_string(nSize);
    const wxImage tStrip =
      tArt.Strip(TOOLBAR_TABLE, Count(TOOLBAR_TABLE), 0, TOOLBAR_CELLS, nSize, TOOLBAR_FILLER, TOOLBAR_BLANK);
    tArt.Save(tStrip, strName + ".png");
    tArt.Save(tStrip.ConvertToDisabled(), strName + "_disabled.png");
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 5)
  {
    std::fprintf(stderr, "usage: kolvex-artwork ICON_THEME_DIR OUTPUT_DIR XPM_FILE DESKTOP_ICON_DIR\n");
    return 2;
  }
  wxInitializer tInitializer;
  if (!tInitializer.IsOk())
    return 1;
  wxImage::AddHandler(new wxPNGHandler);
  CArtwork tArt(argv[1], argv[2]);
  WriteNodeStrips(tArt);
  WriteToolbarStrips(tArt);
  tArt.Save(tArt.Strip(BUTTON_TABLE, Count(BUTTON_TABLE), 0, 2, 24, TOOLBAR_FILLER), "btnimages.png");
  tArt.Save(tArt.Strip(MSGBOX_TABLE, Count(MSGBOX_TABLE), 0, 4, 48, TOOLBAR_FILLER), "msgboximages.png");
  tArt.Save(tArt.WizardLogo(), "wizardlogo.bmp", wxBITMAP_TYPE_BMP);
  // The Register Server wizard's two kinds of server.
  tArt.Save(tArt.OnWindowColour("devices/computer", 48), "RegServerPersonalServer.bmp", wxBITMAP_TYPE_BMP);
  tArt.Save(tArt.OnWindowColour("places/network-workgroup", 48), "RegServerSharedServer.bmp", wxBITMAP_TYPE_BMP);
  tArt.SaveXpm(tArt.Icon(APP_ICON, 48), argv[3], "kolvex_icon_xpm");
  for (int nSize : DESKTOP_ICON_SIZES)
    tArt.SaveAt(tArt.Icon(APP_ICON, nSize), std::string(argv[4]) + "/kolvex-gui-" + std::to_string(nSize) + ".png");
  return tArt.Failed() ? 1 : 0;
}
