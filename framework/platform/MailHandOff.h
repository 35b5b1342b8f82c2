// Handing a message to the system mail application, which the person sends from there:
// xdg-email, run with an argument list (never through a shell). Tests put a recorder in
// its place.
#pragma once

#include "base/BaseTypes.h"

#include <string>

struct MAILMESSAGE {
    std::string to, from, subject, body;
};

using MailSender = LOGICAL (*)(const MAILMESSAGE& message);

// TRUE when the mail application took the message. An address that is not one plain
// address, or a subject of more than one line, is refused without running anything.
LOGICAL HandOffMail(const MAILMESSAGE& message);
// Replaces the hand-off (none: the mail application again).
void SetMailSender(MailSender sender);

// One address that the mail application cannot read as an option, as a mailto: link
// or as more recipients: no blanks or control characters, no leading "-", none of "?",
// "&", ",", ";", ":", one "@" with text on both sides.
LOGICAL MailAddressUsable(const std::string& address);
// A subject of one line: a line break in it could start another header of the message.
LOGICAL MailSubjectUsable(const std::string& subject);
