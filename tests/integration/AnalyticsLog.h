#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The lines of an analytics log as the game writes it (one JSON object per line), in order.
inline std::vector<nlohmann::ordered_json> analyticsLines(const std::filesystem::path& log) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return lines;
}

// The events of an analytics log, in order.
inline std::vector<std::string> analyticsEvents(const std::filesystem::path& log) {
    std::vector<std::string> events;
    for (const nlohmann::ordered_json& line : analyticsLines(log))
        if (line.contains("event")) events.push_back(line["event"]);
    return events;
}
