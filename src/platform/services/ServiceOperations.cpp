/*
 * Holds the table of scriptable operations and checks the words of a rule against the grammar in
 * its row. A grammar is split into alternatives, each alternative into tokens, and each token is
 * compared with the word at the same position. The first alternative that fits turns the words
 * into an outcome: the first word becomes its name, the others its arguments. The default outcome
 * of a row is cut up the same way. The table is constant, so lookups share no changing state.
 */
#include "platform/services/ServiceOperations.h"

#include "platform/runtime/ScriptText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::services {

namespace {

// The rule grammar of every package, one operation a row. A rule line is "OPERATION OUTCOME [ARGUMENT...]";
// every call of an operation takes the next of its queued outcomes, and the last one stays in force.
constexpr std::array OPERATIONS{
    ServiceOperation{"alert.supported", "yes | no", "yes"},
    ServiceOperation{"alert.show", "ask | choose <int> | none", "ask"},
    ServiceOperation{"rating.supported", "yes | no", "yes"},
    ServiceOperation{"rating.prompt", "ask | rate | later | decline | none", "ask"},
    ServiceOperation{"interstitial.supported", "yes | no", "yes"},
    ServiceOperation{"interstitial.cache", "succeed | fail | none", "succeed"},
    ServiceOperation{"interstitial.show", "ask | close | click | dismiss | none", "ask"},
    ServiceOperation{"extension.create", "succeed | fail", "succeed"},
    ServiceOperation{"video.ready", "yes <int> | no", "yes 25"},
    ServiceOperation{"video.show", "ask | finish | none", "ask"},
    ServiceOperation{"scores.terms", "ask | accept | reject | none", "ask"},
    ServiceOperation{"scores.leaderboard", "ask | close", "ask"},
    ServiceOperation{"offers.connect", "succeed [<int>] | fail | none", "succeed"},
    ServiceOperation{"offers.show", "ask [<int>] | close [<int>] | none", "ask"},
    ServiceOperation{"offers.points", "succeed | fail | none", "succeed"},
    ServiceOperation{"offers.spend", "succeed | fail | none", "succeed"},
    ServiceOperation{"store.product", "<id> managed [<number>] | <id> consumable [<number>] | <id> invalid", "", true},
    ServiceOperation{"appstore.supported", "yes | no", "yes"},
    ServiceOperation{"appstore.available", "yes | no", "yes"},
    ServiceOperation{"appstore.products", "succeed | fail | none", "succeed"},
    ServiceOperation{"appstore.purchase", "ask | succeed | cancel | fail | none", "ask"},
    ServiceOperation{"appstore.restore", "succeed | fail | none", "succeed"},
    ServiceOperation{"billing.supported", "yes | no", "yes"},
    ServiceOperation{"billing.start", "succeed | unsupported | none", "succeed"},
    ServiceOperation{"billing.purchase", "ask | succeed | refund | expire | cancel | fail <reason> | none", "ask"},
    ServiceOperation{"billing.restore", "succeed | fail | none", "succeed"},
    ServiceOperation{"gamecenter.supported", "yes | no", "yes"},
    ServiceOperation{"gamecenter.authenticate", "ask | succeed | fail | raise | none", "ask"},
    ServiceOperation{"gamecenter.report", "succeed | fail | raise | none", "succeed"},
    ServiceOperation{"gamecenter.leaderboard", "ask | close | raise", "ask"},
    ServiceOperation{"sharing.supported", "yes | no", "yes"},
    ServiceOperation{"facebook.signin", "ask | succeed | cancel | fail | none", "ask"},
    ServiceOperation{"facebook.graph", "succeed | fail | none", "succeed"},
    ServiceOperation{"facebook.liked", "<id>", "", true},
    ServiceOperation{"facebook.feed", "ask | succeed | cancel | fail | none", "ask"},
    ServiceOperation{"twitter.available", "yes | no", "yes"},
    ServiceOperation{"twitter.compose", "ask | succeed | cancel | none", "ask"},
    ServiceOperation{"twitter.sheet", "ask | succeed | cancel | fail | none", "ask"},
};

// The words that the "<reason>" slot accepts. They are compared exactly, including case and
// hyphens.
constexpr std::array BILLING_REASONS{"billing-unavailable", "developer-error",     "error",
                                     "item-unavailable",    "service-unavailable", "user-cancelled"};

// Cuts at each whole separator: "yes | no" with " | " ends its first part at 3, resumes at 6 and
// gives "yes" and "no". Text without the separator comes back as a single part, even when it is
// empty. The separator must not be empty, or start would never advance.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        // For the last part end is npos, and the huge length that results is cut by substr to what
        // is left.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + separator.size();
    }
}

// Accepts digits only, so a sign as in "-1" or "+5" is refused. The characters are taken as
// unsigned because std::isdigit is undefined for negative values other than EOF.
bool isInt(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Digits are needed on both sides of a dot: "5" and "0.99" pass, while ".99", "5." and "1.2.3"
// fail, the last because its remainder "2.3" is no integer.
bool isNumber(std::string_view word) {
    const auto dot = word.find('.');
    if (dot == std::string_view::npos) return isInt(word);
    return isInt(word.substr(0, dot)) && isInt(word.substr(dot + 1));
}

// A token that is none of the known slots is a literal and must equal the word. As "<id>" takes
// whatever word it is given, the alternatives of "store.product" are told apart by their second
// word.
bool fitsSlot(std::string_view slot, std::string_view word) {
    if (slot == "<int>") return isInt(word);
    if (slot == "<number>") return isNumber(word);
    if (slot == "<id>") return true;
    if (slot == "<reason>")
        return std::find(BILLING_REASONS.begin(), BILLING_REASONS.end(), word) != BILLING_REASONS.end();
    return slot == word;
}

// Whether the words fit one alternative: each pattern token in turn, "[slot]" tokens only at the end and optional.
bool fits(const std::vector<std::string>& pattern, const std::vector<std::string>& words) {
    // Counts the tokens before the first optional one. For "succeed [<int>]" that is 1 of 2, so
    // one or two words are accepted; for "fail <reason>" it is 2, so both are needed.
    std::size_t required = 0;
    while (required < pattern.size() && pattern[required].front() != '[') ++required;
    if (words.size() < required || words.size() > pattern.size()) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view slot = pattern[i];
        // Drops the brackets, turning "[<int>]" into "<int>", so that an optional word is checked
        // as strictly as a required one once it is given.
        if (slot.front() == '[') slot = slot.substr(1, slot.size() - 2);
        if (!fitsSlot(slot, words[i])) return false;
    }
    return true;
}

}   // namespace

std::span<const ServiceOperation> ServiceOperations::all() {
    return OPERATIONS;
}

// The name must match exactly. The pointer leads into the constant table, so it stays valid for
// the whole run; an unknown name gives null.
const ServiceOperation* ServiceOperations::find(std::string_view name) {
    const auto found = std::find_if(OPERATIONS.begin(), OPERATIONS.end(),
                                    [name](const ServiceOperation& op) { return op.name == name; });
    return found == OPERATIONS.end() ? nullptr : &*found;
}

std::optional<ServiceOutcome> ServiceOperations::match(const ServiceOperation& operation,
                                                       const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    // For "billing.purchase" the words "fail error" are too many for one-word alternatives such as
    // "ask", then fit "fail <reason>" and give the outcome "fail" with the argument "error".
    // "fail" alone fits none and gives nullopt.
    for (const auto& alternative : split(operation.grammar, " | "))
        if (fits(runtime::ScriptText::words(alternative), words))
            return ServiceOutcome{words.front(), {words.begin() + 1, words.end()}};
    return std::nullopt;
}

// Splits the row's default without checking it against the grammar: "yes 25" becomes "yes" with
// the argument "25". Rows with an empty default, such as "store.product", give a
// default-constructed outcome.
ServiceOutcome ServiceOperations::fallback(const ServiceOperation& operation) {
    auto words = runtime::ScriptText::words(operation.fallback);
    if (words.empty()) return {};
    return ServiceOutcome{words.front(), {words.begin() + 1, words.end()}};
}

}   // namespace platform::services
