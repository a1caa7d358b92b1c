// A section's name: two nodes with a dash between.

#include <string_view>

#include "calc/collector/collector.h"

namespace stormflow {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}


// A node's label: digits, Latin letters, letters of other scripts (any
// character beyond ASCII, Cyrillic above all), and inside it full stops,
// and hyphens where the nodes are split by a dash that is no hyphen
// ("К-1–К-2", "5.1–5.2", "кол.5–кол.6"); at most kLongestNode characters.
bool IsNode(std::string_view label, bool hyphens) {
    if (label.empty()) return false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto byte = static_cast<unsigned char>(label[i]);
        const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool inside = i > 0 && i + 1 < label.size() && (byte == '.' || (hyphens && byte == '-'));
        if (byte < 0x80 && !alnum && !inside) return false;
        if ((byte & 0xC0) != 0x80) ++characters;  // a UTF-8 character starts here
    }
    return characters <= kLongestNode;
}

}  // namespace

std::optional<SectionNodes> SplitSectionName(std::string_view name) {
    // The dashes that are no hyphen (em, en, minus) split the nodes where there
    // is one; otherwise a hyphen does.
    static constexpr std::string_view kDashes[] = {"\u2014", "\u2013", "\u2212"};
    std::size_t at = std::string_view::npos, width = 0;
    for (const std::string_view dash : kDashes) {
        for (std::size_t found = name.find(dash); found != std::string_view::npos; found = name.find(dash, found + 1)) {
            if (at != std::string_view::npos) return std::nullopt;  // a second dash
            at = found;
            width = dash.size();
        }
    }
    const bool hyphens = at != std::string_view::npos;
    if (!hyphens) {
        at = name.find('-');
        if (at == std::string_view::npos || name.find('-', at + 1) != std::string_view::npos) return std::nullopt;
        width = 1;
    }
    const std::string_view from = Trimmed(name.substr(0, at)), to = Trimmed(name.substr(at + width));
    if (!IsNode(from, hyphens) || !IsNode(to, hyphens)) return std::nullopt;
    return SectionNodes{std::string(from), std::string(to)};
}

std::optional<SectionNodes> ParseSectionName(std::string_view name) {
    std::optional<SectionNodes> nodes = SplitSectionName(name);
    if (nodes && nodes->from == nodes->to) return std::nullopt;
    return nodes;
}

}  // namespace stormflow
