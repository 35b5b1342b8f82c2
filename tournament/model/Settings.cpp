// Start-up values of the application preferences read by the model.
#include "model/Settings.h"

LOGICAL settings[SwitchSettingCount] = {};
char lastAffiliate[AffiliateIDSize] = {};
char PrinterFont[PrinterFontSize] = "Helvetica";
long PrinterSize = 12;
