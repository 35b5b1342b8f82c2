// The reader of the economic-data web service (kind 108): for each series its data
// target asks for, the description page gives the title, range and frequency and the
// observations page the values. The service location and the access key are settings
// with no built-in value; the key goes only into the requests, never into a message.
#pragma once

#include "interchange/ESeriesRead.h"
#include "shell/EInternet.h"

#include <vector>

inline constexpr size_t FREDSettingSize = 256;
// The service location (scheme and host) and the access key (32 lower-case hexadecimal
// digits), as the settings give them.
extern char FREDHost[FREDSettingSize];
extern char FREDKey[FREDSettingSize];

class DataFRED : public ESeriesRead {
  public:
    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL Initialize() override;
    LOGICAL NextSeries(DATAVARIABLE* header) override;
    LOGICAL SeriesHeader(DATAVARIABLE* header) override;
    LOGICAL SeriesLoadData(DATAVARIABLE* header, double* values, long n) override;
    LOGICAL NextColumn() override;
    const char* RejectReason() override { return reason; }

  private:
    // The address of a request for the series, and the same as messages show it.
    std::string Request(const char* path, const char* id, LOGICAL shown) const;

    EInternet page;
    DATEINFO calendar{};
    std::vector<double> series;
    size_t next = 0;
    long request = 0;
    const char* reason = "there is nothing to read";
};
