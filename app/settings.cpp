/*
 * Reads the user's file of KEY = VALUE lines into one Settings, at the first call of settings().
 * Each line is parsed into a copy of the settings so far, a new place is looked up, and the copy
 * is kept only if nothing was wrong. So a later line replaces an earlier one for the same key,
 * while a bad line leaves the earlier value standing.
 */
#include "app/settings.h"

#include "app/userfile.h"

#include "app/events.h"
#include "app/lunarmonths.h"
#include "app/output.h"
#include "app/place.h"
#include "console/quote.h"
#include "names/translate.h"

#include <vector>

namespace {

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// What is wrong with a line, in the messages' language.
std::string said(names::Key key, std::initializer_list<names::Arg> args = {}) {
    return names::message(messages(), key, args);
}

// A value a key does not take, and what it does.
std::string invalid(std::string_view key, std::string_view value,
                    std::span<const std::string_view> choices) {
    return said(
        "invalid %s %s: use %s"_msg,
        {key, console::quote(value), names::laidout(names::alternatives(messages(), choices))});
}

// Offered in the message for an unknown key. parsesettingline compares with each name itself, so a
// new key has to be added in both places.
constexpr std::array<std::string_view, 5> keys{"place", "method", "asr", "lunar-months", "notes"};

} // namespace

std::optional<NotesWhen> findnotes(std::string_view word) {
    for (const NotesWord& w : noteswords)
        if (w.word == word)
            return w.when;
    return std::nullopt;
}

// `into` is written only after the checks have passed: on false it is unchanged and `why` is set.
// Blank and comment lines return true and change nothing.
bool parsesettingline(std::string_view line, Settings& into, std::string& why) {
    why.clear();
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return true;
    // The first '=' splits the line, so "place = a=b" has the value "a=b". A '#' further on
    // belongs to the value.
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        why = said("not KEY = VALUE"_msg);
        return false;
    }
    std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    bool months = key == "lunar-months", notes = key == "notes";
    // Null for the two keys stored as other types, and for an unknown key. The texts of method and
    // asr are kept without a check that they name one.
    std::optional<std::string>* slot = key == "place"    ? &into.place
                                       : key == "method" ? &into.method
                                       : key == "asr"    ? &into.asr
                                                         : nullptr;
    if (slot == nullptr && !months && !notes) {
        why = said("unknown setting %s: use %s"_msg,
                   {console::quote(key), names::laidout(names::alternatives(messages(), keys))});
        return false;
    }
    if (value.empty()) {
        why = said("no value for %s"_msg, {key});
        return false;
    }
    if (!console::showable(value)) {
        why = said("a value that is not UTF-8, or has control characters"_msg);
        return false;
    }
    if (months) {
        const CountName* count = findcount(value);
        if (count == nullptr) {
            std::vector<std::string_view> counts;
            for (const CountName& c : countnames())
                counts.push_back(c.name);
            why = invalid(key, value, counts);
            return false;
        }
        into.lunarmonths = count->count;
        return true;
    }
    if (notes) {
        std::optional<NotesWhen> when = findnotes(value);
        if (!when) {
            std::vector<std::string_view> words;
            for (const NotesWord& w : noteswords)
                words.push_back(w.word);
            why = invalid(key, value, words);
            return false;
        }
        into.notes = when;
        return true;
    }
    *slot = std::string(value);
    return true;
}

std::string settingspath() {
    // The events file's directory: one place for the user's files.
    std::string path = eventspath();
    if (path.empty())
        return path;
    // "/a/b/events" gives "/a/b/config". Without a slash, npos + 1 is 0 and the result is "config"
    // alone.
    return path.substr(0, path.rfind('/') + 1) + "config";
}

namespace {

Settings readsettings() {
    Settings s;
    readuserfile(
        settingspath(),
        [&](std::string_view line) {
            std::string why;
            Settings after = s;
            // No line clears a place, so one that differs has a value. The same place given again
            // is not looked up twice.
            if (parsesettingline(line, after, why) && after.place != s.place) {
                // A place the runs could not find is the line's mistake, not
                // theirs: said here, with the line.
                const std::string& place = *after.place;
                // A comma decides the message: "95,10", a latitude out of range, gets the one on
                // coordinates, while a name goes to findcity, which sets `why` only when it fails.
                if (readcoordinates(place))
                    why.clear();
                else if (place.find(',') != std::string::npos)
                    why = said("invalid place %s: use LAT,LON in degrees (35.69,51.39 or "
                               "35.69N,51.39E)"_msg,
                               {console::quote(place)});
                else
                    findcity(place, why);
            }
            if (why.empty())
                s = std::move(after);
            return why;
        },
        "%d more lines that are not settings"_msg);
    return s;
}

} // namespace

const Settings& settings() {
    // readsettings must not reach settings() again, as placefor without given settings would:
    // re-entering a static's initialisation is undefined.
    static const Settings s = readsettings();
    return s;
}
