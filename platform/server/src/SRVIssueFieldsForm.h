#pragma once

#include <string>

namespace KOLVEX::SRV {

// The form of a type whose fields are `Field1` to `FieldN`, byte for byte as
// the form designer writes it (a test of the designer holds it to that):
// each field's text control under its label `FieldnLabel` ("Fieldn:"), in
// one vertical sizer, on the panel "ID_DIALOG_" and the type's name with
// its ASCII letters upper-cased, as the client names the panel it looks for.
inline std::string IssueFieldsPanelName(const std::string& typeName) {
  std::string name = "ID_DIALOG_" + typeName;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return name;
}

inline std::string IssueFieldsForm(const std::string& typeName, unsigned count) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n"
      "  <object class=\"wxPanel\" name=\"" +
      IssueFieldsPanelName(typeName) +
      "\">\n"
      "    <style>wxRAISED_BORDER</style>\n"
      "    <bg>#ECE9D8</bg>\n"
      "    <object class=\"wxBoxSizer\">\n"
      "      <orient>wxVERTICAL</orient>\n";
  for (unsigned n = 1; n <= count; ++n) {
    const std::string field = "Field" + std::to_string(n);
    text +=
        "      <object class=\"sizeritem\">\n"
        "        <flag>wxALIGN_LEFT|wxALL</flag>\n"
        "        <border>5</border>\n"
        "        <object class=\"wxStaticText\" name=\"" +
        field +
        "Label\">\n"
        "          <label>" +
        field +
        ":</label>\n"
        "        </object>\n"
        "      </object>\n"
        "      <object class=\"sizeritem\">\n"
        "        <flag>wxALIGN_LEFT|wxALL</flag>\n"
        "        <border>5</border>\n"
        "        <object class=\"wxTextCtrl\" name=\"" +
        field +
        "\">\n"
        "          <size>-1,-1</size>\n"
        "        </object>\n"
        "      </object>\n";
  }
  text +=
      "    </object>\n"
      "  </object>\n"
      "</resource>\n";
  return text;
}

}  // namespace KOLVEX::SRV
