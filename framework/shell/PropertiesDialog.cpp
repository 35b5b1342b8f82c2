// The properties dialog: "PropertiesDialog", items 3 the name, 5 the description, 6 the
// path's label and 7 the path.
#include "shell/PropertiesDialog.h"

namespace {
enum : long { NameItem = 3, DescriptionItem = 5, PathLabelItem = 6, PathItem = 7 };
} // namespace

PropertiesDialogClass::PropertiesDialogClass(const char* documentName, const char* kind, const char* file)
    : EDialog("PropertiesDialog", 7), name(documentName ? documentName : ""), description(kind ? kind : ""),
      path(file ? file : "") {}

void PropertiesDialogClass::Initialize() {
    SetText(NameItem, name.c_str());
    SetText(DescriptionItem, description.c_str());
    if (!path.empty()) {
        SetText(PathItem, path.c_str());
        return;
    }
    MakeVisible(PathLabelItem, FALSE);
    MakeVisible(PathItem, FALSE);
}
