// "Ustawienia alarmu braku zmian drzwi" offscreen through its handlers: the word shown and built
// back, the bar's texts, and a dialog left with "Anuluj" after "Grupowo" writing nothing;
// "Parametry": its fields from the vehicle's words, the editing right, the words it sends and
// the failure texts keeping it open.
#include "fleet/UstawieniaKodowanie.h"
#include "fleet/ui/AdresEmail.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "fleet/ui/ParametryPojazdu.h"
#include "platform/ScriptedUiServices.h"
#include "server/WarstwaBaz.h"
#include "shell/MainWindowHooks.h"
#include "tables/BXML_Pojazdy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

TRekPojazdSerwera upPojazdTest(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "WX " + QByteArray::number(2000 + id);
    return d;
}

// The dialog is a member, so it is constructed before SetUp sets OWarstwaBaz; the global is in
// place only for the handlers the tests call. TearDown clears it because it points into this
// fixture.
struct AlarmDrzwi : ::testing::Test
{
    TOWarstwaBaz baza;
    TONaczepaAlarmBrakuZmianDrzwi dlg;
    void SetUp() override
    {
        baza.ZbudujBaze({upPojazdTest(1, 500), upPojazdTest(2, 600), upPojazdTest(3, 700)}, {},
                        false);
        OWarstwaBaz = &baza;
        // The picker answers with vehicle IDs, while the dialog sends SNs. IDs 2 and 3 must
        // therefore turn up as 600 and 700, looked up in the vehicle base.
        dlg.wybierzPojazdy = [] {
            return std::optional<std::vector<std::int32_t>>({2, 3});
        };
    }
    void TearDown() override { OWarstwaBaz = nullptr; }
};

} // namespace

TEST_F(AlarmDrzwi, ShowsTheWordAndBuildsItBackOnOK)
{
    // 60 hours on input "7" (code 6)
    dlg.Przygotuj(500, (6 << 16) | 60);
    // The low half holds hours and one bar position is 12 of them, so 60 hours is position 5.
    EXPECT_EQ(dlg.tbCzas->value(), 5);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("2.5.d"));
    EXPECT_EQ(dlg.cbWejscie->currentText(), QStringLiteral("7"));
    // The input is shown but cannot be chosen here, so its code has to pass through the dialog
    // unchanged.
    EXPECT_FALSE(dlg.cbWejscie->isEnabled());
    dlg.tbCzas->setValue(20);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("10.0.d"));
    dlg.tbCzas->setValue(0);
    EXPECT_EQ(dlg.lCzas->text(), QStringLiteral("OFF"));
    dlg.tbCzas->setValue(2);
    dlg.OKClick();
    // Zapis() gives a write only after OK, so OKClick has to come first.
    const auto z = dlg.Zapis();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->sn, "500");
    // Position 2 is 24 hours, and code 6 is still in the high half although its list is disabled.
    EXPECT_EQ(z->slowo, (6 << 16) | 24);
    EXPECT_EQ(dlg.Slowo, (6 << 16) | 24);
}

TEST_F(AlarmDrzwi, AnInputCodeOutOfRangeShowsFive)
{
    // Valid codes run from 1 to 11, so the values just outside at both ends are tried.
    for (const std::int32_t slowo : {0, 12 << 16}) {
        dlg.Przygotuj(500, slowo);
        EXPECT_EQ(dlg.cbWejscie->currentText(), QStringLiteral("5"));
    }
}

TEST_F(AlarmDrzwi, CancelledWithAGroupWritesNothingAndKeepsTheWord)
{
    dlg.Przygotuj(500, (3 << 16) | 120);
    dlg.GrupowoClick();
    // The group is kept as SN texts, ready to be joined for the write.
    EXPECT_EQ(dlg.Grupa, (QStringList{QStringLiteral("600"), QStringLiteral("700")}));
    dlg.tbCzas->setValue(15);
    dlg.reject();
    // Neither the chosen group nor the moved bar counts once the dialog is rejected: there is no
    // write, and the word stays at 120 hours with code 3.
    EXPECT_FALSE(dlg.Zapis());
    EXPECT_EQ(dlg.Slowo, (3 << 16) | 120);
    // An absent write returns 0, which cannot be taken for the 200 of a successful save.
    EXPECT_EQ(WyslijAlarmDrzwi(dlg.Zapis()), 0);
}

TEST_F(AlarmDrzwi, OKWithAGroupWritesTheGroup)
{
    dlg.Przygotuj(500, 0);
    dlg.GrupowoClick();
    dlg.tbCzas->setValue(1);
    dlg.OKClick();
    const auto z = dlg.Zapis();
    ASSERT_TRUE(z);
    // The group replaces the vehicle the dialog was opened for, so 500 is not in the list.
    EXPECT_EQ(z->sn, "600,700");
    // The word 0 has no valid input code, so the dialog shows input "5". OK then writes that shown
    // choice as code 4, together with 12 hours for position 1.
    EXPECT_EQ(z->slowo, (4 << 16) | 12);
}

namespace {

// The server is replaced by ustawKSYS, which records each number and value in order and answers
// with the status set for that number. The lambdas read the fixture's fields when called, so a
// test can change the right or a status after SetUp.
struct ParametryPojazdu : ::testing::Test
{
    TOWarstwaBaz baza;
    velmo::ScriptedUiServices ui;
    TOEdycjaPojazdu_DefParams2 dlg;
    bool prawo = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> wyslane;
    int status27 = 200, status26 = 200, przebudowy = 0;
    void SetUp() override
    {
        TRekPojazdSerwera d = upPojazdTest(1, 500);
        baza.ZbudujBaze({d}, {}, false);
        OWarstwaBaz = &baza;
        velmo::setUi(&ui);
        dlg.prawoEdycji = [this] {
            return prawo;
        };
        dlg.ustawKSYS = [this](QByteArrayView sn, std::int32_t numer, std::int32_t wartosc) {
            EXPECT_EQ(sn, "500");
            wyslane.emplace_back(numer, wartosc);
            return numer == 27 ? status27 : status26;
        };
        // The hook table is global and this lambda captures the fixture, so TearDown has to empty
        // it before the fixture is gone.
        velmo::mainWindowHooks().serviceSettingsChanged = [this] {
            ++przebudowy;
        };
    }
    void TearDown() override
    {
        velmo::mainWindowHooks().serviceSettingsChanged = nullptr;
        velmo::setUi(nullptr);
        OWarstwaBaz = nullptr;
    }
};

} // namespace

TEST_F(ParametryPojazdu, SavesTheTypedWordsAndRebuildsTheRemindersAfter27)
{
    // UstawSN fills the fields from the vehicle's words and applies the editing right, so it must
    // run before anything is typed.
    dlg.UstawSN(500);
    EXPECT_TRUE(dlg.bZapisz->isEnabled());
    dlg.ePrzeglad->setText(QStringLiteral("700000"));
    dlg.eKorekta->setText(QStringLiteral("1000"));
    dlg.eSlaby->setText(QStringLiteral("0.8"));
    dlg.eSredni->setText(QStringLiteral("1,6"));
    // An empty threshold takes its default of 2.4, or 150 steps, which is 50 above the medium
    // threshold.
    dlg.eSilny->clear();
    dlg.cbOsANA3->setChecked(true);
    dlg.ZapiszClick();
    ASSERT_EQ(wyslane.size(), 2u);
    // The interval 700000 is capped at 65535 in the low half, and the correction 1000 becomes 100
    // in the high half.
    EXPECT_EQ(wyslane[0], std::make_pair(27, (100 << 16) | 65535));
    EXPECT_EQ(wyslane[1].first, 26);
    EXPECT_EQ(wyslane[1].second, (2 << 24) | (50 << 16) | (50 << 8) | 50);
    EXPECT_EQ(przebudowy, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // and the in-memory vehicle record holds both words
    ASSERT_NE(baza.PojazdWgSN(500), nullptr);
    EXPECT_EQ(baza.PojazdWgSN(500)->KSY27, wyslane[0].second);
    EXPECT_EQ(baza.PojazdWgSN(500)->KSY26, wyslane[1].second);
}

TEST_F(ParametryPojazdu, AFailureShowsItsTextAndKeepsTheDialogOpen)
{
    struct Przypadek
    {
        const char *nazwa;
        int s27, s26;
        QString tekst;
        std::size_t wyslane;
    } przypadki[] = {
            {"27", 500, 200, QStringLiteral("Wystąpił problem z zapisem: 500"), 1},
            {"26", 200, 403, QStringLiteral("Wystąpił problem z zapisem2: 403"), 2},
    };
    // Both words are noted before any save so that each case can compare the record with its
    // untouched state.
    const std::pair<std::int32_t, std::int32_t> slowa{baza.PojazdWgSN(500)->KSY27,
                                                      baza.PojazdWgSN(500)->KSY26};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        wyslane.clear();
        // Messages pile up over the cases, so each case looks only at those added after this
        // count.
        const qsizetype przed = ui.messages().size();
        status27 = p.s27;
        status26 = p.s26;
        dlg.setResult(QDialog::Rejected);
        dlg.UstawSN(500);
        dlg.ZapiszClick();
        // When 27 is refused, 26 is not sent at all, hence one call in the first case and two in
        // the second.
        EXPECT_EQ(wyslane.size(), p.wyslane);
        EXPECT_EQ(ui.messages().mid(przed), QStringList{p.tekst});
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        // nothing written into the vehicle record while the server has not taken both
        EXPECT_EQ(baza.PojazdWgSN(500)->KSY27, slowa.first);
        EXPECT_EQ(baza.PojazdWgSN(500)->KSY26, slowa.second);
    }
}

TEST_F(ParametryPojazdu, WithoutTheRightNothingCanBeEditedAndAnUnknownVehicleShowsEmptyThresholds)
{
    // The right is read inside UstawSN, so it has to be withdrawn before that call.
    prawo = false;
    dlg.UstawSN(999);
    EXPECT_FALSE(dlg.bZapisz->isEnabled());
    EXPECT_FALSE(dlg.ePrzeglad->isEnabled());
    EXPECT_FALSE(dlg.gCzujnik->isEnabled());
    // No vehicle has SN 999, so there is no word to decode, and the field stays empty where a
    // known vehicle would show a number.
    EXPECT_TRUE(dlg.eSlaby->text().isEmpty());
    EXPECT_FALSE(dlg.cbOsANA2->isChecked());
}

TEST(AdresEmailPojazdu, ShowsTheAddressAndSavesItOnlyWithTheRight)
{
    velmo::ScriptedUiServices ui;
    velmo::setUi(&ui);
    // Without the right, OK still closes the dialog as accepted but sends nothing. With the right,
    // a status other than 200 keeps it open.
    struct Przypadek
    {
        const char *nazwa;
        bool prawo;
        int status;
        bool zapis, zamkniety;
    } przypadki[] = {
            {"saved", true, 200, true, true},
            {"refused", true, 500, true, false},
            {"without the right", false, 200, false, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new dialog for each case starts with its result at Rejected, so one case's acceptance
        // cannot pass for the next one's.
        TOEdycjaPojazdu_eMail dlg;
        dlg.prawoEdycji = [&] {
            return p.prawo;
        };
        dlg.pobierz = [](std::int32_t sn) {
            return sn == 500 ? QStringLiteral("kierowca@firma.pl") : QString();
        };
        // An optional tells a save that was not called from one called with an empty address.
        std::optional<QString> wyslany;
        dlg.zapisz = [&](std::int32_t sn, const QString &adres) {
            EXPECT_EQ(sn, 500);
            wyslany = adres;
            return p.status;
        };
        dlg.UstawSN(500);
        EXPECT_EQ(dlg.eEmail->text(), QStringLiteral("kierowca@firma.pl"));
        EXPECT_EQ(dlg.eEmail->isEnabled(), p.prawo);
        // 36 letters and the 12 characters of the domain part make 48, and the whole text must
        // reach the save uncut.
        const QString adres48 = QString(36, QLatin1Char('a')) + QStringLiteral("@example.com");
        dlg.eEmail->setText(adres48);
        const qsizetype przed = ui.messages().size();
        dlg.OKClick();
        EXPECT_EQ(wyslany.has_value(), p.zapis);
        if (wyslany) {
            EXPECT_EQ(*wyslany, adres48);
        }
        EXPECT_EQ(dlg.result() == QDialog::Accepted, p.zamkniety);
        EXPECT_EQ(ui.messages().size() - przed, p.zamkniety ? 0 : 1);
    }
    velmo::setUi(nullptr);
}
