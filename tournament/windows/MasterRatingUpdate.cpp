// The master player file window as the rating runs read and write it.
#include "windows/MasterRatingUpdate.h"

#include "model/Tournament.h"
#include "pairing/SectionRatings.h"
#include "windows/MasterPlayerList.h"

#include <optional>

namespace {

class WindowRatingFile : public MasterRatingFile {
  public:
    explicit WindowRatingFile(MasterPlayerList& shown) : window(shown) {}

    long LookForCloseMatch(const PLAYERBASEINFO& player) override { return window.LookForCloseMatch(player); }
    LOGICAL GetRecordFromMaster(long index, PLAYERFILEINFO* out) override {
        return window.MasterRecord(index, out);
    }
    void InsertRecord(long index, const PLAYERFILEINFO& record) override {
        window.PutMasterRecord(index, &record);
    }
    void BeginUpdate() override { update.emplace(window, "Update"); }
    void EndUpdate(LOGICAL redraw) override {
        update.reset();
        if (!redraw) return;
        window.SetMenusChanged(TRUE);
        if (window.ScrollView()) window.InvalidateAll();
    }

  private:
    MasterPlayerList& window;
    std::optional<UndoOperation> update;
};

} // namespace

LOGICAL UpdateMasterRatings(Tournament& t, MasterPlayerList& master) {
    WindowRatingFile file(master);
    return UpdateMasterRatings(t, file);
}
