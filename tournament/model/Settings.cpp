// Start-up values of the application preferences read by the model.
#include "Settings.h"

LOGICAL settings[SwitchSettingCount] = {};
char lastAffiliate[AffiliateIDSize] = {};
char PrinterFont[PrinterFontSize] = "Helvetica";
long PrinterSize = 12;
