// Reading what another program holds on the X11 selections, with xclip as that program, in the
// virtual display the test runs in (DISPLAY).
#include "platform/X11Selection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

using namespace quirel;
namespace fs = std::filesystem;

namespace {

using Which = X11Selection::Which;

// Gives the selection's name in the form that xclip's -selection option takes.
const char* NameOf(Which which)
{
    return which == Which::Clipboard ? "clipboard" : "primary";
}

// True when the selection's current owner lists target among the targets it offers. The tests
// expect an empty list when no program owns the selection.
bool Offers(X11Selection& selection, Which which, const std::string& target)
{
    const std::vector<std::string> targets = selection.Targets(which);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// xclip serves bytes on the selection in the target given until another program takes it; waits
// until it does.
void Serve(X11Selection& selection, Which which, const std::string& target, const std::string& bytes)
{
    // A random number in the name keeps separate runs from sharing the same file.
    const fs::path file = fs::temp_directory_path() / ("quirel-x11-" + std::to_string(std::random_device {}()));
    // The temporary stream closes at the end of this statement, so the file is complete before
    // xclip reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string command
        = std::string("xclip -i -selection ") + NameOf(which) + " -t " + target + " '" + file.string() + "'";
    // A nonzero status from the shell command fails the test before any waiting.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 20 ms, for up to 30 seconds, until this connection sees the owner offer the
    // target.
    while (!Offers(selection, which, target) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The file is removed only after the wait. The final check then fails the test if the target
    // never appeared.
    fs::remove(file);
    ASSERT_TRUE(Offers(selection, which, target)) << "xclip does not serve " << target;
}

class X11SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips rather than fails when no display is set.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        selection = X11Selection::Connect();
        ASSERT_TRUE(selection);
    }
    // Stops every xclip still serving, so the next test starts with no owner.
    void TearDown() override { std::system("pkill -x xclip"); }
    std::unique_ptr<X11Selection> selection;
};

TEST_F(X11SelectionTest, ReadsWhatAnotherProgramServesByteForByte)
{
    std::string binary;
    for (int byte = 0; byte < 256; ++byte)
        binary += static_cast<char>(byte);
    // Larger than one request can carry: sent in increments.
    std::string large(9u << 20, ' ');
    // A fixed seed gives the same letters on every run.
    std::mt19937 random(7);
    std::generate(large.begin(), large.end(), [&] { return static_cast<char>('a' + random() % 26); });
    struct Case {
        Which which;
        const char* target;
        std::string bytes;
    };
    const Case cases[] = {
        { Which::Clipboard, "UTF8_STRING", "canci\xC3\xB3n \xE2\x82\xAC\nsegunda l\xC3\xADnea" },
        { Which::Primary, "UTF8_STRING", "seleccionado" },
        { Which::Clipboard, "application/x-quirel-fragment", binary },
        { Which::Clipboard, "UTF8_STRING", large },
    };
    for (const Case& c : cases) {
        Serve(*selection, c.which, c.target, c.bytes);
        const std::optional<std::string> read = selection->Read(c.which, c.target);
        ASSERT_TRUE(read) << NameOf(c.which) << " " << c.target << " " << c.bytes.size();
        // Sizes are printed instead of the bytes, which may be binary or 9 MiB long.
        EXPECT_TRUE(*read == c.bytes) << NameOf(c.which) << " " << c.target << ": " << read->size() << " bytes read of "
                                      << c.bytes.size();
    }
}

TEST_F(X11SelectionTest, NothingWhenNoProgramHoldsTheSelection)
{
    Serve(*selection, Which::Clipboard, "UTF8_STRING", "algo");
    // Killing the owner releases the clipboard. The loop below waits up to 30 seconds for the
    // target list to empty.
    std::system("pkill -x xclip");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!selection->Targets(Which::Clipboard).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(selection->Targets(Which::Clipboard).empty());
    // With no owner, Read gives an empty optional.
    EXPECT_FALSE(selection->Read(Which::Clipboard, "UTF8_STRING"));
}

} // namespace
