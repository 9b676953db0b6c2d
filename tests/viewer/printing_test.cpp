/*
 * Drives the viewer's list printing end to end and reads back what it produced. Tests print to a
 * PostScript file on A4 through the shared print settings, then parse its page markers, moveto
 * positions and strsplit text lines. They check the page count, the margins, the wrapping of long
 * lines, the margin checks of the print setup dialog and the print preview. The print settings and
 * page setup are process-wide, so the dialog test restores the 15 mm margins when it ends.
 */
#include <algorithm>
#include <cstdio>
#include <sstream>

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/generic/prntdlgg.h>
#include <wx/printdlg.h>

#include "document/command_ids.h"
#include "viewer/frame_menus.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/printing.h"

namespace {

// Three hundred towers named Tower 001 to Tower 300. The fixed three-digit number keeps any name
// from being a substring of another, so each can be counted alone.
std::string threeHundredTowers()
{
    std::string source = "NG\\FULL\\Place\\Bells\n";
    for (int i = 1; i <= 300; ++i) {
        char line[64];
        // For i = 300 this gives "TQ100630\Kent\Tower 300\6".
        std::snprintf(line, sizeof line, "TQ1%02d6%02d\\Kent\\Tower %03d\\6\n", i % 100, i / 10, i);
        source += line;
    }
    return source;
}

int count(const std::string& text, const std::string& what)
{
    int found = 0;
    // Searching again from one past each match counts overlapping matches, so "MM" is found three
    // times in "MMMM".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
    return found;
}

class PrintingTest : public ViewerTest {
protected:
    // The list printed on A4 as PostScript into a file: the toolkit's own printing cannot print
    // without a dialog here.
    std::string printedPostScript()
    {
        wxPrintData data;
        data.SetPaperId(wxPAPER_A4);
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename((folder / "list.ps").string());
        // printList reads these process-wide settings, so this is the data it prints with, and it
        // stays there for later tests.
        printSettings().SetPrintData(data);
        printList(*frame, document(), PrintRequest::WithoutDialog);
        // A file that was never written gives an empty text, which fails the checks instead of
        // stopping the test.
        return folder.read("list.ps").value_or("");
    }
};

TEST_F(PrintingTest, EveryTowerIsPrintedOverAsManyPagesAsItTakes)
{
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    openViewer(threeHundredTowers());
    const std::string printed = printedPostScript();
    // Each page of the file begins with a %%Page: comment, so this counts the pages.
    const int pages = count(printed, "%%Page:");
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 12);
    for (int i = 1; i <= 300; ++i) {
        char place[16];
        std::snprintf(place, sizeof place, "Tower %03d", i);
        ASSERT_EQ(count(printed, place), 1) << place;
    }
    // The towers must print in the document's order.
    EXPECT_LT(printed.find("Tower 001"), printed.find("Tower 300"));
}

// A text the PostScript file prints: where it starts, in points from the paper's bottom left,
// and on which page.
struct PrintedText {
    double x = 0;
    double y = 0;
    int page = 0;
    std::string text;
};

// Pairs each text line with the last moveto before it. The page number rises at each %%Page: line,
// so any text before the first marker gets page 0.
std::vector<PrintedText> printedTexts(const std::string& postScript)
{
    std::vector<PrintedText> texts;
    std::istringstream lines(postScript);
    int page = 0;
    PrintedText next;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("%%Page:")) ++page;
        if (line.ends_with(" moveto") && std::sscanf(line.c_str(), "%lf %lf", &next.x, &next.y) == 2) continue;
        if (line.starts_with("(") && line.ends_with(") (\\n) strsplit")) {
            // For "(Tower 001) (\n) strsplit", 25 characters long, the opening bracket and the
            // 15-character suffix are dropped, leaving "Tower 001".
            next.text = line.substr(1, line.size() - std::string(") (\\n) strsplit").size() - 1);
            next.page = page;
            texts.push_back(next);
        }
    }
    return texts;
}

// Points a text takes in 10-point Helvetica, the printer's font: W 944, a blank 278 thousandths
// of the size, and at most 667 for any other character of these lines.
double helveticaWidth(const std::string& text)
{
    double width = 0;
    // M is taken as 8.33 points, so the 150-M word is 1249.5 points wide, wider than the page at
    // either margin.
    for (const char c : text) width += c == 'W' ? 9.44 : c == 'M' ? 8.33 : c == ' ' ? 2.78 : 6.67;
    return width;
}

TEST_F(PrintingTest, LinesKeepTheMarginsAndALongOneWrapsOntoIndentedLinesOfItsPage)
{
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    std::string source = threeHundredTowers();
    std::string longName;
    // Each word is 7 × 9.44 + 2.78 = 68.86 points, so forty words make 2754.4 points, about six
    // lines of the 510 points between 15 mm margins.
    for (int word = 0; word < 40; ++word) longName += "WWWWWWW ";
    source += "TQ100600\\Kent\\" + longName + "\\8\n";
    const std::string longWord(150, 'M');  // a web address, say: no blank to wrap at
    source += "TQ100601\\Kent\\" + longWord + "\\8\n";
    openViewer(source);
    // The A4 sheet in points, and the factor that turns millimetres into points.
    constexpr double a4Width = 595.28, a4Height = 841.89, pointsPerMM = 72 / 25.4;
    for (const int margin : {15, 30}) {
        pageSetup().SetMarginTopLeft(wxPoint(margin, margin));
        pageSetup().SetMarginBottomRight(wxPoint(margin, margin));
        const std::vector<PrintedText> texts = printedTexts(printedPostScript());
        ASSERT_GT(texts.size(), 300u);
        // A 15 mm margin is 42.52 points from each edge and a 30 mm margin 85.04 points; half a
        // point of slack is allowed on the low side.
        const double edge = margin * pointsPerMM;
        std::vector<PrintedText> pieces;
        int ms = 0;
        for (const PrintedText& text : texts) {
            EXPECT_GE(text.x, edge - 0.5) << margin << " mm: " << text.text;
            EXPECT_GE(text.y, edge - 0.5) << margin << " mm: " << text.text;
            EXPECT_LE(text.y, a4Height - edge) << margin << " mm: " << text.text;
            if (text.text.find("WWW") != std::string::npos) pieces.push_back(text);
            // Every M of the long word must be printed, on pieces that each end within the right
            // margin.
            if (text.text.find("MMM") == std::string::npos) continue;
            ms += static_cast<int>(std::count(text.text.begin(), text.text.end(), 'M'));
            EXPECT_LE(text.x + helveticaWidth(text.text), a4Width - edge) << margin << " mm: " << text.text;
        }
        EXPECT_EQ(ms, 150) << margin << " mm";
        // Forty words of seven W need a few lines between the margins, each after the first
        // indented, all on one page; no W falls off.
        ASSERT_GE(pieces.size(), 4u) << margin << " mm";
        int ws = 0;
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            ws += static_cast<int>(std::count(pieces[piece].text.begin(), pieces[piece].text.end(), 'W'));
            EXPECT_EQ(pieces[piece].page, pieces[0].page);
            if (piece > 0) {
                // Each continuation starts more than 5 points to the right of the first piece.
                EXPECT_GT(pieces[piece].x, pieces[0].x + 5) << margin << " mm";
            }
            // Each piece fits the width between the margins, less its own indent from the first
            // piece.
            EXPECT_LE(helveticaWidth(pieces[piece].text), a4Width - 2 * edge - (pieces[piece].x - pieces[0].x))
                << pieces[piece].text;
        }
        // Forty words of seven W make 280.
        EXPECT_EQ(ws, 280) << margin << " mm";
    }
}

// Margins that leave the list too little of the page, or that would be read otherwise than typed,
// are refused with a message, and the dialog stays open with them as typed.
TEST_F(PrintingTest, MarginsPrintSetupCannotKeepAreRefusedAndStayAsTyped)
{
    openViewer(threeHundredTowers());
    // 81 + 80 = 161 mm leaves 49 mm of the 210 mm A4 width, which is what that message starts
    // with. The other rows hold typed values the dialog would read otherwise.
    const struct {
        const char* left;
        const char* right;
        const char* said;
    } refused[] = {
        {"81", "80", "These margins leave 49 by "},
        {"12.5", "15", "The left margin, \"12.5\", would be read as 12 mm: a margin is a whole number"},
        {"15", "-30", "The right margin, \"-30\", would be read as 0 mm: "},
        {"15 mm", "15", "The left margin, \"15 mm\", would be read as 15 mm: "},
    };
    std::vector<wxString> said;
    std::vector<wxString> stayed;
    // The setup dialog's handler is queued first, then one for each refused row's message box,
    // which answers OK and keeps the message.
    expectDialog([&](wxDialog& dialog) {
        return whenShown(dialog, [&](wxDialog& shown) {
            auto& setup = dynamic_cast<wxGenericPageSetupDialog&>(shown);
            for (const auto& row : refused) {
                // ChangeValue sets the text without sending a text-change event.
                setup.m_marginLeftText->ChangeValue(row.left);
                setup.m_marginRightText->ChangeValue(row.right);
                pressButton(shown, wxID_OK);
                // After each refusal the boxes must still hold what was typed.
                stayed.push_back(setup.m_marginLeftText->GetValue() + " " + setup.m_marginRightText->GetValue());
            }
            // 20 + 80 mm leaves 110 mm of the width, which is accepted and closes the dialog.
            setup.m_marginLeftText->ChangeValue("20");
            setup.m_marginRightText->ChangeValue("80");
            pressButton(shown, wxID_OK);
        });
    });
    for (std::size_t row = 0; row < std::size(refused); ++row) {
        expectDialog([&said](wxDialog& box) {
            said.push_back(messageOf(box));
            return wxID_OK;
        });
    }
    // Opens the page setup; the queued handlers run while it is modal.
    frame->runCommand(wxID_PRINT_SETUP);
    ASSERT_EQ(said.size(), std::size(refused));
    ASSERT_EQ(stayed.size(), std::size(refused));
    for (std::size_t row = 0; row < std::size(refused); ++row) {
        EXPECT_TRUE(said[row].StartsWith(refused[row].said)) << said[row];
        EXPECT_EQ(stayed[row], wxString(refused[row].left) + " " + refused[row].right);
    }
    EXPECT_EQ(pageSetup().GetMarginTopLeft().x, 20);
    EXPECT_EQ(pageSetup().GetMarginBottomRight().x, 80);
    // The page setup is process-wide, and later tests expect the 15 mm default.
    pageSetup().SetMarginTopLeft(wxPoint(15, 15));
    pageSetup().SetMarginBottomRight(wxPoint(15, 15));
}

TEST_F(PrintingTest, ThePreviewKnowsThePageCount)
{
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    openViewer(threeHundredTowers());
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    // Fresh A4 data replaces the file output that earlier tests may have left in the shared
    // settings.
    printSettings().SetPrintData(data);
    frame->mapView()->canvas()->SetFocus();
    settle();
    frame->runCommand(wxID_PREVIEW);
    wxWindow* preview = nullptr;
    // The preview opens as a top-level window of its own, found by its type.
    ASSERT_TRUE(waitUntil([&preview] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(window) != nullptr) preview = window;
        return preview != nullptr;
    }));
    auto* previewFrame = static_cast<wxPreviewFrame*>(preview);
    wxPrintPreviewBase* pages = previewFrame->GetControlBar()->GetPrintPreview();
    // The preview counts the pages when it first shows one.
    EXPECT_TRUE(waitUntil([pages] { return pages->GetMaxPage() >= 3; })) << pages->GetMaxPage();
    previewFrame->Close(true);
    settle();

    // The keys reach the pane that had them before.
    EXPECT_TRUE(waitUntil([this] { return wxWindow::FindFocus() == frame->mapView()->canvas(); }));
    // F2 opening the Options dialog, cancelled at once, shows that the canvas has the keys again;
    // it must be the only dialog seen.
    expectDialog([](wxDialog&) { return wxID_CANCEL; });
    pressKey(WXK_F2);
    EXPECT_EQ(dialogsSeen(), (std::vector<wxString>{"Options"}));
}

}  // namespace
