// The lunar months a run counts in, through the real binary: the user's
// corrections file (its lines moving holidays, its warnings, the runs that
// read it), --lunar-months and the settings file's lunar-months, each count
// against its own oracle (ICU's islamic-civil, the build's header of the
// sky's months read here).

#include "calendar/skytable.h"
#include "config.h"
#include "harness.h"
#include "oracle.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace harness;
using namespace std::chrono;

// A configuration directory with the corrections file (taqvim/lunar) and,
// when given, the settings file (taqvim/config); gone with it.
struct Files {
    Config config{""};
    std::string lunar = config.dir + "/taqvim/lunar", settings = config.dir + "/taqvim/config";
    explicit Files(const std::string& corrections, const std::string& configured = "") {
        std::ofstream(lunar) << corrections;
        if (!configured.empty())
            std::ofstream(settings) << configured;
    }
    ~Files() {
        std::remove(lunar.c_str());
        std::remove(settings.c_str());
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
};

std::string holidayline(const std::string& out, const std::string& name) {
    for (const std::string& l : lines(out))
        if (l.ends_with(name))
            return l;
    return "";
}

TEST(LunarMonths, TheFilesLinesMoveTheHolidaysAfterThem) {
    // Dhu al-Hijja 1448 of 29 or 30 days after a Dhu al-Qa'da the file
    // gives: Eid al-Adha and Ghadir a day apart, whatever the sky says.
    struct Case {
        std::string file, adha, ghadir;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"1448/11 2027-04-08\n1448/12 2027-05-07\n", "1406/02/26 Sunday    Eid al-Adha",
              "1406/03/03 Monday    Eid al-Ghadir"},
             {"# seen a day late\n1448/11 2027-04-08\n*1448/12 2027-05-08 # mine\n",
              "1406/02/27 Monday    Eid al-Adha", "1406/03/04 Tuesday   Eid al-Ghadir"},
         }) {
        Files files(c.file);
        PipeRun r = run({"--holidays", "1406"}, {files.config.env()});
        EXPECT_EQ(r.exit.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(holidayline(r.out, "Eid al-Adha"), c.adha) << r.out;
        EXPECT_EQ(holidayline(r.out, "Eid al-Ghadir"), c.ghadir) << r.out;
    }
}

TEST(LunarMonths, ABadLineIsSaidAndTheRestCount) {
    Files files("# Iran's and Afghanistan's\n"
                "1448/11 2027-04-10\n"
                "1448/11 2027-04-09\n"
                "XX 1448/12 2027-05-08\n"
                "1448/10 2027-03-10\n"
                "AF 1448/12 2027-05-20 2027\n");
    const std::string& f = files.lunar;
    std::string said = "taqvim: " + f + ":2: Shawwal 1448 would have 31 days\n" + "taqvim: " + f +
                       ":4: unknown country 'XX': use IR or AF, or none for Iran's months\n" +
                       "taqvim: " + f + ":5: out of order: Shawwal 1448 after Dhuʻl-Qiʻdah 1448\n" +
                       "taqvim: " + f +
                       ":6: not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF "
                       "or alone)\n";
    // The runs that ask the lunar months read the file, once; the others
    // never open it.
    struct Case {
        std::vector<std::string> args;
        bool reads;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"-H", "-G", "-d", "2027-04-08"}, true},
             {{"1406"}, true},
             {{"--holidays", "1406"}, true},
             {{"--from-lunar", "-d", "1448/11/1"}, true},
             {{"-d", "1406/1/19"}, false},
             {{"-l", "1406"}, false},
             {{"-H", "-G", "-d", "2027-04-08", "--lunar-months=sky"}, false},
             {{"-H", "-G", "-d", "2027-04-08", "--lunar-months=civil"}, false},
         }) {
        PipeRun r = run(c.args, {files.config.env()});
        EXPECT_EQ(r.exit.code, 0) << c.args[0];
        EXPECT_EQ(r.err, c.reads ? said : "") << c.args[0];
        EXPECT_LE(r.errwrites.size(), 1u);
    }
    // The third line counts: Shawwal has 30 days.
    EXPECT_EQ(run({"-H", "-G", "-d", "2027-04-08"}, {files.config.env()}).out,
              "Thursday 30 Shawwal 1448\n");
    EXPECT_EQ(run({"--from-lunar", "-g", "-d", "1448/11/1"}, {files.config.env()}).out,
              "Friday 9 April 2027\n");
}

TEST(LunarMonths, TheOptionWinsOverTheSettingAndABadOneIsSaid) {
    // A month the file moves tells the iran count from the others.
    std::string corrections = "1448/11 2027-04-09\n";
    const std::string iran = "Thursday 30 Shawwal 1448\n", other = "Thursday 1 Dhuʻl-Qiʻdah 1448\n";
    struct Case {
        std::string setting;
        std::vector<std::string> options;
        std::string out, err;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"", {}, iran, ""},
             {"lunar-months = civil\n", {}, other, ""},
             {"lunar-months = sky\n", {}, other, ""},
             {"lunar-months = iran\n", {}, iran, ""},
             {"lunar-months = civil\n", {"--lunar-months=iran"}, iran, ""},
             {"lunar-months = iran\n", {"--lunar-months", "civil"}, other, ""},
             {"lunar-months = moon\n",
              {},
              iran,
              ":1: invalid lunar-months 'moon': use iran, sky or civil\n"},
         }) {
        Files files(corrections, c.setting.empty() ? "# nothing\n" : c.setting);
        std::vector<std::string> args{"-H", "-G", "-d", "2027-04-08"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        PipeRun r = run(args, {files.config.env()});
        EXPECT_EQ(r.out, c.out) << c.setting;
        EXPECT_EQ(r.err, c.err.empty() ? "" : "taqvim: " + files.settings + c.err) << c.setting;
    }
    PipeRun r = run({"-H", "--lunar-months=moon"});
    EXPECT_EQ(r.exit.code, 2);
    EXPECT_EQ(r.err, "taqvim: invalid argument 'moon' for '--lunar-months': use iran, sky or "
                     "civil\nTry 'taqvim --help'.\n");
}

// As +%Y/%m/%d writes it.
std::string lunardate(int y, int m, int d) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(y) + "/" + two(m) + "/" + two(d);
}

// Each count is its own, past the table: civil ICU's, sky the header's,
// and iran, once its months meet the sky's again, the sky's too.
TEST(LunarMonths, EachCountWritesItsOwnMonths) {
    // The sky's months over Iran, read from the header as it says.
    std::vector<sys_days> starts;
    sys_days day = sys_days{year{622} / July / 19};
    for (std::size_t k = 0; k < lunar::skytable::iran.thirty.size() * 12; ++k) {
        starts.push_back(day);
        day += days{29 + ((lunar::skytable::iran.thirty[k / 12] >> (k % 12)) & 1)};
    }
    auto sky = [&](sys_days d) {
        auto k = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), d) -
                                          starts.begin() - 1);
        return lunardate(static_cast<int>(k / 12) + 1, static_cast<int>(k % 12) + 1,
                         static_cast<int>((d - starts[k]).count()) + 1);
    };
    oracle::IcuCivil icu;
    auto civil = [&](sys_days d) {
        oracle::IcuCivil::Date c = icu.date(d);
        return lunardate(c.year, c.month, c.day);
    };
    // Every fifth day of 2030 to 2100.
    std::string input;
    std::vector<sys_days> dates;
    for (sys_days d = sys_days{year{2030} / January / 1}; d < sys_days{year{2100} / January / 1};
         d += days{5}) {
        dates.push_back(d);
        input += oracle::text(year_month_day{d}) + "\n";
    }
    std::string wantsky, wantcivil;
    for (sys_days d : dates) {
        wantsky += sky(d) + "\n";
        wantcivil += civil(d) + "\n";
    }
    Config nofile("");
    auto written = [&](const std::string& count) {
        std::vector<std::string> args{"-G", "-H", "-f", "-", "+%Y/%m/%d"};
        if (!count.empty())
            args.push_back("--lunar-months=" + count);
        PipeRun r = run(args, {nofile.env()}, input);
        EXPECT_EQ(r.err, "") << count;
        return r.out;
    };
    std::string bysky = written("sky"), bycivil = written("civil");
    EXPECT_EQ(bysky, wantsky);
    EXPECT_EQ(bycivil, wantcivil);
    EXPECT_EQ(bysky != bycivil, wantsky != wantcivil);
    EXPECT_EQ(written(""), wantsky);
}

} // namespace

namespace {

// The prediction's backtest: the first day of every month Iran's lists
// give from 1300 AH on (read here), and the days on either side, read back
// in the sky's months. A month the sky begins on Iran's day reads as its
// day 1; one a day off has its day 1 on the day before or after.
TEST(LunarMonths, TheSkyBeginsNineInTenOfIransMonthsOnItsDayAndNoneFurtherThanADay) {
    std::vector<std::pair<std::pair<int, int>, sys_days>> months;
    for (const auto& [month, l] : oracle::listedlunarmonths())
        if (month.first >= 1300)
            months.emplace_back(month, l.first);
    ASSERT_GT(months.size(), 1700u);
    std::string input;
    for (int shift : {-1, 0, 1})
        for (const auto& m : months)
            input += oracle::text(year_month_day{m.second + days{shift}}) + "\n";
    PipeRun r = run({"-G", "-H", "--lunar-months=sky", "-f", "-", "+%Y/%m/%d"}, {}, input);
    ASSERT_EQ(r.exit.code, 0) << r.err;
    std::vector<std::string> read = lines(r.out);
    ASSERT_EQ(read.size(), 3 * months.size());
    int same[2] = {}, all[2] = {};
    for (std::size_t k = 0; k < months.size(); ++k) {
        auto [y, m] = months[k].first;
        char first[16];
        std::snprintf(first, sizeof first, "%04d/%02d/01", y, m);
        bool on = read[months.size() + k] == first;
        bool near = on || read[k] == first || read[2 * months.size() + k] == first;
        EXPECT_TRUE(near) << y << "/" << m << " begins more than a day off Iran's day";
        for (int span = 0; span < (y >= 1400 ? 2 : 1); ++span) {
            ++all[span];
            same[span] += on ? 1 : 0;
        }
    }
    // Fitted on 1300-1399 alone: from 1400 on is what a prediction is worth.
    EXPECT_GE(same[0] * 100, 90 * all[0]) << same[0] << " of " << all[0] << " from 1300";
    EXPECT_GE(same[1] * 100, 88 * all[1]) << same[1] << " of " << all[1] << " from 1400";
}

} // namespace
