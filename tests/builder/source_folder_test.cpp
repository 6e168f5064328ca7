// A source folder whose files are not all plain files: a missing optional file is
// skipped, anything else that is there but cannot be read stops the build, naming it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "builder/builder.h"
#include "builder/source_files.h"
#include "source_fixture.h"

namespace quilmar::builder {
namespace {

namespace fs = std::filesystem;

// Builds dictionaries from a real folder on disk, where a source file may be missing, a link, a
// directory or a pipe. Before each test the fixture writes the three sample files into a folder of
// its own, and it deletes the folder afterwards. The tests then remove or replace single files and
// call build_from_source_dir, checking either the exact error or the bytes built. A build from the
// same texts in memory serves as the reference for the bytes.
class SourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::path(::testing::TempDir()) / ("quilmar-source-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended early may have left under the same name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const SourceTexts s = testing::sample_source();
    write("meanings.tsv", s.meanings);
    write("notes.tsv", s.notes);
    write("words.tsv", s.words);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it. Binary mode keeps the bytes as given.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  fs::path path(const std::string& name) const { return folder_ / name; }

  fs::path folder_;
};

// How a file of the source is replaced by something that is not a readable file.
enum class Replacement { DIRECTORY, DANGLING_LINK, PIPE };

void replace(const fs::path& file, Replacement how) {
  // The name has to be free first: neither a link nor a pipe can be created over an existing file.
  fs::remove(file);
  switch (how) {
    case Replacement::DIRECTORY:
      fs::create_directory(file);
      break;
    case Replacement::DANGLING_LINK:
      // No test writes nowhere.tsv, so the link has no target.
      fs::create_symlink(file.parent_path() / "nowhere.tsv", file);
      break;
    case Replacement::PIPE:
      // A failed ASSERT returns from this helper only; the calling test runs on.
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      break;
  }
}

TEST_F(SourceFolder, AFileThatIsThereButIsNoReadableFileIsAnErrorNamingIt) {
  struct Case {
    const char* file;
    Replacement how;
    const char* message;
  };
  const Case cases[] = {
      {"words.tsv", Replacement::DIRECTORY, "words.tsv: is a directory, not a file"},
      {"words.tsv", Replacement::DANGLING_LINK, "words.tsv: is a link to a file that does not exist"},
      {"words.tsv", Replacement::PIPE, "words.tsv: is a pipe, not a regular file"},
      {"meanings.tsv", Replacement::DIRECTORY, "meanings.tsv: is a directory, not a file"},
      {"meanings.tsv", Replacement::DANGLING_LINK, "meanings.tsv: is a link to a file that does not exist"},
      {"notes.tsv", Replacement::DIRECTORY, "notes.tsv: is a directory, not a file"},
      {"notes.tsv", Replacement::PIPE, "notes.tsv: is a pipe, not a regular file"},
  };
  const SourceTexts sample = testing::sample_source();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // All three files are written again because the case before removed the one it had replaced.
    write("meanings.tsv", sample.meanings);
    write("notes.tsv", sample.notes);
    write("words.tsv", sample.words);
    replace(path(c.file), c.how);
    // Opening a pipe for reading waits for a writer, and there is none. The kind of file must be
    // checked before it is opened, or the build would hang here.
    const BuildResult result = build_from_source_dir(folder_);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.bytes.empty());
    // The message starts with the file name, so joining it to the folder gives the full expected
    // text, path included.
    EXPECT_EQ(result.error, (folder_ / c.message).string());
    // Needed before the next round writes the files: writing to a directory fails, writing through
    // the dangling link would create its target, and writing to the pipe would wait for a reader.
    fs::remove_all(path(c.file));
  }
}

// A source file larger than any dictionary could come from is refused before it is read
// (the file here is sparse: its size costs no disk and reading it would cost memory).
TEST_F(SourceFolder, AFileOverTheSizeLimitIsRefusedUnread) {
  const SourceTexts sample = testing::sample_source();
  write("meanings.tsv", sample.meanings);
  write("notes.tsv", sample.notes);
  write("words.tsv", sample.words);
  fs::resize_file(path("words.tsv"), SOURCE_FILE_LIMIT + 1);
  const BuildResult result = build_from_source_dir(folder_);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, (folder_ / "words.tsv").string() +
                              ": is larger than 256 MiB, far more than a dictionary of at most 16 MiB holds");
}

TEST_F(SourceFolder, MissingWordsFileIsSkippedAndLinksToFilesAreRead) {
  fs::remove(path("words.tsv"));
  const BuildResult without_words = build_from_source_dir(folder_);
  ASSERT_TRUE(without_words.ok()) << without_words.error;

  // The same words through a link: the build must hold them, so it differs.
  write("real-words.tsv", testing::sample_source().words);
  fs::create_symlink(path("real-words.tsv"), path("words.tsv"));
  const BuildResult with_words = build_from_source_dir(folder_);
  ASSERT_TRUE(with_words.ok()) << with_words.error;
  // Reading through the link must give the same bytes as the build from memory, which rules out a
  // difference of some other kind in the check below.
  EXPECT_EQ(with_words.bytes, build_from_source(testing::sample_source()).bytes);
  EXPECT_NE(with_words.bytes, without_words.bytes);
}

TEST_F(SourceFolder, MissingRequiredFileIsNamed) {
  fs::remove(path("notes.tsv"));
  const BuildResult result = build_from_source_dir(folder_);
  // The whole error is compared, so it holds the path and the cause and nothing else.
  EXPECT_EQ(result.error, path("notes.tsv").string() + ": no such file");
}

}  // namespace
}  // namespace quilmar::builder
