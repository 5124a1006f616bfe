// --diff and --json through the real binary: the spans in words, in each
// language and calendar, against <chrono>'s days; and every --json run's
// lines read back by a real parser (jq).

#include "harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace harness;

struct Diff {
    std::vector<std::string> args;
    std::string out;
};

TEST(Diff, SpansInWords) {
    for (const Diff& d : std::initializer_list<Diff>{
             {{"1404/01/01", "1405/01/01"}, "365 days (1 year)\n"},
             {{"1404/01/01", "1404/10/11"}, "286 days (9 months, 10 days)\n"},
             {{"1404/10/11", "1404/01/01"}, "-286 days (-9 months, -10 days)\n"},
             {{"1404/01/01", "1404/01/02"}, "1 day\n"},
             {{"1404/01/01", "1404/01/01"}, "0 days\n"},
             // Month ends: a month from a 31st is the 30th of a shorter
             // month, and a year from 30 Esfand of a leap year is 29 Esfand.
             {{"1404/06/31", "1404/07/30"}, "30 days (1 month)\n"},
             {{"1404/06/31", "1404/07/29"}, "29 days\n"},
             {{"1403/12/30", "1404/12/29"}, "365 days (1 year)\n"},
             {{"1403/12/30", "1404/12/28"}, "364 days (11 months, 28 days)\n"},
             // Back from a 30th, a month is the 30th before, short of a 31st.
             {{"1404/07/30", "1404/06/31"}, "-30 days\n"},
             {{"1404/07/30", "1404/06/30"}, "-31 days (-1 month)\n"},
             {{"-G", "-g", "2025-01-31", "2025-03-01"}, "29 days (1 month, 1 day)\n"},
             {{"-G", "2025-01-31", "2025-03-01"}, "29 days\n"},
             // The same span in the Gregorian months, and the lunar ones.
             {{"-g", "1404/01/01", "1405/10/11"}, "651 days (1 year, 9 months, 11 days)\n"},
             {{"-H", "1404/01/01", "1405/10/11"}, "651 days (1 year, 10 months, 2 days)\n"},
             {{"--from-lunar", "-H", "1446/09/29", "1446/10/29"}, "29 days (1 month)\n"},
             // Any words -d reads, one operand each.
             {{"1 Farvardin 1404", "1404/1/1 +3 months"}, "93 days (3 months)\n"},
             {{"-p", "1404/01/01", "1404/10/11"},
              "\u200f\u06f2\u06f8\u06f6 \u0631\u0648\u0632 (\u06f9 \u0645\u0627\u0647 \u0648 "
              "\u06f1\u06f0 \u0631\u0648\u0632)\n"},
             {{"-L", "ps", "1404/01/01", "1405/01/02"},
              "\u200f\u06f3\u06f6\u06f6 \u0648\u0631\u0681\u06d0 (\u06f1 \u06a9\u0627\u0644 "
              "\u0627\u0648 \u06f1 \u0648\u0631\u0681)\n"},
             // Dari's words are Persian's; Pashto's plurals, and a span back.
             {{"-L", "prs", "1404/10/11", "1403/01/01"},
              "\u200f-۶۵۲ روز (-۱ سال و -۹ ماه و -۱۰ روز)\n"},
             {{"-L", "ps", "1404/01/01", "1404/02/02"}, "\u200f۳۲ ورځې (۱ میاشت او ۱ ورځ)\n"},
             {{"-L", "ps", "1405/02/02", "1403/01/01"},
              "\u200f-۷۶۳ ورځې (-۲ کاله او -۱ میاشت او -۱ ورځ)\n"},
         }) {
        std::vector<std::string> args{"--diff"};
        args.insert(args.end(), d.args.begin(), d.args.end());
        PipeRun r = run(args);
        EXPECT_EQ(r.out, d.out) << testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.exit.code, 0) << testing::PrintToString(args);
    }
}

TEST(Diff, DaysAgainstChrono) {
    using namespace std::chrono;
    struct Pair {
        year_month_day from, to;
    };
    for (const Pair& p : std::initializer_list<Pair>{
             {year{2025} / 3 / 21, year{2026} / 3 / 21},
             {year{622} / 3 / 22, year{3799} / 3 / 19},
             {year{3799} / 3 / 19, year{622} / 3 / 22},
             {year{1900} / 2 / 28, year{2000} / 2 / 29},
             {year{2024} / 12 / 31, year{2025} / 1 / 1},
         }) {
        char from[16], to[16];
        std::snprintf(from, sizeof from, "%04d-%02u-%02u", static_cast<int>(p.from.year()),
                      static_cast<unsigned>(p.from.month()), static_cast<unsigned>(p.from.day()));
        std::snprintf(to, sizeof to, "%04d-%02u-%02u", static_cast<int>(p.to.year()),
                      static_cast<unsigned>(p.to.month()), static_cast<unsigned>(p.to.day()));
        long want = (sys_days{p.to} - sys_days{p.from}).count();
        PipeRun r = run({"--diff", "-G", from, to});
        EXPECT_EQ(r.out.substr(0, r.out.find(' ')), std::to_string(want)) << from << " " << to;
    }
}

TEST(Diff, WithoutASecondDateUntilToday) {
    // An age: from the date to today, which the clock says.
    PipeRun today = run({"-g", "-d", "today", "+%F"});
    std::string day = today.out.substr(0, 10);
    PipeRun a = run({"--diff", "-G", "2000-01-01"});
    PipeRun b = run({"--diff", "-G", "2000-01-01", day});
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(run({"--diff", "today"}).out, "0 days\n");
}

TEST(Diff, BadDates) {
    PipeRun r = run({"--diff", "1404/13/01", "1404/01/01"});
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("invalid date '1404/13/01'"), std::string::npos) << r.err;
}

// What jq makes of a run's output: its filter over each line, compact, or
// "(no JSON)" where a line is none.
std::string jq(const std::string& json, const std::string& filter) {
    char path[] = "/tmp/taqvim-jq-XXXXXX";
    int fd = ::mkstemp(path);
    ::close(fd);
    std::ofstream(path, std::ios::binary) << json;
    std::string out =
        shell("jq -c '" + filter + "' < " + path + " 2>/dev/null || echo '(no JSON)'");
    std::remove(path);
    return out;
}

struct Json {
    std::vector<std::string> args;
    std::string filter, want;
};

TEST(JsonLines, EveryRunKindThroughJq) {
    for (const Json& j : std::initializer_list<Json>{
             {{"--json", "-d", "1404/04/14"},
              ".",
              R"({"date":{"solar":"1404-04-14","gregorian":"2025-07-05","lunar":"1447-01-09"},)"
              R"("weekday":"Saturday","items":[{"kind":"holiday","name":"Tasua"}]})"
              "\n"},
             {{"--json", "1404/04/15"}, ".items[0].name", "\"Ashura\"\n"},
             {{"--json", "-p", "-d", "1404/04/15"},
              "[.weekday,.items[0].name]",
              "[\"\u06cc\u06a9\u0634\u0646\u0628\u0647\",\"\u0639\u0627\u0634\u0648\u0631\u0627"
              "\u06cc \u062d\u0633\u06cc\u0646\u06cc\"]\n"},
             {{"--json", "--holidays", "1404"}, ".date.solar", ""},
             {{"--json", "--events", "1404"},
              "select(.date.solar == \"1404-09-30\") | .items",
              R"([{"kind":"occasion","name":"Yalda night"}])"
              "\n"},
             {{"--json", "--diff", "1404/01/01", "1405/01/01"},
              "[.days,.calendar,.years,.months,.daysleft,.text,.from.gregorian,.to.lunar]",
              R"x([365,"solar",1,0,0,"365 days (1 year)","2025-03-21","1447-10-01"])x"
              "\n"},
             {{"--json", "-t", "--city=tehran", "-d", "1404/04/14"},
              "[.place.name,.method,.asr,(.times|keys|length),.date.solar]",
              R"(["Tehran","tehran","standard",8,"1404-04-14"])"
              "\n"},
             {{"--json", "-t", "--city=tehran", "-m", "4", "1404"}, "[.date.solar]|length", ""},
             {{"--json", "--agenda=2", "-d", "1404/04/13"},
              "[.in,.date.solar,.items[0].name]",
              "[1,\"1404-04-14\",\"Tasua\"]\n[2,\"1404-04-15\",\"Ashura\"]\n"},
             {{"--json", "--holidays", "4", "1404"},
              "[.date.solar]",
              "[\"1404-04-14\"]\n[\"1404-04-15\"]\n"},
         }) {
        PipeRun r = run(j.args);
        EXPECT_EQ(r.exit.code, 0) << testing::PrintToString(j.args) << r.err;
        std::string got = jq(r.out, j.filter);
        EXPECT_EQ(got.find("(no JSON)"), std::string::npos) << testing::PrintToString(j.args);
        if (!j.want.empty()) {
            EXPECT_EQ(got, j.want) << testing::PrintToString(j.args);
        }
    }
    // A list is a line a day: the holidays of 1404 fall on 26 days.
    EXPECT_EQ(lines(run({"--json", "--holidays", "1404"}).out).size(), 26u);
    EXPECT_EQ(lines(run({"--json", "-t", "--city=tehran", "-m", "4", "1404"}).out).size(), 31u);
}

TEST(JsonLines, ABadLineOfAFileIsNull) {
    PipeRun r =
        run({"--json", "-G", "-f", "-"}, {}, "2025-03-21\nno date\n\n2025-02-30\n2025-07-05\n");
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(jq(r.out, ".date.solar // \"null\""),
              "\"1404-01-01\"\n\"null\"\n\"null\"\n\"null\"\n\"1404-04-14\"\n");
    EXPECT_EQ(r.err, "taqvim: -:2: invalid date 'no date'\n"
                     "taqvim: -:4: invalid date '2025-02-30': February 2025 has 28 days\n");
}

TEST(JsonLines, TheUsersTextStaysValidJson) {
    char dir[] = "/tmp/taqvim-json-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    std::string config = std::string(dir) + "/taqvim";
    ::mkdir(config.c_str(), 0700);
    // Quotes, backslashes and a tab (a blank in the file) are kept; a line
    // with a control byte is refused with its warning, and the rest stays
    // valid.
    std::ofstream(config + "/events", std::ios::binary)
        << "04/14 say \"hi\" \\o/\tC:\\\n04/14 bell\x07here\n";
    PipeRun r = run({"--json", "-d", "1404/04/14"}, {"XDG_CONFIG_HOME=" + std::string(dir)});
    EXPECT_EQ(jq(r.out, "[.items[]|select(.kind==\"own\")|.name]"),
              "[\"say \\\"hi\\\" \\\\o/ C:\\\\\"]\n")
        << r.out;
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
    std::remove((config + "/events").c_str());
    ::rmdir(config.c_str());
    ::rmdir(dir);
}

// A batch of days, one at a time, names the user's days of every form the
// file has as the year's list does.
TEST(JsonLines, TheBatchNamesEveryFormOfTheUsersDaysAsTheListDoes) {
    char dir[] = "/tmp/taqvim-json-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    std::string config = std::string(dir) + "/taqvim";
    ::mkdir(config.c_str(), 0700);
    std::ofstream(config + "/events") << "*/25 Salary\nyearly 1340/10/15 Baba\n"
                                         "1405/01/01..1405/01/02 Trip\n"
                                         "last friday of esfand Party\n+3 11/02 Lead\n";
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + std::string(dir)};
    PipeRun list = run({"--events", "--json", "1405"}, env);
    ASSERT_EQ(list.exit.code, 0) << list.err;
    std::string days = "1405/01/01\n1405/01/02\n1405/06/25\n1405/10/15\n1405/11/02\n"
                       "1405/12/28\n1405/12/25\n";
    PipeRun batch = run({"--json", "-f", "-"}, env, days);
    ASSERT_EQ(batch.exit.code, 0) << batch.err;
    const char* own = "[.date.solar, [.items[]|select(.kind==\"own\")|.name]]";
    // The list's days that the batch asked about, in the batch's order.
    std::string wanted = jq(list.out, "select(.date.solar|IN(\"1405-01-01\",\"1405-01-02\","
                                      "\"1405-06-25\",\"1405-10-15\",\"1405-11-02\","
                                      "\"1405-12-28\",\"1405-12-25\"))|" +
                                          std::string(own));
    std::string got = jq(batch.out, std::string("select(.items|length>0)|") + own);
    auto sorted = [](std::string text) {
        std::vector<std::string> l = lines(text);
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(sorted(got), sorted(wanted)) << batch.out;
    EXPECT_NE(got.find("Baba (65)"), std::string::npos) << got;
    EXPECT_NE(got.find("Party"), std::string::npos) << got;
    std::remove((config + "/events").c_str());
    ::rmdir(config.c_str());
    ::rmdir(dir);
}

} // namespace
