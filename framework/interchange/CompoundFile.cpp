// The compound-document container through libgsf, from bytes already in memory. The
// library checks the sector chains as it reads them; its complaints go to the reason
// given to the user, never to the terminal.
#include "interchange/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <strings.h>

namespace {

// Recognises the container by its signature and copies one named root stream into a string.
// Initialize has to run before the first library call. The memory input, the container reader and
// the child stream are then held by Owned objects, so each early return releases them. A missing
// name is a result of its own, apart from damage, and reason explains either.
const unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t ReadChunk = 65536;

void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void Initialize() {
    static bool done = false;
    if (done) return;
    done = true;
    gsf_init();
    // GLib treats G_LOG_LEVEL_ERROR as fatal whatever the handler does, so that level keeps its
    // normal handler and its message.
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
    g_log_set_handler("libgsf:msole", levels, Quiet, nullptr);
    g_log_set_handler("libgsf", levels, Quiet, nullptr);
}

// Releases a GObject when it goes out of scope.
template <typename T> struct Owned {
    T* object = nullptr;
    ~Owned() {
        if (object) g_object_unref(object);
    }
};

} // namespace

bool IsCompoundFile(const std::string& file) {
    // The length is tested first, so a file shorter than eight bytes is never read past its end.
    return file.size() >= sizeof Signature && std::memcmp(file.data(), Signature, sizeof Signature) == 0;
}

COMPOUNDRESULT CompoundFileStream(const std::string& file, const char* const* names, int nameCount,
                                  std::string& stream, std::string& reason) {
    Initialize();
    Owned<GsfInput> input;
    // FALSE leaves the bytes with the caller's string, which must stay unchanged while input
    // lives.
    input.object = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                        static_cast<gsf_off_t>(file.size()), FALSE);
    GError* failure = nullptr;
    Owned<GsfInfile> compound;
    compound.object = input.object ? gsf_infile_msole_new(input.object, &failure) : nullptr;
    if (!compound.object) {
        reason = std::string("its compound-document structure is damaged") +
                 (failure && failure->message ? std::string(" (") + failure->message + ")" : "");
        if (failure) g_error_free(failure);
        return CompoundDamaged;
    }
    int children = gsf_infile_num_children(compound.object);
    for (int i = 0; i < children; ++i) {
        const char* name = gsf_infile_name_by_index(compound.object, i);
        bool wanted = false;
        // An entry without a name skips the loop and so stays unwanted.
        for (int k = 0; k < nameCount && name; ++k)
            wanted = wanted || strcasecmp(name, names[k]) == 0;
        if (!wanted) continue;
        Owned<GsfInput> child;
        child.object = gsf_infile_child_by_index(compound.object, i);
        if (!child.object) {
            reason = "its stream " + std::string(name) + " cannot be opened: its sector chain is damaged";
            return CompoundDamaged;
        }
        gsf_off_t size = gsf_input_size(child.object);
        // Checked before the resize, so a false length in the directory cannot demand more memory
        // than the file's own size.
        if (size < 0 || static_cast<unsigned long long>(size) > file.size()) {
            reason = "its stream " + std::string(name) + " claims more bytes than the file holds";
            return CompoundDamaged;
        }
        stream.resize(static_cast<size_t>(size));
        for (size_t at = 0; at < stream.size();) {
            // The last piece is what remains: 150000 bytes are read as 65536, 65536 and 18928. An
            // empty stream skips the loop and still counts as read.
            size_t n = stream.size() - at < ReadChunk ? stream.size() - at : ReadChunk;
            if (!gsf_input_read(child.object, n, reinterpret_cast<guint8*>(stream.data() + at))) {
                reason = "its stream " + std::string(name) + " cannot be read to its end";
                return CompoundDamaged;
            }
            at += n;
        }
        return CompoundStreamRead;
    }
    reason = "it holds no workbook";
    return CompoundNoStream;
}
