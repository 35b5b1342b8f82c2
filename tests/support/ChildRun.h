// Work run in a child process of the test: work that would hang (an open of a pipe, a
// read of a device) is killed after a bound and fails the test instead of holding it,
// and work that gives up root's rights leaves the test process as it was.
#pragma once

#include <functional>
#include <string>

// What RunInChild answers for a child that did not finish in time, and for one that ended
// without answering (a crash).
inline constexpr const char* ChildHung = "(the work did not finish in time)";
inline constexpr const char* ChildFailed = "(the work ended without an answer)";
// What it answers, without running the work, where root cannot become another user (a
// user namespace that maps root alone): a test skips what needs an ordinary user.
inline constexpr const char* ChildNoOrdinaryUser = "(there is no ordinary user to run the work as)";

// Runs work in a child process and answers the text it answered. With asOrdinaryUser a
// child of root first becomes the unprivileged user "nobody", for whom permissions hold.
std::string RunInChild(const std::function<std::string()>& work, bool asOrdinaryUser = false,
                       unsigned seconds = 20);
