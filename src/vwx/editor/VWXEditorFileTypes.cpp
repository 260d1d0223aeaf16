/*
 * Supplies the constant data that leads from a file-name extension to a lexer, its keywords and
 * its colours. The extension strings, keyword strings and lexer numbers are named once and used by
 * both theme tables, so a change to one reaches both. The colour lists differ by theme; those that
 * several rows of one theme share are macros, undefined again at the end. Nothing here runs: a
 * reader walks a table row by row up to the one whose extensions are null.
 */
#include "VWXEditorFileTypes.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Case counts, so C and c are both listed, while CPP fits no entry. css, cs, idl and js take the
// C++ lexer and words too. No extension stands in two lists, so at most one row fits a file and
// the order of the rows decides nothing.
const wchar_t CPP_EXTENSIONS[] = L"C/c/c++/cc/cpp/css/cxx/cs/h/hh/hpp/hxx/idl/js/sma/moc";
const wchar_t PASCAL_EXTENSIONS[] = L"pascal/pas";
const wchar_t VB_EXTENSIONS[] = L"vb/VB/bas/vbs";
const wchar_t HTML_EXTENSIONS[] = L"html/htm";
const wchar_t XML_EXTENSIONS[] = L"aspx/ascx/xml/xsd/xsl/xslt";
const wchar_t PYTHON_EXTENSIONS[] = L"py";

// wxSTC_LEX_CPP, _PASCAL, _VB, _HTML, _XML and _PYTHON.
const int LEX_CPP = 3;
// A row's style numbers mean something only together with its lexer: in the dark table style 5 is
// STEEL BLUE for C++ but RED for Python. Another lexer here therefore calls for other colour lists
// in both tables.
const int LEX_PASCAL = 18;
const int LEX_VB = 8;
const int LEX_HTML = 4;
const int LEX_XML = 5;
const int LEX_PYTHON = 2;

// One string joined from several literals: each but the last must end in a blank, or two words
// fuse, as dynamic_cast and else would into dynamic_castelse.
const wchar_t CPP_KEYWORDS[] =
  L"asm auto bool break case catch char class const const_cast continue default delete do double dynamic_cast "
  L"else enum explicit export extern false float for friend goto if inline int long mutable namespace new "
  L"operator private protected public register reinterpret_cast return short signed sizeof static static_cast "
  L"struct switch template this throw true try typedef typeid typename union unsigned using virtual void "
  L"volatile wchar_t while";

// All in lower case, as for VB: the lexers of these two languages lower a word of the text before
// looking it up, so BEGIN matches begin, while an entry with a capital would never match.
const wchar_t PASCAL_KEYWORDS[] =
  L"absolute abstract all and and_then array as asm asmname attribute begin c case c_language class const "
  L"constructor destructor div do downto else end export exports external far file finalization for forward "
  L"function goto if implementation import in inherited initialization interface interrupt is label library mod "
  L"module name near nil not object of only operator or or_else otherwise packed pow private procedure program "
  L"property protected public published qualified record repeat resident restricted segment set shl shr then to "
  L"type unit until uses value var view virtual while with xor";

const wchar_t VB_KEYWORDS[] =
  L"addhandler addressof alias and andalso ansi as assembly auto boolean byref byte byval call case catch cbool "
  L"cbyte cchar cdate cdec cdbl char cint class clng cobj const cshort csng cstr ctype date decimal declare "
  L"default delegate dim directcast do double each else elseif end enum erase error event exit false finally for "
  L"friend function get gettype goto handles if implements imports in inherits integer interface is let lib like "
  L"long loop me mod module mustinherit mustoverride mybase myclass namespace new next not nothing "
  L"notinheritable notoverridable object on option optional or orelse overloads overridable overrides "
  L"paramarray preserve private property protected public raiseevent readonly redim rem removehandler resume "
  L"return select set shadows shared short single static step stop string structure sub synclock then throw to "
  L"true try typeof unicode until variant when while with withevents writeonly xor";

// Python's words are matched as written, so None needs its capital.
const wchar_t PYTHON_KEYWORDS[] =
  L"and assert break class continue def del elif else except exec finally for from global if import in is "
  L"lambda None not or pass print raise return try while yield";

} // namespace

// Rows that share their styles: Pascal numbers its styles as C/C++ does,
// and in the dark theme HTML and XML are coloured alike.
#define DARK_CPP_STYLES \
  {{0, L"WHITE"},      {1, L"SEA GREEN"},  {2, L"SEA GREEN"},  {3, L"SEA GREEN"},  {4, L"DARK GREY"}, \
    {6, L"WHITE"},      {7, L"WHITE"},      {8, L"WHITE"},      {9, L"STEEL BLUE"}, {10, L"WHITE"}, \
    {11, L"LIGHT GREY"}, {5, L"STEEL BLUE"}, {12, L"WHITE"},     {13, L"SEA GREEN"}, {14, L"STEEL BLUE"}, \
    {15, L"SEA GREEN"}, {16, L"STEEL BLUE"}, {17, L"SEA GREEN"}, {18, L"RED"},       {19, L"STEEL BLUE"}, \
    {20, L"WHITE"},     {21, L"SEA GREEN"}, {22, L"STEEL BLUE"}, {23, L"SEA GREEN"}}
#define DARK_MARKUP_STYLES \
  {{0, L"WHITE"},  {1, L"STEEL BLUE"},  {2, L"RED"},    {3, L"STEEL BLUE"}, {4, L"STEEL BLUE"}, \
    {5, L"WHITE"},  {6, L"SEA GREEN"},   {7, L"SEA GREEN"}, {8, L"WHITE"},   {9, L"SEA GREEN"}, \
    {10, L"WHITE"}, {11, L"STEEL BLUE"}, {12, L"WHITE"},  {13, L"WHITE"},      {14, L"BROWN"}, \
    {15, L"WHITE"}, {16, L"WHITE"},      {17, L"WHITE"},  {18, L"WHITE"}}
// The number in a pair names the style, not its place in the list: 5 stands last here, behind 11.
// A style left out, such as 6, gets no colour from the row.
#define LIGHT_CPP_STYLES \
  {{0, L"BLACK"}, {1, L"SEA GREEN"}, {2, L"SEA GREEN"}, {3, L"SEA GREEN"}, {4, L"DARK GREY"}, {9, L"BLUE"}, \
    {11, L"DARK GREY"}, {5, L"BLUE"}}

// A list must stay shorter than MAX_STYLES: the rest of the array is zeroed, and the null colour
// there is what ends the list. The longest, DARK_CPP_STYLES, fills 24 of 32. The table is visible
// to other units, although const, because the header's extern declaration comes first.
const TEditorFileType s_atDarkFileTypes[] = {
  {CPP_EXTENSIONS,
   LEX_CPP,
   CPP_KEYWORDS,
   DARK_CPP_STYLES},
  {PASCAL_EXTENSIONS,
   LEX_PASCAL,
   PASCAL_KEYWORDS,
   DARK_CPP_STYLES},
  {VB_EXTENSIONS,
   LEX_VB,
   VB_KEYWORDS,
   {{0, L"WHITE"},       {1, L"SEA GREEN"},   {2, L"LIGHT GREY"},  {3, L"STEEL BLUE"},  {4, L"LIGHT GREY"},
    {5, L"LIGHT GREY"},  {6, L"LIGHT GREY"},  {7, L"LIGHT GREY"},  {8, L"WHITE"},       {9, L"WHITE"},
    {10, L"STEEL BLUE"}, {11, L"STEEL BLUE"}, {12, L"STEEL BLUE"}, {13, L"STEEL BLUE"}, {14, L"STEEL BLUE"},
    {15, L"SEA GREEN"},  {16, L"RED"},        {17, L"STEEL BLUE"}, {18, L"STEEL BLUE"}}},
  {HTML_EXTENSIONS,
   LEX_HTML,
   L"",
   DARK_MARKUP_STYLES},
  {XML_EXTENSIONS,
   LEX_XML,
   L"",
   DARK_MARKUP_STYLES},
  {PYTHON_EXTENSIONS,
   LEX_PYTHON,
   PYTHON_KEYWORDS,
   {{0, L"WHITE"},      {1, L"SEA GREEN"},  {2, L"STEEL BLUE"}, {3, L"STEEL BLUE"}, {4, L"STEEL BLUE"},
    {5, L"RED"},        {6, L"WHITE"},      {7, L"WHITE"},      {8, L"RED"},        {9, L"WHITE"},
    {10, L"WHITE"},     {11, L"BROWN"},     {12, L"SEA GREEN"}, {13, L"WHITE"},     {14, L"RED"},
    {15, L"WHITE"}}},
  {nullptr, 0, nullptr, {}},
};

// The same languages in the same order as in the dark table. HTML and XML need a list each here:
// style 1 is BLUE for HTML but BROWN for XML.
const TEditorFileType s_atLightFileTypes[] = {
  {CPP_EXTENSIONS,
   LEX_CPP,
   CPP_KEYWORDS,
   LIGHT_CPP_STYLES},
  {PASCAL_EXTENSIONS,
   LEX_PASCAL,
   PASCAL_KEYWORDS,
   LIGHT_CPP_STYLES},
  {VB_EXTENSIONS,
   LEX_VB,
   VB_KEYWORDS,
   {{0, L"BLACK"}, {1, L"SEA GREEN"}, {2, L"DARK GREY"}, {7, L"DARK GREY"}, {3, L"BLUE"}}},
  {HTML_EXTENSIONS,
   LEX_HTML,
   L"",
   {{0, L"BLACK"}, {9, L"SEA GREEN"}, {1, L"BLUE"}, {11, L"BLUE"}, {3, L"BLUE"}, {2, L"RED"}, {14, L"BROWN"}}},
  {XML_EXTENSIONS,
   LEX_XML,
   L"",
   {{0, L"BLACK"}, {1, L"BROWN"}, {2, L"BROWN"}, {3, L"RED"}, {4, L"RED"}, {5, L"BLUE"}, {6, L"BLUE"}, {7, L"BLUE"},
    {8, L"BLUE"}, {9, L"SEA GREEN"}, {10, L"GREY"}}},
  {PYTHON_EXTENSIONS,
   LEX_PYTHON,
   PYTHON_KEYWORDS,
   {{0, L"BLACK"}, {1, L"SEA GREEN"}, {2, L"BLUE"}, {3, L"BLUE"}, {4, L"BLUE"}, {5, L"RED"}, {8, L"RED"},
    {11, L"BROWN"}}},
  {nullptr, 0, nullptr, {}},
};

#undef DARK_CPP_STYLES
#undef DARK_MARKUP_STYLES
#undef LIGHT_CPP_STYLES

} // namespace VWX
} // namespace KOLVEX
