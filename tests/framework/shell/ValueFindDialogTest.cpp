// The value-find dialog: numbers, "NA" for the missing value, and fields that keep it
// open.
#include "base/Missing.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "shell/ValueFindDialog.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ValueFindDialogTest, NumbersAndNAAreFoundOthersKeepItOpen) {
    struct Case {
        const char* typed;
        const char* message; // the field's message, none when it closes at once
        double value;        // what the caller gets after OK (or after Cancel)
    } cases[] = {
        {"12.5", nullptr, 12.5},
        {"na", nullptr, missing},
        {"NA", nullptr, missing},
        {"-", nullptr, 0},
        {" 7", nullptr, 7},
        {"", "Value must be provided", 3},
        {"abc", "Ill-Formatted Number", 3},
        {"n a", "Ill-Formatted Number", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        double value = 3;
        ScriptedAlerts alerts;
        ScriptedDialogs dialogs;
        ScriptedDialogs::Script& script = dialogs.Expect("ValueFindDialog");
        script.Then([](EDialog& d) { EXPECT_EQ(d.FocusedItem(), 4); }).Type(4, c.typed).Press(1);
        if (c.message) {
            alerts.ExpectAlert();
            script.Then([](EDialog& d) { EXPECT_TRUE(d.Running()); }).Press(2);
        }
        EXPECT_EQ(GetFindValue(value), c.message ? 0 : 1);
        if (valid(c.value)) {
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_FALSE(valid(value));
        }
        if (c.message) {
            EXPECT_EQ(alerts.Last(), c.message);
        }
    }
}
