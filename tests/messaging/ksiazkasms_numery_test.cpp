// The phone book's lookup of numbers of digits through their integer keys: numbers of one length
// that differ in a single digit are told apart at every place, one by one and in a batch; the
// rebuild tells the texts of its records' numbers apart as they are stored.
#include "messaging/KsiazkaSMS.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A number of `n` digits starting with 7 (never "48", so that no nine-digit number normalised
// to eleven digits meets one of them), with the digit at `inna` (when in range) moved on by one.
QString ksiazkaNumeryTekst(int n, int inna)
{
    QString t;
    for (int i = 0; i < n; ++i) {
        int d = i == 0 ? 7 : (n * 3 + i * 7) % 10;
        if (i == inna)
            d = (d + 1) % 10;
        t += QChar(u'0' + d);
    }
    return t;
}

TEST(SmsPhoneBookKeys, NumbersDifferingInOneDigitFindTheirOwnEntriesAtEveryPlace)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    std::vector<QString> numery, nazwy;
    for (int n = 1; n <= 17; ++n)
        for (int inna = -1; inna < n; ++inna) {
            numery.push_back(ksiazkaNumeryTekst(n, inna));
            nazwy.push_back(QStringLiteral("K%1-%2").arg(n).arg(inna));
            auto r = kierowcy.NowyRekord();
            r->S_NZ = nazwy.back();
            r->S_T1 = numery.back();
            kierowcy.Dodaj(std::move(r));
        }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    std::vector<const QString *> teksty;
    for (std::size_t i = 0; i < numery.size(); ++i) {
        SCOPED_TRACE(numery[i].toStdString());
        const TRekKontakt *k = ksiazka.ZnajdzKontakt(numery[i]);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Nazwa, nazwy[i]);
        teksty.push_back(&numery[i]);
    }
    std::vector<const TRekKontakt *> kontakty;
    ksiazka.ZnajdzKontakty(teksty, kontakty);
    ASSERT_EQ(kontakty.size(), numery.size());
    for (std::size_t i = 0; i < numery.size(); ++i) {
        ASSERT_NE(kontakty[i], nullptr) << numery[i].toStdString();
        EXPECT_EQ(kontakty[i]->Nazwa, nazwy[i]) << numery[i].toStdString();
    }
    // nine digits find the entry of the eleven with "48" in front
    auto r = kierowcy.NowyRekord();
    r->S_NZ = QStringLiteral("Z 48");
    r->S_T1 = QStringLiteral("48") + ksiazkaNumeryTekst(9, 4);
    kierowcy.Dodaj(std::move(r));
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    const TRekKontakt *k = ksiazka.ZnajdzKontakt(ksiazkaNumeryTekst(9, 4));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Nazwa, QStringLiteral("K9-4"));
    EXPECT_EQ(ksiazka.ZnajdzKontakt(QStringLiteral("48") + ksiazkaNumeryTekst(9, 4)), k);
}

// Texts of 9 to 16 characters with one that is not a digit are found as the program's rule
// normalises them (its digits only), never by the value that character would add if it were
// read as a digit: ':' and '/' would add 10 and -1, which with the digit before them moved on or
// back by one give the value of a text of digits of the same length, and the book holds an entry
// of each such text; characters far from the digits, and a zero, too. One by one and in a batch.
TEST(SmsPhoneBookKeys, TextsOfNineToSixteenWithOneOtherCharacterAreFoundAsTheyNormalise)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    const auto dodaj = [&](const QString &numer) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("N ") + numer;
        r->S_T1 = numer;
        kierowcy.Dodaj(std::move(r));
    };
    std::vector<QString> inne;
    for (int n = 9; n <= 16; ++n) {
        const QString cyfry = ksiazkaNumeryTekst(n, -1);
        dodaj(cyfry);
        for (int p = 0; p < n; ++p)
            for (const char16_t c : {u'/', u':', u'\u0660', u'\uff10', u'\0'}) {
                QString t = cyfry;
                t[p] = QChar(c);
                inne.push_back(t);
                if (p == 0 || (c != u':' && c != u'/'))
                    continue;
                const int przed = cyfry[p - 1].unicode() - u'0';
                QString blizniak = cyfry;
                if (c == u':' && przed < 9) {
                    blizniak[p - 1] = QChar(u'0' + przed + 1);
                    blizniak[p] = QChar(u'0');
                    dodaj(blizniak);
                } else if (c == u'/' && przed > 0) {
                    blizniak[p - 1] = QChar(u'0' + przed - 1);
                    blizniak[p] = QChar(u'9');
                    dodaj(blizniak);
                }
            }
    }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    std::vector<const QString *> teksty;
    for (const QString &t : inne)
        teksty.push_back(&t);
    std::vector<const TRekKontakt *> kontakty;
    ksiazka.ZnajdzKontakty(teksty, kontakty);
    ASSERT_EQ(kontakty.size(), inne.size());
    for (std::size_t i = 0; i < inne.size(); ++i) {
        SCOPED_TRACE(inne[i].toStdString());
        const TRekKontakt *oczekiwany = ksiazka.ZnajdzKontakt(TKsiazkaSMS::Normalizuj(inne[i]));
        EXPECT_EQ(ksiazka.ZnajdzKontakt(inne[i]), oczekiwany);
        EXPECT_EQ(kontakty[i], oczekiwany);
    }
}

// Texts of 8 to 17 characters near those of 9 to 16 digits, each the number of two records (one
// of each table): the text of digits, each of its characters in turn replaced by one that is no
// digit ('?' and ':' just above the digits, '/' below, characters whose low byte is a digit or
// that are digits of other scripts, one above 0x7FFF, a zero) or left out, and texts of zeros
// only and of sevens only (the first eight and the last eight characters of any two of these are
// the same: only their lengths tell them apart). Every text is its own number in the rebuild,
// with the name the book gives it, and the conversation with each text holds its own two records
// only.
TEST(SmsPhoneBookKeys, TheRebuildTellsEveryTextNearTheDigitsApartAsStored)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    std::vector<QString> teksty;
    for (int n = 8; n <= 17; ++n) {
        const QString cyfry = ksiazkaNumeryTekst(n, -1);
        teksty.push_back(cyfry);
        teksty.push_back(QString(n, QChar(u'0')));
        teksty.push_back(QString(n, QChar(u'7')));
        // the book knows the texts of digits, a nine-digit one through "48" in front
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("D %1").arg(n);
        r->S_T1 = n == 9 ? QStringLiteral("48") + cyfry : cyfry;
        kierowcy.Dodaj(std::move(r));
        for (int p = 0; p < n; ++p) {
            for (const char16_t c :
                 {u'?', u':', u'/', u'\u0130', u'\u0660', u'\uff10', u'\u8030', u'\0'}) {
                QString t = cyfry;
                t[p] = QChar(c);
                teksty.push_back(t);
            }
            teksty.push_back(QString(cyfry).remove(p, 1));
        }
    }
    std::sort(teksty.begin(), teksty.end());
    teksty.erase(std::unique(teksty.begin(), teksty.end()), teksty.end());
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    for (std::size_t i = 0; i < teksty.size(); ++i) {
        const TDateTime t = 46384 + double(i) / 1440;
        odebrane.Dodaj(
                std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{t, teksty[i], QStringLiteral("o")}));
        wyslane.Dodaj(
                std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{t, teksty[i], QStringLiteral("w")}));
    }
    std::vector<QString> nazwy;
    for (const QString &t : teksty) {
        const QString nazwa = ksiazka.NazwaDlaNumeru(t).left(KomSMS::TRekEkran::kNazwa);
        if (std::find(nazwy.begin(), nazwy.end(), nazwa) == nazwy.end())
            nazwy.push_back(nazwa);
    }
    for (const QString &klucz : teksty) {
        SCOPED_TRACE(klucz.toStdString());
        // after the first text, marks past every record: the conversation only
        const bool pierwszy = &klucz == &teksty.front();
        TDateTime lastIn = pierwszy ? 0 : 46400, lastOut = lastIn;
        const KomSMS::TWynikRozmowy w
                = KomSMS::ZbudujRozmowe(odebrane, wyslane, klucz, lastIn, lastOut, ksiazka);
        ASSERT_EQ(w.rozmowa.size(), 2u);
        EXPECT_EQ(w.rozmowa[0].Czas, w.rozmowa[1].Czas);
        EXPECT_EQ(teksty[std::size_t(std::lround((w.rozmowa[0].Czas - 46384) * 1440))], klucz);
        if (!pierwszy)
            continue;
        // the names, the received records' first, and each line's own
        EXPECT_EQ(w.nazwy, nazwy);
        ASSERT_EQ(w.doDrzewa.size(), 2 * teksty.size());
        for (std::size_t i = 0; i < w.doDrzewa.size(); ++i) {
            const QString &nr = teksty[i % teksty.size()];
            ASSERT_LT(std::size_t(w.doDrzewa[i].Nazwa), w.nazwy.size());
            EXPECT_EQ(w.nazwy[std::size_t(w.doDrzewa[i].Nazwa)],
                      ksiazka.NazwaDlaNumeru(nr).left(KomSMS::TRekEkran::kNazwa))
                    << nr.toStdString();
        }
    }
}

// The rebuild keeps its tables of numbers and names, and the buffers of its result, for the next
// one on the thread. Rebuilds in a row, each over other numbers in another order (fewer and more
// of them than the one before, more than the numbers' table first holds, numbers sharing a name
// and each with its own), give each the names, counts, hashes, entries and groups of its own
// lines only, as if it were the thread's first.
TEST(SmsPhoneBookKeys, RebuildsInARowEachTakeOnlyTheirOwnNumbersAndNames)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    // the book's numbers 0 to 99, two numbers a name from 50 on
    const auto numer = [](int i) { return QStringLiteral("48600%1").arg(100000 + i * 37); };
    for (int i = 0; i < 100; ++i) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("Kierowca %1").arg(i < 50 ? i : 50 + (i - 50) / 2);
        r->S_T1 = numer(i);
        kierowcy.Dodaj(std::move(r));
    }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    struct Przypadek
    {
        const char *opis;
        int od, ile, krok; // the numbers od, od + krok, ... (ile of them, modulo 700)
    };
    const Przypadek przypadki[] = {
            {"numbers 0 to 399, the book's with their own names", 0, 400, 1},
            {"fewer, in another order, known ones sharing names", 99, 60, 699},
            {"the first ones again", 0, 400, 1},
            {"more than the numbers' table first holds", 350, 700, 3},
            {"a few, each with its own name", 10, 5, 7},
            {"none of the book's", 200, 300, 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
        std::vector<QString> nrLinii;
        for (int i = 0; i < p.ile; ++i) {
            const QString nr = numer((p.od + i * p.krok) % 700);
            const TDateTime t = 46384 + double(i) / 1440;
            odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{t, nr, QStringLiteral("o")}));
            // every third number sent to twice
            for (int k = 0; k < (i % 3 == 0 ? 2 : 1); ++k)
                wyslane.Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{t + k / 86400.0, nr, QStringLiteral("w")}));
        }
        for (const auto *t : {&odebrane, &wyslane})
            for (const auto &r : t->Rekordy)
                nrLinii.push_back(r->NR);
        // the names in the order first seen and their counts, found the plain way
        std::vector<QString> nazwy;
        std::vector<std::uint32_t> liczby;
        std::vector<int> nazwaLinii;
        for (const QString &nr : nrLinii) {
            const QString nazwa = ksiazka.NazwaDlaNumeru(nr).left(KomSMS::TRekEkran::kNazwa);
            const auto it = std::find(nazwy.begin(), nazwy.end(), nazwa);
            nazwaLinii.push_back(int(it - nazwy.begin()));
            if (it == nazwy.end()) {
                nazwy.push_back(nazwa);
                liczby.push_back(0);
            }
            ++liczby[std::size_t(nazwaLinii.back())];
        }
        TDateTime lastIn = 0, lastOut = 0;
        const KomSMS::TWynikRozmowy w
                = KomSMS::ZbudujRozmowe(odebrane, wyslane, numer(0), lastIn, lastOut, ksiazka);
        EXPECT_EQ(w.nazwy, nazwy);
        EXPECT_EQ(w.liczbyNazw, liczby);
        ASSERT_EQ(w.skrotyNazw.size(), nazwy.size());
        ASSERT_EQ(w.kontaktyNazw.size(), nazwy.size());
        for (std::size_t id = 0; id < nazwy.size(); ++id) {
            EXPECT_EQ(w.skrotyNazw[id], KomSMS::TIndeksWezlowSMS::Skrot(nazwy[id])) << id;
            const TRekKontakt *k = w.kontaktyNazw[id];
            EXPECT_TRUE(k ? k->Nazwa == nazwy[id] : !ksiazka.ZnajdzKontakt(nazwy[id])) << id;
        }
        ASSERT_EQ(w.doDrzewa.size(), nrLinii.size());
        for (std::size_t i = 0; i < nrLinii.size(); ++i)
            EXPECT_EQ(w.doDrzewa[i].Nazwa, nazwaLinii[i]) << i;
        // the groups: each name's lines, the last first
        ASSERT_EQ(w.linieNazw.size(), nrLinii.size());
        std::size_t g = 0;
        for (std::size_t id = 0; id < nazwy.size(); ++id) {
            std::vector<std::uint32_t> linie;
            for (std::size_t i = nrLinii.size(); i-- > 0;)
                if (nazwaLinii[i] == int(id))
                    linie.push_back(std::uint32_t(i));
            const std::vector<std::uint32_t> grupa(w.linieNazw.begin() + std::ptrdiff_t(g),
                                                   w.linieNazw.begin()
                                                           + std::ptrdiff_t(g + linie.size()));
            EXPECT_EQ(grupa, linie) << id;
            g += linie.size();
        }
    }
}

} // namespace
