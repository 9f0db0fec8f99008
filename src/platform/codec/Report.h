#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

namespace platform::codec {

// The one way a fault or a notice reaches stderr: one line "<program>: <where>: <what>", where `where` names the
// file, entry or part that the line is about. The application names itself once with setReportProgram.
void report(std::string_view where, std::string_view what);

template <class... Args>
void report(std::string_view where, fmt::format_string<Args...> what, Args&&... args) {
    report(where, std::string_view(fmt::format(what, std::forward<Args>(args)...)));
}

// The program's name at the head of every line; empty (the default) leaves lines starting with `where`.
void setReportProgram(std::string program);

}   // namespace platform::codec
