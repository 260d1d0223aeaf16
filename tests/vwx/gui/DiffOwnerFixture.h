#pragma once
// The fixture of the diff window tests: a seeded file type text/plain, the
// diff test owner for a file of it in a shown frame, and the pixels of a
// window read back from the screen.

#include "ControlsFixture.h"
#include "DiffTestOwner.h"
#include "VROMIMEAppFilter.h"

#include <wx/image.h>

#include <string>

namespace KOLVEX {
namespace TEST {

class CDiffOwnerFixture : public CControlsFixture
{
protected:
  void SetUp() override;

  static VRO::TMIMEAppFilter TextPlain();
  // A new owner in place of the current one, which is destroyed first, as
  // a diff window closes.
  void ReplaceOwner(const wxString& strMIMEType = L"text/plain", const wxString& strFileName = L"right.txt");
  void CloseOwner();
  void SizeHost(int nWidth, int nHeight);

  static wxImage Grab(wxWindow* pWindow);
  static bool Is(const wxImage& tImage, int x, int y, const wxColour& colour);
  static std::string Rgb(const wxImage& tImage, int x, int y);
  static std::string Rgb(const wxColour& colour);
  // The client's own settings file, where the diff views keep theirs.
  std::string ClientSettingsText() const;

  CDiffTestOwner* m_pOwner = nullptr;
};

} // namespace TEST
} // namespace KOLVEX
