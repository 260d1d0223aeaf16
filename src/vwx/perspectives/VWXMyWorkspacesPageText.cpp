#include "VWXMyWorkspacesPageText.h"

#include "VWXKeyedSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t STR_NORMAL_COLOUR[] = L"#b6b6b6";
const wchar_t STR_CHANGED_COLOUR[] = L"#53ab35";
const wchar_t STR_OUTOFDATE_ICON[] = L"<img src=\"home_warning.gif\" />";
const wchar_t STR_UPTODATE_ICON[] = L"";
const wchar_t STR_OUTOFDATE_MESSAGE[] =
  L"<font size=\"2\">This workspace is out of date<br> <a href=\"workspace#Compare:/*NodeID*/\">[View outstanding "
  L"changes]</a></font>";
const wchar_t STR_UPTODATE_MESSAGE[] = L"<font size=\"2\" color=\"#b6b6b6\">This workspace is up to date</font>";

// More workspaces than this give the recent section.
const size_t RECENT_FROM = 6;
const size_t RECENT_ROWS = 3;

const wchar_t* const ACTIVE_IMAGES[] = {L"home_update.gif", L"home_submit.gif", L"home_rebase.gif",
                                        L"home_delete.gif"};
const wchar_t* const DISABLED_IMAGES[] = {L"home_update_disabled.gif", L"home_submit_disabled.gif",
                                          L"home_rebase_disabled.gif", L"home_delete_disabled.gif"};

typedef std::function<void(wxString&)> TWrite;

// A template cut once at its placeholders: runs of its own text and the
// slot each placeholder stands for. A placeholder of a first-only slot
// after its first place stays text. Written in one pass, so a value put in
// is never searched again: a name that holds a placeholder's text stays
// that text.
class CCutTemplate
{
public:
  struct TSlot
  {
    const wchar_t* pszPlaceholder;
    // Every place, or only the first.
    bool bAll;
  };

  CCutTemplate(const wxString& strText, const std::vector<TSlot>& aSlots) : m_strText(strText)
  {
    std::vector<bool> aUsed(aSlots.size(), false);
    const wchar_t* pszText = m_strText.wc_str();
    const size_t nLength = m_strText.length();
    size_t nRun = 0;
    for (size_t nAt = 0; nAt + 1 < nLength; ++nAt)
    {
      if (pszText[nAt] != L'/' || pszText[nAt + 1] != L'*')
        continue;
      for (size_t i = 0; i < aSlots.size(); ++i)
      {
        const size_t nPlaceholder = std::wcslen(aSlots[i].pszPlaceholder);
        if ((aUsed[i] && !aSlots[i].bAll) || nAt + nPlaceholder > nLength ||
            std::wcsncmp(pszText + nAt, aSlots[i].pszPlaceholder, nPlaceholder) != 0)
          continue;
        m_aPieces.push_back({nRun, nAt - nRun, -1});
        m_aPieces.push_back({0, 0, static_cast<int>(i)});
        aUsed[i] = true;
        nAt += nPlaceholder - 1;
        nRun = nAt + 1;
        break;
      }
    }
    m_aPieces.push_back({nRun, nLength - nRun, -1});
  }

  // fnPiece(pszRun, nLength, nSlot) for each piece in order: a run of the
  // template's own text with nSlot -1, or a slot with no text.
  template <class TPieceVisitor>
  void ForEachPiece(TPieceVisitor&& fnPiece) const
  {
    const wchar_t* pszText = m_strText.wc_str();
    for (const TPiece& tPiece : m_aPieces)
      fnPiece(pszText + tPiece.nStart, tPiece.nLength, tPiece.nSlot);
  }
  // fnSlot(strOut, nSlot) writes slot nSlot's value.
  template <class TSlotWriter>
  void WriteSlots(wxString& strOut, TSlotWriter&& fnSlot) const
  {
    ForEachPiece([&](const wchar_t* pszRun, size_t nLength, int nSlot) {
      if (nSlot < 0)
        strOut.append(pszRun, nLength);
      else
        fnSlot(strOut, nSlot);
    });
  }
  void Write(wxString& strOut, const std::vector<TWrite>& aWriters) const
  {
    WriteSlots(strOut, [&aWriters](wxString& strText, int nSlot) { aWriters[static_cast<size_t>(nSlot)](strText); });
  }

  size_t GetLength() const { return m_strText.length(); }

private:
  struct TPiece
  {
    size_t nStart;
    size_t nLength;
    int nSlot;
  };
  wxString m_strText;
  std::vector<TPiece> m_aPieces;
};

// Without the formatting machinery: a page writes thousands of numbers.
// The digits of a number, made once for the many places a row names it.
class CDigits
{
public:
  explicit CDigits(long long nValue)
  {
    const bool bNegative = nValue < 0;
    unsigned long long nLeft =
      bNegative ? 0ull - static_cast<unsigned long long>(nValue) : static_cast<unsigned long long>(nValue);
    do
    {
      m_szDigits[--m_nAt] = static_cast<wchar_t>(L'0' + nLeft % 10);
      nLeft /= 10;
    } while (nLeft != 0);
    if (bNegative)
      m_szDigits[--m_nAt] = L'-';
  }

  // Character by character, each added in place where the text ends: a
  // number is a few characters, and the general append is a call into the
  // string's library for each number, six of them a row.
  void AppendTo(wxString& strOut) const
  {
    for (size_t nAt = m_nAt; nAt < SIZE; ++nAt)
      strOut += m_szDigits[nAt];
  }

private:
  static constexpr size_t SIZE = 24;
  wchar_t m_szDigits[SIZE];
  size_t m_nAt = SIZE;
};

void AppendNumber(wxString& strOut, long long nValue) { CDigits(nValue).AppendTo(strOut); }

// The entity of one of the five markup characters, with its length; null
// for any other character.
struct TEntity
{
  const wchar_t* pszText;
  size_t nLength;
};
// The five markup characters as bits of one word: all of them are below 64,
// so most characters of a name are told apart by one comparison and one
// shift.
constexpr uint64_t MARKUP_BITS = (uint64_t(1) << L'&') | (uint64_t(1) << L'<') | (uint64_t(1) << L'>') |
                                 (uint64_t(1) << L'"') | (uint64_t(1) << L'\'');
inline bool IsMarkup(wchar_t c)
{
  const uint32_t nCode = static_cast<uint32_t>(c);
  return nCode < 64 && ((MARKUP_BITS >> nCode) & 1) != 0;
}
inline TEntity EntityOf(wchar_t c)
{
  switch (c)
  {
  case L'&': return {L"&amp;", 5};
  case L'<': return {L"&lt;", 4};
  case L'>': return {L"&gt;", 4};
  case L'"': return {L"&quot;", 6};
  case L'\'': return {L"&#39;", 5};
  default: return {nullptr, 0};
  }
}

std::wstring_view ViewOf(const wxString& strText) { return std::wstring_view(strText.wc_str(), strText.length()); }

// One pass over the text: a run without markup characters is copied whole,
// so a text holding none is a single copy. fnPut(pszRun, nLength) writes.
template <class TPut>
void EscapeRuns(std::wstring_view strText, TPut&& fnPut)
{
  const wchar_t* pszText = strText.data();
  const size_t nLength = strText.length();
  size_t nRun = 0;
  for (size_t i = 0; i < nLength; ++i)
  {
    if (!IsMarkup(pszText[i]))
      continue;
    const TEntity tEntity = EntityOf(pszText[i]);
    fnPut(pszText + nRun, i - nRun);
    fnPut(tEntity.pszText, tEntity.nLength);
    nRun = i + 1;
  }
  fnPut(pszText + nRun, nLength - nRun);
}

// The class's escaping and its order by recency, for the writers here: a
// function of the class's interface is called through the shared library's
// symbol table and never inlined into its caller, and a page calls these
// for every row.
inline void AppendEscaped(wxString& strOut, const wxString& strText)
{
  EscapeRuns(ViewOf(strText), [&strOut](const wchar_t* pszRun, size_t nLength) { strOut.append(pszRun, nLength); });
}
inline int RecentOrder(const CMyWorkspacesPageText::TWorkspace& a, const CMyWorkspacesPageText::TWorkspace& b)
{
  if (!a.bHasRecent || !b.bHasRecent)
    return a.bHasRecent == b.bHasRecent ? 0 : (a.bHasRecent ? -1 : 1);
  if (a.nRecentSubmit == b.nRecentSubmit)
    return 0;
  return a.nRecentSubmit > b.nRecentSubmit ? -1 : 1;
}

// A fixed text whose length the compiler knows.
template <size_t N>
void AppendFixed(wxString& strOut, const wchar_t (&szText)[N])
{
  strOut.append(szText, N - 1);
}

template <size_t N, size_t M>
void AppendEither(wxString& strOut, bool bFirst, const wchar_t (&szFirst)[N], const wchar_t (&szSecond)[M])
{
  if (bFirst)
    AppendFixed(strOut, szFirst);
  else
    AppendFixed(strOut, szSecond);
}

TWrite Text(const wchar_t* pszText)
{
  return [pszText](wxString& strOut) { strOut.append(pszText); };
}

TWrite Escaped(const wxString& strText)
{
  return [&strText](wxString& strOut) { AppendEscaped(strOut, strText); };
}

const std::vector<CCutTemplate::TSlot> ROW_SLOTS = {
  {L"/*Changes Message*/", false}, {L"/*Changes Colour*/", false}, {L"/*State Icon*/", false},
  {L"/*State Message*/", false},   {L"/*Changes Count*/", false},  {L"/*Name*/", false},
  {L"/*Type*/", false},            {L"/*Stream*/", false},         {L"/*NodeID*/", true}};
const std::vector<CCutTemplate::TSlot> ITEM_SLOTS = {{L"/*NodeID*/", true}, {L"/*ID*/", true},
                                                     {L"/*Name*/", false},  {L"/*Count*/", false},
                                                     {L"/*Path*/", false},  {L"/*Priority*/", true}};
const std::vector<CCutTemplate::TSlot> TABLE_SLOTS = {{L"/*Header*/", true}, {L"/*Rows*/", true}};
const std::vector<CCutTemplate::TSlot> TITLE_SLOTS = {{L"/*Title*/", true}};
const std::vector<CCutTemplate::TSlot> SECTION_SLOTS = {
  {L"/*Title*/", false}, {L"/*Table*/", true}, {L"/*Rows*/", true}};
const std::vector<CCutTemplate::TSlot> PAGE_SLOTS = {
  {L"/*repository_name*/", true}, {L"/*repository_server*/", true}, {L"/*Workspaces*/", true},
  {L"/*Pending Changes*/", true},  {L"/*Update Conflicts*/", true},   {L"/*Completed Features*/", true}};
const std::vector<CCutTemplate::TSlot> NODE_ID_SLOT = {{L"/*NodeID*/", true}};

// The row template as the page uses it: the disabled pictures while the
// server is away.
wxString RowTemplate(const VCM::CString& strTemplate, bool bConnected)
{
  wxString strRow = strTemplate;
  if (!bConnected)
  {
    for (size_t i = 0; i < sizeof(ACTIVE_IMAGES) / sizeof(ACTIVE_IMAGES[0]); ++i)
      strRow.Replace(ACTIVE_IMAGES[i], DISABLED_IMAGES[i], true);
  }
  return strRow;
}

// The index of the text among those seen, added when it is new; the last
// one found (nLast) is asked first, as neighbouring rows mostly share a
// type.
size_t TypeIndex(std::vector<std::wstring_view>& aTypes, size_t& nLast, std::wstring_view strType)
{
  if (nLast < aTypes.size() && aTypes[nLast] == strType)
    return nLast;
  for (nLast = 0; nLast < aTypes.size(); ++nLast)
  {
    if (aTypes[nLast] == strType)
      return nLast;
  }
  aTypes.push_back(strType);
  return nLast;
}

// The rows as their writer reads them: each row's numbers, its type's
// index and its escaped name and stream, the texts one after another in
// one buffer. The page's own text, far larger than the processor's caches,
// pushes the rows out of them while it is written: a row read there waited
// on memory for its record, then for its name and for its stream, one wait
// after another. The rows are read here once, in the order they are kept
// (where each one's texts follow the last one's in memory), and a table's
// rows are then picked from these in the order it shows them, so that its
// writing reads one small buffer from its start to its end.
class CGatheredRows
{
public:
  struct TRow
  {
    const CMyWorkspacesPageText::TWorkspace* pSource;
    unsigned int nNodeID;
    int nChanges;
    int nStatus;
    // Among the distinct types of the rows gathered, so that a type's text
    // is compared once for all rows, not read for each.
    size_t nType;
    size_t nName;
    size_t nNameLength;
    size_t nStream;
    size_t nStreamLength;
  };

  // The nCount workspaces from pFirst.
  CGatheredRows(const CMyWorkspacesPageText::TWorkspace* pFirst, size_t nCount) : m_pFirst(pFirst)
  {
    m_aRows.reserve(nCount);
    m_strValues = CopyTexts(pFirst, nCount);
    const wchar_t* pszTexts = m_strValues.data();
    // Added after the texts once all are placed: the views into them stay
    // valid until then.
    std::wstring strEscaped;
    std::vector<std::wstring_view> aTypes;
    size_t nLastType = 0;
    for (size_t i = 0; i < nCount; ++i)
    {
      const CMyWorkspacesPageText::TWorkspace& tWorkspace = pFirst[i];
      const std::wstring_view strName(pszTexts, tWorkspace.strName.length());
      const std::wstring_view strStream(strName.data() + strName.size(), tWorkspace.strStream.length());
      const std::wstring_view strType(strStream.data() + strStream.size(), tWorkspace.strType.length());
      pszTexts = strType.data() + strType.size();
      TRow tRow{&tWorkspace, tWorkspace.nNodeID, tWorkspace.nChanges, tWorkspace.nStatus,
                TypeIndex(aTypes, nLastType, strType), 0, 0, 0, 0};
      Place(strName, strEscaped, tRow.nName, tRow.nNameLength);
      Place(strStream, strEscaped, tRow.nStream, tRow.nStreamLength);
      m_aRows.push_back(tRow);
    }
    m_strValues.append(strEscaped);
  }
  // The rows of tAll whose workspaces are aPicked, in that order.
  CGatheredRows(const CGatheredRows& tAll, const std::vector<const CMyWorkspacesPageText::TWorkspace*>& aPicked)
    : m_pFirst(tAll.m_pFirst)
  {
    m_aRows.reserve(aPicked.size());
    m_strValues.reserve(aPicked.size() * VALUE_ROOM);
    for (const CMyWorkspacesPageText::TWorkspace* pRow : aPicked)
    {
      const TRow& tSource = tAll.m_aRows[static_cast<size_t>(pRow - m_pFirst)];
      TRow tRow = tSource;
      tRow.nName = m_strValues.size();
      m_strValues.append(tAll.Values() + tSource.nName, tSource.nNameLength);
      tRow.nStream = m_strValues.size();
      m_strValues.append(tAll.Values() + tSource.nStream, tSource.nStreamLength);
      m_aRows.push_back(tRow);
    }
  }

  const std::vector<TRow>& Rows() const { return m_aRows; }
  const wchar_t* Values() const { return m_strValues.data(); }

private:
  // Room for a row's name and stream, and with its type, most of them
  // shorter: the texts then grow a few times at most.
  static constexpr size_t VALUE_ROOM = 48;
  static constexpr size_t TEXTS_ROOM = 64;

  // nAt and nLength: where the text is among the values when it holds no
  // markup character, else where its escaped form will be, after the
  // texts copied.
  void Place(std::wstring_view strText, std::wstring& strEscaped, size_t& nAt, size_t& nLength) const
  {
    if (std::none_of(strText.begin(), strText.end(), [](wchar_t c) { return IsMarkup(c); }))
    {
      nAt = static_cast<size_t>(strText.data() - m_strValues.data());
      nLength = strText.size();
      return;
    }
    nAt = m_strValues.size() + strEscaped.size();
    EscapeRuns(strText, [&strEscaped](const wchar_t* pszRun, size_t nRun) { strEscaped.append(pszRun, nRun); });
    nLength = m_strValues.size() + strEscaped.size() - nAt;
  }
  // Each workspace's name, stream and type, one after another, copied by
  // their lengths alone: no step waits on a character read, so the reads
  // of many rows are under way at once, where a loop that looks at each
  // character waits for each row's texts in turn.
  static std::wstring CopyTexts(const CMyWorkspacesPageText::TWorkspace* pFirst, size_t nCount)
  {
    std::wstring strTexts;
    strTexts.reserve(nCount * TEXTS_ROOM);
    for (const CMyWorkspacesPageText::TWorkspace* pEnd = pFirst + nCount; pFirst != pEnd; ++pFirst)
    {
      strTexts.append(pFirst->strName.wc_str(), pFirst->strName.length());
      strTexts.append(pFirst->strStream.wc_str(), pFirst->strStream.length());
      strTexts.append(pFirst->strType.wc_str(), pFirst->strType.length());
    }
    return strTexts;
  }

  const CMyWorkspacesPageText::TWorkspace* m_pFirst;
  std::vector<TRow> m_aRows;
  std::wstring m_strValues;
};

// Writes rows of one template. The slots a row's state, its kind of change
// count and its type decide are the same for most rows, so each such
// combination is filled once into a shape: the template's text with those
// slots written in, and the places left for what every row has of its own
// (name, stream, count, node identifier). A row is then its shape's runs
// and its own values, each written into the page where it goes.
class CWorkspaceRows
{
public:
  explicit CWorkspaceRows(const wxString& strTemplate)
    : m_tRow(strTemplate, ROW_SLOTS), m_tOutOfDate(STR_OUTOFDATE_MESSAGE, NODE_ID_SLOT)
  {
  }

  // nType: the row's type among the distinct types of the rows written,
  // so that its text is compared once for all rows, not read for each.
  // pszValues: the gathered rows' texts.
  void Write(wxString& strOut, const CGatheredRows::TRow& tRow, const wchar_t* pszValues)
  {
    const TShape& tShape = ShapeOf(tRow);
    const CDigits tNodeID(tRow.nNodeID);
    const wchar_t* pszText = tShape.strText.data();
    // Straight into the page, which has room for it: a row gathered apart
    // first would be copied twice.
    for (const TStep& tStep : tShape.aSteps)
    {
      strOut.append(pszText + tStep.nStart, tStep.nLength);
      switch (tStep.nSlot)
      {
      case SLOT_COUNT: CDigits(tRow.nChanges).AppendTo(strOut); break;
      case SLOT_NAME: strOut.append(pszValues + tRow.nName, tRow.nNameLength); break;
      case SLOT_STREAM: strOut.append(pszValues + tRow.nStream, tRow.nStreamLength); break;
      case SLOT_NODE_ID: tNodeID.AppendTo(strOut); break;
      default: break;
      }
    }
  }
  size_t GetLength() const { return m_tRow.GetLength(); }

private:
  // ROW_SLOTS' places of the values each row has of its own.
  enum
  {
    SLOT_STATE_MESSAGE = 3,
    SLOT_COUNT = 4,
    SLOT_NAME = 5,
    SLOT_STREAM = 7,
    SLOT_NODE_ID = 8,
    SLOT_NONE = -1
  };
  // A run of the shape's text, then a row's own value (SLOT_NONE: none).
  struct TStep
  {
    size_t nStart;
    size_t nLength;
    int nSlot;
  };
  struct TShape
  {
    bool bUpToDate;
    // 0 no change, 1 one, 2 more: what the colour and the word follow.
    int nChanges;
    size_t nType;
    std::wstring strText;
    std::vector<TStep> aSteps;
  };
  // Beyond this many shapes the rows differ too much to gain by them; they
  // are made again from none.
  static constexpr size_t MAX_SHAPES = 32;

  static int ChangesKind(int nChanges) { return nChanges == 0 ? 0 : (nChanges == 1 ? 1 : 2); }

  const TShape& ShapeOf(const CGatheredRows::TRow& tRow)
  {
    const bool bUpToDate = tRow.nStatus == 1;
    const int nChanges = ChangesKind(tRow.nChanges);
    const auto fnFits = [&](const TShape& tShape) {
      return tShape.bUpToDate == bUpToDate && tShape.nChanges == nChanges && tShape.nType == tRow.nType;
    };
    if (m_nLast < m_aShapes.size() && fnFits(m_aShapes[m_nLast]))
      return m_aShapes[m_nLast];
    for (m_nLast = 0; m_nLast < m_aShapes.size(); ++m_nLast)
    {
      if (fnFits(m_aShapes[m_nLast]))
        return m_aShapes[m_nLast];
    }
    if (m_aShapes.size() >= MAX_SHAPES)
      m_aShapes.clear();
    m_aShapes.push_back(MakeShape(*tRow.pSource, tRow.nType));
    m_nLast = m_aShapes.size() - 1;
    return m_aShapes.back();
  }

  TShape MakeShape(const CMyWorkspacesPageText::TWorkspace& tRow, size_t nType) const
  {
    TShape tShape{tRow.nStatus == 1, ChangesKind(tRow.nChanges), nType, std::wstring(), {}};
    size_t nRun = 0;
    const auto fnOwnValue = [&](int nSlot) {
      tShape.aSteps.push_back({nRun, tShape.strText.size() - nRun, nSlot});
      nRun = tShape.strText.size();
    };
    m_tRow.ForEachPiece([&](const wchar_t* pszRun, size_t nLength, int nSlot) {
      if (nSlot < 0)
        tShape.strText.append(pszRun, nLength);
      else if ((nSlot == SLOT_COUNT && tShape.nChanges == 2) || nSlot == SLOT_NAME || nSlot == SLOT_STREAM ||
               nSlot == SLOT_NODE_ID)
        fnOwnValue(nSlot);
      else if (nSlot == SLOT_STATE_MESSAGE && !tShape.bUpToDate)
      {
        // The out-of-date message's own link names the workspace too.
        m_tOutOfDate.ForEachPiece([&](const wchar_t* pszMessage, size_t nMessage, int nMessageSlot) {
          if (nMessageSlot < 0)
            tShape.strText.append(pszMessage, nMessage);
          else
            fnOwnValue(SLOT_NODE_ID);
        });
      }
      else
      {
        wxString strValue;
        WriteShapeSlot(strValue, tRow, nSlot);
        tShape.strText.append(strValue.wc_str(), strValue.length());
      }
    });
    fnOwnValue(SLOT_NONE);
    return tShape;
  }
  // The slots a shape holds written in.
  static void WriteShapeSlot(wxString& strOut, const CMyWorkspacesPageText::TWorkspace& tRow, int nSlot)
  {
    const bool bUpToDate = tRow.nStatus == 1;
    switch (nSlot)
    {
    case 0: AppendEither(strOut, tRow.nChanges == 1, L"Change", L"Changes"); break;
    case 1: AppendEither(strOut, tRow.nChanges != 0, STR_CHANGED_COLOUR, STR_NORMAL_COLOUR); break;
    case 2: AppendEither(strOut, bUpToDate, STR_UPTODATE_ICON, STR_OUTOFDATE_ICON); break;
    case SLOT_STATE_MESSAGE: AppendFixed(strOut, STR_UPTODATE_MESSAGE); break;
    // No change or one: the shape's kind of count is the count.
    case SLOT_COUNT: AppendNumber(strOut, tRow.nChanges); break;
    case 6: AppendEscaped(strOut, tRow.strType.Lower()); break;
    default: break;
    }
  }

  CCutTemplate m_tRow;
  CCutTemplate m_tOutOfDate;
  std::vector<TShape> m_aShapes;
  size_t m_nLast = 0;
};

// The first nCount rows by CompareByRecent, equal ones in the order given:
// what a stable sort's first rows would be, in one pass.
std::vector<const CMyWorkspacesPageText::TWorkspace*>
NewestRows(const std::vector<const CMyWorkspacesPageText::TWorkspace*>& aRows, size_t nCount)
{
  std::vector<const CMyWorkspacesPageText::TWorkspace*> aNewest;
  aNewest.reserve(nCount + 1);
  for (const CMyWorkspacesPageText::TWorkspace* pRow : aRows)
  {
    auto it = aNewest.begin();
    while (it != aNewest.end() && RecentOrder(*pRow, **it) >= 0)
      ++it;
    if (it - aNewest.begin() >= static_cast<std::ptrdiff_t>(nCount))
      continue;
    aNewest.insert(it, pRow);
    if (aNewest.size() > nCount)
      aNewest.pop_back();
  }
  return aNewest;
}

// Names compared character by character, as the text's own comparison
// does, but without reading each row's name from the heap for every
// comparison: the names' common beginning is skipped, and the next
// characters are packed into one number, as many as fit in the width the
// widest of them needs. The numbers are sorted by their bytes, which takes
// no branch on the names (a comparison sort's guesses at them miss about
// every other time); only names whose numbers are equal are compared as
// texts, each group of them on its own.
class CNameOrder
{
public:
  explicit CNameOrder(const std::vector<const CMyWorkspacesPageText::TWorkspace*>& aRows)
  {
    m_aEntries.reserve(aRows.size());
    for (const CMyWorkspacesPageText::TWorkspace* pRow : aRows)
      m_aEntries.push_back({0, pRow->strName.wc_str(), pRow->strName.length(), pRow});
    m_nFrom = CommonStart();
    const int nBits = PackedBits();
    // A character that does not fit leaves every comparison to the text.
    if (nBits == 0)
      return;
    const size_t nPacked = KEY_BITS / static_cast<size_t>(nBits);
    for (TEntry& tEntry : m_aEntries)
      Pack(tEntry, nBits, nPacked);
    m_nFrom += nPacked;
  }

  void SortInto(std::vector<const CMyWorkspacesPageText::TWorkspace*>& aRows)
  {
    SortByKey();
    SortEqualKeys();
    aRows.clear();
    for (const TEntry& tEntry : m_aEntries)
      aRows.push_back(tEntry.pRow);
  }

private:
  struct TEntry
  {
    uint64_t nKey;
    const wchar_t* pszName;
    size_t nLength;
    const CMyWorkspacesPageText::TWorkspace* pRow;
  };
  static constexpr size_t KEY_BITS = 64;
  // Characters are packed 8 bits wide at least, so no more than this many
  // decide a key.
  static constexpr size_t MOST_PACKED = KEY_BITS / 8;
  static constexpr int WIDEST = 32;

  size_t CommonStart() const
  {
    if (m_aEntries.empty())
      return 0;
    size_t nCommon = m_aEntries.front().nLength;
    for (const TEntry& tEntry : m_aEntries)
    {
      // Most names hold the whole common beginning found so far.
      if (tEntry.nLength >= nCommon && std::wmemcmp(tEntry.pszName, m_aEntries.front().pszName, nCommon) == 0)
        continue;
      size_t n = 0;
      while (n < nCommon && n < tEntry.nLength && tEntry.pszName[n] == m_aEntries.front().pszName[n])
        ++n;
      nCommon = n;
    }
    return nCommon;
  }
  // The width a character of the packed places needs, one more than its
  // code as a name's end packs as 0; 0 when one is below 0 or too wide.
  int PackedBits() const
  {
    uint64_t nHighest = 0;
    for (const TEntry& tEntry : m_aEntries)
    {
      const size_t nEnd = std::min(tEntry.nLength, m_nFrom + MOST_PACKED);
      for (size_t nAt = m_nFrom; nAt < nEnd; ++nAt)
      {
        if (tEntry.pszName[nAt] < 0)
          return 0;
        nHighest = std::max(nHighest, static_cast<uint64_t>(tEntry.pszName[nAt]) + 1);
      }
    }
    int nBits = 8;
    while (nBits <= WIDEST && (nHighest >> nBits) != 0)
      ++nBits;
    return nBits <= WIDEST ? nBits : 0;
  }
  // A name's end packs as 0, below every character, as a shorter name
  // comes first.
  void Pack(TEntry& tEntry, int nBits, size_t nPacked) const
  {
    tEntry.nKey = 0;
    for (size_t i = 0; i < nPacked; ++i)
    {
      const size_t nAt = m_nFrom + i;
      const uint64_t nPart = nAt < tEntry.nLength ? static_cast<uint64_t>(tEntry.pszName[nAt]) + 1 : 0;
      tEntry.nKey = (tEntry.nKey << nBits) | nPart;
    }
  }
  // Equal keys stay in the order given.
  void SortByKey()
  {
    std::vector<uint64_t> aKeys;
    aKeys.reserve(m_aEntries.size());
    for (const TEntry& tEntry : m_aEntries)
      aKeys.push_back(tEntry.nKey);
    std::vector<TEntry> aSorted;
    aSorted.reserve(m_aEntries.size());
    for (size_t nAt : IKeyedSort::OrderOfKeys(aKeys, false))
      aSorted.push_back(m_aEntries[nAt]);
    m_aEntries.swap(aSorted);
  }
  // Names whose keys are equal are equal up to m_nFrom, or ended at the
  // same place before it: the rest of each decides.
  void SortEqualKeys()
  {
    const size_t nFrom = m_nFrom;
    for (auto itStart = m_aEntries.begin(); itStart != m_aEntries.end();)
    {
      auto itEnd = itStart + 1;
      while (itEnd != m_aEntries.end() && itEnd->nKey == itStart->nKey)
        ++itEnd;
      if (itEnd - itStart > 1)
        std::stable_sort(itStart, itEnd, [nFrom](const TEntry& a, const TEntry& b) { return TailLess(a, b, nFrom); });
      itStart = itEnd;
    }
  }
  static bool TailLess(const TEntry& a, const TEntry& b, size_t nFrom)
  {
    const size_t nEnd = std::min(a.nLength, b.nLength);
    for (size_t i = std::min(nFrom, nEnd); i < nEnd; ++i)
    {
      if (a.pszName[i] != b.pszName[i])
        return a.pszName[i] < b.pszName[i];
    }
    return a.nLength < b.nLength;
  }

  std::vector<TEntry> m_aEntries;
  size_t m_nFrom = 0;
};

size_t Shown(size_t nCount, int nLimit) { return nLimit <= 0 ? 0 : std::min(nCount, static_cast<size_t>(nLimit)); }

// The templates of the workspaces' tables.
struct TWorkspaceTemplates
{
  wxString strRow;
  wxString strHeader;
  wxString strTable;
};

void WriteWorkspaceTable(wxString& strOut, const wxString& strTitle, const CGatheredRows& tGathered,
                         const TWorkspaceTemplates& tTemplates)
{
  CWorkspaceRows tRows(tTemplates.strRow);
  const CCutTemplate tHeader(tTemplates.strHeader, TITLE_SLOTS);
  CCutTemplate(tTemplates.strTable, TABLE_SLOTS)
    .Write(strOut, {[&](wxString& strHeader) { tHeader.Write(strHeader, {[&](wxString& strText) { strText.append(strTitle); }}); },
                    [&](wxString& strRows) {
                      for (const CGatheredRows::TRow& tRow : tGathered.Rows())
                        tRows.Write(strRows, tRow, tGathered.Values());
                    }});
}

} // namespace

CMyWorkspacesPageText::CMyWorkspacesPageText(TReader fnRead) : m_fnRead(std::move(fnRead)) {}

void CMyWorkspacesPageText::EscapeInto(wxString& strOut, const wxString& strText)
{
  AppendEscaped(strOut, strText);
}

VCM::CString CMyWorkspacesPageText::Escape(const VCM::CString& strText)
{
  wxString strOut;
  strOut.reserve(strText.length());
  AppendEscaped(strOut, strText);
  return VCM::CString(strOut);
}

VCM::CString CMyWorkspacesPageText::OutOfDateSuffix(int nOutOfDate)
{
  if (nOutOfDate == 1)
    return VCM::CString(L" (1 workspace is out of date)");
  if (nOutOfDate >= 2)
    return VCM::CString(wxString::Format(L" (%d workspaces are out of date)", nOutOfDate));
  return VCM::CString();
}

int CMyWorkspacesPageText::CompareByRecent(const TWorkspace& a, const TWorkspace& b)
{
  return RecentOrder(a, b);
}

VCM::CString CMyWorkspacesPageText::AddWSRow(const VCM::CString& strTemplate, const TWorkspace& tWorkspace,
                                             bool bConnected)
{
  CWorkspaceRows tRows(RowTemplate(strTemplate, bConnected));
  wxString strOut;
  strOut.reserve(tRows.GetLength() + 256);
  const CGatheredRows tGathered(&tWorkspace, 1);
  tRows.Write(strOut, tGathered.Rows().front(), tGathered.Values());
  return VCM::CString(strOut);
}

// Sorted through pointers: the rows themselves never move.
void CMyWorkspacesPageText::WriteWorkspaces(wxString& strOut, const std::vector<TWorkspace>& aWorkspaces,
                                            bool bConnected) const
{
  if (aWorkspaces.empty())
  {
    strOut.append(m_fnRead(L"home_gettingstarted.htm"));
    return;
  }
  const TWorkspaceTemplates tTemplates{RowTemplate(m_fnRead(L"MyWorkspaces_Row.html"), bConnected),
                                       m_fnRead(L"MyWorkspaces_Header.html"), m_fnRead(L"MyWorkspaces_Table.html")};
  const CGatheredRows tAll(aWorkspaces.data(), aWorkspaces.size());
  std::vector<const TWorkspace*> aRows;
  aRows.reserve(aWorkspaces.size());
  int nOutOfDate = 0;
  for (const TWorkspace& tWorkspace : aWorkspaces)
  {
    aRows.push_back(&tWorkspace);
    nOutOfDate += tWorkspace.nStatus != 1 ? 1 : 0;
  }
  strOut.reserve(strOut.length() + (aRows.size() + RECENT_ROWS) * (tTemplates.strRow.length() + 128));
  const bool bRecent = aRows.size() > RECENT_FROM;
  if (bRecent)
    WriteWorkspaceTable(strOut, L"RECENTLY SUBMITTED", CGatheredRows(tAll, NewestRows(aRows, RECENT_ROWS)),
                        tTemplates);
  CNameOrder(aRows).SortInto(aRows);
  WriteWorkspaceTable(strOut, (bRecent ? L"ALL WORKSPACES" : L"WORKSPACES") + OutOfDateSuffix(nOutOfDate),
                      CGatheredRows(tAll, aRows), tTemplates);
}

// The first rows up to the limit, in the order given; every placeholder a
// row of any section has is filled where the template holds it.
void CMyWorkspacesPageText::WriteItems(wxString& strOut, const std::vector<TItem>& aItems,
                                       const TSection& tSection) const
{
  const size_t nShown = Shown(aItems.size(), tSection.nLimit);
  if (nShown == 0)
    return;
  const CCutTemplate tRow(m_fnRead(tSection.pszRow), ITEM_SLOTS);
  const CCutTemplate tLinkedRow(m_fnRead(tSection.pszLinkedRow != nullptr ? tSection.pszLinkedRow : tSection.pszRow),
                                ITEM_SLOTS);
  const TItem* pItem = nullptr;
  const std::vector<TWrite> aWriters = {
    [&](wxString& strText) { AppendNumber(strText, pItem->nNodeID); },
    [&](wxString& strText) { AppendEscaped(strText, pItem->strID); },
    [&](wxString& strText) { AppendEscaped(strText, pItem->strName); },
    [&](wxString& strText) { AppendEscaped(strText, pItem->strCount); },
    [&](wxString& strText) { AppendEscaped(strText, pItem->strPath); },
    [&](wxString& strText) { AppendEscaped(strText, pItem->strPriority); }};
  CCutTemplate(m_fnRead(tSection.pszTable), SECTION_SLOTS)
    .Write(strOut, {Text(tSection.pszTitle), Text(tSection.pszKind), [&](wxString& strRows) {
                      for (size_t i = 0; i < nShown; ++i)
                      {
                        pItem = &aItems[i];
                        (pItem->bLinked ? tLinkedRow : tRow).Write(strRows, aWriters);
                      }
                    }});
}

// Written straight into the text returned: the page is never copied whole.
VCM::CString CMyWorkspacesPageText::Build(const TContent& tContent) const
{
  VCM::CString strOut;
  const TSection tPending{L"MyTasks_PendingMerge_Row.html", nullptr, L"MyTasks_PendingMerge_Table.html", L"",
                          L"PendingMerge", tContent.nPendingLimit};
  const TSection tConflicts{L"MyTasks_ConflictMerge_Row.html", nullptr, L"MyTasks_Merge_Table.html",
                            L"UPDATE CONFLICTS", L"ConflictMerge", tContent.nConflictLimit};
  const TSection tFeatures{L"MyTasks_AssignedFeatures_Row.html", L"MyTasks_CompletedFeatures_Row.html",
                           L"MyTasks_Merge_Table.html", L"MY FEATURES", L"CompletedFeatures",
                           tContent.nFeatureLimit};
  CCutTemplate(m_fnRead(L"MyWorkspaces.html"), PAGE_SLOTS)
    .Write(strOut, {Escaped(tContent.strRepository), Escaped(tContent.strServer),
                    [&](wxString& strPart) { WriteWorkspaces(strPart, tContent.aWorkspaces, tContent.bConnected); },
                    [&](wxString& strPart) { WriteItems(strPart, tContent.aPendingMerges, tPending); },
                    [&](wxString& strPart) { WriteItems(strPart, tContent.aConflicts, tConflicts); },
                    [&](wxString& strPart) { WriteItems(strPart, tContent.aFeatures, tFeatures); }});
  return strOut;
}

} // namespace VWX
} // namespace KOLVEX
