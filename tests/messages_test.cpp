// What taqvim says about itself, in its user's language: a mistake on the
// command line in the locale's (gettext's order of the variables), any
// other message in that of -L or -p (its failed writes and warnings too),
// right to left with the program's name and what the user typed isolated,
// in the language's digits; the browser's bar, help, prompt and note in the
// words of its language; the warnings about the user's own files,
// FILE:LINE kept left to right; and English in Afghanistan naming the
// solar months as Afghans do.
#include "config.h"
#include "harness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace harness;

const std::string rlm = "\u200F", lri = "\u2066", fsi = "\u2068", pdi = "\u2069";

std::string isolated(const std::string& s) {
    return fsi + s + pdi;
}

// A message's first line as a right-to-left language writes it into a pipe.
std::string said(const std::string& why) {
    return rlm + lri + "taqvim" + pdi + ": " + why + "\n";
}

TEST(Speaks, AMistakeOnTheCommandLineSpeaksTheLocalesLanguage) {
    std::string tryfa = rlm + "«" + lri + "taqvim --help" + pdi + "» را امتحان کنید.\n";
    std::string english = "taqvim: year '5000' is outside 1..3177\nTry 'taqvim --help'.\n";
    std::string persian =
        said("سال " + isolated("'5000'") + " بیرون از بازهٔ ۱ تا ۳۱۷۷ است") + tryfa;
    std::string dari = said("سال " + isolated("'5000'") + " خارج از ساحهٔ ۱ تا ۳۱۷۷ است") + rlm +
                       "«" + lri + "taqvim --help" + pdi + "» را آزمایش کنید.\n";
    struct Case {
        std::vector<std::string> env, args;
        std::string err;
    } cases[] = {
        {{"LANG=fa_IR.UTF-8"}, {"-y", "5000"}, persian},
        {{"LANG=en_US.UTF-8"}, {"-y", "5000"}, english},
        // -L may be the mistake itself: the locale alone says it.
        {{}, {"-L", "prs", "-y", "5000"}, english},
        {{"LANG=fa_IR.UTF-8"}, {"-L", "en", "-y", "5000"}, persian},
        // gettext's order: LANGUAGE's list, unless the locale is C.
        {{"LANG=fa_IR.UTF-8", "LANGUAGE=de:prs:fa"}, {"-y", "5000"}, dari},
        {{"LANGUAGE=prs"}, {"-y", "5000"}, english},
        {{"LANG=en_US.UTF-8", "LC_MESSAGES=fa_IR.UTF-8"}, {"-y", "5000"}, persian},
        {{"LC_ALL=C", "LC_MESSAGES=fa_IR.UTF-8"}, {"-y", "5000"}, english},
        // Names the time follows are not the messages'.
        {{"LC_TIME=fa_IR.UTF-8"}, {"-y", "5000"}, english},
        {{"LANG=ps_AF.UTF-8"},
         {"--frob"},
         said("ناپېژندل شوی انتخاب " + isolated("'--frob'")) + rlm + "«" + lri + "taqvim --help" +
             pdi + "» وازمویئ.\n"},
        // A translation that puts the arguments in another order.
        {{"LANG=ps_AF.UTF-8"},
         {"--color=z"},
         said("د " + isolated("'--color'") + " لپاره ناسم ارګومنټ " + isolated("'z'") + ": له " +
              isolated("always") + "، " + isolated("never") + " یا " + isolated("auto") +
              " څخه یو وکاروئ") +
             rlm + "«" + lri + "taqvim --help" + pdi + "» وازمویئ.\n"},
    };
    for (const Case& c : cases) {
        PipeRun r = run(c.args, c.env);
        EXPECT_EQ(r.exit.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
}

TEST(Speaks, OtherMessagesFollowTheLanguageAskedFor) {
    struct Case {
        std::vector<std::string> env, args;
        std::string err;
    } cases[] = {
        {{}, {"-p", "-d", "foo"}, said("تاریخ نامعتبر " + isolated("'foo'"))},
        {{}, {"-L", "prs", "-d", "foo"}, said("تاریخ نادرست " + isolated("'foo'"))},
        {{"LANG=fa_IR.UTF-8"}, {"-L", "en", "-d", "foo"}, "taqvim: invalid date 'foo'\n"},
        // The month in the language's name, the numbers in its digits, the
        // count in its plural form.
        {{},
         {"-L", "ps", "-d", "1404/12/30"},
         said("ناسمه نېټه " + isolated("'1404/12/30'") + ": " + isolated("کب") +
              " ۱۴۰۴ یوازې ۲۹ ورځې لري")},
        {{}, {"-d", "1404/12/30"}, "taqvim: invalid date '1404/12/30': Esfand 1404 has 29 days\n"},
        {{},
         {"-L", "prs", "-d", "1404/13/1"},
         said("تاریخ نادرست " + isolated("'1404/13/1'") + ": ماه ۱۳ وجود ندارد")},
    };
    for (const Case& c : cases) {
        PipeRun r = run(c.args, c.env);
        EXPECT_EQ(r.exit.code, 1);
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
}

// A bad line of each of the user's files: the warning in the run's
// language, FILE:LINE as written and left to right whatever the name holds
// (here a right-to-left override and Persian letters, escaped as they are in
// English), what the user wrote isolated, and the run goes on with the
// other lines.
TEST(Speaks, TheWarningsAboutTheUsersFiles) {
    Config config("");
    std::string home = config.dir + "/\u202e\u0634\u0647\u0631";
    ::mkdir(home.c_str(), 0700);
    ::mkdir((home + "/taqvim").c_str(), 0700);
    std::ofstream(home + "/taqvim/events") << "*/40 x\n04/20 mine\n";
    std::ofstream(home + "/taqvim/config") << "colour = red\n";
    std::ofstream(home + "/taqvim/lunar") << "1448/11 2027-04-10\n";
    // As the name is shown in English too: quoted, the override escaped.
    std::string shown = "$'" + config.dir + "/\\u202E\u0634\u0647\u0631/taqvim/";
    auto at = [&](const std::string& file) { return lri + shown + file + "':1" + pdi + ": "; };
    std::string settings = isolated("place") + "، " + isolated("method") + "، " + isolated("asr") +
                           "، " + isolated("lunar-months") + " یا " + isolated("notes");
    struct Case {
        std::vector<std::string> env, args;
        std::string settings, lunar, events;
    } cases[] = {
        {{"LANG=fa_IR.UTF-8"},
         {},
         "تنظیم ناشناختهٔ " + isolated("'colour'") + ": یکی از " + settings + " را به کار ببرید",
         isolated("شوال") + " ۱۴۴۸ در این صورت ۳۱ روز می‌داشت",
         "روزی از هر ماه (" + isolated("*/1") + " تا " + isolated("*/31") +
             ") نیست: " + isolated("'*/40'")},
        {{},
         {"-L", "prs"},
         "تنظیم ناشناختهٔ " + isolated("'colour'") + ": یکی از " + settings + " را استفاده کنید",
         isolated("شوال") + " ۱۴۴۸ در این صورت ۳۱ روز می‌داشت",
         "روزی از هر ماه (" + isolated("*/1") + " تا " + isolated("*/31") +
             ") نیست: " + isolated("'*/40'")},
        {{},
         {"-L", "ps"},
         "ناپېژندل شوې امستنه " + isolated("'colour'") + ": له " + settings + " څخه یوه وکاروئ",
         isolated("شوال") + " ۱۴۴۸ به ۳۱ ورځې ولري",
         "د هرې میاشتې ورځ (" + isolated("*/1") + " تر " + isolated("*/31") +
             ") نه ده: " + isolated("'*/40'")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args, env = c.env;
        args.insert(args.end(), {"--events", "1404/04/20"});
        env.push_back("XDG_CONFIG_HOME=" + home);
        PipeRun r = run(args, env);
        EXPECT_EQ(r.exit.code, 0) << r.err;
        EXPECT_EQ(r.err, said(at("config") + c.settings) + said(at("lunar") + c.lunar) +
                             said(at("events") + c.events))
            << args[0];
        EXPECT_NE(r.out.find("mine"), std::string::npos) << r.out;
    }
    for (const char* file : {"events", "config", "lunar"})
        std::remove((home + "/taqvim/" + file).c_str());
    ::rmdir((home + "/taqvim").c_str());
    ::rmdir(home.c_str());
}

// What the command line refuses, output that cannot be written and
// a TAQVIM_BIDI the program does not know, each in the language of its
// rule: a mistake on the command line in the locale's (whatever -L says),
// the others in -L's; English as it always was.
TEST(Speaks, RefusalsFailedWritesAndWarningsSpeakTheirLanguage) {
    const std::string tryfa = rlm + "«" + lri + "taqvim --help" + pdi + "» را امتحان کنید.\n",
                      tryprs = rlm + "«" + lri + "taqvim --help" + pdi + "» را آزمایش کنید.\n",
                      tryps = rlm + "«" + lri + "taqvim --help" + pdi + "» وازمویئ.\n",
                      full = isolated("No space left on device");
    struct Case {
        std::vector<std::string> env, args;
        bool tofull; // standard output is /dev/full
        int code;
        std::string err;
    } cases[] = {
        {{"LANG=fa_IR.UTF-8"},
         {"--json", "-l"},
         false,
         2,
         said(lri + "--json" + pdi + " را نمی‌توان با " + isolated("-l") +
              " به کار برد") +
             tryfa},
        {{"LANG=fa_AF.UTF-8"},
         {"-L", "ps", "--json", "-l"},
         false,
         2,
         said(lri + "--json" + pdi + " را نمی‌توان با " + isolated("-l") +
              " یکجا استفاده کرد") +
             tryprs},
        // The options a rule lets by, listed in the language's words.
        {{"LANG=ps_AF.UTF-8"},
         {"--nowruz", "-g"},
         false,
         2,
         said(lri + "--nowruz" + pdi + " یوازې یو کال، " + isolated("+FORMAT") +
              " او د ژبې انتخابونه مني") +
             tryps},
        {{"LANG=en_US.UTF-8"},
         {"-L", "fa", "--nowruz", "-g"},
         false,
         2,
         "taqvim: --nowruz takes a year, +FORMAT and the language options alone\n"
         "Try 'taqvim --help'.\n"},
        {{"LANG=fa_IR.UTF-8"}, {"1", "1404"}, true, 1, said("خطای نوشتن: " + full)},
        {{}, {"-L", "prs", "1", "1404"}, true, 1, said("خطای نوشتن: " + full)},
        {{}, {"-L", "ps", "1", "1404"}, true, 1, said("د لیکلو تېروتنه: " + full)},
        {{"LANG=fa_IR.UTF-8"},
         {"-L", "en", "1", "1404"},
         true,
         1,
         "taqvim: write error: No space left on device\n"},
    };
    for (const Case& c : cases) {
        PipeOptions o;
        o.setup.env = plainenv();
        o.setup.env.insert(o.setup.env.end(), c.env.begin(), c.env.end());
        o.setup.args = c.args;
        if (c.tofull)
            o.stdoutpath = "/dev/full";
        PipeRun r = runpiped("", o);
        EXPECT_EQ(r.exit.code, c.code) << c.args.back();
        EXPECT_EQ(r.err, c.err) << c.args.front();
    }

    // Said on the terminal, once though both streams choose their order:
    // in logical order for one that reorders (VTE), as the messages' mode.
    const std::string values = isolated("terminal") + "، " + isolated("visual") + "، " +
                               isolated("lines") + " یا " + isolated("auto"),
                      value = isolated("TAQVIM_BIDI='sideways'");
    struct Warning {
        std::vector<std::string> env, args;
        std::string line;
    } warnings[] = {
        {{"LANG=fa_IR.UTF-8"},
         {},
         rlm + lri + "taqvim" + pdi + ": هشدار: " + value + " هیچ‌یک از " + values +
             " نیست؛ نادیده گرفته شد"},
        {{},
         {"-L", "prs"},
         rlm + lri + "taqvim" + pdi + ": هشدار: " + value + " هیچ‌یک از " + values +
             " نیست؛ نادیده گرفته شد"},
        {{},
         {"-L", "ps"},
         rlm + lri + "taqvim" + pdi + ": خبرداری: " + value + " له " + values +
             " څخه هېڅ یو نه دی؛ له پامه وغورځول شو"},
        // English messages, a Persian view: only standard output chooses.
        {{"LC_TIME=fa_IR.UTF-8"},
         {},
         "taqvim: warning: TAQVIM_BIDI='sideways' is not terminal, visual, lines or auto; "
         "ignored"},
    };
    for (const Warning& w : warnings) {
        PtyRun::Options o;
        o.setup.env = {"LC_ALL=",
                       "LC_MESSAGES=",
                       "LANGUAGE=",
                       "LANG=",
                       "LC_TIME=",
                       "TMUX=",
                       "STY=",
                       "KONSOLE_VERSION=",
                       "XTERM_VERSION=",
                       "VTE_VERSION=7600",
                       "TAQVIM_BIDI=sideways"};
        o.setup.env.insert(o.setup.env.end(), w.env.begin(), w.env.end());
        o.setup.args = w.args;
        o.setup.args.insert(o.setup.args.end(), {"--color=never", "1", "1404"});
        PtyRun t(o);
        ASSERT_TRUE(t.endsclean());
        const std::string& got = t.received();
        std::size_t at = got.find(w.line + "\r\n");
        EXPECT_NE(at, std::string::npos) << w.line << "\n" << got;
        EXPECT_EQ(got.find(w.line, at + 1), std::string::npos) << "said twice: " << w.line;
    }
}

// The browser, its right-to-left rows as a terminal that reorders each
// row itself gets them (--bidi=lines): in logical order, so that a row's
// text can be read as written.
PtyRun::Options browsing(std::vector<std::string> args, std::vector<std::string> env = {}) {
    PtyRun::Options options;
    options.setup.args = {"-i", "--bidi=lines"};
    options.setup.args.insert(options.setup.args.end(), args.begin(), args.end());
    options.setup.env = {"TZ=UTC", "LC_ALL=C", "KONSOLE_VERSION=", "TAQVIM_BIDI="};
    options.setup.env.insert(options.setup.env.end(), env.begin(), env.end());
    return options;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool holds(const PtyRun& t, int row, const std::string& text) {
    return t.written(row).find(text) != std::string::npos;
}

TEST(Speaks, TheBrowsersBarSpeaksItsLanguage) {
    struct Case {
        std::vector<std::string> args, env;
        std::string term, bar;
    } cases[] = {
        {{"-L", "prs"}, {}, "xterm-256color", "? رهنما  Enter انتخاب  q برآمدن"},
        {{"-L", "ps"}, {}, "xterm-256color", "? مرسته  Enter ټاکل  q وتل"},
        {{}, {"LC_ALL=", "LANG=fa_IR.UTF-8"}, "xterm-256color", "? راهنما  Enter انتخاب  q خروج"},
        // A terminal that draws no right-to-left text: the locale's gives way.
        {{}, {"LC_ALL=", "LANG=fa_IR.UTF-8"}, "linux", "? help  Enter pick  q quit"},
        {{"-L", "fa"}, {}, "linux", "? راهنما  Enter انتخاب  q خروج"},
    };
    for (const Case& c : cases) {
        PtyRun::Options o = browsing(c.args, c.env);
        o.setup.term = c.term;
        PtyRun t(o);
        EXPECT_TRUE(t.waitfor([&] { return holds(t, rows, c.bar); })) << c.bar << "\n"
                                                                      << t.written(rows);
        t.type("q");
        EXPECT_TRUE(t.exited(3s));
    }
}

TEST(Speaks, TheBrowsersHelpPromptAndNoteSpeakItsLanguage) {
    PtyRun t(browsing({"-L", "fa", "1404/1/2"}));
    ASSERT_TRUE(t.waitfor([&] { return holds(t, rows, "راهنما"); })) << t.written(rows);
    t.type("?");
    // Lines that hold Persian words stay in logical order here, those that
    // begin with a name read left to right too: such a terminal turns
    // Arabic script around itself, whatever letter comes first.
    auto right = [&](int r) { return trimmed(t.row(r)); };
    ASSERT_TRUE(t.waitfor([&] { return holds(t, 1, "taqvim -i: کلیدها"); })) << t.written(1);
    EXPECT_NE(right(3).find("Left, h  "), std::string::npos) << right(3);
    EXPECT_GT(columns(right(3)), 40) << right(3);
    EXPECT_TRUE(t.waitfor([&] { return holds(t, 21, "با هر کلیدی"); })) << t.written(21);
    t.type(" ");
    t.type("g");
    ASSERT_TRUE(t.waitfor([&] { return holds(t, rows, "برو به: "); })) << t.written(rows);
    t.type("foo\r");
    ASSERT_TRUE(t.waitfor([&] { return holds(t, rows, "تاریخ نامعتبر 'foo'"); }))
        << t.written(rows);
    t.type("\x1b");
    t.resize(6, 30);
    ASSERT_TRUE(t.waitfor([&] { return holds(t, 1, "پنجره،"); })) << t.written(1);
    std::string note = t.written(1) + " " + t.written(2) + " " + t.written(3);
    EXPECT_NE(note.find("۳۰×۶"), std::string::npos) << note;
    t.type("q");
    EXPECT_TRUE(t.exited(3s));
}

// --help as a user of each language gets it: the language of -L or -p,
// else the messages' from the locale; English byte for byte as the checked
// file has it (view_test holds the file to the program without a locale).
TEST(Help, SpeaksTheLanguageOfTheOptionElseTheLocales) {
    const std::string english = readfile(std::string(TAQVIM_TESTDATA) + "/views/help.txt");
    auto man = [](const std::string& words, const std::string& persian) {
        return rlm + words + lri + "man taqvim" + pdi + "، " + persian + lri + "man -L fa taqvim" +
               pdi;
    };
    const std::string fa = man("راهنمای کامل: ", "به فارسی: "),
                      prs = man("رهنمای مکمل: ", "به فارسی: "),
                      ps = man("بشپړ لارښود: ", "په پارسي: ");
    struct Case {
        std::vector<std::string> env, args;
        std::string last; // the help's last line; empty: the English, whole
    } cases[] = {
        {{}, {"-p", "--help"}, fa},
        {{}, {"-L", "prs", "--help"}, prs},
        {{}, {"--lang=ps", "--help"}, ps},
        {{"LANG=fa_IR.UTF-8"}, {"--help"}, fa},
        {{"LANG=fa_AF.UTF-8"}, {"-h"}, prs},
        {{"LANG=fa_IR.UTF-8", "LANGUAGE=ps:fa"}, {"--help"}, ps},
        {{"LANG=fa_IR.UTF-8"}, {"-L", "en", "--help"}, ""},
        {{"LC_TIME=fa_IR.UTF-8"}, {"--help"}, ""},
        {{"LC_ALL=C", "LC_MESSAGES=fa_IR.UTF-8"}, {"--help"}, ""},
        {{"LANG=en_US.UTF-8"}, {"--help"}, ""},
    };
    for (const Case& c : cases) {
        PipeRun r = run(c.args, c.env);
        std::string what = testing::PrintToString(c.env) + testing::PrintToString(c.args);
        EXPECT_EQ(r.exit.code, 0) << what;
        EXPECT_EQ(r.err, "") << what;
        if (c.last.empty()) {
            EXPECT_EQ(r.out, english) << what;
            continue;
        }
        std::vector<std::string> text = lines(r.out);
        ASSERT_FALSE(text.empty()) << what;
        EXPECT_EQ(text.back(), c.last) << what;
    }
}

// The text outside the isolates of a line: what reads right to left.
std::string outsideisolates(const std::string& line) {
    std::string out;
    int depth = 0;
    for (std::size_t k = 0; k < line.size();) {
        if (line.compare(k, lri.size(), lri) == 0 || line.compare(k, fsi.size(), fsi) == 0) {
            ++depth;
            k += lri.size();
        } else if (line.compare(k, pdi.size(), pdi) == 0) {
            depth = std::max(0, depth - 1);
            k += pdi.size();
        } else {
            if (depth == 0)
                out += line[k];
            ++k;
        }
    }
    return out;
}

// The options' heads of the English help, as typed ("-y, --year"), with
// the synopsis' forms, each of its lines as typed.
struct EnglishHelp {
    std::vector<std::string> heads, forms;
};
EnglishHelp englishhelp() {
    EnglishHelp h;
    std::vector<std::string> text = lines(run({"--help"}).out);
    for (const std::string& line : text) {
        if (line.starts_with("Print calendars"))
            break;
        std::string form = line.starts_with("Usage:") || line.starts_with("  or:")
                               ? line.substr(7)
                               : line.substr(line.find_first_not_of(' '));
        h.forms.push_back(form);
    }
    for (const std::string& line : text)
        if (line.starts_with("  -") || line.starts_with("      --") || line.starts_with("  +")) {
            // Up to two blanks, or to the one blank before the text's column.
            std::size_t from = line.find_first_not_of(' '), end = line.find("  ", from);
            if (end > 20 && line[20] == ' ')
                end = 20;
            h.heads.push_back(line.substr(from, end - from));
        }
    return h;
}

// In a right-to-left language, into a pipe: each line led by its mark;
// every option, argument name and form of the command line isolated, so
// that it reads as typed (no Latin letter, nor ASCII digit, stands outside
// an isolate: prose has the language's digits); the forms those of the
// English; each option isolated at the line's start, its text in the
// column of the English one's; no line wider than 80 columns, nor one
// that begins with an isolate.
TEST(Help, RightToLeftKeepsWhatIsTypedIsolatedAndTheColumnsAligned) {
    EnglishHelp en = englishhelp();
    ASSERT_EQ(en.forms.size(), 17u);
    ASSERT_GT(en.heads.size(), 40u);
    for (const char* language : {"fa", "prs", "ps"}) {
        std::vector<std::string> text = lines(run({"-L", language, "--help"}).out);
        std::vector<std::string> forms;
        std::size_t heads = 0;
        for (const std::string& line : text) {
            if (line.empty())
                continue;
            EXPECT_TRUE(line.starts_with(rlm)) << language << ": " << line;
            EXPECT_LE(columns(line), 80) << language << ": " << line;
            // VTE drops the marks that begin a line, the isolate's too: an
            // option there would lose its minus signs to the other side.
            EXPECT_FALSE(line.starts_with(rlm + lri)) << language << ": " << line;
            std::string prose = outsideisolates(line);
            EXPECT_EQ(prose.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789"),
                      std::string::npos)
                << language << ": " << line;
            if (forms.size() < en.forms.size()) {
                std::size_t open = line.find(lri), close = line.find(pdi);
                ASSERT_NE(open, std::string::npos) << language << ": " << line;
                forms.push_back(line.substr(open + lri.size(), close - open - lri.size()));
                continue;
            }
            for (const std::string& head : en.heads) {
                std::string lead = rlm + "  " + lri + head + pdi;
                if (!line.starts_with(lead))
                    continue;
                ++heads;
                std::size_t text = line.find_first_not_of(' ', lead.size());
                int column = columns(line.substr(0, text));
                // Two blanks after an option too wide for the column.
                EXPECT_EQ(column, columns(head) + 2 < 21 ? 21 : columns(head) + 4)
                    << language << ": " << line;
            }
        }
        EXPECT_EQ(forms, en.forms) << language;
        EXPECT_EQ(heads, en.heads.size()) << language;
    }
}

// In visual order (--visual, and terminals that draw cells as they come)
// each option stands as typed at the right edge of the widest line, all
// of them flush.
TEST(Help, VisualOrderPutsTheOptionsFlushAtTheRight) {
    EnglishHelp en = englishhelp();
    for (const char* language : {"fa", "prs", "ps"}) {
        std::vector<std::string> text = lines(run({"-L", language, "--visual", "--help"}).out);
        int widest = 0;
        for (const std::string& line : text) {
            EXPECT_EQ(line.find(rlm), std::string::npos) << line;
            widest = std::max(widest, columns(line));
        }
        EXPECT_LE(widest, 80) << language;
        for (const std::string& head : en.heads) {
            auto at = std::find_if(text.begin(), text.end(), [&](const std::string& line) {
                return line.ends_with("  " + head);
            });
            ASSERT_NE(at, text.end()) << language << ": " << head;
            EXPECT_EQ(columns(*at), widest - 2) << language << ": " << *at;
        }
    }
}

// On a terminal: where it draws no right-to-left text, the locale's
// Persian gives way to English, as the views do; one that reorders (VTE)
// gets logical order, one that draws cells as they come the visual.
TEST(Help, OnATerminalTheLocalesLanguageIsDrawnAsTheTerminalCan) {
    const std::string last = "Full documentation: man taqvim";
    struct Case {
        std::string term, sign;
        bool persian, logical;
    } cases[] = {
        {"linux", "", false, false},
        {"xterm-256color", "XTERM_VERSION=XTerm(388)", false, false},
        {"xterm-256color", "VTE_VERSION=7600", true, true},
        {"xterm-256color", "", true, false},
    };
    for (const Case& c : cases) {
        PtyRun::Options o;
        o.setup.term = c.term;
        o.setup.args = {"--help"};
        o.setup.env = plainenv("");
        for (const char* sign :
             {"TMUX=", "STY=", "KONSOLE_VERSION=", "VTE_VERSION=", "MLTERM=", "XTERM_VERSION=",
              "KITTY_WINDOW_ID=", "ALACRITTY_WINDOW_ID=", "TERM_PROGRAM=", "TAQVIM_BIDI="})
            o.setup.env.push_back(sign);
        o.setup.env.push_back("LANG=fa_IR.UTF-8");
        if (!c.sign.empty())
            o.setup.env.push_back(c.sign);
        PtyRun t(o);
        ASSERT_TRUE(t.endsclean()) << c.term << " " << c.sign;
        const std::string& got = t.received();
        EXPECT_EQ(got.find(last) != std::string::npos, !c.persian) << c.term << " " << c.sign;
        EXPECT_EQ(got.find("راهنمای کامل") != std::string::npos, c.logical)
            << c.term << " " << c.sign;
        if (c.persian) {
            EXPECT_NE(t.screen().find("man -L fa taqvim"), std::string::npos) << t.screen();
        }
    }
}

TEST(AfghanEnglish, TheSolarMonthsAreAfghanistansAndReadBack) {
    struct Case {
        std::vector<std::string> env, args;
        std::string out;
    } cases[] = {
        {{}, {"--country=AF", "-d", "1404/10/5"}, "Friday 5 Jadi 1404\n"},
        {{"LC_ALL=en_AF.UTF-8"}, {"-d", "1404/10/5"}, "Friday 5 Jadi 1404\n"},
        {{}, {"--country=AF", "-d", "1404/6/5", "+%B %b|%^B"}, "Sunbula Sun|SUNBULA\n"},
        {{}, {"--country=AF", "-d", "5 jadi 1404", "+%Y/%m/%d %B"}, "1404/10/05 Jadi\n"},
        {{}, {"-d", "5 Jadi 1404", "+%Y/%m/%d %B"}, "1404/10/05 Dey\n"},
        // Iran's, and a language of its own, stay as they were.
        {{}, {"-d", "1404/10/5"}, "Friday 5 Dey 1404\n"},
        {{}, {"--country=IR", "-d", "1404/10/5"}, "Friday 5 Dey 1404\n"},
        {{"LANG=en_US.UTF-8"}, {"-d", "1404/10/5"}, "Friday 5 Dey 1404\n"},
        {{}, {"--country=AF", "-p", "-d", "1404/10/5", "+%B"}, "دی\n"},
    };
    for (const Case& c : cases) {
        PipeRun r = run(c.args, c.env);
        EXPECT_EQ(r.exit.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    std::vector<std::string> view = lines(run({"--country=AF", "10", "1404"}).out);
    ASSERT_FALSE(view.empty());
    EXPECT_EQ(view[0], "     Jadi 1404");
    std::vector<std::string> iran = lines(run({"10", "1404"}).out);
    ASSERT_FALSE(iran.empty());
    EXPECT_EQ(iran[0], "      Dey 1404");
    std::string year = run({"--country=AF", "1404"}).out;
    for (const char* m : {"Hamal", "Sawr", "Jawza", "Saratan", "Asad", "Sunbula", "Mizan", "Aqrab",
                          "Qaws", "Jadi", "Dalw", "Hut"})
        EXPECT_NE(year.find(m), std::string::npos) << m;
}

} // namespace
