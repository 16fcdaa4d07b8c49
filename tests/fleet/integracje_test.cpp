// The Danish vehicle list and the SENT panel without their windows: the serial list read, shown
// and sent back, the picker's answer; the SENT entries from the server's blocks, the sort keys,
// the search, the row colours on an injected clock, the dialog's checks and what a save sends.
#include "core/DateTime.h"
#include "fleet/DaniaSetSNLogika.h"
#include "fleet/SENT_PanelDefLogika.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

using velmo::test::ScopedScriptedUi;

namespace {

TDaniaSetSNLogika::TUslugi intDaniaUslugi(QList<QList<QByteArray>> &wyslane, int &wynik)
{
    TDaniaSetSNLogika::TUslugi u;
    u.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        wyslane.append(linie);
        odp = {"<SN>300</SN>", "<SN>100</SN>", "<X>1</X>", "<SN>999</SN>"};
        return wynik;
    };
    // vehicles 1..3 with serials 100, 200, 300; 999 is no vehicle of the base
    u.idPojazduZSN = [](std::int32_t sn) {
        return sn % 100 == 0 && sn <= 300 ? sn / 100 : 0;
    };
    u.snPojazdu = [](std::int32_t id) {
        return id <= 3 ? id * 100 : 0;
    };
    u.nazwaPojazdu = [](std::int32_t id) {
        return QStringList{"", "volvo", "Iveco", "DAF"}[id];
    };
    u.rejestracjaPojazdu = [](std::int32_t id) {
        return QStringLiteral("WX %1").arg(id);
    };
    return u;
}

TDateTime intDzien(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

} // namespace

TEST(DaniaSetSN, ReadShownPickedAndSaved)
{
    QList<QList<QByteArray>> wyslane;
    int wynik = 0;
    TDaniaSetSNLogika l;
    l.Uslugi = intDaniaUslugi(wyslane, wynik);
    ASSERT_EQ(l.Wczytaj(), 0);
    EXPECT_EQ(wyslane.last(), (QList<QByteArray>{"<ROZKAZ>DaniaGetSN</ROZKAZ>"}));
    EXPECT_EQ(l.Lista, (QList<QByteArray>{"300", "100", "999"}));
    // the unknown serial is kept but not shown; the shown items sorted without regard to case
    EXPECT_EQ(l.PozycjeListy(), (QStringList{"DAF / WX 3", "volvo / WX 1"}));
    EXPECT_EQ(l.Pojazdy(), (std::vector<std::int32_t>{3, 1}));
    // saved without "Wybierz": the unknown serial goes back too
    EXPECT_TRUE(l.Zapisz());
    EXPECT_EQ(wyslane.last(), (QList<QByteArray>{"<ROZKAZ>DaniaSetSN</ROZKAZ>", "<SN>300</SN>",
                                                 "<SN>100</SN>", "<SN>999</SN>"}));
    // the picker's choice replaces the list (vehicles without a serial left out)
    l.UstawWybor(std::vector<std::int32_t>{2, 7});
    EXPECT_EQ(l.Lista, (QList<QByteArray>{"200"}));
    // a cancel and an empty choice both empty it, and "Zapisz" then sends no SN line
    l.UstawWybor(std::nullopt);
    EXPECT_TRUE(l.Lista.isEmpty());
    EXPECT_TRUE(l.PozycjeListy().isEmpty());
    wynik = 3;
    EXPECT_FALSE(l.Zapisz());
    EXPECT_EQ(wyslane.last(), (QList<QByteArray>{"<ROZKAZ>DaniaSetSN</ROZKAZ>"}));
    // a failed read leaves the list empty
    EXPECT_EQ(l.Wczytaj(), 3);
    EXPECT_TRUE(l.Lista.isEmpty());
}

class SentLogika : public ::testing::Test
{
protected:
    void SetUp() override
    {
        l.Uslugi.pojazdy = [] {
            std::vector<velmo::TDanePojazdu> v;
            const char *nazwy[] = {"Scania", "actros", "DAF", "Volvo"};
            const char *rej[] = {"WX 100", "PO 200", "KR 3ab", "WX 400"};
            for (int i = 0; i < 4; ++i) {
                velmo::TDanePojazdu d;
                d.Id = i + 1;
                d.SN = 500 - i;
                d.Nazwa = QString::fromLatin1(nazwy[i]);
                d.Rejestracja = QString::fromLatin1(rej[i]);
                v.push_back(d);
            }
            return v;
        };
        l.Uslugi.wyslij = [this](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
            wyslane.append(linie);
            odp = odpowiedz;
            return wynik;
        };
        l.Uslugi.teraz = [this] {
            return teraz;
        };
    }
    TSENT_PanelDefLogika l;
    QList<QList<QByteArray>> wyslane;
    QList<QByteArray> odpowiedz{"<P>",
                                "<ID>3</ID>",
                                "<IDBIZ>B-3</IDBIZ>",
                                "<MAIL>a@b.pl</MAIL>",
                                "<POWIAD>48601;x@y.pl;</POWIAD>",
                                "<DOD>260301000000</DOD>",
                                "<DDO>260331000000</DDO>",
                                "</P>",
                                "<P>",
                                "<ID>1</ID>",
                                "<IDBIZ>B-1</IDBIZ>",
                                "<MAIL>c@d.pl</MAIL>",
                                "<POWIAD>48601;</POWIAD>",
                                "<DOD>260201000000</DOD>",
                                "<DDO>260228000000</DDO>",
                                "</P>",
                                "<P>",
                                "<ID>77</ID>", // no vehicle of the base
                                "<IDBIZ>B-77</IDBIZ>",
                                "</P>"};
    int wynik = 0;
    TDateTime teraz = intDzien(2026, 3, 10, 12);
};

TEST_F(SentLogika, EntriesFromTheBaseWithTheServersDataSortedAndSearched)
{
    l.Wczytaj();
    ASSERT_EQ(l.Lista.size(), 4u);
    const auto nazwy = [this] {
        QStringList n;
        for (const TRekPojazdSENT &p : l.Lista)
            n.append(p.Nazwa);
        return n;
    };
    EXPECT_EQ(nazwy(), (QStringList{"actros", "DAF", "Scania", "Volvo"}));
    EXPECT_EQ(l.Lista[1].IdBiznesowy, "B-3");
    EXPECT_EQ(l.Lista[1].IdTechniczny, 498);
    EXPECT_EQ(TSENT_PanelDefLogika::TekstKomorki(l.Lista[1], 4), "2026-03-01 00:00:00");
    EXPECT_EQ(TSENT_PanelDefLogika::TekstKomorki(l.Lista[0], 5), "");
    // start: vehicles without one last; end: without one first; ties by name
    struct Case
    {
        int kolumna;
        QStringList kolejnosc;
    };
    const Case cases[] = {{4, {"Scania", "DAF", "actros", "Volvo"}},
                          {5, {"actros", "Volvo", "Scania", "DAF"}},
                          {2, {"Volvo", "DAF", "actros", "Scania"}},
                          {1, {"DAF", "actros", "Scania", "Volvo"}},
                          {3, {"actros", "Volvo", "Scania", "DAF"}}};
    for (const Case &c : cases) {
        l.Sortuj(c.kolumna);
        EXPECT_EQ(nazwy(), c.kolejnosc) << c.kolumna;
    }
    // a lower-case part of a registration while sorted by registration
    l.Sortuj(1);
    EXPECT_EQ(l.Wyszukaj(QStringLiteral("3a")), 0);
    EXPECT_EQ(l.Wyszukaj(QStringLiteral("x 4")), 3);
    EXPECT_EQ(l.Wyszukaj(QStringLiteral("zz")), -1);
    // the combo and "Dodaj" offer distinct sorted texts
    EXPECT_EQ(l.Maile(), (QStringList{"a@b.pl", "c@d.pl"}));
    EXPECT_EQ(l.AdresyPowiadomien(), (QStringList{"48601", "x@y.pl"}));

    // a failed request leaves no vehicles
    wynik = 3;
    l.Wczytaj();
    EXPECT_TRUE(l.Lista.empty());
}

TEST_F(SentLogika, RowColoursFollowTheClockToTheEndOfTheEndDay)
{
    TRekPojazdSENT p;
    using K = TSENT_PanelDefLogika::KolorTekstu;
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, teraz), K::Czarny);
    p.Od = intDzien(2026, 3, 1);
    p.Do = intDzien(2026, 3, 9); // ended yesterday
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, teraz), K::Szary);
    p.Do = intDzien(2026, 3, 10); // ends today
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, teraz), K::Zielony);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, intDzien(2026, 3, 10, 23, 59, 58)), K::Zielony);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, intDzien(2026, 3, 11, 0, 0, 1)), K::Szary);
    p.Od = intDzien(2026, 3, 11); // still to come
    p.Do = intDzien(2026, 3, 20);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(p, teraz), K::Szary);
}

TEST_F(SentLogika, DialogChecksInTheirOrder)
{
    struct Case
    {
        TDateTime od, do_;
        const char *mail;
        const char *blad;
    };
    const Case cases[] = {
            {intDzien(2026, 1, 1), intDzien(2026, 1, 31), "a@b", ""},
            {intDzien(2026, 1, 1), intDzien(2026, 2, 1), "a@b", ""}, // 31 days
            {intDzien(2026, 1, 1), intDzien(2026, 2, 2), "a@b", "Zbyt długi okres integracji"},
            {intDzien(2026, 1, 2), intDzien(2026, 1, 1), "ab", "Błędny okres integracji"},
            {intDzien(2026, 1, 1), intDzien(2026, 2, 2), "ab",
             "Proszę wprowadzić właściwy adres kontaktowy"},
            {-1, -1, "a@b", ""},                                          // no dates at all
            {intDzien(2026, 1, 1), -1, "a@b", "Błędny okres integracji"}, // a start alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(TSENT_PanelDefLogika::SprawdzDialog(c.od, c.do_, QString::fromLatin1(c.mail)),
                  QString::fromUtf8(c.blad))
                << c.mail << " " << c.od << " " << c.do_;
}

TEST_F(SentLogika, ASaveSendsSixLinesOnlyForAChangeAndKeepsTheEntryOnFailure)
{
    ScopedScriptedUi ui;
    l.Wczytaj();
    wyslane.clear();
    const int i = 1; // DAF, id 3
    TRekPojazdSENT n = l.Lista[i];
    EXPECT_FALSE(l.Zapisz(i, n));
    EXPECT_TRUE(wyslane.isEmpty());
    // a vehicle without dates: the empty controls' -1 is no change either
    TRekPojazdSENT bez = l.Lista[0];
    bez.Od = bez.Do = -1;
    bez.Mail = l.Lista[0].Mail;
    EXPECT_FALSE(l.Zapisz(0, bez));
    EXPECT_TRUE(wyslane.isEmpty());

    n.Powiadomienia = QStringLiteral("48601;");
    wynik = 3;
    EXPECT_FALSE(l.Zapisz(i, n));
    EXPECT_EQ(ui->messages(), QStringList{"Błąd zapisu: 3"});
    EXPECT_EQ(l.Lista[i].Powiadomienia, "48601;x@y.pl;");
    wynik = 0;
    EXPECT_TRUE(l.Zapisz(i, n));
    EXPECT_EQ(wyslane.last(), (QList<QByteArray>{"<ROZKAZ>SENT_ZapiszDane</ROZKAZ>", "<ID>3</ID>",
                                                 "<IDBIZ>B-3</IDBIZ>", "<DOD>260301000000</DOD>",
                                                 "<DDO>260331000000</DDO>", "<MAIL>a@b.pl</MAIL>",
                                                 "<POWIAD>48601;</POWIAD>"}));
    EXPECT_EQ(l.Lista[i].Powiadomienia, "48601;");
    EXPECT_EQ(TSENT_PanelDefLogika::RozdzielAdresy(QStringLiteral("48601;x@y.pl;")),
              (QStringList{"48601", "x@y.pl"}));
    EXPECT_EQ(TSENT_PanelDefLogika::PolaczAdresy({"48601", "x@y.pl"}), "48601;x@y.pl;");
}
