// The archive is streamed to a temporary file in the supplement folder, then its one
// member file is unpacked through the checked save: sizes bounded before anything is
// read, the checksum checked at the end, the new file checked as a supplement, and the
// rename over the supplement made last. The archive goes when the download ends.
#include "reports/SupplementDownload.h"

#include "base/CheckedSave.h"
#include "base/FilePaths.h"
#include "base/Services.h"
#include "reports/DBFSupplement.h"
#include "reports/SupplementCheck.h"
#include "shell/EInternet.h"
#include "shell/Progress.h"

#include <unzip.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

char SupplementsLocation[SupplementsWebSize];

namespace {

constexpr long PieceSize = 32768;
constexpr const char* MemberSuffix = "/TARATSUP.DBF";

// A message of the form "... %s ..." with the archive's name in place of the "%s".
std::string WithRoot(const char* format, const std::string& root) {
    std::string text = format;
    size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, root);
}

std::string InFolder(const char* folder, const std::string& name) {
    char path[FilePathSize];
    if (!FileBuildName(name.c_str(), folder, path, FBNLastComponent)) return {};
    return path;
}

// The working display's progress range for one stage.
class ProgressRange {
  public:
    explicit ProgressRange(double high) { BeginProgress(0, high > 0 ? high : 1); }
    ~ProgressRange() { EndProgress(); }
    ProgressRange(const ProgressRange&) = delete;
    ProgressRange& operator=(const ProgressRange&) = delete;
};

// Tells why the archive could not be saved; FALSE.
LOGICAL ArchiveNotSaved(const std::string& root, const CheckedSave& zip) {
    ShowAlert(
        (WithRoot(ArchiveUnreadText, root) + "The archive could not be saved: " + zip.Reason()).c_str());
    return FALSE;
}

// Writes the page at address into zip, a save of the archive that is never committed:
// the archive is needed only until its member is out, and goes with the save. FALSE
// after the user was told why.
LOGICAL FetchArchive(const std::string& address, const std::string& root, const std::string& zipPath,
                     CheckedSave& zip) {
    EInternet page;
    page.Connect();
    page.SetSizeLimit(static_cast<long>(SupplementSizeLimit));
    std::string unavailable = WithRoot(NotYetAvailableText, root);
    if (!page.OpenPage(address.c_str(), FALSE) ||
        (page.PageLength() >= 0 && page.PageLength() <= NotYetPublishedLength)) {
        ShowAlert(unavailable.c_str());
        return FALSE;
    }
    if (zipPath.empty() || !zip.Open(zipPath.c_str())) {
        ShowAlert(SetFolderFirstText);
        return FALSE;
    }
    AlterWorking("Downloading Zip File");
    std::vector<char> piece(PieceSize);
    long received = 0;
    long n = 0;
    LOGICAL saved = TRUE;
    {
        ProgressRange progress(static_cast<double>(page.PageLength()));
        // A full disk fails the first write that does not fit: nothing more is fetched.
        while (saved && (n = page.GetData(piece.data(), PieceSize)) > 0) {
            saved = zip.Write(piece.data(), static_cast<size_t>(n));
            received += n;
            AlterProgress(static_cast<double>(received));
        }
    }
    if (!saved) return ArchiveNotSaved(root, zip);
    // The page reader has said why a read failed.
    if (n < 0) return FALSE;
    // A server that announces no length is judged by what it sent.
    if (received <= NotYetPublishedLength) {
        ShowAlert(unavailable.c_str());
        return FALSE;
    }
    if (!zip.Finish()) return ArchiveNotSaved(root, zip);
    return TRUE;
}

// Copies the open member, of the size its entry claims, into out; why it failed, or empty.
std::string CopyMember(unzFile archive, unsigned long long size, CheckedSave& out) {
    ProgressRange progress(static_cast<double>(size));
    std::vector<char> piece(PieceSize);
    unsigned long long written = 0;
    int n = 0;
    while ((n = unzReadCurrentFile(archive, piece.data(), PieceSize)) > 0) {
        written += static_cast<unsigned long long>(n);
        if (written > size) return "The member file is longer than its archive says.";
        out.Write(piece.data(), static_cast<size_t>(n));
        AlterProgress(static_cast<double>(written));
        ProgressServeCancel();
    }
    if (n == UNZ_CRCERROR) return "The member file is damaged (its checksum does not match).";
    if (n < 0) return "The member file cannot be read (error " + std::to_string(n) + ").";
    if (written != size)
        return "The member file ended after " + std::to_string(written) + " of its " + std::to_string(size) +
               " bytes.";
    return {};
}

// Unpacks the member named member into out; why it failed, or empty. Nothing the archive
// names is used as a path: the member is found by our own name and written to ours.
std::string UnpackMember(const std::string& zipPath, const std::string& member, CheckedSave& out) {
    std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen64(zipPath.c_str()), unzClose);
    if (!archive) return "The archive cannot be opened.";
    if (unzLocateFile(archive.get(), member.c_str(), 1) != UNZ_OK)
        return "The archive does not hold " + member + ".";
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(archive.get(), &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return "The archive's directory cannot be read.";
    if (entry.uncompressed_size > static_cast<unsigned long long>(SupplementSizeLimit))
        return "The member file claims " + std::to_string(entry.uncompressed_size) +
               " bytes, more than any member file.";
    if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return "The member file cannot be opened.";
    std::string why = CopyMember(archive.get(), entry.uncompressed_size, out);
    // The checksum is compared when the member is closed.
    int closed = unzCloseCurrentFile(archive.get());
    if (why.empty() && closed == UNZ_CRCERROR)
        return "The member file is damaged (its checksum does not match).";
    if (why.empty() && closed != UNZ_OK) return "The member file cannot be read.";
    return why;
}

} // namespace

LOGICAL USCFGDDownload(const char* root, const char* folder) {
    std::string address = WebAddress(SupplementsLocation, (std::string("/") + root + ".zip").c_str());
    if (address.empty()) {
        ShowAlert(NoSupplementsWebText);
        return FALSE;
    }
    if (!folder || !*folder) {
        ShowAlert(SetFolderFirstText);
        return FALSE;
    }
    WorkingScope working("Downloading Golden Database File");
    CheckedSave zip;
    if (!FetchArchive(address, root, InFolder(folder, std::string(root) + ".zip"), zip)) return FALSE;

    AlterWorking("Unzipping File");
    CheckedSave out;
    std::string target = InFolder(folder, SupplementFileName);
    std::string why = target.empty() || !out.Open(target.c_str())
                          ? "The supplement folder cannot be written."
                          : UnpackMember(zip.Written(), std::string(root) + MemberSuffix, out);
    if (why.empty() && !out.Finish()) why = "The member file could not be saved: " + out.Reason();
    if (why.empty()) {
        std::string fault = SupplementFileFault(out.Written().c_str());
        if (!fault.empty()) why = "The member file is not a rating supplement. " + fault;
    }
    if (why.empty() && !out.Commit()) why = "The member file could not be saved: " + out.Reason();
    if (!why.empty()) {
        out.Abandon();
        ShowAlert((WithRoot(ArchiveUnreadText, root) + why).c_str());
        return FALSE;
    }
    // The old index would still match a file of the same count.
    std::remove(InFolder(folder, SupplementIndexName).c_str());
    if (theSupplement) {
        // The set-up's stages are a level of their own, which then spans the whole bar.
        BeginProgress(0, 1);
        theSupplement->ClearIndexes();
        theSupplement->Setup(FALSE);
    }
    return TRUE;
}
