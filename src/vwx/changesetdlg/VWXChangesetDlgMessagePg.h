#pragma once
// The item pane's page for a conflicting item of a changeset being
// resolved: one of five fixed messages, chosen by the resolving data.

#include <wx/html/htmlwin.h>

namespace KOLVEX {
namespace VWX {

class CChangesetDlgMessagePg : public wxHtmlWindow
{
public:
  enum TMessageType : int32_t
  {
    eMsgBinaryConflict = 0,
    eMsgEditOfDeletedFile = 1,
    eMsgFileAlreadyDeleted = 2,
    eMsgDeleteOfEditedFile = 3,
    eMsgItemConflict = 4
  };

  explicit CChangesetDlgMessagePg(wxWindow* pParent);

  // Replaces the page; a value outside the five empties it.
  void SetMessage(TMessageType nType);
  // The page of that value; empty outside the five.
  static const wchar_t* GetMessageText(int nType);
};

} // namespace VWX
} // namespace KOLVEX
