// The configuration window's headless rules: the types offered for each kind a report window
// hands over, the reduction of a definition's name, and the order of the checks of "Zastosuj".
#include "reporting/autoreports/RaportyOkresowe2KonfTypy.h"

#include <gtest/gtest.h>

namespace {

using namespace RaportyOkresowe2Konf;

TEST(RaportyOkresowe2KonfTypy, EachKindOffersItsTypes)
{
    // The first kLiczbaTypowEksploatacji types form one group, so the order of TypyRaportow()
    // matters: a type inserted among them would move the end of the group.
    const QStringList eksploatacja = TypyRaportow().mid(0, kLiczbaTypowEksploatacji);
    ASSERT_EQ(TypyRaportow().size(), 13);
    EXPECT_EQ(eksploatacja.first(), QStringLiteral("Eksploatacja Suma"));
    EXPECT_EQ(eksploatacja.last(), QStringLiteral("Eksploatacja Ecodriving"));
    // Any type of the group offers the whole group in the same order; the types below offer just
    // themselves.
    for (const QString &t : eksploatacja)
        EXPECT_EQ(TypyDlaRodzaju(t), eksploatacja) << qPrintable(t);
    for (const char *t : {"Przejazdy", "Przedzialy", "Wizyty", "Statystyka1", "Dystrybutor"})
        EXPECT_EQ(TypyDlaRodzaju(QString::fromUtf8(t)), QStringList{QString::fromUtf8(t)}) << t;
    // Names are matched whole and by letter case, so "przejazdy" and the bare "Eksploatacja" offer
    // nothing.
    for (const char *t : {"Tabele przestawne", "EcoDriving", "Raport czasu pracy", "", "przejazdy",
                          "Eksploatacja"})
        EXPECT_TRUE(TypyDlaRodzaju(QString::fromUtf8(t)).isEmpty()) << t;
}

TEST(RaportyOkresowe2KonfTypy, NamesAreReducedToFileNameCharacters)
{
    const struct
    {
        const char *wpisana, *nazwa;
    } przypadki[] = {
            {"Raport ąę 1/2", "Raportae12"},
            {"ŻÓŁĆ źśń-łódź_2", "ZOLCzsn-lodz_2"},
            {"../..\\x:y", "xy"},
            {"Raport.pdf", "Raportpdf"},
            {"", ""},
            {"Już_dobra-nazwa", "Juz_dobra-nazwa"},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(NazwaDefinicji(QString::fromUtf8(p.wpisana)), QString::fromUtf8(p.nazwa))
                << p.wpisana;
}

TEST(RaportyOkresowe2KonfTypy, ChecksStopAtTheFirstMissingPart)
{
    // Name, number of vehicles and number of addresses are checked in this order, and the first
    // gap gives the message. An empty text means the definition is accepted.
    EXPECT_EQ(BladDefinicji(QString(), 0, 0), QStringLiteral("Brak nazwy raportu"));
    EXPECT_EQ(BladDefinicji(QStringLiteral("R"), 0, 0), QStringLiteral("Brak wybranych pojazdów"));
    EXPECT_EQ(BladDefinicji(QStringLiteral("R"), 2, 0), QStringLiteral("Brak adresów"));
    EXPECT_EQ(BladDefinicji(QStringLiteral("R"), 1, 1), QString());
}

} // namespace
