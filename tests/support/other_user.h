// Running a check as a user without root's privileges, for the faults that root never meets.
#pragma once

#include <functional>
#include <string>

// What `check` returns when run as a user who is not root: in a child process that gives up
// root (as nobody, 65534) when the tests run as root, else right here.
std::string AsAnotherUser(const std::function<std::string()>& check);
