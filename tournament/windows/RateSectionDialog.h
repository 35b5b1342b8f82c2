// The rate-section dialog: the rating system, the rating floor and the prior rating of
// the section's unrated players, asked before each section is rated.
#pragma once

#include "shell/EDialog.h"
#include "pairing/RateSectionForm.h"
#include "model/TourneyRecords.h"

class RateSectionDialogClass : public EDialog {
  public:
    // The dialog for a section (its title) and its unrated prior (-9999: not asked), opened
    // with the system and the floor last accepted in the run.
    RateSectionDialogClass(const char* title, double prior);
    ~RateSectionDialogClass() override = default;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    LOGICAL Verify() override;
    long HelpIDs(long& number, const char*& anchor) override;
    // Writes the USCF floor when that system is chosen.
    void AdjustSettings();

    double Prior() const { return prior; }
    double Floor() const { return floor; }
    long System() const { return form.algorithm; }

  private:
    RATESECTIONFORM form;
    double prior;
    double floor = Unrated;
};

// Runs the dialog: the question the rating commands ask before each section is rated.
LOGICAL RateSectionDialogSetup(const char* title, double* prior, double* floor, long* system);
