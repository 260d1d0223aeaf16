#pragma once
// A shown frame holding one pooled report list, for the benchmarks that
// fill a node's list and paint it as the client's list view does.

#include <cstddef>
#include <string>

class wxFrame;

namespace KOLVEX {
namespace VWX {
class CListView;
}
namespace BENCH {

class CBenchListWindow
{
public:
  explicit CBenchListWindow(const wchar_t* pszTitle);
  ~CBenchListWindow();
  CBenchListWindow(const CBenchListWindow&) = delete;
  CBenchListWindow& operator=(const CBenchListWindow&) = delete;

  VWX::CListView& List() const { return *m_pList; }
  // For the settings that keep a window (or none, when they could not
  // make one) between benchmarks.
  static void Rest(const CBenchListWindow* pWindow);
  static void Resume(const CBenchListWindow* pWindow);

  // Scrolls the list from its first row to its last a page at a time and
  // paints it again: every row's text is asked for at least once.
  void PaintEveryRow();

  // The requests a local server's frame log (--log) shows it received.
  static size_t ReceivedRequests(const std::string& strFrameLog);

private:
  wxFrame* m_pFrame;
  VWX::CListView* m_pList;
};

} // namespace BENCH
} // namespace KOLVEX
