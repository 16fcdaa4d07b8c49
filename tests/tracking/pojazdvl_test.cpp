// The one-vehicle state window's headless part: the refresh texts, the data-item rows, the alarm
// sound per episode and the commands with their answers.
#include "core/PoleLE.h"
#include "events/PomoceEVDane.h"
#include "support/TestSupport.h"
#include "tracking/PojazdVL.h"

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

constexpr double kTeraz = 46000.5;
// One second as a fraction of a day, the unit of TDateTime.
constexpr double kSekunda = 1.0 / 86400.0;

// The window logic with its services replaced by recorders. Each sound, message, prompt and
// command adds one line to zdarzenia, so comparing the whole list checks the calls, their
// arguments and their order, and also that nothing else was called. The lambdas hold this, so the
// object must stay where it was built.
struct Okno
{
    TStanPojazdu wpis;
    QStringList zdarzenia;
    // The answer to the next prompt; without a value the prompt counts as cancelled.
    std::optional<QString> wpisany;
    QString kod = QStringLiteral("7Q2x");
    // The result code returned by all three device commands: wake-up, odometer correction and
    // trailer.
    int status = 200;
    std::int32_t przerwa = 0;
    std::unique_ptr<TPojazdVLLogika> l;

    // The defaults give a state received 10 seconds ago, of kind 1, which shows as active.
    explicit Okno(double sekund = 10, std::uint8_t rodzaj = 1)
    {
        wpis.IdPojazdu = 5;
        wpis.SN = 1005;
        wpis.Stan.UstawStan2(rodzaj);
        // Version 50 keeps the block as sent; the test of packed measurements lowers it to 30.
        wpis.Stan.UstawWersjaUrz(50);
        wpis.Stan.UstawCzasOdbioru(kTeraz - sekund * kSekunda);
        TPojazdVLLogika::TUslugi u;
        u.teraz = [] { return kTeraz; };
        u.pojazdBazy = [](std::int32_t id) -> std::optional<TPojazdVLLogika::TDaneBazy> {
            if (id != 5)
                return std::nullopt;
            return TPojazdVLLogika::TDaneBazy{1005, QStringLiteral("Ciężarówka 5"), QStringLiteral("WX 5"),
                                             QStringLiteral("biały"), QStringLiteral("MAN")};
        };
        // Copies wpis at the moment of the call, so changes made to wpis after loading reach the
        // logic only through NowyStanPojazdu.
        u.stanPojazdu = [this](std::int32_t) { return std::optional<TStanPojazdu>(wpis); };
        u.przerwaSMS = [this] { return przerwa; };
        u.dzwiek = [this](const QString &p) { zdarzenia << QStringLiteral("dzwiek ") + p; };
        u.komunikat = [this](const QString &t, const QString &c) { zdarzenia << t + u'|' + c; };
        u.podajTekst = [this](const QString &pytanie, int maks, bool maska) {
            zdarzenia << QStringLiteral("pytanie %1 %2 %3").arg(pytanie).arg(maks).arg(maska);
            return wpisany;
        };
        u.wyslijSMSZgloszenia = [this](std::int32_t id) { zdarzenia << QStringLiteral("sms %1").arg(id); };
        u.wyslijWielePozycji = [this](std::int32_t id) { zdarzenia << QStringLiteral("pozycje %1").arg(id); };
        u.wybudzenie = [this](std::int32_t sn) {
            zdarzenia << QStringLiteral("wybudzenie %1").arg(sn);
            return status;
        };
        u.korektaLKM = [this](std::int32_t sn, std::int64_t v) {
            zdarzenia << QStringLiteral("lkm %1 %2").arg(sn).arg(v);
            return status;
        };
        u.naczepa = [this](std::int32_t sn, bool on) {
            zdarzenia << QStringLiteral("naczepa %1 %2").arg(sn).arg(on);
            return status;
        };
        u.kodSerwisowy = [this] { return kod; };
        l = std::make_unique<TPojazdVLLogika>(std::move(u));
        l->ZaladujPojazd(5);
        // Without this flag new states bring no alarm sound, so the fixture behaves as a window
        // already on screen.
        l->Pokazane = true;
    }
};

TRekKomunikatDoWyswietlenia element(std::int32_t ab)
{
    TRekKomunikatDoWyswietlenia e;
    e.AB = ab;
    return e;
}

} // namespace

TEST(PojazdVL, RefreshTexts)
{
    using namespace pvl;
    // the age column of the terminal items
    EXPECT_EQ(WiekElementu(5), QStringLiteral("5m"));
    // Whole hours, rounded down: 725 / 60 gives 12, and 1439 still gives 23.
    EXPECT_EQ(WiekElementu(725), QStringLiteral("12h"));
    EXPECT_EQ(WiekElementu(1439), QStringLiteral("23h"));
    EXPECT_EQ(WiekElementu(1440), QStringLiteral(">24h"));
    // the network by operator
    EXPECT_EQ(Siec(26002), QStringLiteral("PL"));
    EXPECT_EQ(Siec(23415), QStringLiteral("ZG"));
    EXPECT_EQ(Siec(0), QString());
    // the last contact, capped at a day; more than two days or a time ahead counts as a day
    EXPECT_EQ(OstatniKontakt(kTeraz, kTeraz - 65 * kSekunda), QStringLiteral("1:05"));
    // 1.5 days are 2160 minutes, shown as the cap of 1440.
    EXPECT_EQ(OstatniKontakt(kTeraz, kTeraz - 1.5), QStringLiteral("1440:00"));
    EXPECT_EQ(OstatniKontakt(kTeraz, kTeraz - 3), QStringLiteral("1440:00"));
    EXPECT_EQ(OstatniKontakt(kTeraz, kTeraz + 0.1), QStringLiteral("1440:00"));
    // The fraction is padded to four digits; unpadded, 123 would read as .1230.
    EXPECT_EQ(Wspolrzedna(5215, 123), QStringLiteral("5215.0123"));
    // The sign is written once, in front, and dropped from the fraction.
    EXPECT_EQ(Wspolrzedna(-7, -5), QStringLiteral("-7.0005"));

    // the status by state kind and the SMS gap
    struct P
    {
        std::uint8_t rodzaj;
        double minut;
        std::int32_t przerwa;
        const char *status;
    };
    // The same kind 1 is active after 1 minute but turns to SMS after 20, because the gap is 15
    // minutes. Kind 3 is SMS even when fresh, and an unknown kind gives question marks. The
    // fixture sets no tekst service, so the text keys themselves come back as the status.
    for (const P p : {P{1, 1, 15, "StanAktywny"}, P{1, 20, 15, "SMS"}, P{2, 20, 0, "StanCzuwania"},
                      P{3, 1, 0, "SMS"}, P{9, 1, 0, "???"}}) {
        Okno o(p.minut * 60, p.rodzaj);
        // Can be set after construction, as the przerwaSMS lambda reads the member when it is
        // called.
        o.przerwa = p.przerwa;
        const TPojazdVLLogika::TWidok w = o.l->Odswiez();
        EXPECT_TRUE(w.Nowe);
        EXPECT_EQ(w.Status, QString::fromLatin1(p.status)) << int(p.rodzaj) << " " << p.minut;
        EXPECT_FALSE(o.l->Odswiez().Nowe) << "the state texts again only for a new state";
    }
}

TEST(PojazdVL, PositionsByAgeAndAnOlderDeviceDecodedFirst)
{
    struct P
    {
        double sekund;
        std::uint8_t rodzaj;
        const char *wynik;
    };
    // A state 200 seconds old is recent enough, so only a message appears; at 301 seconds the
    // positions are requested. Kind 3 requests them even after 10 seconds.
    for (const P p : {P{200, 1, "kom1|Warning"}, P{301, 1, "pozycje 5"}, P{10, 3, "pozycje 5"}}) {
        Okno o(p.sekund, p.rodzaj);
        o.l->Pozycje();
        EXPECT_EQ(o.zdarzenia, QStringList{QString::fromLatin1(p.wynik)}) << p.sekund;
    }

    // version 30 sends its measurements packed: the decoded block is filled from them
    Okno o;
    o.wpis.Stan.UstawWersjaUrz(30);
    auto packed = o.wpis.Stan.AnalogiSpakowane();
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = std::uint8_t(0x11 * (i + 1));
    // Copied after the packed bytes are written, so it differs from the sent state only by what
    // the decoding fills in.
    TRekZdarzenieStare oczekiwany = o.wpis.Stan;
    // The decoder takes exactly 14 bytes; starting from zeros pads a shorter packed block.
    std::array<std::uint8_t, 14> p{};
    std::copy(packed.begin(), packed.end(), p.begin());
    PomoceEV::DekodujAnalogi(std::span<const std::uint8_t, 14>(p), oczekiwany);
    // If decoding changed nothing, the comparison below would also pass for logic that never
    // decodes.
    ASSERT_NE(oczekiwany, o.wpis.Stan) << "the fixture's packed bytes decode to something";
    o.l->NowyStanPojazdu(5, o.wpis);
    EXPECT_EQ(o.l->Stan, oczekiwany);
    // The packed bytes stay the same and only the version changes, so the version alone decides
    // about decoding.
    o.wpis.Stan.UstawWersjaUrz(50);
    o.l->NowyStanPojazdu(5, o.wpis);
    EXPECT_EQ(o.l->Stan, o.wpis.Stan) << "a newer device's block stays as sent";
}

TEST(PojazdVL, MeasurementRowsEndAtAnIdWithoutASize)
{
    // The test relies on these entries of the size table: 1 and 33 have a size, 200 has none.
    ASSERT_GT(PomoceEV::WartoscZTablicyPozycji(1), 0);
    ASSERT_GT(PomoceEV::WartoscZTablicyPozycji(33), 0);
    ASSERT_EQ(PomoceEV::WartoscZTablicyPozycji(200), 0);
    std::array<std::uint8_t, 169> a{};
    // The items start at byte 16, each as an id byte followed by its value bytes.
    std::size_t p = 16;
    const auto dodaj = [&](int id, std::initializer_list<std::uint8_t> wartosc) {
        a[p++] = std::uint8_t(id);
        // A failed ASSERT leaves only this lambda, not the test; it also catches a value whose
        // length does not match the table.
        ASSERT_EQ(int(wartosc.size()), PomoceEV::WartoscZTablicyPozycji(id)) << id;
        for (std::uint8_t b : wartosc)
            a[p++] = b;
    };
    std::initializer_list<std::uint8_t> jeden = {0x05};
    if (PomoceEV::WartoscZTablicyPozycji(1) == 1)
        dodaj(1, jeden);
    const int r33 = PomoceEV::WartoscZTablicyPozycji(33);
    a[p++] = 33;
    // Only the last byte is set and the row must read 42, so for a value of several bytes the last
    // one is the lowest.
    for (int i = 0; i < r33; ++i)
        a[p++] = std::uint8_t(i == r33 - 1 ? 42 : 0);
    const std::size_t koniec = p;
    a[p++] = 200; // no size: the walk ends here
    // A valid id after the one without a size: it must not give a row, since the walk cannot tell
    // how far to skip.
    a[p++] = 33;
    // Written last, because the length depends on the final p.
    a[0] = std::uint8_t(p + 8);
    const auto w = pvl::Pomiary(a, 1005);
    ASSERT_EQ(w.size(), PomoceEV::WartoscZTablicyPozycji(1) == 1 ? 2u : 1u);
    if (w.size() == 2) {
        EXPECT_EQ(w[0].first, PomoceEV::NazwaDanej(1));
        // Item 1 is shown as eight binary digits: 0x05 gives 00000101.
        EXPECT_EQ(w[0].second, QStringLiteral("00000101"));
    }
    EXPECT_EQ(w.back().first, PomoceEV::NazwaDanej(33));
    EXPECT_EQ(w.back().second, QStringLiteral("42"));
    (void)koniec;

    std::array<std::uint8_t, 169> b{};
    b[0] = 40;
    b[16] = 200;
    EXPECT_TRUE(pvl::Pomiary(b, 1005).empty()) << "a first id without a size";
    // Id 33 at byte 16 would give a row, so only the length can be the reason for the empty
    // result.
    b[0] = 170;
    b[16] = 33;
    EXPECT_TRUE(pvl::Pomiary(b, 1005).empty()) << "a length of 170 or more holds no items";
}

TEST(PojazdVL, TheAlarmSoundsOncePerEpisode)
{
    // The alarm lists of four successive states. Codes 8 and 9 sound the alarm and 1 does not: the
    // first state starts an episode, the second continues it, the third ends it and the fourth
    // starts another.
    std::vector<std::vector<TRekKomunikatDoWyswietlenia>> kolejne
        = {{element(8)}, {element(8), element(1)}, {element(1)}, {element(9)}};
    // Selects the list that the komunikaty service returns. It is 0 during the two checks before
    // the loop, so an alarm is present there and the silence comes from the hidden window and then
    // from the other vehicle's id.
    std::size_t i = 0;
    // Used only for its wpis; the logic under test is l, with its own few services.
    Okno o;
    TPojazdVLLogika::TUslugi u;
    QStringList dzwieki;
    u.pojazdBazy = [](std::int32_t) {
        return std::optional<TPojazdVLLogika::TDaneBazy>(TPojazdVLLogika::TDaneBazy{1005, {}, {}, {}, {}});
    };
    u.komunikaty = [&](const TStanPojazdu &, std::vector<TRekKomunikatDoWyswietlenia> &l) { l = kolejne[i]; };
    u.dzwiek = [&](const QString &p) { dzwieki << p; };
    TPojazdVLLogika l(std::move(u));
    l.ZaladujPojazd(5);
    l.NowyStanPojazdu(5, o.wpis);
    EXPECT_TRUE(dzwieki.isEmpty()) << "not before the window is shown";
    l.Pokazane = true;
    l.NowyStanPojazdu(6, o.wpis);
    EXPECT_TRUE(dzwieki.isEmpty()) << "another vehicle";
    std::vector<int> po;
    for (i = 0; i < kolejne.size(); ++i) {
        l.NowyStanPojazdu(5, o.wpis);
        // Running totals, so a repeated number means that state played nothing.
        po.push_back(int(dzwieki.size()));
    }
    EXPECT_EQ(po, std::vector<int>({3, 3, 3, 6})) << "three plays, again only after a state without alarm";
    EXPECT_EQ(dzwieki.value(0), QStringLiteral("alarm.wav"));
}

TEST(PojazdVL, TheTrailerSwitchNeedsTheConfiguredCode)
{
    struct P
    {
        QString kod;
        std::optional<QString> wpisany;
        int status;
        QStringList oczekiwane;
    };
    // The prompt allows 4 characters and is masked (the closing 1).
    const QString pytanie = QStringLiteral("pytanie Potwierdź kod 4 1");
    // A wrong or cancelled entry ends after the prompt. With no code configured the message comes
    // without any prompt. Only 200 counts as success: 201 is reported as an error. The command
    // carries the serial number 1005, not the vehicle id 5.
    const P przypadki[] = {
        {QStringLiteral("7Q2x"), QStringLiteral("7Q2y"), 200, {pytanie}},
        {QStringLiteral("7Q2x"), std::nullopt, 200, {pytanie}},
        {QString(), QStringLiteral(""), 200,
         {QStringLiteral("Kod serwisowy nie jest ustawiony w opcjach programu.|Uwaga")}},
        {QStringLiteral("7Q2x"), QStringLiteral("7Q2x"), 200,
         {pytanie, QStringLiteral("naczepa 1005 1"), QStringLiteral("Operacja wykonana|OK")}},
        {QStringLiteral("7Q2x"), QStringLiteral("7Q2x"), 201,
         {pytanie, QStringLiteral("naczepa 1005 1"), QStringLiteral("Kod błędu: 201|Błąd")}},
    };
    for (const P &p : przypadki) {
        // A new fixture for each row, so the event list starts empty.
        Okno o;
        o.kod = p.kod;
        o.wpisany = p.wpisany;
        o.status = p.status;
        o.l->Naczepa(true);
        EXPECT_EQ(o.zdarzenia, p.oczekiwane) << o.zdarzenia.join(u',').toStdString();
    }
}

TEST(PojazdVL, WakeUpOdometerCorrectionAndTheDayCounter)
{
    Okno o;
    // An error code on purpose: even then no message may follow the command.
    o.status = 500;
    o.l->Aktywuj();
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("wybudzenie 1005")}) << "the result is not shown";

    const QString pytanie = QStringLiteral("pytanie Podaj oczekiwaną wartość licznika kilometrów 40 0");
    struct P
    {
        std::optional<QString> wpisany;
        int status;
        QStringList oczekiwane;
    };
    // No entry, 0 and text that is not a number all stop after the prompt. Spaces around the
    // number are dropped before it is sent.
    const P przypadki[] = {
        {std::nullopt, 200, {pytanie}},
        {QStringLiteral("0"), 200, {pytanie}},
        {QStringLiteral("abc"), 200, {pytanie}},
        {QStringLiteral(" 123456 "), 200,
         {pytanie, QStringLiteral("lkm 1005 123456"),
          QStringLiteral("Korekta została wykonana.\nKorekta zacznie obowiązywać za kilka minut|Operacja wykonana")}},
        {QStringLiteral("99"), 201, {pytanie, QStringLiteral("lkm 1005 99"), QStringLiteral("Wystąpił problem: 201|Uwaga")}},
    };
    for (const P &p : przypadki) {
        // One fixture serves all rows, so the events of the row before have to go first.
        o.zdarzenia.clear();
        o.wpisany = p.wpisany;
        o.status = p.status;
        o.l->KorektaLicznikaKm();
        EXPECT_EQ(o.zdarzenia, p.oczekiwane) << o.zdarzenia.join(u',').toStdString();
    }

    o.wpis.Stan.UstawLL(1200);
    o.l->NowyStanPojazdu(5, o.wpis);
    const auto w = o.l->Odswiez();
    EXPECT_EQ(w.LicznikDzienny, 1200);
    // Takes the day value being shown, 1200, after which counting starts from that reading: 1200
    // gives 0 and 1234 gives 34.
    o.l->KasujLicznikDzienny(w.LicznikDzienny);
    // A state is passed in before each refresh, because the refresh fills the state values only
    // for a new one.
    o.l->NowyStanPojazdu(5, o.wpis);
    EXPECT_EQ(o.l->Odswiez().LicznikDzienny, 0);
    o.wpis.Stan.UstawLL(1234);
    o.l->NowyStanPojazdu(5, o.wpis);
    EXPECT_EQ(o.l->Odswiez().LicznikDzienny, 34);
}
