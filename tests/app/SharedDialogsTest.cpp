/*
 * Drives the shared message boxes, dialogs, beeper and status bar button through their real
 * widgets, then checks the texts, result codes and beeps they leave behind. A modal box blocks its
 * caller, so the tests that show one first queue a zero-delay timer, which finds the box and
 * clicks a button from inside the box's own event loop. Elsewhere MessageRecorder answers in place
 * of the user and keeps what would have been shown. BeepCounter swaps the settings and sink that
 * CBeep shares across the program, and puts them back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "app/AboutDialog.h"
#include "app/Beep.h"
#include "app/ProgressDialog.h"
#include "app/PromptDialogs.h"
#include "app/StatusBarWithButton.h"
#include "app/core/DefaultShellSettings.h"
#include "platform/qt/RegisteredMessages.h"

namespace {

class AudioSettings : public DefaultShellSettings {
 public:
  explicit AudioSettings(int audio) : DefaultShellSettings("/tmp"), m_audio(audio) {}
  int GetAudio() const override { return m_audio; }

 private:
  int m_audio;
};

// Counts beeps for as long as it lives. Use one at a time: the destructor returns to the
// application's settings and an empty sink, not to whatever was set before, so the end of an inner
// counter would also disconnect an outer one.
class BeepCounter {
 public:
  explicit BeepCounter(int audio) : m_settings(audio) {
    CBeep::SetSettings(&m_settings);
    // The sink captures this object's address, so the counter must stay where it was built and
    // must not be copied.
    CBeep::SetSink([this] { ++beeps; });
  }
  ~BeepCounter() {
    // Both hooks point into this object, and the destructor body runs before m_settings is
    // destroyed, so CBeep is moved off them while they are still valid.
    CBeep::SetSettings(&TestApp().GetSettings());
    CBeep::SetSink({});
  }
  int beeps = 0;

 private:
  AudioSettings m_settings;
};

// Returns the text of a thrown std::string, or an empty string when the call returns normally.
// Exceptions of other types pass through and fail the test.
std::string ThrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::string& text) {
    return text;
  }
  return "";
}

TEST(Message, WarningsBeepOnlyWithAudioOn) {
  TestApp();
  for (int audio : {0, 1}) {
    // A new counter and recorder for each round start again from zero, so the counts below belong
    // to one audio setting.
    BeepCounter counter(audio);
    MessageRecorder messages(IDYES);
    EXPECT_EQ(CMessage::Warning("Overwrite?", mb::YESNO), IDYES);
    EXPECT_EQ(CMessage::Critical("Broken"), IDYES);
    CMessage::Info("Done");
    // With audio on, the three messages give 2 beeps, which leaves none for the Info; with audio
    // off they give 0.
    EXPECT_EQ(counter.beeps, audio ? 2 : 0);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Warning);
    EXPECT_EQ(messages.shown[0].flags, mb::YESNO);
    EXPECT_EQ(messages.shown[2].kind, CMessage::Kind::Info);
  }
}

TEST(Message, IconBitsAreRefused) {
  TestApp();
  MessageRecorder messages;
  EXPECT_EQ(ThrownText([] { CMessage::Info("x", mb::ICONSTOP); }),
            "CMessage::Info:\nIncorrect icon for info message.");
  EXPECT_EQ(ThrownText([] { CMessage::Warning("x", mb::ICONINFORMATION); }),
            "CMessage::Warning:\nIncorrect icon for warning message.");
  EXPECT_EQ(ThrownText([] { CMessage::Critical("x", mb::OK | mb::ICONWARNING); }),
            "CMessage::Critical:\nIncorrect icon for critical message.");
  // YESNO chooses buttons and carries no icon bits, so it is accepted. The three refused calls
  // threw before reaching the recorder, hence 1 message and not 4.
  EXPECT_EQ(ThrownText([] { CMessage::Info("x", mb::YESNO); }), "");
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(Message, TheBoxShowsProgramTextAndMapsItsButtons) {
  TestApp();
  // Queued before ShowBox and run by the box's event loop, so the box is already the active modal
  // widget when the lambda looks for it.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("Ошибка"));
    EXPECT_EQ(box->windowTitle(), "Duplicates");
    box->button(QMessageBox::No)->click();
  });
  // The text is Windows-1251, one byte a letter: 0xCE is О, and the six bytes make the six letters
  // expected above.
  EXPECT_EQ(CMessage::ShowBox(CMessage::Kind::Warning, "\xce\xf8\xe8\xe1\xea\xe0", mb::YESNO,
                              "Duplicates"),
            IDNO);
}

// Messages are program text (Windows-1251 here) that may name files, whose paths keep the
// desktop's bytes (UTF-8): the box shows both as the user knows them.
struct MessageTextCase {
  // Becomes the suffix of the test's name, so it must be unique and hold no spaces or punctuation.
  const char* name;
  std::string text;      // as the program passes it
  const char* expected;  // as the box shows it, UTF-8
};

class MessageTextTest : public ::testing::TestWithParam<MessageTextCase> {};

TEST_P(MessageTextTest, TheBoxShowsProgramTextAndPathsAsTheDesktopDoes) {
  TestApp();
  QString shown, title;
  // Capturing locals by reference works because ShowBox does not return until the click below. The
  // texts are copied out before that click, while the box is still open.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  // The same bytes serve as message and title, so one box checks both conversions.
  CMessage::ShowBox(CMessage::Kind::Critical, GetParam().text, mb::OK, GetParam().text);
  EXPECT_EQ(shown, QString::fromUtf8(GetParam().expected));
  EXPECT_EQ(title, QString::fromUtf8(GetParam().expected));
}

// In the third case C2 B2 is a valid UTF-8 pair, but C4 C4 is not, since a second byte must lie in
// 80 to BF. The word is therefore read as Windows-1251: C2 is В, B2 is І and C4 is Д.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTextTest,
    ::testing::Values(
        MessageTextCase{"PathWithLatinAndCyrillicLetters",
                        "The file /home/M\xc3\xbcller/\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.cst is "
                        "read-only: it cannot be written.",
                        "The file /home/Müller/файл.cst is read-only: it cannot be written."},
        // A text line of the file (8-bit, the program's code page) beside the file's name.
        MessageTextCase{"ProgramTextBesideAPath",
                        "Error in \xd0\xbf\xd0\xb0\xd1\x80\xd0\xba.csa at line 7  :   "
                        "[3300.1.2] STRING \"\xce\xf8\xe8\xe1\xea\xe0\"",
                        "Error in парк.csa at line 7  :   [3300.1.2] STRING \"Ошибка\""},
        // Capitals followed by letters of the upper half of the code page (here Ukrainian
        // ones) start like UTF-8, but no whole word of them is.
        MessageTextCase{"ProgramTextThatStartsLikeUtf8",
                        "\xc2\xb2\xc4\xc4\xb2\xcb \xc2\xb8\xf0\xe0", "ВІДДІЛ Вёра"},
        MessageTextCase{"AsciiOnly", "Can't open rules.dat", "Can't open rules.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressDialog, PercentIsKeptBetweenOneAndAHundred) {
  TestApp();
  CProgressDialog progress("Validating Customisation", nullptr, true);
  // Zero is seen only before the first SetPercent; from then on values are clamped, so 0 gives 1
  // and 250 gives 100.
  EXPECT_EQ(progress.PercentText(), "0%");
  progress.SetPercent(0);
  EXPECT_EQ(progress.PercentText(), "1%");
  progress.SetPercent(250);
  EXPECT_EQ(progress.PercentText(), "100%");
  EXPECT_EQ(progress.Percent(), 100);
  progress.SetPercent(37);
  EXPECT_EQ(progress.PercentText(), "37%");
}

TEST(ProgressDialog, TransferPercentHoldsForLargeTransfers) {
  // With a total of 0 there is nothing to divide by, and the answer is the halfway mark.
  EXPECT_EQ(CProgressDialog::TransferPercent(0, 0), 50);
  EXPECT_EQ(CProgressDialog::TransferPercent(100, 25), 25);
  // 43 MB and more overflowed a 32-bit product of done and 100.
  EXPECT_EQ(CProgressDialog::TransferPercent(90'000'000, 45'000'000), 50);
  // Both amounts exceed 4,294,967,295, so the arguments themselves need 64 bits, not just the
  // product.
  EXPECT_EQ(CProgressDialog::TransferPercent(6'000'000'000ULL, 5'940'000'000ULL), 99);
}

TEST(ProgressDialog, AutomaticDialogFollowsTheTransferAndBeepsWhenClosed) {
  TestApp();
  // Declared outside the inner block so that it outlives the dialog, whose beep comes as that
  // block ends.
  BeepCounter counter(1);
  {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    // The dialog polls this callback for its figures. A total of 0 becomes 50 by the rule of
    // TransferPercent, which is the text awaited below.
    CProgressDialog progress("Uploading", &owner, false, [](uint64_t& total, uint64_t& done) {
      total = 0;  // no transfer running
      done = 0;
      return true;
    });
    EXPECT_EQ(progress.frameGeometry().right(), owner.geometry().right());  // not its border
    // The 150 ms poll; a loaded machine may take longer to run it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.PercentText() == "50%"; }, 5000))
        << progress.PercentText().toStdString();
    EXPECT_EQ(counter.beeps, 0);
  }
  EXPECT_EQ(counter.beeps, 1);
}

// Stands in for the window that the button notifies. It counts registered messages whatever their
// identity and leaves other events to QObject.
class MessageCounter : public QObject {
 public:
  int defaults = 0;
  bool event(QEvent* e) override {
    if (platform::qt::AsRegisteredMessage(e)) {
      ++defaults;
      return true;
    }
    return QObject::event(e);
  }
};

TEST(StatusBarWithButton, OnlyAPressAndReleaseOnTheButtonPosts) {
  TestApp();
  QWidget owner;
  MessageCounter counter;
  owner.show();
  CStatusBarWithButton counted(&counter, true, &owner);
  counted.resize(300, 24);
  counted.show();
  const QPoint on = counted.ButtonRect().center();
  const QPoint off(5, 5);

  QTest::mousePress(&counted, Qt::LeftButton, {}, on);
  EXPECT_TRUE(counted.IsPressed());
  // Built by hand to show a drag: no button changes during a move, but the left one is still held
  // down.
  QMouseEvent move(QEvent::MouseMove, off, counted.mapToGlobal(off), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&counted, &move);
  EXPECT_FALSE(counted.IsPressed());
  QTest::mouseRelease(&counted, Qt::LeftButton, {}, off);
  // The notification is posted, not sent, so the queue must run before the count means anything.
  // Without this a wrongly posted message would go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.defaults, 0);

  QTest::mouseClick(&counted, Qt::LeftButton, {}, on);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.defaults, 1);

  counted.EnableButton(false);
  QTest::mouseClick(&counted, Qt::LeftButton, {}, on);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.defaults, 1);
}

TEST(PromptDialogs, NumberEntryAcceptsOnlyHexPieces) {
  TestApp();
  EXPECT_TRUE(CNumberEntryDialog::IsHexByteList("0A 1f 7"));
  EXPECT_TRUE(CNumberEntryDialog::IsHexByteList(""));
  EXPECT_FALSE(CNumberEntryDialog::IsHexByteList("0A zz"));

  MessageRecorder messages;
  CNumberEntryDialog entry;
  entry.m_edit->setText("0A zz");
  // A refused accept leaves the result at Rejected, a new dialog's initial value, and m_strText
  // untouched, so the same dialog can be corrected and accepted below.
  entry.accept();
  EXPECT_EQ(entry.result(), QDialog::Rejected);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Invalid characters in hex");
  EXPECT_EQ(entry.m_strText, "");

  entry.m_edit->setText("0A 1f 7");
  entry.accept();
  EXPECT_EQ(entry.result(), QDialog::Accepted);
  EXPECT_EQ(entry.m_strText, "0A 1f 7");
}

TEST(PromptDialogs, UserTextEscKeepsTheDescriptionItWasOpenedWith) {
  TestApp();
  CUserTextDialog dialog("Fleet A", platform::CodePage::Windows1251);
  EXPECT_EQ(dialog.m_edit->text(), "Fleet A");
  EXPECT_EQ(dialog.m_edit->maxLength(), 127);
  dialog.m_edit->setText("typed over");
  // Escape discards the edit: m_strText still holds the constructor's text, although the box shows
  // "typed over".
  QTest::keyClick(dialog.m_edit, Qt::Key_Escape);
  EXPECT_EQ(dialog.m_strText, "Fleet A");
  CUserTextDialog edited("Fleet B", platform::CodePage::Windows1251);
  edited.m_edit->setText("Fleet C");
  edited.accept();
  EXPECT_EQ(edited.m_strText, "Fleet C");
}

// The description keeps every letter of its code page; OK refuses any other letter and a control
// character, naming them, and the box stays open to mend them.
TEST(PromptDialogs, UserTextRefusesByNameWhatItsCodePageCannotHold) {
  TestApp();
  struct Case {
    platform::CodePage page;
    const char* typed;
    // A hex digit that follows an escape is written as an escape too: \xDF\x65 is ß and then e,
    // whereas \xDFe would be read as a single number.
    const char* kept;  // the description's bytes, or nullptr when refused
    // Looked for inside the message, and not compared when the text is accepted. For "Рация Ω" it
    // is the first letter that Latin-1 lacks; the tab is named by its code alone.
    const char* named;
  } cases[] = {
      {platform::CodePage::Latin1, "Café Grüße", "Caf\xE9 Gr\xFC\xDF\x65", ""},
      {platform::CodePage::Windows1251, "Рация №5", "\xD0\xE0\xF6\xE8\xFF \xB9\x35", ""},
      {platform::CodePage::Latin1, "Рация Ω", nullptr, "Р (U+0420)"},
      {platform::CodePage::Windows1251, "A\U0001F600", nullptr, "\U0001F600 (U+1F600)"},
      {platform::CodePage::Windows1251, "A\tB", nullptr, "U+0009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MessageRecorder messages;
    CUserTextDialog dialog("before", c.page);
    dialog.m_edit->setText(QString::fromUtf8(c.typed));
    dialog.accept();
    if (c.kept) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.m_strText, c.kept);
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strText, "before");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.named), std::string::npos) << messages.shown[0].text;
  }
}

// A paste longer than the description's room is cut to it, and the box says so; what fits is
// taken without a word.
TEST(PromptDialogs, UserTextSaysWhenAPasteIsCutToItsRoom) {
  TestApp();
  CUserTextDialog dialog("", platform::CodePage::Windows1251);
  dialog.show();
  QLabel* notice = dialog.m_cutNotice;
  // Exactly 127 characters fit, so the notice stays hidden. isHidden reports the label's own
  // state, whether or not its window is on screen.
  dialog.m_edit->insert(QString(127, 'a'));
  EXPECT_TRUE(notice->isHidden());
  dialog.m_edit->clear();
  // Into an empty box, 127 of the 200 characters go in and 73 are dropped. The cut is only
  // announced: OK below still accepts what remains.
  dialog.m_edit->insert(QString(200, 'b'));
  EXPECT_FALSE(notice->isHidden());
  EXPECT_EQ(notice->text(),
            "This text holds at most 127 characters: what was typed or pasted beyond them is left "
            "out");
  dialog.accept();
  EXPECT_EQ(dialog.m_strText, std::string(127, 'b'));
}

TEST(PromptDialogs, YesToAllAnswersWithItsCodes) {
  TestApp();
  // Captions include the mnemonic ampersand, as QPushButton::text returns it. Note that Yes
  // answers IDOK, not IDYES.
  const std::pair<const char*, int> buttons[] = {
      {"&Yes", IDOK}, {"Yes To &All", CYesToAllDialog::IDYESTOALL}, {"&Cancel", IDCANCEL}};
  for (const auto& [caption, code] : buttons) {
    CYesToAllDialog dialog("Unknown parameter 9999. Load it?");
    // The dialog is the timer's context object, so the call is dropped if the dialog dies first.
    // The caption is copied by name because a structured binding could not be captured directly
    // before C++20.
    QTimer::singleShot(0, &dialog, [&dialog, caption = caption] {
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) button->click();
    });
    EXPECT_EQ(dialog.exec(), code) << caption;
  }
}

TEST(AboutDialog, EditionFollowsTheInstallationLevel) {
  TestApp();
  // Level 0 reads "Unknown" while 7, beyond the named levels, reads "N/A". Level 3 has an edition
  // name but no part number.
  const std::tuple<int, const char*, const char*> cases[] = {{0, "Unknown", "Unknown"},
                                                             {1, "Field/Dealer", "9452 216 20411"},
                                                             {2, "Service", "9452 216 20421"},
                                                             {3, "Engineering", "N/A"},
                                                             {7, "N/A", "N/A"}};
  for (const auto& [level, type, part] : cases) {
    CAboutDialog about(level);
    EXPECT_EQ(about.ProgrammerType(), type) << level;
    EXPECT_EQ(about.PartNumber(), part) << level;
    EXPECT_EQ(about.BuildNumber(), "V.6.3.3");
  }
}

}  // namespace
