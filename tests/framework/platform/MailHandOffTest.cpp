// The mail hand-off takes one plain address only and a subject of one line: anything
// the mail application could read as an option, a link, further recipients or another
// header is refused before it runs.
#include "platform/MailHandOff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs good and bad addresses and subjects through their checks and through the hand-off itself,
// with Record installed as the sender. For each case three results must agree: the check's answer,
// the hand-off's answer and the number of messages that reached Record. Both tests share handedTo,
// so each case clears it first, and each test removes Record at its end.
std::vector<std::string> handedTo;
// Answers TRUE every time, so a FALSE from HandOffMail cannot come from the sender.
LOGICAL Record(const MAILMESSAGE& message) {
    handedTo.push_back(message.to);
    return TRUE;
}

TEST(MailHandOff, OnlyOnePlainAddressIsHandedOver) {
    struct Case {
        const char* address;
        bool usable;
    } cases[] = {
        {"ann@example.org", true},
        {"ann.lee+chess@mail.example.org", true},
        {"", false},
        {"ann", false},
        {"@example.org", false},
        {"ann@", false},
        {"-ann@example.org", false},
        {"--attach=/etc/passwd", false},
        {"ann@example.org,bob@example.org", false},
        {"ann@example.org;bob@example.org", false},
        {"ann@example.org?cc=bob@example.org", false},
        {"ann@example.org&bcc=x", false},
        {"ann @example.org", false},
        {"ann@example.org\nbob@example.org", false},
        {"ann@b@example.org", false},
        {"mailto:ann@example.org", false},
        {"ann@example.org:25", false},
    };
    SetMailSender(Record);
    for (const Case& c : cases) {
        handedTo.clear();
        EXPECT_EQ(MailAddressUsable(c.address) != 0, c.usable) << c.address;
        EXPECT_EQ(HandOffMail(MAILMESSAGE{c.address, "td@example.org", "Pairings", "text"}) != 0, c.usable)
            << c.address;
        // A refusal must happen before the sender is called; a FALSE answer after a call would
        // fail here.
        EXPECT_EQ(handedTo.size(), c.usable ? 1u : 0u) << c.address;
    }
    SetMailSender(nullptr);
}

TEST(MailHandOff, ASubjectOfMoreThanOneLineIsRefused) {
    // A tab is accepted, but a carriage return or line feed is refused wherever it stands: at the
    // start, in the middle or as the last character.
    struct Case {
        const char* subject;
        bool usable;
    } cases[] = {
        {"Pairings round 5", true},
        {"Pairings\tround 5", true},
        {"Pairings\nBcc: x@example.org", false},
        {"Pairings\r", false},
        {"\r\nBcc: x@example.org", false},
    };
    SetMailSender(Record);
    for (const Case& c : cases) {
        handedTo.clear();
        EXPECT_EQ(MailSubjectUsable(c.subject) != 0, c.usable) << c.subject;
        // The recipient is one the address test accepts, so the subject alone decides the outcome.
        EXPECT_EQ(HandOffMail(MAILMESSAGE{"ann@example.org", "td@example.org", c.subject, "text"}) != 0,
                  c.usable)
            << c.subject;
        EXPECT_EQ(handedTo.size(), c.usable ? 1u : 0u) << c.subject;
    }
    SetMailSender(nullptr);
}

} // namespace
