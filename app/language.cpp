#include "app/language.h"

#include "console/console.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

const names::Language& localelanguage() {
    std::string_view locale = environment("LC_ALL");
    if (locale.empty())
        locale = environment("LC_TIME");
    if (locale.empty())
        locale = environment("LANG");
    const names::Language& l = names::localelanguage(locale);
    bool nobidi = environment("TERM") == "linux" || !environment("XTERM_VERSION").empty();
    if (l.righttoleft && nobidi && console::outputisterminal())
        return names::english();
    return l;
}

} // namespace

const names::Language& languageof(const Request& r) {
    return r.language != nullptr ? *r.language : localelanguage();
}
