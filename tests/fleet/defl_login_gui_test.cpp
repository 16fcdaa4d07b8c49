// "Podaj nowy login i hasło" offscreen: the account suffix of sub-account logins when shown and
// when the login is left, driver mode without it, the shortest texts accepted, Enter moving the
// focus and "?" after the PIN.
#include "core/Oglowny.h"
#include "fleet/EdycjaSubl_DefLoginLogika.h"
#include "fleet/ui/EdycjaSubl_DefLogin.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rows are filled by position, so a new field has to go in at the same place in every row below.
// The texts are UTF-8 literals and pass through QString::fromUtf8 before use.
struct DefLoginCase
{
    // Becomes the last part of the test's name, so it has to be unique among the rows and hold
    // only letters, digits and underscores.
    const char *name;
    bool trybKierowcy;
    const char *typed;
    const char *shown; // the login once the dialog is shown
    const char *left;  // and after the login field is left
};

// Serves both TEST_P and TEST_F. GetParam() is valid only in the TEST_P tests; the others pass
// their own values to open().
class DefLoginDialog : public ::testing::TestWithParam<DefLoginCase>
{
protected:
    // Mode and account number are set before the login and before show(), because the login
    // displayed depends on both. The window is activated and the events processed so that later
    // hasFocus() checks can hold, as Qt gives keyboard focus only within an active window.
    std::unique_ptr<TOEdycjaSubl_DefLogin> open(bool driver, const QString &login,
                                                const QString &password = QString())
    {
        auto d = std::make_unique<TOEdycjaSubl_DefLogin>();
        d->TrybKierowcy = driver;
        d->NumerKonta = 5123;
        d->UstawDane(login, password);
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        return d;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
};

// The same text takes both routes. On showing, "kowal@77" stays because it already has an "@"; on
// leaving the field everything from the "@" is replaced, which gives "kowal@5123".
TEST_P(DefLoginDialog, SuffixWhenShownAndWhenLeft)
{
    const DefLoginCase &c = GetParam();
    auto d = open(c.trybKierowcy, QString::fromUtf8(c.typed));
    EXPECT_EQ(d->Login(), QString::fromUtf8(c.shown));
    // the user types the login again and leaves the field
    d->eLogin->setText(QString::fromUtf8(c.typed));
    // The handler is called directly, so the result does not depend on a real focus change.
    d->eLoginExit();
    EXPECT_EQ(d->Login(), QString::fromUtf8(c.left));
}

INSTANTIATE_TEST_SUITE_P(
        Cases, DefLoginDialog,
        ::testing::Values(
                DefLoginCase{"SubAccountWithoutAt", false, "kowal", "kowal@5123", "kowal@5123"},
                DefLoginCase{"SubAccountOtherNumber", false, "kowal@77", "kowal@77", "kowal@5123"},
                DefLoginCase{"SubAccountEndingInAt", false, "kowal@", "kowal@", "kowal@5123"},
                DefLoginCase{"DriverModeAddsNothing", true, "kowal", "kowal", "kowal"},
                DefLoginCase{"DriverModeKeepsAt", true, "kowal@77", "kowal@77", "kowal@77"}),
        [](const ::testing::TestParamInfo<DefLoginCase> &p) { return std::string(p.param.name); });

// Account number 0 means no suffix on either route, and a suffix already typed is left alone. With
// 5123, "a@b@c" is cut to "a" before "@5123" is added; cutting at the last "@" would give
// "a@b@5123".
TEST(DefLoginRules, NoAccountNumberNoSuffix)
{
    EXPECT_EQ(DefLogin::LoginPrzyPokazaniu(QStringLiteral("kowal"), 0), QStringLiteral("kowal"));
    EXPECT_EQ(DefLogin::LoginPoWyjsciu(QStringLiteral("kowal@9"), 0), QStringLiteral("kowal@9"));
    // only the first "@" counts
    EXPECT_EQ(DefLogin::LoginPoWyjsciu(QStringLiteral("a@b@c"), 5123), QStringLiteral("a@5123"));
}

// Driver mode keeps the suffix out of the count: otherwise "abc" could grow to "abc@5123" and
// pass. The limits are 4 characters for the login and 3 for the password.
TEST_F(DefLoginDialog, ShortestTextsAcceptedShorterRefused)
{
    const struct
    {
        // A null message marks the row whose texts are accepted.
        const char *login, *password, *message;
    } cases[] = {
            {"abcd", "abc", nullptr},
            {"abc", "abcdef", "Zbyt krótki login"},
            {"abcd", "ab", "Zbyt krótkie hasło"},
            {"", "", "Zbyt krótki login"},
    };
    for (const auto &c : cases) {
        // Messages pile up in the fixture's ui, so without this a row would also see those of the
        // rows before it.
        ui->clear();
        auto d = open(true, QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        d->bOkClick();
        if (!c.message) {
            EXPECT_EQ(d->Wynik, 1) << c.login;
            EXPECT_FALSE(d->isVisible()) << c.login;
            EXPECT_TRUE(ui->messages().isEmpty()) << c.login;
        } else {
            EXPECT_EQ(d->Wynik, 0) << c.login;
            EXPECT_TRUE(d->isVisible()) << c.login;
            // Must be an ASSERT: front() below needs at least one recorded call. With both texts
            // empty the exact list also proves that only the login is reported.
            ASSERT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)}) << c.login;
            EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption,
                      QStringLiteral("Uwaga"));
        }
    }
}

TEST_F(DefLoginDialog, TextsAtMost18AndThePasswordMasked)
{
    auto d = open(true, QString(40, u'x'), QString(40, u'y'));
    EXPECT_EQ(d->Login().size(), 18);
    EXPECT_EQ(d->Haslo().size(), 18);
    EXPECT_EQ(d->eHaslo->echoMode(), QLineEdit::Password);
    // in sub-account mode the suffix too stays within the field
    auto s = open(false, QString(16, u'x'));
    // 16 characters plus "@5123" would make 21, so something has to be cut; the test fixes only
    // the upper limit, not which part is lost.
    EXPECT_LE(s->Login().size(), 18);
}

TEST_F(DefLoginDialog, EnterMovesTheFocusAndCancelClears)
{
    auto d = open(false, QStringLiteral("kowal"), QStringLiteral("tajne"));
    // The focus starts on the login so that Enter really leaves that field and its exit handling
    // runs.
    d->eLogin->setFocus();
    QTest::keyClick(d->eLogin, Qt::Key_Return);
    EXPECT_TRUE(d->eHaslo->hasFocus());
    // leaving the login by Enter rebuilt its suffix
    EXPECT_EQ(d->Login(), QStringLiteral("kowal@5123"));
    QTest::keyClick(d->eHaslo, Qt::Key_Return);
    EXPECT_TRUE(d->bOk->hasFocus());
    EXPECT_TRUE(d->isVisible()); // Enter closes nothing
    d->bAnuluj->click();
    EXPECT_EQ(d->Wynik, 0);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DefLoginDialog, QuestionMarkShowsThePasswordAfterThePin)
{
    // Declared before the dialog, so it outlives it. Its PPI is the PIN that the dialog compares
    // with: 1111 leaves the password masked, 4321 reveals it.
    Toglowny g;
    g.PPI = 4321;
    auto d = open(true, QStringLiteral("kowal"), QStringLiteral("tajne"));
    ui->queuePin(QStringLiteral("1111"));
    d->bPokazClick();
    EXPECT_EQ(d->eHaslo->echoMode(), QLineEdit::Password);
    ui->queuePin(QStringLiteral("4321"));
    d->bPokazClick();
    EXPECT_EQ(d->eHaslo->echoMode(), QLineEdit::Normal);
}

} // namespace
