/*
 * Tests the veskquery command-line tool, mostly by calling runVeskQuery in process with string
 * streams for its output and errors, and in the last tests by running the built program. Before
 * each test the fixture writes the sample tower directory into a temporary folder. It then reads
 * the directory back to map place names to the tower ids it was given, so expected `--ids` output
 * can be written by name. The tests cover selection chains, sort keys, reference systems, CSV,
 * link, GeoJSON and GPX output, and documents with user fields. They also check that bad use exits
 * with status 2, that failed writes exit with status 1, and that no input file is overwritten.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/veskquery.h"
#include "document/document_file.h"
#include "document/vesk_doc.h"
#include "tests/document/doc_test_support.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_run.h"
#include "tests/support/special_files.h"

using namespace docfixture;
using namespace std::string_literals;

namespace {

// The full descriptions of the sample towers, as the tower list shows them with OS references.
const std::string aston = "Aston, Midshire, S Mary, 8 Thu 19.30 TQ102665  http://www.aston.org.uk";
// The trailing space stands where Aston's line has its web address, so expected output must match
// byte for byte even when a tower has none.
const std::string bexley = "Bexley, Midshire, S John, 6 Mon 19.30 TQ352665 ";
const std::string chart = "Chart, Kent, All Saints, 8 Thu 20.00 TQ102715 ";
const std::string dunton = "Dunton, Hants, S Mary, 10 Wed 19.45 SU123456 ";
// Easton has neither practice night nor grid reference, which leaves two spaces; it is the one
// tower without a position in the link, GeoJSON and GPX tests.
const std::string easton = "Easton, Hants, S Peter, 5  ";
const std::string fenby = "Fenby, Kent, 3 Unringable TQ202665 FE1 2NB http://www.a+b.org";

// Ends each text with a newline, matching one printed line per tower; an empty list gives an empty
// string.
std::string lines(std::initializer_list<std::string> texts)
{
    std::string result;
    for (const std::string& text : texts) result += text + "\n";
    return result;
}

// Little-endian bytes, least significant first: 258 gives 02 01 00 00, and -1 becomes four 0xFF
// bytes through the unsigned cast.
std::string int32Bytes(std::int32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

class VeskQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory is written and then read back, because tower ids come from the directory
        // and the test cannot fix them in advance.
        writeDirectory(folder / "vesk.dat");
        const TowerDatabase database(folder / "vesk.dat");
        // Keyed by place name, so idLines and ids.at can name towers as the expected-output
        // strings do.
        for (const auto& [id, tower] : database.towers()) ids[std::string(tower.place)] = id;
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    Result run(std::vector<std::string> arguments)
    {
        // Every call gets the fixture's directory as its --data, ahead of the test's own
        // arguments.
        arguments.insert(arguments.begin(), {"--data", (folder / "vesk.dat").string()});
        std::ostringstream out, err;
        // Output and errors go to string streams, so a test compares whole texts and the status
        // without touching the real standard streams.
        const int status = runVeskQuery(arguments, out, err);
        return {status, out.str(), err.str()};
    }
    // ids.at throws for a place the directory lacks, which fails the test rather than printing a
    // wrong id.
    std::string idLines(std::initializer_list<const char*> places)
    {
        std::string result;
        for (const char* place : places) result += std::to_string(ids.at(place)) + "\n";
        return result;
    }

    TemporaryFolder folder;
    std::map<std::string, TowerId> ids;
};

TEST_F(VeskQueryTest, ListsEveryTowerByPlaceNameByDefault)
{
    const Result result = run({});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, lines({aston, bexley, chart, dunton, easton, fenby}));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(run({"--ids"}).out, idLines({"Aston", "Bexley", "Chart", "Dunton", "Easton", "Fenby"}));
}

TEST_F(VeskQueryTest, SelectionStepsCombineInTheOrderGiven)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Worked trace of the --and-not/--xor case: --and-not no of bells 8..10 leaves Bexley (6),
    // Easton (5) and Fenby (3). XOR with the Kent towers then adds Chart and drops Fenby, giving
    // Bexley, Chart and Easton.
    const Case cases[] = {
        {{"--and", "no of bells", "8", "8"}, lines({aston, chart})},
        {{"--and", "no of bells", "8", "8", "--invert"}, lines({bexley, dunton, easton, fenby})},
        {{"--and", "no of bells", "8", "8", "--invert", "--undo"}, lines({aston, chart})},
        {{"--and", "no of bells", "8", "8", "--or-not", "unringable", "", ""},
         lines({aston, bexley, chart, dunton, easton})},
        // On an empty chain XOR keeps exactly the towers that fail its test.
        {{"--xor", "no of bells", "8", "10"}, lines({bexley, easton, fenby})},
        {{"--and-not", "no of bells", "8", "10", "--xor", "county", "K", "K"},
         lines({bexley, chart, easton})},
        {{"--and", "place name", "B", "C", "--select-all", "--or", "county", "Hants", ""},
         lines({aston, bexley, chart, dunton, easton, fenby})},
        {{"--and", "place name", "B", "C"}, lines({bexley, chart})},
        {{"--and", "distance", "0", "10"}, lines({aston, chart, fenby})},
        {{"--centre", "SU123456", "--and", "distance", "0", "10"}, lines({dunton})},
        {{"--and", "x-coordinate", "TQ1", "TQ1"}, lines({aston, chart})},
    };
    for (const Case& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        std::string shown;
        // Quotes each argument so a failing case shows exactly which chain produced the wrong
        // list.
        for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
        EXPECT_EQ(result.out, c.expected) << shown;
    }
}

TEST_F(VeskQueryTest, SortKeysReplaceTheDefaultsInTheOrderGiven)
{
    // The tie between Chart and Aston at 8 bells falls to the default county key, with Kent before
    // Midshire.
    EXPECT_EQ(run({"--sort-desc", "no of bells", "--ids"}).out,
              idLines({"Dunton", "Chart", "Aston", "Bexley", "Easton", "Fenby"}));  // county next
    // Second key descending place name among the two 8-bell towers.
    EXPECT_EQ(run({"--sort-desc", "no of bells", "--sort-desc", "place name", "--ids"}).out,
              idLines({"Dunton", "Chart", "Aston", "Bexley", "Easton", "Fenby"}));
    // Thursday (5) before Monday (2) descending; no practice night last.
    EXPECT_EQ(run({"--sort-desc", "practice night", "--ids"}).out,
              idLines({"Chart", "Aston", "Dunton", "Bexley", "Easton", "Fenby"}));
}

TEST_F(VeskQueryTest, DistancesFromAPickedTower)
{
    const std::string bexleyId = std::to_string(ids.at("Bexley"));
    // Bexley comes first at distance zero from itself.
    EXPECT_EQ(run({"--from-tower", bexleyId, "--sort", "distance", "--ids"}).out,
              idLines({"Bexley", "Fenby", "Aston", "Chart", "Dunton", "Easton"}));
    // Fenby at TQ202665 is 150 hundred-metre squares east of Bexley at TQ352665, that is 15 km, so
    // an upper bound of 15 keeps it. Aston, 25 km away, is left out.
    EXPECT_EQ(run({"--from-tower", bexleyId, "--and", "distance", "0", "15"}).out,
              lines({bexley, fenby}));
}

TEST_F(VeskQueryTest, ReferenceSystemChangesTheLocationTexts)
{
    const Result utm = run({"--ref", "utm", "--and", "place name", "Aston", "Aston"});
    EXPECT_EQ(utm.out, "Aston, Midshire, S Mary, 8 Thu 19.30 30U:(679,5696)  http://www.aston.org.uk\n");
    const Result latLong = run({"--ref", "latlong", "--and", "place name", "Aston", "Aston", "--csv"});
    // In CSV the double quotes inside the location text are doubled, and the search includes the
    // surrounding commas so it matches the whole field.
    EXPECT_NE(latLong.out.find(",\"51\xB0" "23'12\"\"N 0\xB0" "24'55\"\"W\","), std::string::npos)
        << latLong.out;
}

TEST_F(VeskQueryTest, CsvIsTheExportFile)
{
    // The export uses CRLF line ends, quotes text fields and leaves empty fields bare.
    EXPECT_EQ(run({"--and", "no of bells", "8", "8", "--csv"}).out,
              "place,county,dedication,gf,bells,weight,note,ringable,night,time,grid ref,www\r\n"
              "\"Aston\",\"Midshire\",\"S Mary\",,8,\"0-0-0\",,,\"Thu\",19.30,\"TQ102665\",\"www.aston.org.uk\"\r\n"
              "\"Chart\",\"Kent\",\"All Saints\",,8,\"0-0-0\",,,\"Thu\",20.00,\"TQ102715\",\"\"\r\n");
    // No tower reaches 99 bells, so only the header line is written.
    EXPECT_EQ(run({"--and", "no of bells", "99", "", "--csv"}).out,
              "place,county,dedication,gf,bells,weight,note,ringable,night,time,grid ref,www\r\n");
}

TEST_F(VeskQueryTest, LinksAndGpsFormatsForEachDisplayedTower)
{
#ifdef BELFRIX_WITHOUT_PROJ
    // Without PROJ the program cannot produce the true WGS-84 places these formats carry.
    GTEST_SKIP() << "this build has no PROJ for true WGS-84 places";
#endif
    const Result links = run({"--and", "county", "Hants", "Hants", "--links", "multimap"});
    EXPECT_EQ(links.status, 0);
    // Dunton, then Easton, which has no place to link to.
    EXPECT_EQ(links.out, "http://www.multimap.com/map/browse.cgi?GridE=412350&GridN=145650&db=grid\n\n");
    EXPECT_EQ(run({"--and", "place name", "Aston", "Aston", "--links", "openstreetmap"}).out,
              "https://www.openstreetmap.org/?mlat=51.387295&mlon=-0.416970#map=16/51.387295/-0.416970\n");
    // An unknown link service is bad use and gives status 2.
    EXPECT_EQ(run({"--links", "bing"}).status, 2);

    // Both formats note the tower they leave out, and stay UTF-8 whatever --encoding says.
    const Result json = run({"--geojson", "--encoding", "utf-8"});
    EXPECT_EQ(json.err, "veskquery: 1 tower without a position left out\n");
    // GeoJSON is always UTF-8, so naming an encoding must not change a single byte.
    EXPECT_EQ(json.out, run({"--geojson"}).out);
    const Result gpx = run({"--gpx"});
    EXPECT_EQ(gpx.err, json.err);
    // GPX reports the left-out tower both on standard error and as a comment inside the file.
    EXPECT_NE(gpx.out.find("<!-- 1 tower without a position is left out -->"), std::string::npos);
}

// Worked layout: the length byte 8 precedes the eight characters of SU123456 and 5 precedes Peals.
// The count 3 then precedes three pairs of tower id and value, each a four-byte integer from
// int32Bytes.
TEST_F(VeskQueryTest, DocumentFileBringsCentreAndUserFields)
{
    // Centre SU123456, radius 20000, a Number field "Peals": Aston 12, Chart 40, Dunton 0.
    const std::string document = "\x08SU123456"s + "\x00\x00\x00\x00\x00\x88\xD3\x40"s +
                                 int32Bytes(1) + int32Bytes(1) + "\x05Peals" + int32Bytes(3) +
                                 int32Bytes(ids.at("Aston")) + int32Bytes(12) +
                                 int32Bytes(ids.at("Chart")) + int32Bytes(40) +
                                 int32Bytes(ids.at("Dunton")) + int32Bytes(0);
    writeAll(folder / "peals.bx0", document);
    const std::string doc = (folder / "peals.bx0").string();

    // The document brings its own centre, so the distance range is measured from SU123456 and only
    // Dunton lies within it. Each listed tower gains its user field value.
    EXPECT_EQ(run({"--doc", doc, "--and", "distance", "0", "10"}).out, lines({dunton + " Peals: 0"}));
    // From 0 counts as 1 for a Number field, so Dunton's 0 fails; towers without a value fail.
    EXPECT_EQ(run({"--doc", doc, "--and", "Peals", "0", ""}).out,
              lines({aston + " Peals: 12", chart + " Peals: 40"}));
    // Descending Peals gives Chart 40, then Aston 12. Dunton's 0 ranks with the towers that have
    // no value, and county then orders them: Hants, Hants, Kent, Midshire.
    EXPECT_EQ(run({"--doc", doc, "--sort-desc", "Peals", "--ids"}).out,
              idLines({"Chart", "Aston", "Dunton", "Easton", "Fenby", "Bexley"}));  // 0 and none alike, then county
    const Result csv = run({"--doc", doc, "--and", "Peals", "40", "40", "--csv"});
    // The user field adds a quoted column name to the header and an unquoted number to each row.
    EXPECT_EQ(csv.out,
              "place,county,dedication,gf,bells,weight,note,ringable,night,time,grid ref,www,\"Peals\"\r\n"
              "\"Chart\",\"Kent\",\"All Saints\",,8,\"0-0-0\",,,\"Thu\",20.00,\"TQ102715\",\"\",40\r\n");
}

TEST_F(VeskQueryTest, DocValuesFollowTheirTowersAndSaveDocWritesWhatTheViewerSaves)
{
    UserFieldSlots slots;
    // Aston and Dunton carry values, so after recompiling, one value has a tower whose id changed
    // and one has no tower at all.
    slots[0] = UserField{"Visits", FieldType::Number, {{ids.at("Aston"), 1}, {ids.at("Dunton"), 4}}, {}};
    const TowerDatabase before(folder / "vesk.dat");
    // valueOwners records each value's tower by name and grid reference, which later lets the tool
    // find that tower again under a new id.
    writeAll(folder / "old.bx0", encodeDocument("TQ102665", 50000, slots, {valueOwners(slots, before), {}}));
    // Compiled again with a tower more at the top and Dunton gone.
    std::string source = sourceText;
    // Inserting Gore after the first line shifts the ids of the towers that follow, so Aston's
    // value must move to Aston's new number.
    source.insert(source.find('\n') + 1, "TQ502665\\Kent\\Gore\\S Anne\\4\n");
    // Erases from Dunton's grid reference through the end of its line, which removes Dunton from
    // the directory source.
    source.erase(source.find("SU123456"), source.find('\n', source.find("SU123456")) + 1 - source.find("SU123456"));
    writeDirectory(folder / "vesk.dat", source);

    const std::string old = (folder / "old.bx0").string();
    const std::string updated = (folder / "new.bx0").string();
    const Result saved = run({"--doc", old, "--save-doc", updated});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, "");
    // Exactly one value moved (Aston) and one was kept with the document (Dunton), and each
    // message names the old document.
    EXPECT_EQ(saved.err, "veskquery: " + old + ": 1 value moved to its tower's new number in this directory.\n"
                         "veskquery: " + old + ": 1 value belongs to a tower not found in this directory by its name and "
                         "grid reference, and is kept with the document:\n"
                         "veskquery: " + old + ":   Dunton, Hants, S Mary (SU123456)\n");

    RecordingWindows windows;
    VeskDoc doc{windows, windows, "", ViewerFiles{folder / "vesk.dat", folder / "map.dat"}};
    ASSERT_TRUE(doc.openDocument(old));
    // The viewer opens and saves the same old document, and the CLI's --save-doc must produce
    // identical bytes.
    ASSERT_TRUE(doc.saveDocument(folder / "viewer.bx0"));
    EXPECT_EQ(readAll(updated), readAll(folder / "viewer.bx0"));

    // A file named for the output asks for the list there, beside the saved document.
    const std::string listFile = (folder / "listed.txt").string();
    const std::string aloneFile = (folder / "alone.txt").string();
    EXPECT_EQ(run({"--doc", old, "--save-doc", updated, "--output", listFile}).status, 0);
    EXPECT_EQ(run({"--doc", old, "--output", aloneFile}).status, 0);
    // The list written with --output must be the same whether or not a document is saved in the
    // same run.
    EXPECT_EQ(readAll(listFile), readAll(aloneFile));

    const Result listed = run({"--doc", updated, "--and", "Visits", "1", "1"});
    EXPECT_EQ(listed.out, lines({aston + " Visits: 1"}));
    // The updated document already uses the new ids, so no value moves. Dunton's orphaned value
    // stays with it and is still reported.
    EXPECT_EQ(listed.err.find("moved"), std::string::npos);
    EXPECT_NE(listed.err.find("Dunton"), std::string::npos);
}

TEST_F(VeskQueryTest, BadUseIsOneLineOnStandardErrorAndStatusTwo)
{
    // A truncated document: the length byte says 8 but only four characters follow.
    writeAll(folder / "bad.bx0", "\x08TQ10"s);
    UserFieldSlots dated;
    // A Date field, so the bound 31/2/2010, a day February lacks, is refused as bad use.
    dated[0] = UserField{"Visited", FieldType::Date, {}, {}};
    writeAll(folder / "dated.bx0", encodeDocument("TQ102665", 50000, dated));
    const std::vector<std::vector<std::string>> uses = {
        {"--bogus"},
        {"--and", "no of bells", "8"},
        {"--and", "colour", "a", "b"},
        {"--sort", "unringable"},  // a selection field, not a sort field
        {"--sort", "county", "--sort", "county", "--sort", "county", "--sort", "county"},
        {"--ref", "mercator"},
        {"--radius", "1000001"},
        {"--radius", "wide"},
        {"--from-tower", "x"},
        {"--from-tower", "0"},
        {"--doc", (folder / "missing.bx0").string()},
        {"--doc", (folder / "bad.bx0").string()},
        {"--data", (folder / "missing.dat").string()},
        {"--centre"},
        {"--and", "county", "Kent", "--ids"},  // a bound left out
        {"--output", "--csv"},
        {"--doc", (folder / "dated.bx0").string(), "--and", "Visited", "31/2/2010", ""},
    };
    for (const auto& use : uses) {
        const Result result = run(use);
        // Each bad use must give status 2, print nothing on standard output and exactly one
        // prefixed line on standard error.
        EXPECT_EQ(result.status, 2) << use[0];
        EXPECT_EQ(result.out, "") << use[0];
        EXPECT_TRUE(result.err.starts_with("veskquery: ")) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // The error for a damaged document names the file it came from.
    EXPECT_NE(run({"--doc", (folder / "bad.bx0").string()}).err.find("bad.bx0"), std::string::npos);
}

TEST_F(VeskQueryTest, FilesThatCannotBeReadOrWrittenAreRefusedByNameWithoutWaiting)
{
    if (!SpecialFiles::available) GTEST_SKIP() << "no pipes, sockets or devices in the file system here";
    const SpecialFiles special(folder.path());
    // The first 60 bytes of the directory, which the expected message reports as ending before its
    // last end marker.
    writeAll(folder / "cut.dat", readAll(folder / "vesk.dat").substr(0, 60));
    writeAll(folder / "huge.bx0", "");
    // One byte past the largest document allowed; resize_file leaves the file sparse, so it takes
    // no disk space.
    std::filesystem::resize_file(folder / "huge.bx0", documentFile.largest + 1);  // sparse
    std::filesystem::create_directory(folder / "folder");
    // Each message starts with the tool name and the quoted path of the refused file.
    const auto named = [](const std::filesystem::path& path) { return "veskquery: " + quotedPath(path) + " "; };
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    // Inputs that cannot be read give status 2, while --output and --save-doc targets that cannot
    // be written give status 1.
    const Case cases[] = {
        {{"--data", special.fifo.string()}, 2, named(special.fifo) + "is not a regular file\n"},
        {{"--data", "/dev/zero"}, 2, named("/dev/zero") + "is not a regular file\n"},
        {{"--data", (folder / "folder").string()}, 2, named(folder / "folder") + "is not a regular file\n"},
        {{"--data", (folder / "cut.dat").string()}, 2,
         named(folder / "cut.dat") + "is damaged: its 60 bytes end before its last end marker. 2 towers (the last "
                                     "perhaps only in part), 0 counties, 0 dedications and 0 web addresses could be read.\n"},
        {{"--doc", special.socket.string()}, 2, named(special.socket) + "is not a regular file\n"},
        {{"--doc", "/dev/zero"}, 2, named("/dev/zero") + "is not a regular file\n"},
        {{"--doc", (folder / "huge.bx0").string()}, 2,
         named(folder / "huge.bx0") + "is larger than any document can be (167767041 bytes, at most 167767040)\n"},
        {{"--output", special.fifo.string()}, 1, named(special.fifo) + "is not a regular file\n"},
        {{"--save-doc", (folder / "folder").string()}, 1, named(folder / "folder") + "is not a regular file\n"},
        {{"--output", (folder / "none" / "x.csv").string()}, 1,
         named(folder / "none" / "x.csv") + "cannot be written: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        // A run that blocked opening a FIFO or reading a device would exceed the ten seconds, so
        // the test fails instead of hanging.
        const bool refused = finishesWithin(10, [&] {
            const Result result = run(c.arguments);
            return result.status == c.status && result.out.empty() && result.err == c.said;
        });
        EXPECT_TRUE(refused) << c.arguments[0] << " " << c.arguments[1];
    }
}

// The output never replaces a file the run reads or saves, under its own name or another link;
// a document may be saved over the one it was read from, as the viewer's Save does.
TEST_F(VeskQueryTest, OutputIsRefusedOverAFileTheRunReadsOrSaves)
{
    const std::string data = (folder / "vesk.dat").string();
    const std::string document = (folder / "notes.bx0").string();
    ASSERT_EQ(run({"--save-doc", document}).status, 0);
    // If the symlink cannot be made, noLinks is set and the plain name is used, so each case still
    // runs.
    std::error_code noLinks;  // Windows may not let a user make one: the name itself then
    std::filesystem::create_symlink(document, folder / "link.bx0", noLinks);
    const std::string link = noLinks ? document : (folder / "link.bx0").string();
    const std::string dataBytes = readAll(data);
    const std::string documentBytes = readAll(document);
    const std::string refusal = "veskquery: --output " + quotedPath(document) + " is the file of ";
    const std::string fresh = (folder / "fresh.bx0").string();
    // A relative link to a file not yet present, resolved inside the folder; the check must follow
    // it before anything is written.
    std::filesystem::create_symlink("fresh.bx0", folder / "dangling.bx0", noLinks);
    const std::string dangling = noLinks ? fresh : (folder / "dangling.bx0").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--output", data, "--ids"}, "veskquery: --output " + quotedPath(data) + " is the file of --data, which it would replace\n"},
        {{"--doc", link, "--output", document}, refusal + "--doc, which it would replace\n"},
        {{"--save-doc", (folder / "." / "notes.bx0").string(), "--output", document, "--csv"},
         refusal + "--save-doc, which it would replace\n"},
        {{"--save-doc", data}, "veskquery: --save-doc " + quotedPath(data) + " is the file of --data, which it would replace\n"},
        // A link to a file not there yet, which a write makes.
        {{"--save-doc", fresh, "--output", dangling}, "veskquery: --output " + quotedPath(dangling) +
                                                         " is the file of --save-doc, which it would replace\n"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.said;
        EXPECT_EQ(result.err, c.said);
    }
    // A refused run must leave every file it named untouched.
    EXPECT_EQ(readAll(data), dataBytes);
    EXPECT_EQ(readAll(document), documentBytes);
    // The refusal comes before any write, so the dangling link's target is never created.
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // Saving a document over the one it was read from, here through a link, is allowed.
    EXPECT_EQ(run({"--doc", document, "--save-doc", link}).status, 0);
}

TEST_F(VeskQueryTest, OutputFileIsReplacedOnlyWhenWholeAndACentreMustNameAPlace)
{
    const std::string file = (folder / "towers.csv").string();
    ASSERT_EQ(run({"--output", file, "--ids"}).status, 0);
    EXPECT_EQ(readAll(file), idLines({"Aston", "Bexley", "Chart", "Dunton", "Easton", "Fenby"}));
    // With a 20-byte file size limit, writing the longer --list output fails with status 1. Where
    // limits are unavailable the check is skipped.
    const bool keptWhole = !FileSizeLimit::available || finishesWithin(10, [&] {
        const FileSizeLimit diskFull(20);
        const Result failed = run({"--output", file, "--list"});
        return failed.status == 1 && failed.err == "veskquery: " + quotedPath(file) +
                                                       " cannot be written: File too large\n";
    });
    EXPECT_TRUE(keptWhole);
    // The failed run must leave the earlier file whole, not truncated or half replaced.
    EXPECT_EQ(readAll(file), idLines({"Aston", "Bexley", "Chart", "Dunton", "Easton", "Fenby"}));

    // Words, an unknown grid square, an odd number of digits, spaced digits and an empty text are
    // all refused with the same message.
    for (const char* text : {"hello", "ZZ999999", "TQ1066", "TQ 102 665", ""}) {
        const Result refused = run({"--centre", text});
        EXPECT_EQ(refused.status, 2) << text;
        EXPECT_EQ(refused.err, "veskquery: centre \"" + std::string(text) +
                                   "\" is not a grid reference such as TQ102665 or O 153340\n");
    }
    // Lower-case grid letters are accepted as the same reference.
    const Result lower = run({"--centre", "su123456", "--and", "distance", "0", "1", "--ids"});
    EXPECT_EQ(lower.out, idLines({"Dunton"}));
}

TEST_F(VeskQueryTest, HelpPrintsTheUsage)
{
    const Result result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    // Help goes to standard output with status 0, not to standard error.
    EXPECT_EQ(result.out, veskQueryUsage);
}

// The built program, run in a folder holding vesk.dat as a script would run it.
class VeskQueryProgramTest : public VeskQueryTest {
protected:
    Result runProgram(const std::vector<std::string>& arguments)
    {
        // Runs the built binary with the temporary folder as its working folder and without
        // --data, so it must find vesk.dat there itself.
        const ProgramRun run = ::runProgram(BELFRIX_BINARY_DIR "/cli/veskquery", arguments, folder.path());
        return {run.status, run.out, run.error};
    }
};

TEST_F(VeskQueryProgramTest, ReadsVeskDatFromTheWorkingFolder)
{
    const Result result = runProgram({"--and", "no of bells", "6", "8", "--sort-desc", "no of bells"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Descending bells gives Chart and Aston at 8 (Kent before Midshire) and then Bexley at 6.
    EXPECT_EQ(result.out, lines({chart, aston, bexley}));
    EXPECT_EQ(result.err, "");

    const Result csv = runProgram({"--and", "place name", "Aston", "Aston", "--csv"});
    EXPECT_EQ(csv.out,
              "place,county,dedication,gf,bells,weight,note,ringable,night,time,grid ref,www\r\n"
              "\"Aston\",\"Midshire\",\"S Mary\",,8,\"0-0-0\",,,\"Thu\",19.30,\"TQ102665\",\"www.aston.org.uk\"\r\n");
}

TEST_F(VeskQueryProgramTest, OutputThatCannotBeWrittenIsSaidWithTheReason)
{
    if (!SpecialFiles::available) GTEST_SKIP() << "no /dev/full and no shell pipes here";
    // More than a pipe holds, so a reader that is gone is met whenever it goes.
    UserFieldSlots slots;
    // A value of 1 << 20 characters makes the output larger than a pipe holds, so the write fails
    // wherever the reader goes away.
    slots[0] = UserField{"Notes", FieldType::String, {}, {{ids.at("Aston"), std::string(1 << 20, 'x')}}};
    const TowerDatabase directory(folder / "vesk.dat");
    writeAll(folder / "big.bx0", encodeDocument("TQ102665", 50000, slots, {valueOwners(slots, directory), {}}));
    const std::string veskquery = "'" BELFRIX_BINARY_DIR "/cli/veskquery' --doc big.bx0 --list";
    const std::pair<std::string, std::string> cases[] = {
        {"{ " + veskquery + " >/dev/full 2>stderr.txt; echo $? >status.txt; }", "No space left on device"},
        {"{ " + veskquery + " 2>stderr.txt; echo $? >status.txt; } | true", "Broken pipe"},
    };
    for (const auto& [command, reason] : cases) {
        // The shell command itself succeeds because echo runs last; the tool's own status is read
        // from status.txt.
        ASSERT_EQ(std::system(("cd '" + folder.path().string() + "' && " + command).c_str()), 0);
        EXPECT_EQ(readAll(folder / "status.txt"), "1\n") << command;
        // The write failure must be reported with the system's reason and exit status 1.
        EXPECT_EQ(readAll(folder / "stderr.txt"), "veskquery: cannot write the output: " + reason + "\n");
    }
}

TEST_F(VeskQueryProgramTest, BadUseExitsWithStatusTwo)
{
    // --sort as the last argument has no field to take.
    const Result result = runProgram({"--sort"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "veskquery: option --sort needs an argument\n");
}

}  // namespace
