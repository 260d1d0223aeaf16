#pragma once
// The languages the text editor colours: for each its file-name extensions,
// the styled-text lexer, the keywords and the colour of each of the
// lexer's styles, in one table for the dark GUI theme and one for the
// others. A row without extensions ends a table.

namespace KOLVEX {
namespace VWX {

struct TEditorStyle
{
  int nStyle;
  // A name of the toolkit's colour database; null ends the row's list.
  const wchar_t* pszColour;
};

struct TEditorFileType
{
  static const int MAX_STYLES = 32;

  // Separated by "/", compared case-sensitively.
  const wchar_t* pszExtensions;
  int nLexer;
  // Keyword set 0, words separated by single blanks; may be empty.
  const wchar_t* pszKeywords;
  TEditorStyle atStyles[MAX_STYLES];
};

// Six languages (C/C++, Pascal, VB, HTML, XML, Python) and the end row.
extern const TEditorFileType s_atDarkFileTypes[];
extern const TEditorFileType s_atLightFileTypes[];

} // namespace VWX
} // namespace KOLVEX
