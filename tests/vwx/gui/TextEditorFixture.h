#pragma once
// The fixture of the text editor's window tests: an editor filling a shown
// frame, files in a directory of the test's own, and the message boxes the
// editor shows, answered and recorded.

#include "ControlsFixture.h"
#include "TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CTextEditorCtrl;
}
namespace TEST {

struct TShownBox
{
  std::string strText;
  std::string strCaption;
  // The answers offered: "btnYes", "btnNo", "btnCancel", "btnOK" shown.
  std::vector<std::string> aButtons;
};

class CTextEditorFixture : public CControlsFixture
{
protected:
  explicit CTextEditorFixture(int nTheme = 0) : CControlsFixture(nTheme) {}

  void SetUp() override;

  // A new editor in the host frame, replacing the one before.
  VWX::CTextEditorCtrl* MakeEditor();
  wxString File(const std::string& strName, const std::string& strBytes) const;
  wxString Path(const std::string& strName) const { return m_tDir.File(strName); }
  std::vector<std::string> DirectoryNames() const;
  // Clicks into the editor (at the end of its first line), waits for the
  // focus and types the key as the keyboard would; false when the editor
  // never got the focus.
  bool Type(int nKey, int nModifiers = 0);
  // Gives the host frame the X input focus (xdotool) and the editor the
  // keyboard focus without a click, so the caret stays where it is; false
  // when the focus never came.
  bool FocusWithoutClick();
  // The next message box answers nAnswer and is recorded in Boxes().
  void AnswerBox(int nAnswer);
  const std::vector<TShownBox>& Boxes() const { return *m_pBoxes; }

  CTempDir m_tDir;
  VWX::CTextEditorCtrl* m_pEditor = nullptr;
  std::shared_ptr<std::vector<TShownBox>> m_pBoxes = std::make_shared<std::vector<TShownBox>>();
};

} // namespace TEST
} // namespace KOLVEX
