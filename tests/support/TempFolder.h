// A fresh temporary folder for a test that writes files; removed with everything in
// it when the test ends.
#pragma once

#include <string>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // The full path of name inside the folder.
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Writes bytes into name inside the folder; answers its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file, empty when it cannot be read.
    static std::string Read(const std::string& file);

  private:
    std::string path;
};
