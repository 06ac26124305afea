/*
 * Bakes small content trees in a temporary folder and checks which sources are baked again, which
 * outputs stay and which complaints come back. The fixture writes files with Put, bakes `content`
 * into `data` with Run and lists the outcome with Data. The `join` recipes read single files or a
 * whole folder through their Job, which gives the tests dependencies to change. Within a test,
 * each Run builds on what the earlier ones left in the folder.
 */
#include "tools/bake/core/bakery.h"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"
#include "tools/bake/core/generator.h"

namespace tools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes one file for each of "outputs", holding the files that it is told to "join".
void BakeJoin(Job& job) {
    job.Root().Allow({"join", "folder", "outputs"});
    std::string text;
    for (const Recipe& file : job.Root()["join"].Items()) text += job.Read(file.Text());
    if (const Recipe folder = job.Root()["folder"]) {
        for (const std::string& file : job.List(folder.Text())) text += job.Read(file);
    }
    // Each output gets the same text. Its name is the recipe's own plus a suffix: Text/One and
    // ".txt" give Text/One.txt.
    for (const Recipe& output : job.Root()["outputs"].Items()) job.Write(job.Name() + output.Text(), text);
}

// The name is the middle part of the files it bakes, as in One.join.json.
const Generator kJoin("join", &BakeJoin);

class BakeryTest : public testing::Test {
protected:
    void Put(const std::string& file, std::string_view text) { ASSERT_TRUE(WriteFileAtomically(root_ / file, text)); }
    BakeResult Run() { return Bake({root_, root_ / "content", root_ / "data"}); }
    std::vector<std::string> Data() const { return FilesBelow(root_ / "data"); }

    // Must be declared before root_, which is initialised from it.
    const TempFolder folder_;
    const Path root_ = folder_;
};

TEST_F(BakeryTest, RedoesOnlyWhatReadAChangedFile) {
    Put("content/Plain.txt", "plain");
    Put("content/_Words/a.txt", "a");
    Put("content/_b.txt", "b");
    Put("content/Text/One.join.json", R"({"folder": "_Words", "outputs": [".txt"]})");
    Put("content/Text/Two.join.json", R"({"join": ["_b.txt"], "outputs": [".txt"]})");
    EXPECT_THAT(Run().errors, IsEmpty());
    // The sources under an underscore name are missing here: recipes can read them, but they are
    // not copied to the data themselves.
    EXPECT_THAT(Data(), ElementsAre("Plain.txt", "Text/One.txt", "Text/Two.txt"));

    // Writing the same bytes again is no change.
    Put("content/_b.txt", "b");
    EXPECT_THAT(Run().baked, IsEmpty());

    Put("content/_b.txt", "B");
    EXPECT_THAT(Run().baked, ElementsAre("Text/Two.join.json"));

    // One.join.json lists this folder, so a new file in it counts as a change although no file
    // that it had read is different.
    Put("content/_Words/c.txt", "c");
    EXPECT_THAT(Run().baked, ElementsAre("Text/One.join.json"));
    EXPECT_EQ(ReadFile(root_ / "data/Text/One.txt"), "ac");

    // A missing output is made again even when its source is unchanged.
    RemoveFile(root_ / "data/Plain.txt");
    EXPECT_THAT(Run().baked, ElementsAre("Plain.txt"));
}

TEST_F(BakeryTest, BakesOnlyTheChosenFilesAndFoldersWhenToldTo) {
    Put("content/Kit/a.txt", "a");
    Put("content/Kit/Deep/b.txt", "b");
    Put("content/KitOther/c.txt", "c");
    Put("content/Text/One.join.json", R"({"join": ["Kit/a.txt"], "outputs": [".txt"]})");
    Put("content/Text/Two.join.json", R"({"join": ["Kit/a.txt"], "outputs": [".txt"]})");
    // "Kit" takes in its subfolders but not KitOther, which merely begins with the same letters. A
    // single recipe is chosen by its full file name.
    const BakeResult result = Bake({root_, root_ / "content", root_ / "data", {"Kit", "Text/One.join.json"}});
    EXPECT_THAT(result.errors, IsEmpty());
    EXPECT_THAT(Data(), ElementsAre("Kit/Deep/b.txt", "Kit/a.txt", "Text/One.txt"));
}

TEST_F(BakeryTest, RedoesARecipeWhenCodeThatItsGeneratorReachesChanges) {
    // The generator's source includes kit/shape.h, and shape_boxes.cpp, named after that header,
    // counts as reached too. kit/other.cpp does not.
    Put(kJoin.sourceFile, "#include \"kit/shape.h\"");
    Put("kit/shape.h", "");
    Put("kit/shape_boxes.cpp", "");
    Put("content/One.join.json", R"({"outputs": [".txt"]})");
    Run();

    Put("kit/other.cpp", "changed");
    EXPECT_THAT(Run().baked, IsEmpty());
    Put("kit/shape_boxes.cpp", "changed");
    EXPECT_THAT(Run().baked, ElementsAre("One.join.json"));
}

TEST_F(BakeryTest, RemovesWhatItNoLongerMakesAndNothingElse) {
    Put("content/Old/Plain.txt", "");
    Put("content/One.join.json", R"({"outputs": [".a", ".b"]})");
    // No bake made this file, so it has to survive the removals below.
    Put("data/Foreign.txt", "");
    Run();

    RemoveFolder(root_ / "content/Old");
    Put("content/One.join.json", R"({"outputs": [".a"]})");
    Run();
    EXPECT_THAT(Data(), ElementsAre("Foreign.txt", "One.a"));
    EXPECT_FALSE(FolderExists(root_ / "data/Old"));
}

TEST_F(BakeryTest, RefusesBadContentWithFileAndPathEveryTimeAndBakesTheRest) {
    // Each case is a file below content, its text and a part of the one complaint expected.
    const std::array<std::string, 3> cases[] = {
        {"Bad.join.json", R"({"outputs": [".a", 3]})", "content/Bad.join.json: outputs[1]: expected a text"},
        {"Bad.join.json", R"({"output": []})", "content/Bad.join.json: output: unknown member"},
        {"Bad.join.json", R"({"join": ["None.txt"]})", "content/Bad.join.json: cannot read \"None.txt\""},
        {"Bad.join.json", R"({"outputs": ["/../../x"]})", "is no file of the data folder"},
        {"Bad.join.json", "{", "content/Bad.join.json: "},
        {"Bad.jion.json", "{}", "content/Bad.jion.json: no generator bakes \"jion\""},
        {"Good.join.json", R"({"outputs": [".txt"]})", "content/Good.txt: content/Good.join.json also makes Good.txt"},
    };
    Put("content/Good.txt", "good");
    for (const auto& [file, text, complaint] : cases) {
        Put("content/" + file, text);
        EXPECT_THAT(Run().errors, ElementsAre(HasSubstr(complaint)));
        // A second run without changes must complain again, so a failed file may not be remembered
        // as done.
        EXPECT_THAT(Run().errors, ElementsAre(HasSubstr(complaint)));
        RemoveFile(root_ / "content" / file);
        EXPECT_THAT(Run().errors, IsEmpty());
        EXPECT_EQ(ReadFile(root_ / "data/Good.txt"), "good");
    }
}

}  // namespace
}  // namespace tools
