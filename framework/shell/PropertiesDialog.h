// The small dialog of a document's Properties command: its name, a description of its
// kind and, when it has one, its file path.
#pragma once

#include "shell/EDialog.h"

#include <string>

// The dialog over the three texts it shows.
class PropertiesDialogClass : public EDialog {
  public:
    // An empty path is none (an untitled document).
    PropertiesDialogClass(const char* name, const char* description, const char* path);

    void Initialize() override;

  private:
    std::string name;
    std::string description;
    std::string path;
};
