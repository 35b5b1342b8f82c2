// The master player file window as the rating runs read and write it.
#include "windows/MasterRatingUpdate.h"

#include "base/CountText.h"
#include "base/Services.h"
#include "model/Tournament.h"
#include "pairing/SectionRatings.h"
#include "windows/MasterPlayerList.h"
#include "windows/RateSectionDialog.h"

#include <optional>
#include <set>
#include <string>

namespace {

// Puts an open master window behind the interface the rating run works with. Lookups, reads and
// writes pass straight to the window, while BeginUpdate and EndUpdate open and close one undo
// operation on it. The command wraps the window, hands it to the run, and then reports from the
// entries gathered in written.
class WindowRatingFile : public MasterRatingFile {
  public:
    explicit WindowRatingFile(MasterPlayerList& shown) : window(shown) {}

    long LookForCloseMatch(const PLAYERBASEINFO& player) override { return window.LookForCloseMatch(player); }
    LOGICAL GetRecordFromMaster(long index, PLAYERFILEINFO* out) override {
        return window.MasterRecord(index, out);
    }
    void InsertRecord(long index, const PLAYERFILEINFO& record) override {
        // The set holds entry numbers, so a player stored again after a second section still
        // counts once.
        written.insert(window.PutMasterRecord(index, &record));
    }
    void BeginUpdate() override { update.emplace(window, "Update"); }
    void EndUpdate(LOGICAL redraw) override {
        // The undo operation ends here even when no redraw is asked for.
        update.reset();
        if (!redraw) return;
        window.SetMenusChanged(TRUE);
        if (window.ScrollView()) window.InvalidateAll();
    }

    // The master entries given new ratings.
    std::set<long> written;

  private:
    MasterPlayerList& window;
    std::optional<UndoOperation> update;
};

} // namespace

LOGICAL UpdateMasterRatings(Tournament& t, MasterPlayerList& master) {
    WindowRatingFile file(master);
    // The third argument selects the overload that does the rating; a cancelled run ends without
    // the closing message.
    if (!UpdateMasterRatings(t, file, RateSectionDialogSetup)) return FALSE;
    std::string done = CountText(static_cast<long>(file.written.size()), "player") +
                       " of the master file given new ratings from the games of " +
                       CountText(static_cast<long>(t.SectionList().size()), "section") + ".";
    ShowAlert(done.c_str());
    return TRUE;
}
