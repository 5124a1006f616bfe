/*
 * Chooses the language of the run's output and, separately, that of its messages. An explicit
 * choice in the request wins; otherwise environment variables are read in a fixed order, and a
 * right-to-left result gives way to English on terminals that can't draw it. Locale lookups are
 * kept in statics, so later changes to the environment don't alter them.
 */
#include "app/language.h"

#include "app/country.h"
#include "app/output.h"
#include "console/console.h"

#include <cstdlib>
#include <string_view>

namespace {

// Unset and empty come out alike, which lets callers fall through to the next variable with
// empty(). The view points into the environment's own storage and copies nothing.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The terminals known to draw no right-to-left text.
bool nobidi() {
    return environment("TERM") == "linux" || !environment("XTERM_VERSION").empty();
}

const names::Language& localelanguage() {
    const names::Language& l = names::localelanguage(localename());
    if (l.righttoleft && console::outputisterminal() && nobidi())
        return names::english();
    return l;
}

} // namespace

std::string_view localename() {
    // Read once: the language and the country both follow it, and the
    // browser asks at every redraw.
    static const std::string_view name = [] {
        std::string_view locale = environment("LC_ALL");
        if (locale.empty())
            locale = environment("LC_TIME");
        if (locale.empty())
            locale = environment("LANG");
        return locale;
    }();
    return name;
}

const names::Language& localemessages(bool terminal) {
    // Only the locale's answer is kept. The terminal test stays outside, since standard output and
    // standard error may differ within one run.
    static const names::Language& fromlocale = []() -> const names::Language& {
        std::string_view locale = environment("LC_ALL");
        if (locale.empty())
            locale = environment("LC_MESSAGES");
        if (locale.empty())
            locale = environment("LANG");
        if (!locale.empty() && locale != "C" && locale != "POSIX" && !locale.starts_with("C.")) {
            std::string_view list = environment("LANGUAGE");
            while (!list.empty()) {
                // The last entry has no colon, so both cuts are clamped to the size. "de:fa" tries
                // "de", drops three characters, then tries "fa" and drops two, which ends the
                // loop.
                std::size_t end = std::min(list.find(':'), list.size());
                if (const names::Language* l = names::findlanguage(list.substr(0, end)))
                    return *l;
                list.remove_prefix(std::min(end + 1, list.size()));
            }
        }
        return names::localelanguage(locale);
    }();
    if (fromlocale.righttoleft && terminal && nobidi())
        return names::english();
    return fromlocale;
}

const names::Language& helplanguage(const Request& r) {
    return r.language != nullptr ? *r.language : localemessages(console::outputisterminal());
}

void usemessages(const Request& r) {
    bool usage = r.kind == Request::Kind::usage;
    const names::Language& l =
        r.language != nullptr && !usage ? *r.language : localemessages(console::erroristerminal());
    // A left-to-right language needs no reordering, so the request's bidi setting isn't consulted
    // for it. After a usage mistake that setting is left out too.
    console::BidiChoice choice =
        l.righttoleft ? console::choosebidi(usage ? nullptr : r.bidi, console::erroristerminal())
                      : console::BidiChoice{console::Bidi::logical, {}};
    ::usemessages(l, choice.mode);
    // Said once the messages have their language and order.
    warnedbidi(choice);
}

const names::Language& languageof(const Request& r) {
    const names::Language& l = r.language != nullptr ? *r.language : localelanguage();
    // The country asked for picks the language's variant, else the locale's territory does, even
    // when the language itself was given explicitly.
    return names::incountry(l, r.country != nullptr ? r.country->code : territory(localename()));
}
