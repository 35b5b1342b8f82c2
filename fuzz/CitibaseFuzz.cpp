// The Citibase reader on an arbitrary folder: the input is cut at each "\n====\n" into
// the folder's list of sets (citi.dir) and, for each set, its key, index and data files
// (CITI.KEY, .IND, .DB for one set; CITI1.KEY ... for more). The series requested are the
// names the key files list. Seeds are the committed fixture folder's files joined so
// (tests/framework/interchange/fixtures/series/citibase).
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "base/Units.h"
#include "interchange/EBaseRead.h"
#include "interchange/EDataTarget.h"
#include "base/FileKinds.h"
#include "interchange/FormatKinds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr long CitibaseKind = 106;
constexpr const char* PartMark = "\n====\n";
constexpr size_t RequestLimit = 32;

const std::string& Folder() {
    return FuzzFolder("citibase");
}

void WriteFile(const std::string& path, const std::string& bytes) {
    WriteFuzzFile(path, bytes.data(), bytes.size());
}

std::vector<std::string> Parts(const std::string& input) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = input.find(PartMark); at != std::string::npos; at = input.find(PartMark, from)) {
        parts.push_back(input.substr(from, at - from));
        from = at + std::char_traits<char>::length(PartMark);
    }
    parts.push_back(input.substr(from));
    return parts;
}

// The first word of each line of a key file.
void AddNames(const std::string& keys, std::vector<std::string>& names) {
    size_t from = 0;
    while (from < keys.size() && names.size() < RequestLimit) {
        size_t lineEnd = std::min(keys.find('\n', from), keys.size());
        std::string line = keys.substr(from, lineEnd - from);
        from = lineEnd + 1;
        std::string word = line.substr(0, line.find(' '));
        if (!word.empty() && word.find('\0') == std::string::npos) names.push_back(word);
    }
}

class RequestingTarget : public EDataTarget {
  public:
    explicit RequestingTarget(std::vector<std::string> wanted) : names(std::move(wanted)) {}
    long NumberRequested() override { return static_cast<long>(names.size()); }
    const char* RequestLabel(long i) override {
        return i >= 0 && i < static_cast<long>(names.size()) ? names[static_cast<size_t>(i)].c_str()
                                                             : nullptr;
    }
    void SortRequestList() override {
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
    }
    LOGICAL VerifyOrg() override { return TRUE; }
    LOGICAL VerifyDates() override { return TRUE; }
    LOGICAL SeriesCheck(VARIABLEINFO*, char*) override { return TRUE; }

  private:
    std::vector<std::string> names;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directory(Folder());
    std::vector<std::string> parts = Parts(std::string(reinterpret_cast<const char*>(data), size));
    const size_t sets = (parts.size() - 1) / 3;
    std::vector<std::string> names;
    WriteFile(Folder() + "/citi.dir", parts[0]);
    for (size_t set = 1; set <= sets; ++set) {
        std::string base = Folder() + (sets == 1 ? "/CITI" : "/CITI" + std::to_string(set));
        WriteFile(base + ".KEY", parts[set * 3 - 2]);
        WriteFile(base + ".IND", parts[set * 3 - 1]);
        WriteFile(base + ".DB", parts[set * 3]);
        AddNames(parts[set * 3 - 2], names);
    }
    UNIT unit("Data Import");
    unit.SetFileName((Folder() + "/citi.dir").c_str());
    if (unit.OpenFile(FormatIsBinary(CitibaseKind) ? UnitBinary : 0, CitibaseKind) > 0) {
        std::unique_ptr<EBaseRead> reader(GetReader(CitibaseKind));
        RequestingTarget target(names);
        reader->SetUnit(&unit);
        try {
            reader->Process(&target);
        } catch (int) {
            // A numbered error: the folder was refused with its message.
        }
        reader->SetUnit(nullptr);
        unit.Close();
    }
    MemFreeTemp();
    return 0;
}
