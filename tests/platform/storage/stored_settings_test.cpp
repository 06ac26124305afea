/*
 * Checks that saved settings survive relaunches, kills, full disks, read-only folders and damaged
 * files. Tests that need a process to die, or that change limits or the user of a process, do so
 * in a forked child, and the parent then judges the file or the exit status. StoredSettings is
 * tested through the engine's life cycle, SettingsFile directly on a path in a temporary folder. A
 * SettingsFile collects notices, which TakeNotices hands over and clears.
 */
#include "platform/storage/stored_settings.h"

#include <csignal>
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/profile_lock.h"
#include "platform/storage/settings_file.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Value = SettingsFile::Value;
using Notice = SettingsFile::Notice;
using namespace std::string_literals;

constexpr const char* kCannotSave = "cannot be saved";

/// Runs `work` in a process of its own that ends without any cleaning up, with status 0 when no expectation failed.
pid_t StartProcess(const std::function<void()>& work) {
    // The child starts with a copy of the test's memory, log and recorded failures included. What
    // it changes there never reaches the parent; only files and the exit status do.
    const pid_t child = fork();
    if (child != 0) return child;
    work();
    // _exit does not flush stdio, so without this the messages of failed expectations could be
    // lost.
    std::fflush(stdout);
    // No destructor of the fixture runs in the child, so the folder stays with the parent.
    _exit(testing::Test::HasFailure());
}

// Returns the raw wait status: 0 means a normal exit with status 0, so a failed expectation and a
// death by signal both show up as something else.
int WaitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The default is a text, so a test can tell an absent key from any number by comparing with
// "missing".
Value ValueOr(const SettingsFile& file, std::string_view key, Value missing = "missing"s) {
    return file.Find(key) ? *file.Find(key) : missing;
}

class StoredSettingsTest : public EngineTest {
protected:
    // Opens and closes the file within the call, so that the next SettingsFile starts from what is
    // on disk.
    void Save(int coins) {
        SettingsFile file(path);
        file.Set("coins", coins);
        ASSERT_TRUE(file.Flush());
    }

    TempFolder folder;
    // Must stay below folder, from which it is initialized.
    Path path = folder / "settings.db";
};

TEST_F(StoredSettingsTest, ValuesKeepTheirTypesAndBytesAcrossARelaunch) {
    // Holds a zero byte, SQL quoting and a byte that is not valid UTF-8. The s suffix keeps what
    // follows the zero, where a plain literal would end.
    const std::string awkward = "zero\0'); DROP TABLE settings; --\xFF"s;
    StoredSettings::SetInt("whole", -7);
    StoredSettings::SetFloat("decimal", 3);
    StoredSettings::SetFloat("no number", std::nanf(""));
    StoredSettings::SetText("digits", "12");
    StoredSettings::SetText("empty", "");
    StoredSettings::SetText(awkward, awkward);
    StoredSettings::SetInt("removed", 1);
    StoredSettings::Flush();
    // Removed after the flush, so the key is already on disk and the removal itself has to be
    // saved too.
    StoredSettings::Remove("removed");
    Relaunch();

    EXPECT_EQ(StoredSettings::GetInt("whole"), -7);
    EXPECT_EQ(StoredSettings::GetFloat("decimal"), 3);
    EXPECT_FALSE(StoredSettings::Has("no number"));  // Not a number reads back as no value, not as a NaN.
    EXPECT_EQ(StoredSettings::GetFloat("no number", 0.5f), 0.5f);
    EXPECT_EQ(StoredSettings::GetText("empty", "fallback"), "");
    EXPECT_EQ(StoredSettings::GetText(awkward), awkward);
    // Types are not converted on reading: the decimal 3 and the text "12" both yield the fallback
    // when asked for as an int.
    EXPECT_EQ(StoredSettings::GetInt("decimal", 5), 5);
    EXPECT_EQ(StoredSettings::GetInt("digits", 5), 5);
    EXPECT_FALSE(StoredSettings::Has("removed"));

    StoredSettings::RemoveAll();
    // Set after RemoveAll and before any save, so the order of the two has to hold in the file.
    StoredSettings::SetInt("new", 1);
    Relaunch();
    EXPECT_FALSE(StoredSettings::Has("whole"));
    EXPECT_TRUE(StoredSettings::Has("new"));
}

TEST_F(StoredSettingsTest, PauseAndFocusLossSaveWhatASuddenEndWouldLose) {
    // The last moment is the control: it shows that a set value alone is lost, so the other two
    // are saved by the event and not by SetInt.
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"pause", [] { Engine::SetPaused(true); }}, {"focus", [] { Engine::SetFocused(false); }}, {"nothing", [] {}}};
    for (const auto& moment : moments) {
        WaitFor(StartProcess([&] {
            StoredSettings::SetInt(moment.first, 1);
            moment.second();
        }));
    }
    EXPECT_TRUE(StoredSettings::Has("pause"));
    EXPECT_TRUE(StoredSettings::Has("focus"));
    EXPECT_FALSE(StoredSettings::Has("nothing"));
}

TEST_F(StoredSettingsTest, AKillInAFlushLoopLeavesOneWholeFlush) {
    constexpr int kKeys = 40;
    // Neighbouring rounds have different letters, so a mix of two flushes would show: round 1
    // writes b, round 2 writes c.
    const auto payload = [](int round) { return std::string(3000, static_cast<char>('a' + round % 26)); };
    std::minstd_rand random(1);
    int lastRound = 0;
    for (int trial = 0; trial < 25; ++trial) {
        int ready[2];
        // The pipe tells the parent that the first flush is done. It carries no bytes; the closing
        // of its write end is the signal.
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = StartProcess([&] {
            SettingsFile file(path);
            for (int round = lastRound + 1;; ++round) {
                for (int key = 0; key < kKeys; ++key) file.Set(std::to_string(key), payload(round));
                file.Set("round", round);
                file.Flush();
                // Closed once only, as a later close could hit a descriptor that has since got the
                // same number.
                if (round == lastRound + 1) close(ready[1]);
            }
        });
        // The parent's own copy has to go, or the read below would never see the end of the pipe.
        close(ready[1]);
        char nothing;
        ASSERT_EQ(read(ready[0], &nothing, 1), 0);
        close(ready[0]);
        // Up to 30 ms more, so that the kill strikes at varying points of the flushes that follow.
        usleep(random() % 30'000);
        kill(writer, SIGKILL);
        WaitFor(writer);

        const SettingsFile file(path);
        const int round = std::get<int>(ValueOr(file, "round", 0));
        // The writer flushed round lastRound + 1 before the kill was sent, so at least that one
        // must be there. A missing key reads as 0 and fails here.
        ASSERT_GT(round, lastRound);
        for (int key = 0; key < kKeys; ++key) ASSERT_TRUE(ValueOr(file, std::to_string(key)) == Value(payload(round)));
        lastRound = round;
    }
    // A kill is an ordinary end for the file: opening it afterwards reports nothing.
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(StoredSettingsTest, ANullValueOfAnotherWriterIsNoValue) {
    ASSERT_TRUE(
        std::filesystem::copy_file(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/settings/null_decimal.db", path));
    // A null in the table reads like an absent key and does not keep the other values from
    // loading.
    SettingsFile file(path);
    EXPECT_EQ(ValueOr(file, "coins"), Value(2530));
    EXPECT_EQ(ValueOr(file, "WheelSensitivitySliderWheel"), Value("missing"s));
}

TEST_F(StoredSettingsTest, AFullDiskLosesNothingAndIsReportedOnce) {
    Save(10);
    const auto fillTheDisk = [&] {
        SettingsFile file(path);
        rlimit room{}, full{};
        getrlimit(RLIMIT_FSIZE, &room);
        // Only the soft limit drops, to 32 KiB. The hard one stays, so the process may raise the
        // limit again below.
        full = {32 << 10, room.rlim_max};
        // By default this signal would end the process; ignored, the write returns an error that
        // the file can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        file.Set("coins", 20);
        file.Set("ghost", std::string(1 << 20, 'x'));
        // The second flush runs because the first fails, and must add neither a log line nor a
        // notice.
        const bool saved = file.Flush() || file.Flush();
        setrlimit(RLIMIT_FSIZE, &room);

        EXPECT_FALSE(saved);
        EXPECT_EQ(CountLogged(kCannotSave), 1);
        EXPECT_THAT(file.TakeNotices(), testing::ElementsAre(testing::AnyOf(Notice::DiskFull, Notice::NotSaved)));
        EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(10));
        // Both values were kept in memory through the failures, so once there is room a flush
        // without a new Set saves them.
        EXPECT_TRUE(file.Flush());
        EXPECT_THAT(file.TakeNotices(), testing::IsEmpty());
    };
    EXPECT_EQ(WaitFor(StartProcess(fillTheDisk)), 0);
    EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(20));
}

TEST_F(StoredSettingsTest, AReadOnlyFolderIsStillReadAndIsReportedOnce) {
    constexpr uid_t kNobody = 65534;
    using std::filesystem::perms;
    Save(10);
    // This flush is left in the write-ahead log, as after a crash.
    const auto saveAndCrash = [&] {
        // _exit skips the destructor of file, which therefore gets no chance to close it in order.
        SettingsFile file(path);
        file.Set("coins", 15);
        file.Flush();
        _exit(0);
    };
    // The first round reads a file that was closed properly, the second one whose latest value is
    // still in the log.
    for (const int stored : {10, 15}) {
        if (stored == 15) WaitFor(StartProcess(saveAndCrash));
        // Without write permission on the folder no file can be created in it either, not even a
        // helper file beside the settings.
        std::filesystem::permissions(folder, perms(0555));
        for (const Path& each : ListFiles(folder)) std::filesystem::permissions(each, perms(0444));
        const auto play = [&] {
            // Done in the child, since a process that has given up root this way cannot take it
            // back.
            ASSERT_TRUE(geteuid() != 0 || setuid(kNobody) == 0);  // Root may write anywhere.
            SettingsFile file(path);
            EXPECT_EQ(ValueOr(file, "coins"), Value(stored));
            file.Set("coins", 20);
            EXPECT_FALSE(file.Flush() || file.Flush());
            // The unsaved value still holds for the running game, while the file keeps the stored
            // one.
            EXPECT_EQ(ValueOr(file, "coins"), Value(20));
            EXPECT_EQ(CountLogged(kCannotSave), 1);
            EXPECT_THAT(file.TakeNotices(), testing::ElementsAre(Notice::NotSaved));
        };
        EXPECT_EQ(WaitFor(StartProcess(play)), 0);
        // Writing is allowed again for the next round's child and for removing the folder's
        // contents at the end.
        std::filesystem::permissions(folder, perms(0700));
        for (const Path& each : ListFiles(folder)) std::filesystem::permissions(each, perms(0600));
        EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(stored));
    }
}

TEST_F(StoredSettingsTest, AFileThatCouldNotBeReadIsNotSavedOver) {
    Save(10);
    const auto startWithoutDescriptors = [&] {
        rlimit usual{};
        getrlimit(RLIMIT_NOFILE, &usual);
        const rlimit none{0, usual.rlim_max};
        // With a limit of 0 no file can be opened, though the file itself is sound.
        setrlimit(RLIMIT_NOFILE, &none);
        SettingsFile file(path);
        // Raised again before the flush, so writing would be possible. The flush must refuse
        // because the old contents were never read, or coins would go from 10 to 0.
        setrlimit(RLIMIT_NOFILE, &usual);
        file.Set("coins", 0);
        EXPECT_FALSE(file.Flush());
    };
    EXPECT_EQ(WaitFor(StartProcess(startWithoutDescriptors)), 0);
    EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(10));
}

TEST_F(StoredSettingsTest, EachCorruptFileIsSetAsideUntouched) {
    Save(10);
    const std::string good = *ReadFile(path);
    // No database at all, a good beginning followed by garbage, and a file cut off after 4096
    // bytes.
    const std::string damaged[] = {std::string(5000, '?'), good.substr(0, 4096) + std::string(good.size() - 4096, '?'),
                                   good.substr(0, 4096)};
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        // Opening moves the damaged file away, and saving then works as usual on a new one.
        Save(1);
        EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(1));
    }
    for (int i = 0; i < Count(damaged); ++i) {
        // The copies are numbered from 1 in the order of damage and hold the bytes exactly as they
        // were found.
        EXPECT_TRUE(ReadFile(fmt::format("{}.corrupt-{}", path.string(), i + 1)) == damaged[i]) << i;
    }
    EXPECT_EQ(CountLogged("set aside"), Count(damaged));
}

TEST_F(StoredSettingsTest, ADamagedFileGivesWayToTheLastGoodCopy) {
    Save(10);
    // The second save makes sure that the copy follows the latest value: 2530 is expected back,
    // not 10.
    Save(2530);
    const std::string good = *ReadFile(path);
    std::minstd_rand random(7);
    std::string noise(good.size(), 0);
    for (char& c : noise) c = static_cast<char>(random());
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"bad header", "SQLite format 2" + good.substr(15)},
        {"random bytes", noise},
        {"zero-length", ""},
    };
    for (const auto& [name, bytes] : damages) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        {
            SettingsFile file(path);
            EXPECT_EQ(ValueOr(file, "coins"), Value(2530)) << name;
            EXPECT_THAT(file.TakeNotices(), testing::ElementsAre(Notice::Restored)) << name;
        }
        // The copy was written back, so the next start finds the file whole.
        SettingsFile again(path);
        EXPECT_EQ(ValueOr(again, "coins"), Value(2530)) << name;
        EXPECT_THAT(again.TakeNotices(), testing::IsEmpty()) << name;
    }
    EXPECT_EQ(CountLogged("set aside"), Count(damages));
}

TEST_F(StoredSettingsTest, WithoutAGoodCopyTheLossIsTold) {
    Save(10);
    // Without the copy nothing can be restored, so the notice is Lost instead of Restored.
    std::filesystem::remove(SettingsFile::LastGoodOf(path));
    ASSERT_TRUE(WriteFileAtomically(path, std::string(5000, '?')));
    SettingsFile file(path);
    EXPECT_EQ(ValueOr(file, "coins"), Value("missing"s));
    EXPECT_THAT(file.TakeNotices(), testing::ElementsAre(Notice::Lost));

    // A good copy that is itself damaged is no better than none.
    Save(10);
    ASSERT_TRUE(WriteFileAtomically(SettingsFile::LastGoodOf(path), std::string(5000, '?')));
    std::filesystem::remove(path);
    // The settings file is gone and only a bad copy is left. That is still told as a loss and not
    // taken for a new profile.
    EXPECT_THAT(SettingsFile(path).TakeNotices(), testing::ElementsAre(Notice::Lost));
}

TEST_F(StoredSettingsTest, AFailedSaveLeavesTheLastGoodCopyAsItWas) {
    Save(10);
    const std::string copy = *ReadFile(SettingsFile::LastGoodOf(path));
    const auto fillTheDisk = [&] {
        SettingsFile file(path);
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        // The limit is never raised again, as it ends with the child.
        full.rlim_cur = 16 << 10;
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        file.Set("ghost", std::string(1 << 20, 'x'));
        EXPECT_FALSE(file.Flush());
    };
    EXPECT_EQ(WaitFor(StartProcess(fillTheDisk)), 0);
    // A copy replaced before the save had succeeded would differ here.
    EXPECT_TRUE(ReadFile(SettingsFile::LastGoodOf(path)) == copy);
    // Damaging the main file shows that the copy is not only unchanged but still usable.
    ASSERT_TRUE(WriteFileAtomically(path, std::string(5000, '?')));
    EXPECT_EQ(ValueOr(SettingsFile(path), "coins"), Value(10));
}

TEST_F(StoredSettingsTest, ASecondGameFindsTheProfileInUseUntilTheFirstEnds) {
    const Path profile = folder / "new/profile";
    {
        const ProfileLock first(profile);
        EXPECT_FALSE(first.InUseElsewhere());
        // The child has inherited a copy of first, yet its own attempt must find the profile
        // taken.
        EXPECT_EQ(WaitFor(StartProcess([&] { EXPECT_TRUE(ProfileLock(profile).InUseElsewhere()); })), 0);
    }
    WaitFor(StartProcess([&] {
        const ProfileLock killed(profile);
        // No destructor runs on this signal, so the lock has to end with the process itself and
        // not leave a mark behind.
        raise(SIGKILL);
    }));
    EXPECT_FALSE(ProfileLock(profile).InUseElsewhere());
}

}  // namespace
}  // namespace platform
