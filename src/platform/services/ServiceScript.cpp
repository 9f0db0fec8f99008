/*
 * Turns rule text into one queue of outcomes per operation and hands them out. load() reads a file
 * into parse(), which checks the lines against the ServiceOperations table and fills _rules;
 * next(), peek() and declarations() then read that map. Of these three only next() uses rules up,
 * so the order of calls to it decides which answer a caller gets. An operation without rules is
 * answered by its fallback in the table, except in declarations(), which gives an empty list.
 */
#include "platform/services/ServiceScript.h"

#include "platform/codec/Report.h"
#include "platform/runtime/ScriptText.h"
#include "platform/runtime/TextFile.h"
#include "platform/services/ServiceOperations.h"

#include <fmt/format.h>

#include <cassert>
#include <utility>
#include <variant>

namespace platform::services {

namespace {

struct Rule {
    std::string operation;
    ServiceOutcome outcome;
};

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The rule of the words of one line that is no comment, or the complaint about it.
std::variant<Rule, std::string> parseLine(std::vector<std::string> words) {
    const auto* operation = ServiceOperations::find(words.front());
    if (!operation) return "unknown operation '" + words.front() + "'";
    words.erase(words.begin());
    auto outcome = ServiceOperations::match(*operation, words);
    if (!outcome) return fmt::format("'{}' takes {}, not '{}'", operation->name, operation->grammar, joined(words));
    return Rule{std::string(operation->name), std::move(*outcome)};
}

const ServiceOperation& operationNamed(std::string_view name) {
    const auto* operation = ServiceOperations::find(name);
    assert(operation && "every package asks for an operation of the table");
    return *operation;
}

}   // namespace

std::vector<ServiceScript::Problem> ServiceScript::parse(std::string_view text) {
    std::vector<Rule> rules;
    std::vector<Problem> problems;
    int number = 0;
    for (const std::string_view line : runtime::ScriptText::lines(text)) {
        ++number;
        auto words = runtime::ScriptText::words(line);
        // empty() has to be tested first, because front() on an empty vector is undefined.
        if (words.empty() || words.front().front() == '#') continue;
        auto parsed = parseLine(std::move(words));
        if (auto* problem = std::get_if<std::string>(&parsed))
            problems.push_back({number, std::move(*problem)});
        else
            rules.push_back(std::move(std::get<Rule>(parsed)));
    }
    // Rules wait in a local list until here, so a text with one bad line leaves _rules as it was.
    if (!problems.empty()) return problems;
    // A second text queues behind the rules of earlier ones instead of replacing them.
    for (auto& rule : rules) _rules[rule.operation].push_back(std::move(rule.outcome));
    return {};
}

bool ServiceScript::load(const std::filesystem::path& file) {
    const auto text = runtime::TextFile::read(file, "services file");
    if (!text) return false;
    const auto problems = parse(*text);
    for (const auto& problem : problems)
        codec::report(fmt::format("{}:{}", file.string(), problem.line), problem.message);
    return problems.empty();
}

// With rules A and B queued, calls give A, B, B and so on: the front is moved out while more wait
// behind it, and copied once it is the last.
ServiceOutcome ServiceScript::next(std::string_view operation) {
    const auto found = _rules.find(operation);
    if (found == _rules.end() || found->second.empty()) return ServiceOperations::fallback(operationNamed(operation));
    auto& queue = found->second;
    if (queue.size() == 1) return queue.front();
    auto outcome = std::move(queue.front());
    queue.pop_front();
    return outcome;
}

ServiceOutcome ServiceScript::peek(std::string_view operation) const {
    const auto found = _rules.find(operation);
    if (found == _rules.end() || found->second.empty()) return ServiceOperations::fallback(operationNamed(operation));
    return found->second.front();
}

std::vector<ServiceOutcome> ServiceScript::declarations(std::string_view operation) const {
    const auto found = _rules.find(operation);
    if (found == _rules.end()) return {};
    return {found->second.begin(), found->second.end()};
}

}   // namespace platform::services
