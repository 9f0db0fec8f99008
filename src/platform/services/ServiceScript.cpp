#include "platform/services/ServiceScript.h"

#include "platform/services/ServiceOperations.h"

#include <fmt/format.h>


#include <cassert>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <variant>

namespace platform::services {

namespace {

struct Rule {
    std::string operation;
    ServiceOutcome outcome;
};

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The rule of one non-blank line, or the complaint about it.
std::variant<Rule, std::string> parseLine(const std::string& line) {
    auto words = wordsOf(line);
    const auto* operation = ServiceOperations::find(words.front());
    if (!operation) return "unknown operation '" + words.front() + "'";
    words.erase(words.begin());
    auto outcome = ServiceOperations::match(*operation, words);
    if (!outcome)
        return fmt::format("'{}' takes {}, not '{}'", operation->name, operation->grammar, joined(words));
    return Rule{std::string(operation->name), std::move(*outcome)};
}

const ServiceOperation& operationNamed(std::string_view name) {
    const auto* operation = ServiceOperations::find(name);
    assert(operation && "every package asks for an operation of the table");
    return *operation;
}

} // namespace

std::vector<std::string> ServiceScript::parse(std::string_view text, std::string_view source) {
    std::vector<Rule> rules;
    std::vector<std::string> problems;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        auto parsed = parseLine(line.substr(start, line.find_last_not_of(" \t\r") - start + 1));
        if (auto* problem = std::get_if<std::string>(&parsed))
            problems.push_back(std::string(source) + ":" + std::to_string(number) + ": " + *problem);
        else
            rules.push_back(std::move(std::get<Rule>(parsed)));
    }
    if (!problems.empty()) return problems;
    for (auto& rule : rules) _rules[rule.operation].push_back(std::move(rule.outcome));
    return {};
}

bool ServiceScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot read the services file\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto problems = parse(text.str(), file.string());
    for (const auto& problem : problems) std::cerr << problem << '\n';
    return problems.empty();
}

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

} // namespace platform::services
