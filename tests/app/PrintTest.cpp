// Printing: the customisation report rendered to PDF and read back as text, the page loop's
// end on a page too small for a line, the radio user guide's page recorded at two resolutions,
// and the print commands in the running program with their dialogs answered by the test.

#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "AppFixture.h"
#include "InstalledProgram.h"
#include "PdfOutput.h"
#include "RecordingPaintDevice.h"
#include "app/FrameCommands.h"
#include "app/PrintPainter.h"
#include "app/QMVFormView.h"
#include "app/ViewPrintCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/CustomisationReport.h"
#include "app/core/PrintParameterList.h"
#include "app/core/PrintValueText.h"
#include "app/core/RadioUserGuide.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"
#include "platform/qt/ProgramText.h"

namespace {

// The rule file's path starts at the build's QV_SOURCE_DIR, and the constructors below take it
// from this one constant, so host and store work from the same rules.
const std::string kRules = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";

// The text line that holds `part`; "" when none does.
std::string LineWith(const std::string& text, const std::string& part) {
  // Only the first occurrence counts, so `part` has to be specific enough not to match an earlier
  // line.
  const auto at = text.find(part);
  if (at == std::string::npos) return {};
  // On the first line rfind finds no newline and returns npos; npos + 1 wraps to 0, the start of
  // the text.
  const auto start = text.rfind('\n', at) + 1;
  // Without a closing newline the length is computed from npos and comes out huge; substr cuts it
  // at the end of the text.
  return text.substr(start, text.find('\n', at) - start);
}

// A customisation of the installation's rules outside the program, with every rule default.
class PrintStoreTest : public ::testing::Test {
 protected:
  // The host is a member and so exists before this body runs; TestApp() is then called ahead of
  // the store. Keep this order when adding set-up.
  PrintStoreTest() : host(kRules) {
    TestApp();
    store = std::make_unique<CustomisationStore>(0, 0, kRules.c_str(), 3);
    store->SetDefaults();
  }

  // Declared before the store, so it is destroyed after it.
  QuietModelHost host;
  std::unique_ptr<CustomisationStore> store;
};

// Prints parts of the store's report to a PDF in a temporary directory and hands back the text
// pdftotext finds in it. Tests change the store first and call Render afterwards, as the report is
// built from the store inside Render.
class ReportPdfTest : public PrintStoreTest {
 protected:
  // Title, user and date are fixed so that tests can match the printed header word for word.
  ReportPdfTest() {
    header.title = "customer.cst";
    header.user = "alice";
    header.date = QDate(2026, 3, 5);
  }

  // Fills ten tables of 200 groups with a number and a name each, counting on from table to table.
  // Group 200 of table 3303 gets 3 * 200 + 200 = 800 and the name "Group 800", which the
  // full-customisation test looks for.
  void FillTalkGroups() {
    for (int number = 3300; number <= 3309; ++number)
      for (int group = 1; group <= 200; ++group) {
        const int talkGroup = (number - 3300) * 200 + group;
        // The last group counts 2000, which the remainder turns into 0, so the numbers stay within
        // 0 to 1999.
        store->SetText(CParamIndex(number, group, 1), std::to_string(talkGroup % 2000));
        store->SetText(CParamIndex(number, group, 2), "Group " + std::to_string(talkGroup));
      }
  }

  // Renders print-list entries [begin, end) to a PDF and returns its text.
  std::string Render(int begin, int end, ReportPrintResult* result = nullptr) {
    QPrinter printer(QPrinter::HighResolution);
    // Each call writes the same file name, so a second Render in one test replaces the first PDF.
    const QString path = dir.filePath("report.pdf");
    ToPdf(printer, path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    CustomisationReport report(*store, begin, end);
    const ReportPrintResult printed = PrintCustomisationReport(printer, report, header);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value and does not compile in
    // a function that returns a string.
    EXPECT_TRUE(printed.started);
    if (result) *result = printed;
    // The printer still exists here, so the PDF has to be finished by the time
    // PrintCustomisationReport returns.
    return PdfText(path);
  }

  PrintHeaderText header;
  // Removes itself and the PDFs in it when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(ReportPdfTest, BlankCustomisationPrintsEveryTabInOrderUnderItsHeader) {
  ReportPrintResult result;
  const std::string text = Render(0, kPrintListSize, &result);
  EXPECT_TRUE(result.complete);
  // pdftotext ends each page with a form feed, so the count read back can be held against the
  // number of pages the job reports.
  EXPECT_EQ(PageCount(text), result.pages);
  EXPECT_NE(LineWith(text, "Customisation: customer.cst").find("Page 1"), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(User: alice\s+Printed: 05 Mar 2026)")));
  EXPECT_NE(text.find("Page " + std::to_string(result.pages)), std::string::npos);

  // One entry of each tab, in the tabs' order (a BK1 shows nothing of the Battery tab).
  std::size_t last = 0;
  // The tabs' order is not the order of the numbers: [3284] comes after [8995], for instance. Each
  // address must stand further on in the text than the one before it.
  for (const char* address : {"[0001]", "[1380]", "[3699]", "[3300.1.1]", "[3162.?]", "[6834.4.2]",
                              "[6140]", "[7300]", "[8220.4]", "[8995]", "[3284]", "[9300]"}) {
    const std::size_t at = text.find(address);
    ASSERT_NE(at, std::string::npos) << address;
    EXPECT_GT(at, last) << address;
    last = at;
  }
  // PINs print as asterisks. The checks look at the PIN's own line only, as zeros may well stand
  // elsewhere in the report.
  const std::string pin = LineWith(text, "[6120]");
  EXPECT_NE(pin.find("Master PIN, [6120]"), std::string::npos);
  EXPECT_NE(pin.find("****"), std::string::npos);
  EXPECT_EQ(pin.find("0000"), std::string::npos);
  const std::string resetPin = LineWith(text, "[6125]");
  EXPECT_NE(resetPin.find("********"), std::string::npos);
  EXPECT_EQ(resetPin.find("0000"), std::string::npos);
}

TEST_F(ReportPdfTest, FullCustomisationPrintsEveryTalkGroupAndForcedErrors) {
  // A newer portable shows the talk-group tables 3301 to 3303 beside 3300.
  store->SetText(CParamIndex(901, 1), "AK5");
  FillTalkGroups();
  // No talk-group number reaches 4711, so the search of the whole text below can only find these
  // digits if the PIN itself was printed.
  store->SetText(CParamIndex(6120), "4711");
  // Static cipher key 9 does not exist: its selection cannot be read.
  *static_cast<std::uint8_t*>((*store)[CParamIndex(1150, 1)]) = 9;
  // The unreadable selection must not stop the job: it prints an error mark on its own line, the
  // next element still prints its value, and the report runs on to its last entry.
  ReportPrintResult result;
  const std::string text = Render(0, kPrintListSize, &result);
  EXPECT_TRUE(result.complete);
  EXPECT_GT(result.pages, 100);
  EXPECT_NE(LineWith(text, "Talk Group Alias 3303 #200, [3303.200.2]").find("Group 800"),
            std::string::npos);
  EXPECT_NE(LineWith(text, "Static Cipher Key Selection #1, [1150.1]").find("******ERROR******"),
            std::string::npos);
  EXPECT_NE(LineWith(text, "Static Cipher Key Selection #2, [1150.2]").find("Negotiate"),
            std::string::npos);
  EXPECT_EQ(text.find("4711"), std::string::npos);
  EXPECT_NE(text.find("[9300]"), std::string::npos);
}

TEST_F(ReportPdfTest, DateIsPrintedInEnglishWhateverTheUsersLanguage) {
  // A default-constructed QLocale is a copy of the current default, kept here to be put back.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const PrintListRange dial = PrintListRangeOfTab(12);
  const std::string text = Render(dial.begin, dial.end);
  // The default locale belongs to the whole process, so it is restored before the check and later
  // tests do not run in German.
  QLocale::setDefault(previous);
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(Printed:\s+05 Mar 2026)")))
      << LineWith(text, "Printed");
}

// A text prints as the letters of the customisation's character set, and the set prints by the
// name its page shows.
TEST_F(ReportPdfTest, TextsPrintInTheCharacterSetsLetters) {
  const PrintListRange language = PrintListRangeOfTab(10);
  // The texts are bytes in the customisation's character set, the expected words are UTF-8 as
  // pdftotext writes them. The last letter of the first text is written \x65 because a plain "e"
  // after \xDF is a hex digit and would be read as part of that escape.
  const struct {
    const char* characterSet;
    const char* name;
    std::string text;
    std::string printed;
  } cases[] = {{"1", "Latin 1", "Gr\xFC\xDF\x65", "Grüße"},
               {"5", "Cyrillic", "\xC6\xE5\xED\xE0", "Жена"}};
  for (const auto& c : cases) {
    store->SetText(CParamIndex(8301), c.characterSet);
    store->SetText(CParamIndex(8310), c.text);
    const std::string text = Render(language.begin, language.end);
    const std::string line = LineWith(text, "[8310]");
    EXPECT_NE(line.find(c.printed), std::string::npos) << line;
    const std::string set = LineWith(text, "[8301]");
    EXPECT_NE(set.find(c.name), std::string::npos) << set;
  }
}

// A loop that kept starting pages until a line fitted would never end here. The job has to stop
// after its first page and report itself started but not complete.
TEST_F(ReportPdfTest, PageWithNoRoomForALineEndsTheJob) {
  QPrinter printer(QPrinter::HighResolution);
  ToPdf(printer, dir.filePath("tiny.pdf"));
  // 10 mm is about 28 pt, less than the 36 pt the header alone takes.
  printer.setPageSize(QPageSize(QSizeF(100, 10), QPageSize::Millimeter, "1 cm"));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  CustomisationReport report(*store, 0, kPrintListSize);
  const ReportPrintResult result = PrintCustomisationReport(printer, report, header);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.pages, 1);
  EXPECT_FALSE(result.complete);
}

TEST_F(ReportPdfTest, FullPageBreaksBeforeTheLineThatNoLongerFits) {
  // 36 pt of header and 15 pt lines: a body of 100 pt holds four lines, the fifth moves on.
  const PrintListRange dial = PrintListRangeOfTab(12);
  QPrinter printer(QPrinter::HighResolution);
  const QString path = dir.filePath("short.pdf");
  ToPdf(printer, path);
  // The header and four lines take 36 + 4 * 15 = 96 pt and fit into 100.5 pt; a fifth line would
  // need 111 pt.
  printer.setPageSize(QPageSize(QSizeF(400, 100.5), QPageSize::Point, "short"));
  // Without margins the whole page height is available, which the sum above relies on.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  CustomisationReport report(*store, dial.begin, dial.end);
  const ReportPrintResult result = PrintCustomisationReport(printer, report, header);
  ASSERT_TRUE(result.complete);
  const std::string text = PdfText(path);
  // This is everything after the first form feed, later pages included. Together with the check
  // that #4 is missing from page one it shows where the break fell.
  const std::string secondPage = text.substr(text.find('\f') + 1);
  EXPECT_NE(text.substr(0, text.find('\f')).find("Dial Mode Enabled #3, [9000.3.1]"),
            std::string::npos);
  EXPECT_EQ(text.substr(0, text.find('\f')).find("#4, [9000.4.1]"), std::string::npos);
  EXPECT_NE(secondPage.find("Dial Mode Enabled #4, [9000.4.1]"), std::string::npos);
}

// The radio user guide's page drawn on a recording device at `dpi`.
class GuidePageTest : public PrintStoreTest {
 protected:
  // Draws the header first and passes what DrawPageHeader returns on to the page routine. The test
  // has to fill `texts` beforehand. The recording returned belongs to `device`, so it is valid
  // only as long as the device is.
  RecordingPaintEngine& Draw(RecordingPaintDevice& device, const QImage& upper,
                             const QImage& lower) {
    QPainter painter(&device);
    CPrintPainter page(painter, QRect(QPoint(0, 0), QSize(device.width(), device.height())));
    PrintHeaderText header;
    header.userGuide = true;
    page.DrawRadioUserGuidePage(texts, upper, lower, page.DrawPageHeader(header, 1));
    return device.Recorded();
  }

  RadioUserGuideTexts texts;
};

TEST_F(GuidePageTest, PicturesAreTheProjectsOneBitDrawings) {
  for (int id : {179, 180}) {
    const QImage picture = RadioUserGuidePicture(id);
    EXPECT_EQ(picture.size(), QSize(1605, 2048)) << id;
    EXPECT_EQ(picture.depth(), 1) << id;
    // A drawing, not a blank or a black page.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // Every fourth pixel in both directions is looked at, and those darker than mid-grey are
    // counted. That makes 402 * 512 samples, of which more than 500 but fewer than 401 * 512 / 4 =
    // 51328 may be dark.
    int black = 0;
    for (int y = 0; y < gray.height(); y += 4)
      for (int x = 0; x < gray.width(); x += 4) black += gray.pixelColor(x, y).value() < 128;
    EXPECT_GT(black, 500) << id;
    EXPECT_LT(black, (1605 / 4) * (2048 / 4) / 4) << id;
  }
  // An id next to the two valid ones gives a null image.
  EXPECT_TRUE(RadioUserGuidePicture(181).isNull());
}

TEST_F(GuidePageTest, KeysLinesAndPicturesScaleWithTheResolution) {
  texts = MakeRadioUserGuideTexts(*store, "AK3", "Model 960", "Variant 970");
  store->SetText(CParamIndex(3410), "3");
  // The texts were made before 3410 was changed, so the second key's text is read from the store
  // again and set by hand.
  texts.secondKey = PrintValueTextOrError(*store, CParamIndex(3410));
  const QImage upper = RadioUserGuidePicture(179), lower = RadioUserGuidePicture(180);
  struct Case {
    int dpi;
    int pictureWidth, pictureHeight, firstKey, secondKey, reach;
  };
  // At 600 dpi one picture pixel is one device pixel. At 300 dpi everything halves and fractions
  // are dropped: 1605 becomes 802 and 1873 becomes 936.
  for (const Case& c :
       {Case{600, 1605, 2048, 1668, 1873, 340}, Case{300, 802, 1024, 834, 936, 170}}) {
    RecordingPaintDevice device(QSize(c.dpi * 8, c.dpi * 11), c.dpi, true);
    const RecordingPaintEngine& drawn = Draw(device, upper, lower);
    // Fatal, because the next lines index both images.
    ASSERT_EQ(drawn.images.size(), 2u) << c.dpi;
    const QRect top = drawn.images[0].target, bottom = drawn.images[1].target;
    EXPECT_EQ(top.size(), QSize(c.pictureWidth, c.pictureHeight)) << c.dpi;
    // The lower half starts exactly where the upper one ends, so the two read as one picture.
    EXPECT_EQ(bottom.topLeft(), QPoint(top.x(), top.y() + c.pictureHeight)) << c.dpi;
    EXPECT_EQ(drawn.images[0].depth, 1);
    // The pointer lines end 340 picture pixels into the picture, at the smart keys.
    std::vector<QLine> pointers;
    // The page has other lines too, such as the header's rule; the pointers are picked out as the
    // horizontal ones that end at the keys.
    for (const QLine& line : drawn.lines)
      if (line.y1() == line.y2() && line.x2() == top.x() + c.reach) pointers.push_back(line);
    ASSERT_EQ(pointers.size(), 2u) << c.dpi;
    EXPECT_EQ(pointers[0].y1(), top.y() + c.firstKey) << c.dpi;
    EXPECT_EQ(pointers[1].y1(), top.y() + c.secondKey) << c.dpi;
    // Both annotations end at one column, left of where the pointer lines start.
    const auto* first = drawn.Find("Off");
    const auto* second = drawn.Find("High");
    ASSERT_TRUE(first && second) << c.dpi;
    // Each stands at its key's line: its top 5 pt above it.
    const int fivePoints = 5 * c.dpi / 72;
    EXPECT_LT(std::abs(first->baseline.y() - pointers[0].y1()), fivePoints) << c.dpi;
    EXPECT_LT(std::abs(second->baseline.y() - pointers[1].y1()), fivePoints) << c.dpi;
    // The annotations are right-aligned, so the longer one begins further left.
    EXPECT_GT(first->baseline.x(), second->baseline.x());  // "Off" is the shorter
    EXPECT_LT(first->baseline.x(), pointers[0].x1());
    EXPECT_NE(drawn.Find("NXA5000 (With Keypad)"), nullptr);
    EXPECT_NE(drawn.Find("Variant 970"), nullptr);
    EXPECT_NE(drawn.Find("Radio User Guide"), nullptr);
  }
}

TEST_F(GuidePageTest, WithoutBitmapsTheRestOfThePageIsDrawn) {
  texts = MakeRadioUserGuideTexts(*store, "AK9", "", "");
  // The same pictures are passed as in the scaling test; only the device's last argument differs,
  // and no image is recorded.
  RecordingPaintDevice device(QSize(600 * 8, 600 * 11), 600, false);
  const RecordingPaintEngine& drawn =
      Draw(device, RadioUserGuidePicture(179), RadioUserGuidePicture(180));
  EXPECT_TRUE(drawn.images.empty());
  EXPECT_NE(drawn.Find("Unknown catalogue number. (Code is \"AK9\")."), nullptr);
  EXPECT_GE(drawn.lines.size(), 3u);  // the header's rule and the two pointer lines
  bool note = false;
  // The note is recognised by its opening words, so the test does not depend on the rest of its
  // wording.
  for (const auto& text : drawn.texts) note = note || text.text.startsWith("These two annotated");
  EXPECT_TRUE(note);
}

TEST(RadioUserGuideLayoutTest, LongerAnnotationStartsLeftOfThePage) {
  GuidePage page;
  page.right = 4800;
  page.bottom = 6000;
  page.referenceWidth = 1000;
  // The column stays at the reference width of 1000 however long an annotation is: one of 1200
  // units would start at -200. The pointers start at 1000 + 24 = 1024 and the picture at 1024 +
  // 120 = 1144.
  const GuideLayout layout = LayoutRadioUserGuide(page);
  EXPECT_EQ(layout.annotationColumn, 1000);
  // An annotation 1200 units wide starts at column - 1200: left of the page.
  EXPECT_LT(layout.annotationColumn - 1200, page.left);
  EXPECT_EQ(layout.pointerStart, 1000 + 600 / 25);
  EXPECT_EQ(layout.upperPicture.x, layout.pointerStart + 5 * 600 / 25);
  // 4096 is the height of both 2048-pixel halves. The picture is centred at (6000 - 4096) / 2 =
  // 952, which leaves the note 952 units from 5048 down to the page's end.
  EXPECT_EQ(layout.upperPicture.y, (6000 - 4096) / 2);
  EXPECT_EQ(layout.note.y, layout.upperPicture.y + 4096);
  EXPECT_EQ(layout.note.height, 6000 - layout.note.y);
}

TEST(RadioUserGuideModelTest, ModelsAreThoseOfPortables) {
  EXPECT_EQ(RadioUserGuideModel("AK3"), "NXA5000 (With Keypad)");
  EXPECT_EQ(RadioUserGuideModel("AL2"), "Ostrel AL2 (Without Keypad)");
  EXPECT_EQ(RadioUserGuideModel("BK1"), "Unknown catalogue number. (Code is \"BK1\").");
  EXPECT_TRUE(IsPortableRadioType("AK3"));
  EXPECT_TRUE(IsPortableRadioType("AKH"));
  EXPECT_FALSE(IsPortableRadioType("BK1"));
  EXPECT_FALSE(IsPortableRadioType("BQ1"));
  EXPECT_FALSE(IsPortableRadioType(""));
  // rfind from position 0 only tests whether the text begins with "Unknown"; npos means that the
  // code has a model name.
  for (const char* code : {"AK2", "AK3", "AK4", "AL2", "AL3"})
    EXPECT_EQ(RadioUserGuideModel(code).rfind("Unknown", 0), std::string::npos) << code;
}

// The print commands in the running program.
class PrintCommandsTest : public InstalledProgram {
 protected:
  // The base set-up comes first, since the print commands and the output path are taken from the
  // program it prepares.
  void SetUp() override {
    InstalledProgram::SetUp();
    printing = TestApp().GetPrinting();
    ASSERT_NE(printing, nullptr);
    output = Installed("printed.pdf");
  }
  // Answers the print dialog: `choose` sets the range; the job goes to a PDF file.
  void AnswerPrintDialog(std::function<bool(QPrintDialog&)> answer) {
    // The runner is kept and called later, so it holds its own copy of `answer`. What `answer`
    // itself captures by reference must still exist when the command runs. Returning false cancels
    // the job.
    printing->SetPrintDialogRunner([this, answer](QPrintDialog& dialog) {
      modeDuringDialog = Frame().GetFormView()->GetPrintMode();
      printEnabledDuringDialog = Frame().Commands().Action(cmd::PrintCustomisation)->isEnabled();
      // The printer is redirected before the answer is given, so an accepted job goes to the file
      // and not to a real printer.
      ToPdf(*dialog.printer(), QString::fromStdString(output));
      return answer(dialog);
    });
  }
  bool Printed() const { return QFile::exists(QString::fromStdString(output)); }
  std::string Text() const { return PdfText(QString::fromStdString(output)); }
  // A print command must leave the view in mode 0 with its action enabled again, whether the job
  // ran or was cancelled.
  void ExpectModeEnded() {
    EXPECT_EQ(Frame().GetFormView()->GetPrintMode(), 0);
    EXPECT_TRUE(Frame().Commands().Action(cmd::PrintCustomisation)->isEnabled());
  }

  CViewPrintCommands* printing = nullptr;
  std::string output;
  // Neither start value is one the tests expect from an open dialog, so a dialog that never ran
  // cannot pass for one that did.
  int modeDuringDialog = -1;
  bool printEnabledDuringDialog = true;
};

TEST_F(PrintCommandsTest, SelectionIsPreselectedAndPrintsTheCurrentTab) {
  ASSERT_TRUE(Frame().GetFormView()->SelectTab(12, false, true));
  bool offered = false;
  AnswerPrintDialog([&](QPrintDialog& dialog) {
    // The printer Print Setup sets up.
    offered = dialog.printer() == &printing->Printer() &&
              dialog.testOption(QAbstractPrintDialog::PrintSelection) &&
              !dialog.testOption(QAbstractPrintDialog::PrintPageRange) &&
              dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
  });
  Run(cmd::PrintCustomisation);
  EXPECT_TRUE(offered);
  EXPECT_EQ(modeDuringDialog, 1);
  EXPECT_FALSE(printEnabledDuringDialog);
  ExpectModeEnded();
  const std::string text = Text();
  EXPECT_NE(text.find("Customisation: untitled"), std::string::npos);
  EXPECT_NE(text.find("User: " + TestApp().GetLogon().name), std::string::npos)
      << LineWith(text, "User:");
  EXPECT_NE(text.find("[9000.1.1]"), std::string::npos);
  EXPECT_NE(text.find("[9300]"), std::string::npos);
  // [0001] belongs to another tab; its absence shows that only the selected tab was printed.
  EXPECT_EQ(text.find("[0001]"), std::string::npos);
  EXPECT_FALSE(Shown("The page") || Shown("The printer"));
}

// A user name prints as the user dialogs show it, whatever character set the customisation's
// texts use.
TEST_F(PrintCommandsTest, AUserNamePrintsInItsOwnLettersWhateverTheCharacterSet) {
  const std::string before = TestApp().GetLogon().name;
  // The same four bytes would print as "Èâàí" if the name were read in the customisation's Latin
  // 1.
  TestApp().GetLogon().name = "\xC8\xE2\xE0\xED";  // as the user dialogs keep "Иван"
  Doc().SetText(CParamIndex(8301), "1");           // Latin 1 texts
  // Makes sure that Latin 1 really is in force, as otherwise the name could come out right without
  // proving anything.
  ASSERT_EQ(platform::qt::ProgramCodePage(), platform::CodePage::Latin1);
  ASSERT_TRUE(Frame().GetFormView()->SelectTab(12, false, true));
  AnswerPrintDialog([](QPrintDialog&) { return true; });
  Run(cmd::PrintCustomisation);
  // The application object is shared between tests, so the name is put back before the output is
  // checked.
  TestApp().GetLogon().name = before;
  const std::string text = Text();
  EXPECT_NE(text.find("User: Иван"), std::string::npos) << LineWith(text, "User:");
}

TEST_F(PrintCommandsTest, AllPrintsTheWholeCustomisation) {
  AnswerPrintDialog([](QPrintDialog& dialog) {
    // Overrides the preselected Selection, so the current tab no longer limits the job.
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return true;
  });
  Run(cmd::PrintCustomisation);
  const std::string text = Text();
  EXPECT_LT(text.find("[0001]"), text.find("[9300]"));
  EXPECT_GT(PageCount(text), 10);
  ExpectModeEnded();
}

TEST_F(PrintCommandsTest, CancelOrNoTabPrintsNothingAndEndsThePrintMode) {
  AnswerPrintDialog([](QPrintDialog&) { return false; });
  Run(cmd::PrintCustomisation);
  EXPECT_EQ(modeDuringDialog, 1);
  EXPECT_FALSE(Printed());
  ExpectModeEnded();

  // The cancelling runner is still installed and answers this dialog as well. The view reports
  // mode 2 for the guide and 1 for the customisation.
  printing->PrintRadioUserGuide("AK3", "", "");
  EXPECT_EQ(modeDuringDialog, 2);
  EXPECT_FALSE(Printed());
  ExpectModeEnded();

  // Tab 13 can be selected but has nothing to print, so even an accepted dialog leaves no file
  // behind.
  ASSERT_TRUE(Frame().GetFormView()->SelectTab(13, false, true));
  AnswerPrintDialog([](QPrintDialog&) { return true; });
  Run(cmd::PrintCustomisation);
  EXPECT_FALSE(Printed());
  ExpectModeEnded();
}

TEST_F(PrintCommandsTest, PreviewShowsTheCurrentTab) {
  ASSERT_TRUE(Frame().GetFormView()->SelectTab(12, false, true));
  int pages = 0;
  int mode = -1;
  printing->SetPreviewRunner([&](QPrintPreviewDialog& dialog) {
    mode = Frame().GetFormView()->GetPrintMode();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    // The dialog is never shown, so the pages are rendered by this call before they are counted.
    preview->updatePreview();
    pages = preview->pageCount();
  });
  Run(cmd::PrintPreview);
  EXPECT_EQ(mode, 1);
  EXPECT_GE(pages, 2);
  ExpectModeEnded();
}

TEST_F(PrintCommandsTest, RadioUserGuidePrintsOnePageWithItsPictures) {
  AnswerPrintDialog(
      [](QPrintDialog& dialog) { return dialog.minPage() == 1 && dialog.maxPage() == 1; });
  // The runner accepts only a dialog limited to page 1. With another range it cancels, no PDF is
  // written and the text checks below fail.
  printing->PrintRadioUserGuide("AK3", "100200300400500", "Variant 7");
  EXPECT_EQ(modeDuringDialog, 2);
  ExpectModeEnded();
  const std::string text = Text();
  EXPECT_EQ(PageCount(text), 1);
  EXPECT_NE(text.find("Radio User Guide"), std::string::npos);
  EXPECT_NE(text.find("Radio Variant Text: Variant 7"), std::string::npos);
  EXPECT_NE(text.find("TEI: 100200300400500"), std::string::npos);
  EXPECT_NE(text.find("Product Type: NXA5000 (With Keypad)"), std::string::npos);
  EXPECT_NE(text.find("These two annotated smart keys"), std::string::npos);
  // Both halves of the picture at their full 1605 x 2048 pixels, kept without loss: the list's
  // columns are page, number, type, width, height, colour, components, bits, encoding.
  const std::string images = Poppler("pdfimages", {"-list"}, QString::fromStdString(output));
  // The encoding column reads "image" for losslessly kept pixels, where a JPEG would show "jpeg".
  // The pattern ends after that column and leaves the line's newline to begin the next match, so
  // adjacent rows are both counted.
  const std::regex picture(R"(\n\s*1\s+\d+\s+image\s+1605\s+2048\s+\S+\s+\d+\s+\d+\s+image\s)");
  EXPECT_EQ(std::distance(std::sregex_iterator(images.begin(), images.end(), picture),
                          std::sregex_iterator()),
            2)
      << images;
}

}  // namespace
