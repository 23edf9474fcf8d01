/*
 * Loads the contract file into plain lists of scenes, sounds, pictures and frames, filling in
 * names that come from table columns. The constructor reads the node kinds first, then the name
 * lists, then the scenes, and checks at the end that each kind a scene asks for is known.
 * Unreadable JSON, empty table columns and unknown kinds go to errors_, while a missing required
 * key or a value of the wrong type throws from the JSON library.
 */
#include "ContractBook.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Data/Table.h"

using nlohmann::json;

namespace {

// Anything but an array gives an empty list; an item that is not a string throws.
std::vector<std::string> strings(const json& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& item : list)
            out.push_back(item.get<std::string>());
    return out;
}

std::vector<ChildStep> childPath(const json& steps) {
    std::vector<ChildStep> path;
    for (const auto& step : strings(steps)) {
        // "tag:3" becomes the child with tag 3. Another prefix, or none, means a position: without
        // a colon, find gives npos, npos + 1 wraps to 0 and the whole text is read as the number.
        bool byTag = step.rfind("tag:", 0) == 0;
        path.push_back({byTag, std::stoi(step.substr(step.find(':') + 1))});
    }
    return path;
}

SceneContract contractFrom(const json& entry, const std::string& file) {
    SceneContract contract;
    contract.file = file;
    contract.rootClass = entry.value("root", "");
    contract.pending = entry.value("pending", false);
    contract.classes = strings(entry.value("classes", json::array()));
    // Kept in a named value because items() only refers to the object; a temporary would be gone
    // before the loop ran.
    const json members = entry.value("members", json::object());
    for (const auto& [name, kind] : members.items())
        contract.members.emplace_back(name, kind.get<std::string>());
    contract.menuSelectors = strings(entry.value("menuSelectors", json::array()));
    contract.controlSelectors = strings(entry.value("controlSelectors", json::array()));
    contract.sequences = strings(entry.value("sequences", json::array()));
    for (const auto& child : entry.value("children", json::array()))
        contract.children.push_back({childPath(child.at("path")), child.at("kind")});
    return contract;
}

}  // namespace

std::vector<std::string> ContractBook::tableColumn(const std::string& configFolder,
                                                   const std::string& table,
                                                   const std::string& column) {
    std::ifstream in(configFolder + "/" + table);
    std::string line;
    // A missing or empty table gives an empty list, as an unknown column does below; the caller
    // decides whether that is an error.
    if (!std::getline(in, line))
        return {};
    std::vector<std::string> header = Table::splitString(line, ",");
    auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end())
        return {};
    size_t index = at - header.begin();
    std::vector<std::string> values;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a Windows line ending, which would otherwise stick
        // to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields = Table::splitString(line, ",");
        // Rows too short for the column are skipped, and values keep the order in which they first
        // appear.
        if (index < fields.size() && !fields[index].empty() &&
            std::find(values.begin(), values.end(), fields[index]) == values.end())
            values.push_back(fields[index]);
    }
    return values;
}

ContractBook::ContractBook(const std::string& contractsPath, const std::string& configFolder) {
    std::ifstream in(contractsPath);
    // With exceptions turned off, bad JSON or a file that cannot be opened gives a discarded
    // value, which is reported here instead of thrown.
    json book = json::parse(in, nullptr, false);
    if (book.is_discarded()) {
        errors_.push_back("cannot read " + contractsPath);
        return;
    }
    const json kinds = book.value("kinds", json::object());
    for (const auto& [kind, classes] : kinds.items())
        kinds_.add(kind, strings(classes));
    sounds_ = strings(book.value("sounds", json::array()));
    // A table holds voice names without their file type, so a value "a" with extension ".mp3" is
    // listed as "a.mp3".
    for (const auto& source : book.value("soundsFromTables", json::array()))
        for (const auto& voice : tableColumn(configFolder, source.at("table"), source.at("column")))
            sounds_.push_back(voice + source.value("extension", ""));
    pictures_ = strings(book.value("pictures", json::array()));
    for (const auto& pattern : strings(book.value("frames", json::array())))
        for (const auto& frame : expandNumbered(pattern))
            frames_.push_back(frame);

    for (const auto& entry : book.value("files", json::array())) {
        std::vector<std::string> files;
        // A direct file name takes precedence over a table column; an entry with neither adds no
        // scene.
        if (entry.contains("file")) {
            files.push_back(entry.at("file"));
        } else if (entry.contains("filesFromTable")) {
            const json& source = entry.at("filesFromTable");
            files = tableColumn(configFolder, source.at("table"), source.at("column"));
            if (files.empty())
                errors_.push_back("no files in column " + source.at("column").get<std::string>() +
                                  " of " + source.at("table").get<std::string>());
        }
        // Files from one column share the entry's demands, but each gets its own contract so that
        // problems can name the file.
        for (const auto& file : files)
            scenes_.push_back(contractFrom(entry, file));
    }
    // An unknown kind is reported for each use, so a misspelling in two members gives two lines.
    for (const auto& scene : scenes_) {
        auto checkKind = [&](const std::string& kind) {
            if (!kinds_.known(kind))
                errors_.push_back(scene.file + ": unknown node kind \"" + kind + "\"");
        };
        for (const auto& member : scene.members)
            checkKind(member.second);
        for (const auto& child : scene.children)
            checkKind(child.kind);
    }
}
