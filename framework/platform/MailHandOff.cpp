// The hand-off through xdg-email, and the checks that keep an address from being read as
// one of its options and a subject from carrying a second header.
#include "platform/MailHandOff.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

LOGICAL XdgEmail(const MAILMESSAGE& message) {
    // The sender is the mail application's own account: xdg-email takes none.
    QStringList arguments{"--utf8",
                          "--subject",
                          QString::fromStdString(message.subject),
                          "--body",
                          QString::fromStdString(message.body),
                          QString::fromStdString(message.to)};
    QProcess mail;
    mail.start("xdg-email", arguments);
    if (!mail.waitForStarted(10000)) return FALSE;
    mail.waitForFinished(60000);
    return mail.exitStatus() == QProcess::NormalExit && mail.exitCode() == 0 ? TRUE : FALSE;
}

MailSender sender = XdgEmail;

} // namespace

LOGICAL MailAddressUsable(const std::string& address) {
    if (address.empty() || address[0] == '-') return FALSE;
    size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string::npos)
        return FALSE;
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '&' || c == ',' || c == ';' || c == ':') return FALSE;
    return TRUE;
}

LOGICAL MailSubjectUsable(const std::string& subject) {
    return subject.find_first_of("\r\n") == std::string::npos ? TRUE : FALSE;
}

LOGICAL HandOffMail(const MAILMESSAGE& message) {
    if (!MailAddressUsable(message.to) || !MailSubjectUsable(message.subject)) return FALSE;
    return sender(message);
}

void SetMailSender(MailSender replacement) {
    sender = replacement ? replacement : XdgEmail;
}
