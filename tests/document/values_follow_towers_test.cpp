/*
 * Checks that user-field values saved in a document follow their towers when the directory is
 * compiled again and its ids change. Each test compiles directory lines with compile and keys
 * values by the ids it returned. It encodes the document with a ValueOwnership record from
 * valueOwners, decodes it, and calls reattachValues against another compiled directory, which
 * rewrites the slots and the set-aside list in place. The checks then look for each value on a
 * tower of the same identity, under consecutive set-aside keys from firstSetAsideKey, and in the
 * ReattachmentReport and its text. Chained tests carry slots and setAside from one save-and-open
 * to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "document/archive.h"
#include "document/document_file.h"
#include "query/tower_identity.h"
#include "query/value_owners.h"
#include "records/source_parser.h"
#include "records/tower_directory.h"

// A ringer's values follow their towers when the yearly directory is compiled again and every id
// is drawn afresh: the sample directory, edited as a new year's might be, each edit compiled.

namespace {

std::vector<std::string> sampleLines()
{
    // Opened in binary mode, so std::getline leaves each line as stored, a carriage return
    // included, and it reaches the parser unchanged.
    std::ifstream in(std::string(BELFRIX_SOURCE_DIR) + "/data/vesk.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The directory of the lines (the first is the header) and the id each tower line got.
struct Compiled {
    // Filled by compile, one addTower call per line after the header, in line order; tests compile
    // several of these and compare ids across them.
    TowerDirectory directory;
    std::vector<TowerId> idOfLine;  // by line, the header's entry unused
};

// The header is read once into a ColumnMap that every later line is parsed with, so the lines must
// be non-empty and start with a header; each test's columns are whatever its own header names.
Compiled compile(const std::vector<std::string>& lines)
{
    Compiled compiled;
    const ColumnMap columns = ColumnMap::fromHeader(lines.front());
    // A placeholder for the header keeps idOfLine[i] the id of lines[i], so tests index it by line
    // with no offset.
    compiled.idOfLine.push_back(0);
    for (std::size_t line = 1; line < lines.size(); ++line)
        compiled.idOfLine.push_back(compiled.directory.addTower(lines[line], columns));
    return compiled;
}

// The sample's columns: Index, ExpRef, NG, FULL, Place, Dedicn, Postcode, GF, Bells, ...
constexpr std::size_t gridColumn = 2;
// Zero-based indexes into what columnsOf returns: NG is the third column and Bells the ninth, in
// the order listed above.
constexpr std::size_t bellsColumn = 8;

// Splits at every backslash and keeps empty columns, so n separators give n + 1 columns: two
// adjacent separators between a and b give a, an empty column and b, and a line with no separator,
// the empty line included, gives one column.
std::vector<std::string> columnsOf(const std::string& line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find('\\', start)) != std::string::npos; start = end + 1)
        columns.push_back(line.substr(start, end - start));
    columns.push_back(line.substr(start));
    return columns;
}

// Pads a short line with empty columns up to the one asked for, replaces it and joins all with
// backslashes again; a line of three columns edited at column 8 comes back with nine columns, five
// of them new and empty. Columns after the edited one are kept.
std::string withColumn(const std::string& line, std::size_t column, const std::string& text)
{
    std::vector<std::string> columns = columnsOf(line);
    columns.resize(std::max(columns.size(), column + 1));
    columns[column] = text;
    std::string joined = columns.front();
    for (std::size_t i = 1; i < columns.size(); ++i) (joined += '\\') += columns[i];
    return joined;
}

// A line whose place, county and dedication another line shares, and that other line.
std::pair<std::size_t, std::size_t> namesakes(const std::vector<std::string>& lines)
{
    // Each key is a line's three name columns, mapped to the first line that had them.
    std::map<std::vector<std::string>, std::size_t> seen;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        std::vector<std::string> columns = columnsOf(lines[line]);
        columns.resize(std::max<std::size_t>(columns.size(), 6));  // short lines end early
        // Columns 3 to 5 are FULL, Place and Dedicn in the sample's order; the grid column, 2, is
        // not part of the key, so namesakes at different grid positions still match.
        const std::vector<std::string> name(columns.begin() + 3, columns.begin() + 6);
        // Returns at the first repeat, the earlier line first, so the pair runs in line order.
        if (const auto found = seen.find(name); found != seen.end()) return {found->second, line};
        seen.emplace(name, line);
    }
    return {0, 0};
}

class ValuesFollowTowers : public ::testing::Test {
protected:
    // Runs after lines and before are initialised, so idOfLine already holds the ids of the sample
    // as compiled once.
    ValuesFollowTowers()
    {
        const auto [namesake, other] = namesakes(lines);
        valued = {1, 2, 3, 250, 2500, namesake, other, lines.size() - 1};
        // Field 0 holds numbers and field 1 texts, so both kinds of value are checked to move
        // together.
        fields[0] = UserField{"Line", FieldType::Number, {}, {}};
        fields[1] = UserField{"Remark", FieldType::String, {}, {}};
        for (const std::size_t line : valued) {
            fields[0].numbers.set(before.idOfLine[line], static_cast<std::int32_t>(line));
            fields[1].texts.set(before.idOfLine[line], "line " + std::to_string(line));
        }
    }

    // The document saved against `from`, opened against `to`.
    DocumentContents reopened(const TowerDirectory& from, const UserFieldSlots& slots,
                              const SetAsideTowers& setAside = {}) const
    {
        // The ownership record names, for every value, the tower in `from` that owns it, and
        // setAside carries values already kept aside; the encode-decode round trip makes the tests
        // work on what a saved document carries.
        const ValueOwnership ownership{valueOwners(slots, from), setAside};
        return decodeDocument(encodeDocument("TQ102665", 50000, slots, ownership));
    }

    // reattachValues edits its slots in place, so the decoded fields are copied into a slot array
    // of their own.
    static UserFieldSlots slotsOf(const DocumentContents& contents)
    {
        UserFieldSlots slots;
        std::copy(contents.fields.begin(), contents.fields.end(), slots.begin());
        return slots;
    }

    // Every value of the original line is on the tower of that line's identity, in both fields.
    void expectOnTheirTowers(const UserFieldSlots& slots, const TowerDirectory& directory,
                             const std::vector<std::size_t>& goneLines, const std::string& edit) const
    {
        // Identities are taken with the name index of each tower's own directory, old towers
        // through beforeNames and new ones through names.
        const TowersByName beforeNames(before.directory);
        const TowersByName names(directory);
        for (const std::size_t line : valued) {
            // Lines the edit deleted have no tower left; the caller checks their values under the
            // set-aside keys.
            if (std::find(goneLines.begin(), goneLines.end(), line) != goneLines.end()) continue;
            const TowerIdentity identity = beforeNames.identityOf(*before.directory.tower(before.idOfLine[line]));
            int found = 0;
            // Every tower is scanned rather than stopping at the first match, so a value put on
            // two towers counts twice and fails the check below.
            for (const auto& [id, tower] : directory.towers()) {
                const std::int32_t* number = slots[0].numbers.find(id);
                if (number == nullptr || *number != static_cast<std::int32_t>(line)) continue;
                ++found;
                TowerIdentity now = names.identityOf(tower);
                // Copying the old flag over leaves onlyOfItsName out of the comparison; the rest
                // of the identity must match.
                now.onlyOfItsName = identity.onlyOfItsName;
                EXPECT_EQ(now, identity) << edit << ", line " << line;
                // The text must sit on the same id as the number, so the two fields moved
                // together.
                EXPECT_EQ(*slots[1].texts.find(id), "line " + std::to_string(line)) << edit;
            }
            EXPECT_EQ(found, 1) << edit << ", line " << line;
        }
    }

    // Declared before `before`, whose initialiser reads it; members are initialised in declaration
    // order, so swapping the two would read lines before it is built.
    const std::vector<std::string> lines = sampleLines();
    const Compiled before = compile(lines);
    std::vector<std::size_t> valued;
    UserFieldSlots fields;
};

TEST_F(ValuesFollowTowers, AfterEachEditOfTheDirectoryAndBackAgain)
{
    struct Edit {
        std::string name;
        std::function<void(std::vector<std::string>&)> apply;
        std::vector<std::size_t> gone;  // valued lines no longer in the directory
        // Whether the test expects report.movedValues above zero; an edit that changes a column in
        // place shifts no line, and the test expects every id to stay.
        bool idsChange;
    };
    const std::size_t deleted = 250;
    const std::vector<Edit> edits = {
        {"a line inserted at the top",
         [](auto& l) { l.insert(l.begin() + 1, "\\\\TQ500500\\Kent\\Newchurch\\S Anne\\\\\\6"); }, {}, true},
        {"a valued line deleted", [](auto& l) { l.erase(l.begin() + deleted); }, {deleted}, true},
        {"two valued lines swapped", [](auto& l) { std::swap(l[2], l[2500]); }, {}, true},
        {"a valued tower's bells changed", [](auto& l) { l[3] = withColumn(l[3], bellsColumn, "12"); }, {}, false},
    };
    for (const Edit& edit : edits) {
        // Every edit starts from the unedited sample, so edits do not add up.
        std::vector<std::string> editedLines = lines;
        edit.apply(editedLines);
        const Compiled after = compile(editedLines);

        // Saved against the old directory with nothing set aside yet.
        const DocumentContents contents = reopened(before.directory, fields);
        // ASSERT rather than EXPECT, as ownership is dereferenced just below.
        ASSERT_TRUE(contents.ownership) << edit.name;
        UserFieldSlots slots = slotsOf(contents);
        SetAsideTowers setAside = contents.ownership->setAside;
        // true tells reattachValues that the owners name every value, as valueOwners wrote them;
        // AValueUnderANumberNoTowerHeldIsSetAsideOnceItsOwnersAreKnown shows the false case, where
        // a value under an id no tower held is read by its number.
        const ReattachmentReport report =
            reattachValues(slots, setAside, contents.ownership->owners, true, after.directory);
        expectOnTheirTowers(slots, after.directory, edit.gone, edit.name);
        EXPECT_EQ(report.movedValues > 0, edit.idsChange) << edit.name;
        // Each deleted valued line leaves one set-aside entry, in both the list and the report.
        ASSERT_EQ(setAside.size(), edit.gone.size()) << edit.name;
        ASSERT_EQ(report.setAside.size(), edit.gone.size()) << edit.name;
        for (std::size_t k = 0; k < edit.gone.size(); ++k) {
            const TowerId key = firstSetAsideKey + static_cast<TowerId>(k);
            EXPECT_EQ(*slots[0].numbers.find(key), static_cast<std::int32_t>(edit.gone[k])) << edit.name;
            EXPECT_EQ(report.setAside[k].reason, SetAsideReason::NotInDirectory);
            // Two values: the Line number and the Remark text of the same tower.
            EXPECT_EQ(report.setAside[k].values, 2);
            // The report text gives each set-aside tower a line of its own, ending in its value
            // count.
            EXPECT_NE(reattachmentText(report).find(report.setAside[k].tower + ": 2 values\n"),
                      std::string::npos) << reattachmentText(report);
        }

        // Saved against the edited directory and opened against the old one: every value is back
        // on its tower, a deleted tower's among them.
        const DocumentContents back = reopened(after.directory, slots, setAside);
        // setAside was saved with the edited directory, so the deleted tower's values travel in
        // the record and return to its tower, which the old directory still holds.
        UserFieldSlots backSlots = slotsOf(back);
        SetAsideTowers backAside = back.ownership->setAside;
        const ReattachmentReport backReport =
            reattachValues(backSlots, backAside, back.ownership->owners, true, before.directory);
        expectOnTheirTowers(backSlots, before.directory, {}, edit.name + ", back");
        // With every tower found again, nothing is left aside.
        EXPECT_TRUE(backAside.empty()) << edit.name;
        EXPECT_TRUE(backReport.setAside.empty()) << edit.name;
    }
}

TEST_F(ValuesFollowTowers, ADocumentWithoutTheRecordIsReadByIdAsBefore)
{
    // Encoded with no ownership record, the document decodes with none, and the values stay under
    // their stored ids.
    const DocumentContents contents = decodeDocument(encodeDocument("TQ102665", 50000, fields));
    EXPECT_FALSE(contents.ownership);
    EXPECT_EQ(contents.fields[0].numbers, fields[0].numbers);
    EXPECT_EQ(contents.fields[1].texts, fields[1].texts);
}

TEST_F(ValuesFollowTowers, TheOwnershipRecordFollowsTheFieldsAndLeavesThemAsTheyWere)
{
    const ValueOwnership ownership{valueOwners(fields, before.directory), {}};
    // The same fields encoded without and with the record, to compare the bytes.
    const std::string plain = encodeDocument("TQ102665", 50000, fields);
    const std::string withOwners = encodeDocument("TQ102665", 50000, fields, ownership);
    // The record is appended after the fields: the plain encoding is an exact prefix of the one
    // with owners, and decoding gives the record back equal.
    ASSERT_GT(withOwners.size(), plain.size());
    EXPECT_EQ(withOwners.substr(0, plain.size()), plain);
    EXPECT_EQ(decodeDocument(withOwners).ownership, ownership);
    // Bytes after the record are refused, not ignored.
    EXPECT_THROW(decodeDocument(withOwners + "junk"), ArchiveFormatError);
    // With no value to name, nothing is added.
    EXPECT_EQ(encodeDocument("TQ102665", 50000, UserFieldSlots{}, ownership).size(), 21u);
}

TEST_F(ValuesFollowTowers, AValueThatCouldBelongToEitherOfTwoTowersIsSetAside)
{
    // The namesakes lose their grid positions, and the one tower of its name becomes two.
    const std::size_t namesake = valued[5];
    const std::size_t other = valued[6];
    const std::size_t single = valued[4];
    std::vector<std::string> editedLines = lines;
    // Both namesakes lose their grid reference, so neither can be found where it stood.
    for (const std::size_t line : {namesake, other}) editedLines[line] = withColumn(lines[line], gridColumn, "");
    editedLines[single] = withColumn(lines[single], gridColumn, "SV000200");
    editedLines.push_back(withColumn(lines[single], gridColumn, "SV000100"));
    const Compiled after = compile(editedLines);

    DocumentContents contents = reopened(before.directory, fields);
    UserFieldSlots slots = slotsOf(contents);
    SetAsideTowers setAside = contents.ownership->setAside;
    const ReattachmentReport report = reattachValues(slots, setAside, contents.ownership->owners, true, after.directory);
    std::vector<std::int32_t> setAsideLines;
    // Each set-aside entry's number names its original line; sorting both lists makes the check
    // ignore the entries' order.
    for (std::size_t k = 0; k < setAside.size(); ++k)
        setAsideLines.push_back(*slots[0].numbers.find(firstSetAsideKey + static_cast<TowerId>(k)));
    std::sort(setAsideLines.begin(), setAsideLines.end());
    std::vector<std::int32_t> expected{static_cast<std::int32_t>(single), static_cast<std::int32_t>(namesake),
                                       static_cast<std::int32_t>(other)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(setAsideLines, expected);
    // A tower that lost its grid position is gone from where it stood; the one tower that
    // became two could be either.
    int ambiguous = 0;
    // Only the split tower's entry is Ambiguous; the namesakes' entries give another reason.
    for (const SetAsideNote& note : report.setAside) ambiguous += note.reason == SetAsideReason::Ambiguous ? 1 : 0;
    EXPECT_EQ(ambiguous, 1);
    EXPECT_NE(reattachmentText(report).find("belong to more than one tower of their name"), std::string::npos);
}

TEST(ValueOwners, ATowerAloneOfItsNameIsFoundAtACorrectedGridPosition)
{
    // Aston is alone of its name; the two Bexley lines share one and differ by grid reference
    // only.
    const std::vector<std::string> before = {"NG\\FULL\\Place\\Dedicn", "TQ102665\\Kent\\Aston\\S Mary",
                                             "TQ202665\\Kent\\Bexley\\S John", "TQ302665\\Kent\\Bexley\\S John"};
    std::vector<std::string> after = before;
    // Inserting Chart first shifts every old line down one, so after[2] is the old Aston line and
    // after[3] the old first Bexley line.
    after.insert(after.begin() + 1, "TQ402665\\Kent\\Chart\\S Anne");
    after[2] = "TQ102667\\Kent\\Aston\\S Mary";    // corrected, alone of its name: found
    after[3] = "TQ202667\\Kent\\Bexley\\S John";   // corrected, with a namesake: not found
    const Compiled from = compile(before);
    const Compiled to = compile(after);
    UserFieldSlots slots;
    slots[0] = UserField{"N", FieldType::Number, {{from.idOfLine[1], 1}, {from.idOfLine[2], 2}, {from.idOfLine[3], 3}}, {}};
    SetAsideTowers setAside;
    const ReattachmentReport report = reattachValues(slots, setAside, valueOwners(slots, from.directory), true, to.directory);
    // Aston's value follows it to its corrected grid position, found as the only tower of its
    // name.
    EXPECT_EQ(*slots[0].numbers.find(to.idOfLine[2]), 1);
    EXPECT_EQ(*slots[0].numbers.find(to.idOfLine[4]), 3);
    ASSERT_EQ(setAside.size(), 1u);
    // The corrected Bexley cannot be told from its namesake by name, so its value 2 is kept aside.
    EXPECT_EQ(*slots[0].numbers.find(firstSetAsideKey), 2);
    ASSERT_EQ(report.setAside.size(), 1u);
    // The report names the tower by place, county and dedication, with the grid reference it had
    // when the value was saved.
    EXPECT_EQ(report.setAside[0].tower, "Bexley, Kent, S John (TQ202665)");
    EXPECT_EQ(report.setAside[0].reason, SetAsideReason::NotInDirectory);
}

// Two towers of one name at different places; the first leaves the directory, then comes back
// as the second leaves (or is named apart). Its value was kept aside, and the tower standing
// where it stood may be its own: the second's value is not put on it as if moved there.
TEST(ValueOwners, ANamesakeIsNotTakenToHaveMovedWhereAKeptAsideValuesTowerStands)
{
    const std::string header = "NG\\FULL\\Place\\Dedicn\\Bells";
    const std::string alpha = "TQ102665\\Surrey\\Alpha\\S Mary\\8";
    const std::string six = "TQ150650\\Surrey\\Delta\\S Peter\\6";
    const std::string five = "TQ160660\\Surrey\\Delta\\S Peter\\5";
    // Both Delta towers stand in the first directory; the second drops the six-bell one.
    const Compiled first = compile({header, alpha, six, five});
    const Compiled second = compile({header, alpha, five});
    // The third either brings the six back alone, or brings it back while the five is renamed
    // Delta Green.
    const std::vector<std::vector<std::string>> thirds = {
        {header, alpha, six}, {header, alpha, six, "TQ160660\\Surrey\\Delta Green\\S Peter\\5"}};
    for (const auto& lines : thirds) {
        const Compiled third = compile(lines);
        UserFieldSlots slots;
        // Each value equals its tower's bells, so a value on the wrong Delta shows as a mismatch
        // below.
        slots[0] = UserField{"Bells", FieldType::Number, {{first.idOfLine[2], 6}, {first.idOfLine[3], 5}}, {}};
        SetAsideTowers setAside;
        // Saved with each directory, then opened with the next.
        for (const auto& [savedWith, openedWith] : {std::pair{&first, &second}, std::pair{&second, &third}}) {
            const DocumentContents saved = decodeDocument(encodeDocument(
                "TQ102665", 50000, slots, {valueOwners(slots, savedWith->directory, setAside), setAside}));
            // The decoded fields replace the slots, as a reopened document's would.
            std::copy(saved.fields.begin(), saved.fields.end(), slots.begin());
            setAside = saved.ownership->setAside;
            reattachValues(slots, setAside, saved.ownership->owners, true, openedWith->directory);
        }
        std::size_t shown = 0;
        for (const auto& [id, tower] : third.directory.towers()) {
            const std::int32_t* value = slots[0].numbers.find(id);
            if (value == nullptr) continue;
            ++shown;
            EXPECT_EQ(*value, tower.bells) << lines.back() << ": a tower's value on its namesake";
        }
        // Both values are accounted for: each either shows on a tower with its own bell count or
        // is still aside, and none is lost or shown twice.
        EXPECT_EQ(shown + setAside.size(), 2u) << lines.back();
    }
}

// Twins, one with a value; the other is moved, and its value kept aside. The one left alone
// then gets a value of its own, and the directory is renumbered: that value stays on its tower.
TEST(ValueOwners, AValueGivenAfterATwinMovedAwayFollowsItsTowerThoughTheTwinsValueIsAside)
{
    // The WebPage column is the only difference between the two Barton lines of the first
    // directory.
    const std::string header = "NG\\FULL\\Place\\Dedicn\\WebPage";
    const std::string stayed = "TQ202665\\Kent\\Barton\\S Paul\\a";
    const std::string moved = "TQ202666\\Kent\\Barton\\S Paul\\b";
    const Compiled first = compile({header, stayed, "TQ202665\\Kent\\Barton\\S Paul\\b"});
    // The b twin moves to another grid reference.
    const Compiled second = compile({header, stayed, moved});
    // Chart inserted first renumbers the directory; the ASSERT below makes sure the stayed tower's
    // id really changes.
    const Compiled third = compile({header, "TQ500500\\Kent\\Chart\\S Anne", stayed, moved});
    ASSERT_NE(third.idOfLine[2], second.idOfLine[1]);
    UserFieldSlots slots;
    // Only the b twin has a value, 2.
    slots[0] = UserField{"N", FieldType::Number, {{first.idOfLine[2], 2}}, {}};
    SetAsideTowers setAside;
    // One save and reopen, reusing slots and setAside across calls.
    const auto saveAndOpen = [&](const Compiled& savedWith, const Compiled& openedWith) {
        const DocumentContents saved = decodeDocument(encodeDocument(
            "TQ102665", 50000, slots, {valueOwners(slots, savedWith.directory, setAside), setAside}));
        std::copy(saved.fields.begin(), saved.fields.end(), slots.begin());
        setAside = saved.ownership->setAside;
        return reattachValues(slots, setAside, saved.ownership->owners, true, openedWith.directory);
    };
    // The b twin moved away from its twin, so its value is kept aside.
    saveAndOpen(first, second);
    ASSERT_EQ(setAside.size(), 1u);
    // The user now gives the stayed tower value 1, under its id in the second directory.
    slots[0].numbers.set(second.idOfLine[1], 1);
    const ReattachmentReport report = saveAndOpen(second, third);
    // After renumbering, value 1 must be on the stayed tower's new id and nothing on the moved
    // one: the kept-aside 2 is not put there.
    const std::int32_t* value = slots[0].numbers.find(third.idOfLine[2]);
    ASSERT_NE(value, nullptr) << "the value given to the tower left alone is kept aside";
    EXPECT_EQ(*value, 1);
    EXPECT_EQ(slots[0].numbers.find(third.idOfLine[3]), nullptr);
    ASSERT_EQ(report.setAside.size(), 1u);
    // The one entry still aside is the b twin's single value.
    EXPECT_EQ(report.setAside[0].values, 1);
}

TEST(ValueOwners, AValueOfTwinsStaysAsideWhenOneTwinGetsAValueOfItsOwn)
{
    const std::vector<std::string> before = {"NG\\FULL\\Place\\Dedicn", "TQ120620\\Kent\\Cray\\S Paul"};
    // The one Cray tower appears on two identical lines after Chart: twins that nothing tells
    // apart.
    const std::vector<std::string> after = {"NG\\FULL\\Place\\Dedicn", "TQ402665\\Kent\\Chart\\S Anne",
                                            before[1], before[1]};
    const Compiled from = compile(before);
    const Compiled to = compile(after);
    UserFieldSlots slots;
    slots[0] = UserField{"N", FieldType::Number, {{from.idOfLine[1], 1}}, {}};
    SetAsideTowers setAside;
    // The Cray value cannot be given to either twin, so it is kept aside.
    reattachValues(slots, setAside, valueOwners(slots, from.directory), true, to.directory);
    ASSERT_EQ(setAside.size(), 1u);

    // The user gives the first twin a value, saves, and opens the document again.
    slots[0].numbers.set(to.idOfLine[2], 2);
    // Saved and reopened against the same directory, so no id changes and only the set-aside value
    // could move.
    const DocumentContents saved = decodeDocument(
        encodeDocument("TQ102665", 50000, slots, {valueOwners(slots, to.directory), setAside}));
    std::copy(saved.fields.begin(), saved.fields.end(), slots.begin());
    setAside = saved.ownership->setAside;
    const ReattachmentReport report = reattachValues(slots, setAside, saved.ownership->owners, true, to.directory);
    // The user's value stays on the first twin, the second twin gets nothing, and the old value
    // stays aside as Ambiguous.
    EXPECT_EQ(*slots[0].numbers.find(to.idOfLine[2]), 2);
    EXPECT_EQ(slots[0].numbers.find(to.idOfLine[3]), nullptr);
    ASSERT_EQ(report.setAside.size(), 1u);
    EXPECT_EQ(report.setAside[0].reason, SetAsideReason::Ambiguous);
}

// Twins (two rings in one church) are told apart by their numbers alone, and only while all of
// them still stand under the numbers they had; otherwise their values are kept aside, and stay
// aside.
TEST(ValueOwners, TwinsKeepTheirValuesOnlyWhileTheirNumbersStand)
{
    // Ten and six share grid reference, place and dedication; their bells are all that differs.
    const std::string header = "NG\\FULL\\Place\\Dedicn\\Bells";
    const std::string aston = "SU100100\\Kent\\Aston\\S John\\5";
    const std::string ten = "SU300300\\Kent\\Twinford\\S John\\10";
    const std::string six = "SU300300\\Kent\\Twinford\\S John\\6";
    const std::string chart = "SU500500\\Kent\\Chart\\S Anne\\8";
    const std::string sixApart = "SU300300\\Kent\\Twinford\\S John (back ring)\\6";
    const std::string tenMoved = "SU300301\\Kent\\Twinford\\S John\\10";
    struct Row {
        std::string edit;
        std::vector<std::string> after;
        std::vector<std::int32_t> valuedRings;  // by bells
        // Expected count of set-aside entries after each open.
        std::size_t setAside;
    };
    // Twins keep their values only while both keep the ids they had: no change or a line added
    // after them leaves them, but removing or adding a line before them, removing or renaming a
    // ring, or moving the valued one sets each valued ring's value aside.
    const std::vector<Row> rows = {
        {"unchanged", {header, aston, ten, six}, {10, 6}, 0},
        {"unchanged, one valued", {header, aston, ten, six}, {6}, 0},
        {"a line added after them", {header, aston, ten, six, chart}, {10, 6}, 0},
        {"the line before them removed", {header, ten, six}, {10, 6}, 2},
        {"the line before them removed, one valued", {header, ten, six}, {10}, 1},
        {"a line added before them, one valued", {header, chart, aston, ten, six}, {6}, 1},
        {"the other ring removed", {header, aston, ten}, {10}, 1},
        {"the other ring named apart", {header, aston, ten, sixApart}, {10}, 1},
        {"the valued ring named apart", {header, aston, ten, sixApart}, {6}, 1},
        {"the valued ring's grid reference corrected", {header, aston, tenMoved, six}, {10}, 1},
    };
    const Compiled from = compile({header, aston, ten, six});
    for (const Row& row : rows) {
        UserFieldSlots slots;
        slots[0] = UserField{"Bells", FieldType::Number, {}, {}};
        // A ring listed in the row gets its bell count as its value.
        for (const std::size_t line : {2, 3}) {
            const std::int32_t bells = from.directory.tower(from.idOfLine[line])->bells;
            if (std::find(row.valuedRings.begin(), row.valuedRings.end(), bells) != row.valuedRings.end())
                slots[0].numbers.set(from.idOfLine[line], bells);
        }
        // Saved against the directory before, then opened against the edited one twice, saved
        // in between: what was kept aside the first time stays aside.
        SetAsideTowers setAside;
        const Compiled to = compile(row.after);
        // First pass saved against the old directory, second against the edited one after the
        // first open; both open against the edited directory, and the count kept aside must be the
        // same each time.
        for (const TowerDirectory* savedWith : {&from.directory, &to.directory}) {
            const DocumentContents saved = decodeDocument(
                encodeDocument("TQ102665", 50000, slots, {valueOwners(slots, *savedWith, setAside), setAside}));
            std::copy(saved.fields.begin(), saved.fields.end(), slots.begin());
            setAside = saved.ownership->setAside;
            reattachValues(slots, setAside, saved.ownership->owners, true, to.directory);
            EXPECT_EQ(setAside.size(), row.setAside) << row.edit;
            std::size_t shown = 0;
            // Every shown value must sit on a ring with that many bells, so a value on the other
            // twin fails.
            for (const auto& [id, tower] : to.directory.towers()) {
                const std::int32_t* value = slots[0].numbers.find(id);
                if (value == nullptr) continue;
                ++shown;
                EXPECT_EQ(*value, tower.bells) << row.edit << ": a ring's value on the other ring";
            }
            // Each valued ring's value is either shown or aside.
            EXPECT_EQ(shown + row.setAside, row.valuedRings.size()) << row.edit;
        }
    }
}

TEST(ValueOwners, AValueUnderANumberNoTowerHeldIsSetAsideOnceItsOwnersAreKnown)
{
    // Chart takes Aston's old number and Aston Bury's; Bury's new number held no tower before,
    // yet a value lay under it, as an older document's can.
    const std::vector<std::string> before = {"NG\\FULL\\Place\\Dedicn", "TQ102665\\Kent\\Aston\\S Mary",
                                             "TQ202665\\Kent\\Bury\\S John"};
    // Chart first: it takes Aston's old id, Aston takes Bury's, and Bury gets one that no old
    // tower held.
    const std::vector<std::string> after = {before[0], "TQ402665\\Kent\\Chart\\S Anne", before[1], before[2]};
    const Compiled from = compile(before);
    const Compiled to = compile(after);
    ASSERT_EQ(from.directory.tower(to.idOfLine[3]), nullptr);
    for (const bool ownersComplete : {true, false}) {
        UserFieldSlots slots;
        // Value 1 on old Aston and value 9 under Bury's new id, which no old tower owns.
        slots[0] = UserField{"N", FieldType::Number, {{from.idOfLine[1], 1}, {to.idOfLine[3], 9}}, {}};
        SetAsideTowers setAside;
        // valueOwners finds no owner for the 9, and ownersComplete decides what becomes of it.
        const ReattachmentReport report =
            reattachValues(slots, setAside, valueOwners(slots, from.directory), ownersComplete, to.directory);
        EXPECT_EQ(*slots[0].numbers.find(to.idOfLine[2]), 1);
        // With owners complete, an ownerless value is kept aside as Unknown.
        if (ownersComplete) {
            EXPECT_EQ(slots[0].numbers.find(to.idOfLine[3]), nullptr);  // not on Bury
            ASSERT_EQ(report.setAside.size(), 1u);
            EXPECT_EQ(report.setAside[0].reason, SetAsideReason::Unknown);
        } else {
            EXPECT_EQ(*slots[0].numbers.find(to.idOfLine[3]), 9);  // read by its number, as before, and said
            // Otherwise it stays under its id and is counted in shownByNumber, the count the
            // report text opens with.
            EXPECT_EQ(report.shownByNumber, 1);
            EXPECT_TRUE(reattachmentText(report).starts_with("1 value is under a tower number that had no tower"))
                << reattachmentText(report);
        }
    }
}

TEST(ValueOwners, TheReportNamesTenTowersOfEachKindAndCountsTheRest)
{
    // A report built by hand, to test reattachmentText alone.
    ReattachmentReport report;
    report.movedValues = 1;
    // Twelve distinct towers not in the directory, plus a thirteenth entry repeating Tower 11's
    // name.
    for (int i = 0; i < 12; ++i)
        report.setAside.push_back({"Tower " + std::to_string(i), SetAsideReason::NotInDirectory, 1});
    report.setAside.push_back({"Tower 11", SetAsideReason::NotInDirectory, 1});  // a namesake
    // Two Ambiguous entries of one name merge into one line with their values summed: 3 values of
    // 2 towers.
    report.setAside.push_back({"Twin", SetAsideReason::Ambiguous, 2});
    report.setAside.push_back({"Twin", SetAsideReason::Ambiguous, 1});
    const std::string text = reattachmentText(report);
    // The first line counts moved values, in the singular for one.
    EXPECT_EQ(text.substr(0, text.find('\n')), "1 value moved to its tower's new number in this directory.");
    EXPECT_NE(text.find("13 values belong to towers not found in this directory by their names and grid references, and "
                        "are kept with the document:\n"
                        "  Tower 0\n"),
              std::string::npos);
    // Only the first ten entries are named; the other three, the repeated name among them, are
    // counted as more towers, so Tower 10 is never named.
    EXPECT_NE(text.find("  Tower 9\n  and 3 more towers\n"), std::string::npos);
    EXPECT_EQ(text.find("Tower 10"), std::string::npos);
    EXPECT_NE(text.find("3 values could each belong to more than one tower of their name and are kept "
                        "with the document:\n  Twin: 3 values of 2 towers of that name\n"),
              std::string::npos);
    // An empty report gives no text.
    EXPECT_EQ(reattachmentText({}), "");
}

}  // namespace
